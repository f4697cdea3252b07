/*
 * Buttons bound by name and the keys read in onUpdate lead to the same cheat methods, which change
 * the live save data or call the running managers directly. Managers are fetched at the moment of
 * use, and a cheat whose manager is absent does nothing. Numbers typed into the panel pass through
 * ReadNumber before they touch the save, and an accepted one is saved before the home map is
 * rebuilt. UPgradeAsync is a coroutine, so it has to expect the scene to change while it waits.
 */
#include "progression/debug/Debugger.h"

#include <charconv>
#include <string>
#include <system_error>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/UserProfileManager.h"
#include "core/data/Utility.h"
#include "platform/app/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "platform/ui/InputField.h"
#include "progression/home/HomeManger.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "services/SDKMangaer.h"
#include "services/analytics/MarkersSystem.h"
#include "services/review/AppRating.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(Debugger) {
    type.field("btn", &Debugger::btn)
        .field("panel", &Debugger::panel)
        .field("tl", &Debugger::tl)
        .field("level", &Debugger::level)
        .field("stage", &Debugger::stage)
        .method("Open", &Debugger::Open)
        .method("Close", &Debugger::Close)
        .method("GetGem", &Debugger::GetGem)
        .method("GetCoin", &Debugger::GetCoin)
        .method("GetLevel", &Debugger::GetLevel)
        .method("Getfood", &Debugger::Getfood)
        .method("Spped", &Debugger::Spped)
        .method("Soldier1", &Debugger::Soldier1)
        .method("Soldier2", &Debugger::Soldier2)
        .method("Soldier3", &Debugger::Soldier3)
        .method("SetTl", &Debugger::SetTl)
        .method("SetLevel", &Debugger::SetLevel)
        .method("SetmyLevel", &Debugger::SetmyLevel)
        .method("UPgrade", &Debugger::UPgrade)
        .method("SwitchLanguage", &Debugger::SwitchLanguage)
        .method("AppAnalyticsDot", &Debugger::AppAnalyticsDot)
        .method("DebugAppRating", &Debugger::DebugAppRating)
        .method("StartRecording", &Debugger::StartRecording);
}

namespace {
constexpr float kTransitionSeconds = 1.5f;

// Accepts an unset or destroyed reference, so a panel with a missing part still opens and closes.
void Show(const eg::Ref<eg::Object>& o, bool on) {
    if (o) o->setActive(on);
}

void Save() {
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}

// Null both when there is no battle manager and when it exists but no battle has started, so
// callers need a single test.
WarManager* RunningBattle() {
    auto* war = WarManager::Instance();
    return war && war->isStart ? war : nullptr;
}
}  // namespace

// The object is switched on first, then Close brings the panel to its resting state: small button
// visible, panel hidden.
void Debugger::Init() {
    eg::DebugConsole::start();
    object().setActive(true);
    Close();
}

void Debugger::Open() {
    Show(btn, false);
    Show(panel, true);
}

void Debugger::Close() {
    Show(btn, true);
    Show(panel, false);
}

void Debugger::GetGem() {
    if (auto* wallet = UserProfileManager::Instance()) wallet->AddGem(10000, false);
}

void Debugger::GetCoin() {
    if (auto* wallet = UserProfileManager::Instance()) wallet->AddCoin(1000000, false, {});
}

// Raises the furthest stage reached by one in memory. No save is requested here, so the change
// reaches the file with a later save.
void Debugger::GetLevel() {
    ++GameData::userForeverData->enemylevel;
    if (auto* home = HomeManger::Instance()) home->RefreshUI();
}

void Debugger::Getfood() {
    if (auto* war = RunningBattle()) war->DebugGetFood();
}

// Toggles between 1 and 2. The test is for exactly 2, so a scale other than 2 becomes 2 and the
// next press gives 1.
void Debugger::Spped() { eg::Time::setTimeScale(eg::Time::timeScale() == 2 ? 1 : 2); }

void Debugger::Soldier1() { Soldier(1); }
void Debugger::Soldier2() { Soldier(2); }
void Debugger::Soldier3() { Soldier(3); }

void Debugger::Soldier(int kind) {
    // Between battles there is no food and no battlefield to spawn on.
    auto* war = RunningBattle();
    if (!war) return;
    // A dungeon battle picks the soldier from the kind alone; a normal battle also needs the
    // player's base level to choose it.
    if (war->isDungeons)
        war->CraftMyIndexDungeons(kind);
    else
        war->CraftMyIndex(GameData::userForeverData->mylevel, kind);
}

std::optional<int> Debugger::ReadNumber(const eg::Ref<eg::InputField>& field, const char* what, int min,
                                        int max) {
    if (!field) {
        eg::Log::error(std::string("Debugger: the panel has no input for the ") + what);
        return std::nullopt;
    }
    const std::string& text = field->text;
    int value = 0;
    // from_chars takes no leading space or plus sign and reports overflow through ec. It stops at
    // the first character that does not fit, so "12a" gives 12 with end before the "a"; comparing
    // end with the end of the text is what refuses it.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        eg::Log::error(std::string("Debugger: the ") + what + " \"" + text + "\" is not a whole number");
        return std::nullopt;
    }
    // Both bounds are inclusive. A text such as "-3" parses correctly above and is refused here
    // when min is 1.
    if (value < min || value > max) {
        eg::Log::error(std::string("Debugger: the ") + what + " " + text + " is outside " +
                       std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return value;
}

// The save comes first so that the file already holds the new number when the home map starts to
// rebuild. The task from HomeReset is not awaited; the caller goes on at once.
void Debugger::SaveAndReloadHome() {
    Save();
    if (auto* home = HomeManger::Instance()) home->HomeReset();
}

void Debugger::SetTl() {
    // An empty optional skips the whole body, so a refused text neither changes the chapter nor
    // causes a save or a reload. The other two setters work the same way.
    if (auto v = ReadNumber(tl, "chapter", 1, Constant::MaxTimeLine)) {
        GameData::userForeverData->timeline = *v;
        SaveAndReloadHome();
    }
}

void Debugger::SetLevel() {
    if (auto v = ReadNumber(level, "base level", 1, Constant::MaxBaseLevel)) {
        GameData::userForeverData->mylevel = *v;
        SaveAndReloadHome();
    }
}

void Debugger::SetmyLevel() {
    if (auto v = ReadNumber(stage, "stage", 1, Constant::MaxMapLevel)) {
        GameData::userForeverData->currentLevel = *v;
        SaveAndReloadHome();
    }
}

void Debugger::UPgrade() { UPgradeAsync(); }

eg::Task<void> Debugger::UPgradeAsync() {
    // A rise ends in HomeReset, which opens a level, so it is refused while a map load is still
    // under way.
    if (MapGenerator::IsLoading()) {
        eg::Log::warning("Debugger: the rise refused: a map is still loading");
        co_return;
    }
    // The coroutine can outlive this object, because the scene may change during a wait. The
    // reference turns empty then and is tested after the wait.
    eg::Ref<Debugger> self(this);
    auto& save = *GameData::userForeverData;
    if (save.mylevel == Constant::MaxBaseLevel) {
        // Chapter 5 at the top base level still rises to 6; from 6 on there is no further chapter
        // and nothing changes.
        if (save.timeline > 5) {
            eg::Log::info("最高等级了");
            co_return;
        }
        // Read before the chapter is raised, because the transition shows the old race's icon
        // beside the new one.
        const std::string oldRace = Utility::GetRace(save.timeline, true);
        ++save.timeline;
        // A new chapter starts again at base level 1. InitAge follows both assignments so that it
        // runs with the new chapter and level in place.
        save.mylevel = 1;
        save.InitAge();
        // Saved before the transition and the wait, so the rise is kept even if the scene goes
        // away during them.
        Save();
        if (auto* msg = MsgManager::Instance())
            msg->Loading(kTransitionSeconds, GameAsset::LoadRaceIconByName(oldRace),
                         GameAsset::LoadRaceIconByName(Utility::GetRace(save.timeline, true)), nullptr);
        if (auto* home = HomeManger::Instance()) co_await home->HomeReset();
        if (!self) co_return;
        if (auto* wallet = UserProfileManager::Instance()) wallet->UpdateCoin();
        // Reported after the wait, with the chapter and level as they stand after the rise.
        if (auto* markers = MarkersSystem::Instance()) markers->DotPass(save.timeline, save.mylevel);
    } else if (save.mylevel >= 1 && save.mylevel < Constant::MaxBaseLevel) {
        // At level 1 this gives 2, and one below the maximum gives the maximum; the next press
        // then takes the chapter branch. A level below 1 or above the maximum matches neither
        // branch and is left alone.
        ++save.mylevel;
        save.InitAge();
        // Runs after the level is raised and before the save, so that features opened by the new
        // level are stored together with it.
        UpgradeSystem::UnlockFeaturesOfBaseLevel();
        Save();
        if (auto* wallet = UserProfileManager::Instance()) wallet->Refresh();
        if (auto* upgrades = UpgradeSystem::Instance()) upgrades->Refresh();
        if (auto* home = HomeManger::Instance()) co_await home->HomeReset();
    }
}

void Debugger::SwitchLanguage() {
    auto& save = *GameData::userForeverData;
    // Switches between these two languages. Another language is left as it is, though the save
    // still runs.
    if (save.thisLanguage == EnumType::Language::zhs)
        save.SetLanguage(EnumType::Language::en);
    else if (save.thisLanguage == EnumType::Language::en)
        save.SetLanguage(EnumType::Language::zhs);
    Save();
}

void Debugger::AppAnalyticsDot() { eg::analytics::appAnalytics().logEvent("Test", {{"start", 1}}); }

void Debugger::DebugAppRating() {
    eg::Log::info("点击评价");
    if (auto* sdk = SDKMangaer::Instance())
        if (auto* rating = sdk->object().getComponent<AppRating>()) rating->RateAndReview();
}

void Debugger::StartRecording() {}

void Debugger::ShowInterface(bool on) {
    auto* ui = UI::Instance();
    if (!ui) return;
    eg::Object& root = ui->object();
    for (int i = 0; i < root.childCount(); ++i) {
        eg::Object* child = root.child(i);
        // Showing covers the "vfx" child too, while hiding passes over it, so effects remain
        // visible with the rest of the interface gone.
        if (on || child->name() != "vfx") child->setActive(on);
    }
}

// keyDown reacts to the press, so holding a key does not repeat a cheat from frame to frame.
void Debugger::onUpdate() {
    const eg::Input& input = eg::Engine::current().input();
    if (input.keyDown("q")) GetGem();
    if (input.keyDown("w")) GetCoin();
    if (input.keyDown("e")) GetLevel();
    if (input.keyDown("r")) Getfood();
    if (input.keyDown("t")) Spped();
    if (input.keyDown("a")) Soldier1();
    if (input.keyDown("s")) Soldier2();
    if (input.keyDown("d")) Soldier3();
    // Clears the screen of interface and cheat controls. The four food calls give 400 food when a
    // battle is running and nothing otherwise.
    if (input.keyDown("o")) {
        for (int i = 0; i < 4; ++i) Getfood();
        Show(btn, false);
        Show(panel, false);
        ShowInterface(false);
    }
    // Undoes the hiding done by "o" but leaves the cheat panel closed, with its small button
    // ready. The food stays.
    if (input.keyDown("p")) {
        Show(btn, true);
        Show(panel, false);
        ShowInterface(true);
    }
}
