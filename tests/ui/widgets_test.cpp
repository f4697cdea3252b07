// The small widgets: press feedback, the countdown label, the cooldown button, the badge pulse,
// the drifting pattern and the text-sized background.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "core/data/Utility.h"
#include "core/localization/GameAssetsManager.h"
#include "platform/tween/Tweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/screens/WarFillTool.h"
#include "ui/widgets/AutoResizeText.h"
#include "ui/widgets/ButtonInteraction.h"
#include "ui/widgets/DotTool.h"
#include "ui/widgets/MovingPattern.h"
#include "ui/widgets/UITextCounter.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Small components are put on bare objects made in the popup layer and then driven by direct calls
// or by passing time. The fixture provides the object factory and a count of click sounds.
// References that a component needs are wired by hand before its first use. Waits run slightly
// past a whole second, such as 1.05 s, so that the expected tick has surely happened and the next
// one has not.
class Widgets : public UiScene {
  protected:
    // With no parent given, the object goes under the popup layer. The rect is ensured because the
    // widgets are measured and moved by their anchored position and size.
    eg::Object* Make(const std::string& name, eg::Object* parent = nullptr) {
        eg::Object* o = driver.engine().scene().createObject(name, parent ? parent : Ui("msg"));
        o->ensureRect();
        return o;
    }
    // The list of played sounds is shared and keeps growing, so a test must clear it first for the
    // count to be its own.
    int Clicks() {
        const auto& played = eg::playedAudio();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [](const eg::AudioPlay& p) { return p.clip == "btn_up"; }));
    }
};

TEST_F(Widgets, PressFeedbackShiftsTheLabelsOnceAndBackOnRelease) {
    eg::Object* btn = Make("btn");
    btn->addComponent<eg::Image>();
    auto* button = btn->addComponent<eg::Button>();
    auto* feedback = btn->addComponent<ButtonInteraction>();
    eg::Object* label = Make("label", btn);
    eg::clearPlayedAudio();
    const eg::PointerEvent e{};
    feedback->onPointerDown(e);
    // A second down without an up must not add another shift: the label stays at -11 and does not
    // go to -22, so a single release brings it back to 0.
    feedback->onPointerDown(e);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, -11) << "two downs shift once";
    feedback->onPointerUp(e);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, 0);
    EXPECT_EQ(Clicks(), 1);

    // With interactable off, neither half of the feedback runs. The count of 1 is the click from
    // the release above.
    button->interactable = false;
    feedback->onPointerDown(e);
    feedback->onPointerUp(e);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, 0) << "no feedback on a button that cannot be pressed";
    EXPECT_EQ(Clicks(), 1) << "and no sound";

    button->interactable = true;
    feedback->onPointerDown(e);
    // Here the component is switched off between down and up. The release is then ignored, and the
    // label keeps its -11.
    button->setEnabled(false);
    feedback->onPointerUp(e);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, -11)
        << "a button switched off while held gets only the down half";
}

struct CountdownCase {
    const char* name;
    int seconds;
};

class Countdown : public Widgets, public ::testing::WithParamInterface<CountdownCase> {};

// Starts of 1, 0 and -3 must end alike: after the first tick the remainder is 0, the ticking
// stops, the target is hidden and the label reads "0s". A start at or below zero therefore still
// waits for a tick and does not go negative.
TEST_P(Countdown, ReachesZeroOnTheNextTickAndRunsItsActionOnce) {
    eg::Object* o = Make("counter");
    o->addComponent<eg::Text>();
    auto* counter = o->addComponent<UITextCounter>();
    eg::Object* target = Make("target");
    int ran = 0;
    counter->Init(GetParam().seconds, "");
    counter->AddCloseAction([&ran] { ++ran; });
    counter->SetDisable(target);
    driver.seconds(1.05);
    EXPECT_EQ(counter->secRemain, 0);
    EXPECT_FALSE(counter->isTick);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(o->getComponent<eg::Text>()->text, "0s");
    // Three more seconds would bring further ticks if the counter were still running; the count of
    // 1 shows that the action is not repeated.
    driver.seconds(3);
    EXPECT_EQ(ran, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, Countdown,
                         ::testing::Values(CountdownCase{"OneSecond", 1}, CountdownCase{"Zero", 0},
                                           CountdownCase{"Negative", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, AHiddenCountdownPausesAndMissedSecondsAreNotMadeUp) {
    eg::Object* o = Make("counter");
    o->addComponent<eg::Text>();
    auto* counter = o->addComponent<UITextCounter>();
    // Before Init the counter takes no value, so the 50 is dropped.
    counter->UpdateSecRemain(50);
    EXPECT_EQ(counter->secRemain, 0) << "nothing before Init";
    // The time replaces {0} in the format: 65 seconds reads as "1m5s".
    counter->Init(65, "Next in {0}");
    EXPECT_EQ(o->getComponent<eg::Text>()->text, "Next in 1m5s");
    o->setActive(false);
    driver.seconds(3.05);
    o->setActive(true);
    driver.seconds(1);
    // Three seconds pass while hidden and one while shown. Only the last counts, giving 64; making
    // up the lost time would give 61 or less.
    EXPECT_EQ(counter->secRemain, 64);
}

TEST_F(Widgets, TheCooldownButtonComesBackWhenItsCountdownEnds) {
    eg::Object* tool = Make("tool");
    eg::Object* time = Make("time", tool);
    time->addComponent<eg::Text>();
    time->addComponent<UITextCounter>();
    eg::Object* btn = Make("btn", tool);
    auto* fill = tool->addComponent<WarFillTool>();
    fill->timeObj = eg::Ref<eg::Object>(time);
    fill->btn = eg::Ref<eg::Object>(btn);
    // The fraction is cut off, not rounded: 2.7 starts the countdown at 2, and the button is back
    // after 2.05 s.
    fill->StartGame(2.7f);
    EXPECT_TRUE(time->activeSelf());
    EXPECT_FALSE(btn->activeSelf());
    EXPECT_EQ(time->getComponent<UITextCounter>()->secRemain, 2) << "whole seconds";
    driver.seconds(2.05);
    EXPECT_FALSE(time->activeSelf());
    EXPECT_TRUE(btn->activeSelf());
    // Close hides the button as well, so neither part of the tool is left showing.
    fill->Close();
    EXPECT_FALSE(btn->activeSelf());
}

TEST_F(Widgets, TheBadgePulsesThreeTimesPerPassAndStopsWhenHidden) {
    eg::Object* dot = Make("dot");
    dot->addComponent<DotTool>();
    driver.seconds(0.65);
    EXPECT_NEAR(dot->localScale().x, 1.2f, 0.02f);
    // The second sample falls 3.55 s after the start, in the following pass, and must find the
    // badge near 1.2 again. The tolerance absorbs the frame steps.
    driver.seconds(2.9);
    EXPECT_NEAR(dot->localScale().x, 1.2f, 0.02f) << "the next pass";
    dot->setActive(false);
    // Hiding the badge must end its tween, not just pause it, so none may remain on the object.
    EXPECT_EQ(eg::tween::countOn(dot), 0);
}

TEST_F(Widgets, ThePatternDriftsAndTheBackgroundFitsItsText) {
    eg::Object* bg = Make("pattern");
    auto* raw = bg->addComponent<eg::RawImage>();
    auto* pattern = bg->addComponent<MovingPattern>();
    pattern->rawImage = eg::Ref<eg::RawImage>(raw);
    driver.seconds(1);
    // After one second the pattern has moved 0.16 to the left and half as much in y, while the
    // width and height of its tiling stay fixed.
    EXPECT_NEAR(raw->uvRect.x, -0.16f, 0.01f);
    EXPECT_NEAR(raw->uvRect.y, -0.08f, 0.01f);
    EXPECT_FLOAT_EQ(raw->uvRect.w, 2.5f);
    EXPECT_FLOAT_EQ(raw->uvRect.h, 5);

    eg::Object* box = Make("box");
    auto* image = box->addComponent<eg::Image>();
    eg::Object* label = Make("label", box);
    auto* text = label->addComponent<eg::Text>();
    text->text = "Claim";
    // The font is set before the resize because the preferred width and height are measured with
    // it.
    text->font = GameAssetsManager::Instance()->font;
    auto* fit = box->addComponent<AutoResizeText>();
    fit->textElement = eg::Ref<eg::Text>(text);
    fit->imageElement = eg::Ref<eg::Image>(image);
    fit->ResizeElements();
    // The box takes the text's preferred size plus 0.1 in both directions.
    EXPECT_FLOAT_EQ(box->sizeDelta().x, text->preferredWidth() + 0.1f);
    EXPECT_FLOAT_EQ(box->sizeDelta().y, text->preferredHeight() + 0.1f);
}

}  // namespace
}  // namespace ui_test
