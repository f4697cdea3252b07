// The home map between battles: shows the home screen, names the current stage and keeps the
// current stage's level open on the battlefield, so that the next battle has its schedule.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

/// The home operations read the chapter, stage and base level from the live save record and never
/// save; `GoToLevel` changes the chosen stage, which reaches the file with the next save of any
/// kind. Loads go through `MapGenerator`, which serialises them (the newest request wins).
/// Operations that nobody awaits log a failed step and skip the rest. Main thread only.
class HomeManger : public Singleton<HomeManger> {
  public:
    /// The stage page, pages of five stages: set by `RefreshUI`, stepped without bounds by
    /// `NetEra` and `UpEra`, and carried in the home screen's payload.
    int page = 1;

    /// The first home map after start-up: shows the home screen, opens the current stage's level,
    /// then starts the daily task chain. Completes once the level is open.
    eg::Task<void> InitOpenMap();
    /// Refreshes the top bar and the home screen, hides the eggs' health bars and switches to the
    /// home screen ("ChangeScent" with `Home`), then refreshes the task slide.
    void OpenHomeUI();
    /// Recomputes `page` from the current stage and sends "RefreshMainUI" (the title) and
    /// "RefreshHome".
    void RefreshUI();
    /// Makes stage `num` + 1 (a slot's zero-based index) current, unchecked and unsaved, and opens
    /// its level; the screen stays where it is. Returns at once; the load finishes later.
    void GoToLevel(int num);
    /// Next page: `page` + 1, the stage slots refreshed, the current stage's level opened again.
    void NetEra();
    /// Previous page: `page` − 1, otherwise as `NetEra`.
    void UpEra();
    /// Back to the home map (after every battle, a base-level rise, a chapter change): clears the
    /// terrain, shows the home screen and opens the current stage's level with both eggs showing
    /// their level labels. Completes once the level is open.
    eg::Task<void> HomeReset();

  private:
    eg::Task<void> GoToLevelAsync(int num);
    eg::Task<void> StepPage(int step);
    /// Opens the current stage's level (reading the clamping `mapName`) and labels the eggs.
    eg::Task<void> OpenCurrentMap();
    void SendTitle();
    void SendStagePage(const char* key);
};
