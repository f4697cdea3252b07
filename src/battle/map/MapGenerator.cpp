/*
 * Opens a level on the battlefield and decides whether a battle may start on it. `OpenMap` lets
 * one load run at a time and gives each request a ticket; `OpenMapNow` checks the file, replaces
 * the record, places the terrain and starts the dressing of eggs, road and trees. Coroutines hold
 * a `Ref` to the map and test it and the ticket after a wait, since the map may be destroyed or a
 * newer request made meanwhile. The `CanFight` functions rely on `pending_` and `openProblem_`,
 * which the openings maintain.
 */
#include "battle/map/MapGenerator.h"

#include <exception>
#include <functional>

#include "battle/map/CameraManager.h"
#include "battle/map/TerrainSystem.h"
#include "battle/units/Controller.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

EG_COMPONENT(MapGenerator) {
    type.field("egg1", &MapGenerator::egg1)
        .field("egg2", &MapGenerator::egg2)
        .field("war", &MapGenerator::war)
        .field("dungeons", &MapGenerator::dungeons)
        .field("way", &MapGenerator::way)
        .field("my", &MapGenerator::my)
        .field("enemy", &MapGenerator::enemy)
        .field("myegghp", &MapGenerator::myegghp)
        .field("enemyhp", &MapGenerator::enemyhp)
        .field("mylevevl", &MapGenerator::mylevevl)
        .field("enemylevel", &MapGenerator::enemylevel)
        .field("mypot1", &MapGenerator::mypot1)
        .field("mypot2", &MapGenerator::mypot2)
        .field("pot2", &MapGenerator::pot2)
        .field("myTree", &MapGenerator::myTree);
}

namespace {

const eg::Color kFallbackBackground{41.0f / 255.0f, 154.0f / 255.0f, 137.0f / 255.0f, 1};

// A null sprite is assigned as well and replaces the picture that was there; a missing object or
// renderer is passed over.
void SetSprite(eg::Object* go, const std::shared_ptr<eg::Sprite>& sprite) {
    if (!go) return;
    if (auto* renderer = go->getComponent<eg::SpriteRenderer>()) renderer->sprite = sprite;
}

void SetActive(const eg::Ref<eg::Object>& go, bool active) {
    if (go) go->setActive(active);
}

// A text on the object itself wins; its children are searched only when it has none. Null when
// neither has one.
eg::Text* LabelOf(eg::Object* go) {
    if (!go) return nullptr;
    if (auto* text = go->getComponent<eg::Text>()) return text;
    return go->getComponentInChildren<eg::Text>(true);
}

// Counts the references that still lead to an object. The vector's size would also count slots
// left unset and points already destroyed.
int LiveCount(const std::vector<eg::Ref<eg::Object>>& points) {
    int n = 0;
    for (const auto& p : points)
        if (p) ++n;
    return n;
}

// The manager's camera is unset when no manager exists, or before its first frame if the scene did
// not assign one, so the main camera stands in.
eg::Camera* BackgroundCamera() {
    if (auto* cameras = CameraManager::Instance(); cameras && cameras->mainCamera)
        return cameras->mainCamera.get();
    return eg::Camera::main();
}

}  // namespace

void MapGenerator::onStart() { TakePositions(); }

// Runs once, from `onStart` or from the first opening, whichever comes first. The flag matters
// because eggs move during battles: reading them again later would record a sunken egg as its
// starting place.
void MapGenerator::TakePositions() {
    if (positionsTaken_) return;
    positionsTaken_ = true;
    if (egg1) myEggPos = egg1->position();
    if (egg2) enemyEggPos = egg2->position();
    point.clear();
    if (dungeons)
        if (eg::Object* points = dungeons->find("point"))
            for (int i = 0; i < points->childCount(); ++i) point.push_back(points->child(i)->position());
}

// Requests that wait for their turn count as well, so this stays true from the first request until
// the last one has ended. False when there is no map.
bool MapGenerator::IsLoading() {
    auto* map = Instance();
    return map && map->pending_ > 0;
}

eg::Task<void> MapGenerator::OpenMap(std::string mapName, int level, std::string race) {
    // Once this reads null the members are gone, so the coroutine returns at once without putting
    // the counters back.
    eg::Ref<MapGenerator> self(this);
    // With request 1 running and 2 and 3 waiting, 1 stops at its next ticket test, 2 finds itself
    // outdated and skips its load, and 3 opens its level.
    const int ticket = ++requests_;
    ++pending_;
    // One load at a time; the running one sees it was overtaken at its next wait and stops.
    while (running_) {
        co_await eg::nextFrame();
        if (!self) co_return;
    }
    // Held back until the counters are settled. Letting the exception out at once would leave
    // `running_` set, and later openings would wait without end.
    std::exception_ptr failure;
    // A request overtaken while it waited skips the load and ends without an error, so a normal
    // return does not prove that its level is open.
    if (Current(ticket)) {
        running_ = true;
        try {
            // Every awaited call is made into a named task first: temporaries inside a co_await
            // expression (copied strings, converted lambdas) are not safe with this compiler.
            auto opening = OpenMapNow(ticket, mapName, level, race);
            co_await opening;
        } catch (const MapOpenError& e) {
            // `Fail` has already stored this reason in `openProblem_`, so it is only logged and
            // kept here.
            eg::Log::error(e.what());
            failure = std::current_exception();
        } catch (const std::exception& e) {
            // Any other failure is wrapped, so callers have a single exception type to catch, and
            // its reason is stored so that battles are refused.
            const std::string why = "opening level data/mapdata/" + mapName + " failed: " + e.what();
            if (self) openProblem_ = why;
            eg::Log::error(why);
            failure = std::make_exception_ptr(MapOpenError(why));
        }
        if (!self) co_return;
        running_ = false;
    }
    --pending_;
    // The caller that awaits the opening learns why it failed; the battle stays refused meanwhile.
    if (failure) std::rethrow_exception(failure);
}

// Stores the reason before throwing, so that the `CanFight` functions give the same text later. It
// does not return, and the checks in `OpenMapNow` depend on that.
void MapGenerator::Fail(std::string why) {
    openProblem_ = why;
    throw MapOpenError(std::move(why));
}

eg::Task<void> MapGenerator::OpenMapNow(int ticket, std::string mapName, int level, std::string race) {
    eg::Ref<MapGenerator> self(this);
    TakePositions();

    // Whatever the new level holds, the terrain that is out goes first, whoever opened it, and the
    // eggs stand again where they stood on the first frame: an egg that sank at the end of the
    // last battle never stays sunk, even when this level cannot be used.
    Close();
    SetActive(egg1, true);
    SetActive(egg2, true);
    if (egg1) egg1->setPosition(myEggPos);
    if (egg2) egg2->setPosition(enemyEggPos);

    // Everything is read and checked before the record changes: a level that cannot be shown
    // leaves the one opened before as the record, and no battle can start on it.
    const std::string file = "data/mapdata/" + mapName;
    const auto text = GameAsset::GetMap(mapName);
    if (!text) Fail("level file " + file + " is missing");
    if (text->find_first_not_of(" \t\r\n") == std::string::npos)
        Fail("level file " + file + " is blank: the level opened before stays open");
    MapFileData read;
    try {
        read = MapFileData::FromJson(*text);
    } catch (const MapFileError& e) {
        Fail("level file " + file + " cannot be read: " + e.what());
    }
    if (const std::string why = read.CheckLayout(); !why.empty())
        Fail("level file " + file + " cannot be laid out: " + why);
    // Shown either way; a level that cannot be fought says so now, and again when a battle asks.
    const std::string fight = read.isDungeons ? read.CheckDungeon(level) : read.CheckStage();
    if (!fight.empty()) eg::Log::error("level file " + file + " cannot be fought: " + fight);
    // Cleared only after the last check that can fail the opening. A level that can be shown but
    // not fought also gets here; the `CanFight` functions refuse it by checking the record again.
    openProblem_.clear();
    // Shared, so the dressing coroutines keep the record they began with even when a later opening
    // replaces `mapData`.
    auto data = std::make_shared<MapFileData>(std::move(read));
    mapData = data;

    eg::Color background = kFallbackBackground;
    // `CheckLayout` has refused a level without a colour, so the optional holds a value here.
    const auto parts = MapFileData::SplitColor(*data->bgColor);
    if (parts.size() == 4) {
        float c[4] = {};
        // The results need no test because `CheckLayout` has read these same four parts.
        // "0.5&0.5&0.5&1" gives an opaque grey.
        for (int i = 0; i < 4; ++i) MapFileData::ReadNumber(parts[static_cast<size_t>(i)], c[i]);
        background = eg::Color{c[0], c[1], c[2], c[3]};
    } else {
        eg::Log::error("Invalid color array length.");
    }
    if (auto* camera = BackgroundCamera()) camera->backgroundColor = background;

    terrainSystem = std::make_shared<TerrainSystem>(&object());
    Controller::TerrainSystem = terrainSystem;
    // `self` is tested first, since the ticket cannot be asked of a destroyed map. The terrain
    // gets this as a callback because it knows nothing of tickets.
    std::function<bool()> overtaken = [self, ticket] { return !self || !self->Current(ticket); };
    auto placing = terrainSystem->CreateTerrain(data->terrainData, overtaken);
    co_await placing;
    // An overtaken request leaves before it touches the two layouts; the newer request chooses
    // between them.
    if (!self || !Current(ticket)) co_return;

    // Neither dressing is awaited, so `pending_` does not cover it: a battle may be allowed while
    // pictures are still loading. Exactly one of the two layouts is then switched on.
    if (data->isDungeons) {
        DungeonDressing(ticket, data, level, race);
        SetActive(war, false);
        SetActive(dungeons, true);
    } else {
        NormalDressing(ticket, data);
        SetActive(war, true);
        SetActive(dungeons, false);
    }
}

// Takes the record by value because it can outlive the call that started it. Pictures are set one
// by one as they arrive, so an overtaken dressing may leave some of its own behind until the next
// one replaces them.
eg::Task<void> MapGenerator::NormalDressing(int ticket, std::shared_ptr<MapFileData> data) {
    eg::Ref<MapGenerator> self(this);
    const auto alive = [&] { return self && self->Current(ticket); };
    const int chapter = GameData::userForeverData->timeline;
    const std::string myRace = Utility::GetRace(chapter, true);
    const std::string enemyRace = Utility::GetRace(chapter, false);
    const std::string road = enemyRace + "_road";

    // The player's egg follows the saved level, the enemy's the `baseLevel` of the level file.
    auto mineLoad = GameAsset::LoadEggByName(myRace, GameData::userForeverData->mylevel);
    auto mine = co_await mineLoad;
    if (!alive()) co_return;
    SetSprite(egg1.get(), mine);
    auto theirsLoad = GameAsset::LoadEggByName(enemyRace, data->baseLevel);
    auto theirs = co_await theirsLoad;
    if (!alive()) co_return;
    SetSprite(egg2.get(), theirs);
    for (int i = 0; way && i < way->childCount(); ++i) {
        auto pieceLoad = GameAsset::LoadWarByName(road);
        auto piece = co_await pieceLoad;
        if (!alive()) co_return;
        // The road is tested again because it may have been destroyed or lost pieces while the
        // picture loaded.
        if (way && i < way->childCount()) SetSprite(way->child(i), piece);
    }
    auto trees = DressTrees(ticket, data->treeName, war ? war->find("enemy_tree") : nullptr);
    co_await trees;
}

// Loads only the player's egg, and takes the enemy trees from the dungeon layout instead of the
// war layout.
eg::Task<void> MapGenerator::DungeonDressing(int ticket, std::shared_ptr<MapFileData> data, int level,
                                             std::string race) {
    eg::Ref<MapGenerator> self(this);
    auto mineLoad = GameAsset::LoadEggByName(race, level);
    auto mine = co_await mineLoad;
    if (!self || !Current(ticket)) co_return;
    SetSprite(egg1.get(), mine);
    auto trees = DressTrees(ticket, data->treeName, dungeons ? dungeons->find("enemy_tree") : nullptr);
    co_await trees;
}

eg::Task<void> MapGenerator::DressTrees(int ticket, std::string treeName, eg::Object* enemyTrees) {
    eg::Ref<MapGenerator> self(this);
    // The raw pointer is wrapped before the first wait, since the trees may be destroyed while the
    // picture loads. Null is allowed and leaves only the player's trees to dress.
    eg::Ref<eg::Object> theirs(enemyTrees);
    const std::string atlas = "enviroment";
    auto treeLoad = GameAsset::LoadImageByNameAsync(atlas, treeName);
    auto tree = co_await treeLoad;
    if (!self || !Current(ticket)) co_return;
    for (int i = 0; myTree && i < myTree->childCount(); ++i) SetSprite(myTree->child(i), tree);
    for (int i = 0; theirs && i < theirs->childCount(); ++i) SetSprite(theirs->child(i), tree);
}

void MapGenerator::Close() {
    if (terrainSystem) terrainSystem->Close();
}

void MapGenerator::SetLevelLabel(eg::Object* label, int level) {
    if (auto* text = LabelOf(label)) text->text = "Lv." + std::to_string(level);
}

// The enemy's level comes from the open record, or shows as "Lv.0" when no level has been opened.
void MapGenerator::ShowLevevl(int my) {
    SetLevelLabel(mylevevl.get(), my);
    SetLevelLabel(enemylevel.get(), mapData ? mapData->baseLevel : 0);
}

// The counterpart of `ShopHP`: each call sets all four objects, so level labels and health bars
// are not left on together, whatever was shown before.
void MapGenerator::ConcealHp() {
    SetActive(myegghp, false);
    SetActive(enemyhp, false);
    SetActive(mylevevl, true);
    SetActive(enemylevel, true);
}

void MapGenerator::ShopHP() {
    SetActive(myegghp, true);
    SetActive(enemyhp, true);
    SetActive(mylevevl, false);
    SetActive(enemylevel, false);
}

// Fills both sliders to 1 and writes `hp` as text. Parts are found by name, and one that is
// missing is skipped without a log.
void MapGenerator::SetBar(eg::Object* bar, int hp) {
    if (!bar) return;
    for (const char* name : {"fillcontroll", "hpcontroll"})
        if (eg::Object* slider = bar->find(name))
            if (auto* s = slider->getComponent<eg::Slider>()) s->setValue(1);
    if (eg::Object* label = bar->find("text"))
        if (auto* text = LabelOf(label))
            text->text = Utility::CaculateStringNum(static_cast<float>(hp), false);
}

void MapGenerator::WarInin(int myhp, int enenmyhp) {
    ShopHP();
    SetBar(myegghp.get(), myhp);
    SetBar(enemyhp.get(), enenmyhp);
}

// Fills only the player's bar, in line with `CanFightDungeons`, which asks for `egg1` alone.
void MapGenerator::DungenosInit(int myhp) {
    ShopHP();
    SetBar(myegghp.get(), myhp);
}

// Hides eggs, bars and labels together. The next `OpenMap` that runs brings the eggs back; the
// bars return with `ShopHP` and the labels with `ConcealHp`.
void MapGenerator::Tutorial() {
    SetActive(egg1, false);
    SetActive(egg2, false);
    SetActive(myegghp, false);
    SetActive(enemyhp, false);
    SetActive(mylevevl, false);
    SetActive(enemylevel, false);
}

namespace {

// Returns false in every case, so a check can log, report and leave in one statement. `out` may be
// null when the caller wants no reason.
bool Refuse(const std::string& why, std::string* out) {
    eg::Log::error("no battle: " + why);
    if (out) *out = why;
    return false;
}

}  // namespace

// The order matters. During a load the record may still be the previous level's, so `pending_`
// comes first. After a failed opening the old record stays and could pass its own check, so
// `openProblem_` is asked before it.
bool MapGenerator::CanFightWar(std::string* why) const {
    if (pending_ > 0) return Refuse("a map is still loading", why);
    if (!openProblem_.empty()) return Refuse(openProblem_, why);
    if (!mapData) return Refuse("no level is open", why);
    if (const std::string bad = mapData->CheckStage(); !bad.empty())
        return Refuse("the open level: " + bad, why);
    if (LiveCount(mypot1) < 2 || LiveCount(mypot2) < 2 || LiveCount(pot2) < 2)
        return Refuse("the map needs two spawn points in mypot1, mypot2 and pot2", why);
    if (!egg1 || !egg2) return Refuse("the map has no eggs", why);
    return true;
}

// `timeline` is the dungeon level counted from 1. It is checked against the record again because
// it need not be the level the map was opened with.
bool MapGenerator::CanFightDungeons(int timeline, std::string* why) const {
    if (pending_ > 0) return Refuse("a map is still loading", why);
    if (!openProblem_.empty()) return Refuse(openProblem_, why);
    if (!mapData) return Refuse("no level is open", why);
    if (const std::string bad = mapData->CheckDungeon(timeline); !bad.empty())
        return Refuse("the open level: " + bad, why);
    if (LiveCount(mypot1) < 2) return Refuse("the map needs two spawn points in mypot1", why);
    // `point` holds copied positions rather than references, so a plain test for empty is enough
    // here.
    if (point.empty()) return Refuse("the dungeon layout has no enemy spawn point", why);
    if (!egg1) return Refuse("the map has no player egg", why);
    return true;
}
