// Which stages a home page holds and how a stage slot looks for the player's progress.
#pragma once

/// How the home screen draws one stage slot.
enum class StageSlotLook {
    /// The current stage.
    Selected,
    /// A stage already reached (it shows the tick).
    Reached,
    /// A stage not reached yet; it can still be pressed and played.
    Locked,
};

/// Stages are counted from 1 and pages hold five stages each, page 1 holding stages 1 to 5.
struct StagePage {
    static constexpr int StagesPerPage = 5;

    /// The page that holds `stage`.
    static constexpr int Of(int stage) { return (stage - 1) / StagesPerPage + 1; }
    /// The first stage of `page`.
    static constexpr int FirstStage(int page) { return (page - 1) * StagesPerPage + 1; }
    /// The look of the slot of zero-based `index` when `currentLevel` is the current stage and
    /// `enemylevel` the furthest stage reached; the current stage wins over a reached one.
    static constexpr StageSlotLook Look(int index, int currentLevel, int enemylevel) {
        if (index == currentLevel - 1) return StageSlotLook::Selected;
        return index < enemylevel ? StageSlotLook::Reached : StageSlotLook::Locked;
    }
};
