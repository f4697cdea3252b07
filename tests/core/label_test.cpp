// Localized labels: what OnUI and OnUIFront show and keep, the re-apply on enabling with its log
// lines, the language's font and outline, and a label that changes language across a scene reload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "core/data/GameData.h"
#include "core/localization/CSVLoader.h"
#include "core/localization/GameAssetsManager.h"
#include "core/localization/UiLocalization.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

// The tests run UiLocalization labels in a live engine scene and read back their text, font,
// outline and log lines. Most use LabelTest, which puts a two-entry table straight into GameData,
// loads a language's fonts with AddAssets where needed, and enables labels that AddLabel built
// inactive. The reload test goes the longer way: its scene file holds a start component that loads
// the real table and the fonts before it activates the screen, and the same scene is loaded once
// per language. The text table and the user data are global, so fixtures reset or clear them
// around each test.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The UI table of a language as the build's resources hold it.
CSVLoader::Table Table(const std::string& code) {
    // The code occurs twice in the path: "en" gives
    // data/csv/localization/en/localization_en_ui.csv.
    const fs::path file =
        eg::Resources::defaultRoot() / "data/csv/localization" / code / ("localization_" + code + "_ui.csv");
    // The same files are copied into the reload test's folder, so the expected texts follow the
    // shipped table and need no change here when a translation does.
    return CSVLoader::ParseLocalizationUI(ReadText(file)).table;
}

// Gives up after 30 frames, so a load that never ends shows up as false instead of hanging the
// run. A task that is already done costs no frame.
template <class T>
bool RunUntilDone(eg::Engine& engine, const eg::Task<T>& task) {
    for (int i = 0; i < 30 && !task.done(); ++i) engine.frame();
    return task.done();
}

class LabelTest : public testing::Test {
  protected:
    // Must stay declared before engine, which is initialized from it.
    eg::test::TestDriver driver;
    eg::Engine* const engine = &driver.engine();

    void SetUp() override {
        GameData::Reset();
        // The key is upper case so that a row below can ask for "ui/loading" and miss.
        GameData::uiLocalization = {{"UI/LOADING", "Loading"}, {"card/unitDamage", "Damage"}};
    }
    void TearDown() override { GameData::uiLocalization.clear(); }

    // The language is set before Init, which takes no argument and picks the fonts by the stored
    // choice. Each call adds another "Game" object with its own manager, so two languages can be
    // loaded side by side.
    GameAssetsManager* AddAssets(EnumType::Language language) {
        GameData::userForeverData->SetLanguage(language);
        auto* assets = engine->scene().createObject("Game")->addComponent<GameAssetsManager>();
        // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
        // return void.
        EXPECT_TRUE(RunUntilDone(*engine, assets->Init()));
        return assets;
    }

    // A label object, built inactive so that nothing is applied before the test says so.
    UiLocalization* AddLabel(const std::string& keyShow, const std::string& add = "",
                             bool isOutline = false) {
        eg::Object* go = engine->scene().createObject("label");
        go->setActive(false);
        // "old" is the marker for an untouched label: a test that still reads it knows that
        // nothing was written.
        go->addComponent<eg::Text>()->text = "old";
        auto* label = go->addComponent<UiLocalization>();
        label->keyShow = keyShow;
        label->add = add;
        label->isOutline = isOutline;
        return label;
    }

    static std::string TextOf(const UiLocalization* label) {
        return label->object().getComponent<eg::Text>()->text;
    }

    // The label applies itself on the change from inactive to active, so one that is already
    // active has to be switched off first.
    static void Reenable(UiLocalization* label) {
        label->object().setActive(false);
        label->object().setActive(true);
    }
};

// One call and the state it must leave: text is what the label shows, while keyShow and add are
// what it keeps for the next enabling.
struct ShowCase {
    const char* name;
    std::function<void(UiLocalization&)> call;
    std::string text;
    std::string keyShow;
    std::string add;
};

// Adding the parameter through WithParamInterface reuses the LabelTest fixture while its plain
// TEST_F tests stay unparameterized.
class ShowingAKey : public LabelTest, public testing::WithParamInterface<ShowCase> {};

// The label starts with keyShow "UI/LOADING", add "+1" and the text "old".
TEST_P(ShowingAKey, SetsTextKeyAndAddition) {
    const ShowCase& c = GetParam();
    UiLocalization* label = AddLabel("UI/LOADING", "+1");
    // The label is still inactive and no fonts are loaded, so the call itself has to write the
    // text.
    c.call(*label);
    EXPECT_EQ(TextOf(label), c.text);
    EXPECT_EQ(label->keyShow, c.keyShow);
    EXPECT_EQ(label->add, c.add);
}

// The rows fix three rules. A blank key changes nothing but a passed addition. A known key
// replaces keyShow, while a missing one is shown as it is and leaves keyShow alone. An addition
// counts only when passed: OnUI with one argument shows "Damage" and not "Damage+1", though "+1"
// stays stored. OnUIFront gives "12% Damage" for a known key but "ui/missing12%", key first and no
// space, for a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowingAKey,
    testing::Values(
        ShowCase{"BlankKeyChangesNothing", [](UiLocalization& l) { l.OnUI(" \t "); }, "old", "UI/LOADING",
                 "+1"},
        ShowCase{"EmptyKeyChangesNothing", [](UiLocalization& l) { l.OnUI(""); }, "old", "UI/LOADING", "+1"},
        ShowCase{"KnownKeyShowsItsTextWithoutTheAddition",
                 [](UiLocalization& l) { l.OnUI("card/unitDamage"); }, "Damage", "card/unitDamage", "+1"},
        ShowCase{"MissingKeyShowsItselfAndKeepsTheEarlierKey",
                 [](UiLocalization& l) { l.OnUI("ui/missing"); }, "ui/missing", "UI/LOADING", "+1"},
        ShowCase{"KeysCompareWithTheirCase", [](UiLocalization& l) { l.OnUI("ui/loading"); }, "ui/loading",
                 "UI/LOADING", "+1"},
        ShowCase{"AdditionIsStoredEvenForABlankKey", [](UiLocalization& l) { l.OnUI(" ", "x"); }, "old",
                 "UI/LOADING", "x"},
        ShowCase{"KnownKeyWithAdditionFollowsTheText",
                 [](UiLocalization& l) { l.OnUI("card/unitDamage", "!"); }, "Damage!", "card/unitDamage",
                 "!"},
        ShowCase{"MissingKeyWithAdditionShowsTheKeyAndAddition",
                 [](UiLocalization& l) { l.OnUI("ui/missing", "!"); }, "ui/missing!", "UI/LOADING", "!"},
        ShowCase{"FrontPutsTheAdditionASpaceThenTheText",
                 [](UiLocalization& l) { l.OnUIFront("card/unitDamage", "12%"); }, "12% Damage",
                 "card/unitDamage", "12%"},
        ShowCase{"FrontWithAMissingKeyShowsTheKeyThenTheAddition",
                 [](UiLocalization& l) { l.OnUIFront("ui/missing", "12%"); }, "ui/missing12%", "UI/LOADING",
                 "12%"},
        ShowCase{"FrontWithABlankKeyStoresOnlyTheAddition", [](UiLocalization& l) { l.OnUIFront("", "12%"); },
                 "old", "UI/LOADING", "12%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, EnablingShowsTheKeyAndAdditionInTheLanguagesFont) {
    GameAssetsManager* assets = AddAssets(EnumType::Language::zhs);
    ASSERT_TRUE(assets->font);
    ASSERT_TRUE(assets->material_outline);
    EXPECT_EQ(assets->font->faceIndex, 2) << "the Simplified Chinese face of the CJK collection";
    // Without this, the outline comparison further down could pass with both widths at 0.
    EXPECT_GT(assets->material_outline->outlineWidth, 0);

    // Enabling joins text and addition without a separator, so the space in "Loading 3" comes from
    // the addition itself.
    UiLocalization* outlined = AddLabel("UI/LOADING", " 3", true);
    UiLocalization* plain = AddLabel("card/unitDamage");
    outlined->object().setActive(true);
    plain->object().setActive(true);

    const eg::Text* outlinedText = outlined->object().getComponent<eg::Text>();
    EXPECT_EQ(outlinedText->text, "Loading 3");
    EXPECT_EQ(outlinedText->font, assets->font);
    EXPECT_EQ(outlinedText->outlineWidth, assets->material_outline->outlineWidth);
    const eg::Text* plainText = plain->object().getComponent<eg::Text>();
    EXPECT_EQ(plainText->text, "Damage");
    EXPECT_EQ(plainText->font, assets->font);
    EXPECT_EQ(plainText->outlineWidth, 0) << "only an outlined label takes the outline";
}

TEST_F(LabelTest, AMissingKeyLeavesTheEarlierKeyForTheNextEnabling) {
    AddAssets(EnumType::Language::en);
    UiLocalization* label = AddLabel("UI/LOADING", "...");
    label->object().setActive(true);
    label->OnUI("ui/missing");
    EXPECT_EQ(TextOf(label), "ui/missing");
    // keyShow is still "UI/LOADING" and add still "...", so enabling rebuilds "Loading..." over
    // the raw key shown a moment ago.
    Reenable(label);
    EXPECT_EQ(TextOf(label), "Loading...");
}

TEST_F(LabelTest, EnablingWithoutATableWarnsAndLeavesTheLabel) {
    AddAssets(EnumType::Language::en);
    // Cleared once the fonts are in, so that the table is all the label lacks; without fonts it
    // would stay silent, as the next test shows.
    GameData::uiLocalization.clear();
    UiLocalization* label = AddLabel("UI/LOADING");
    // Capturing starts after the setup, so the count of one line covers the enabling alone.
    eg::LogCapture log;
    label->object().setActive(true);
    EXPECT_EQ(TextOf(label), "old");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eg::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "label UILocalization: failed to load localization assets, game not init yet. ");
}

TEST_F(LabelTest, EnablingBeforeTheFontsAreLoadedChangesNothing) {
    // The table is filled but no manager exists. This state is passed over without a log line,
    // unlike the empty table above.
    UiLocalization* label = AddLabel("UI/LOADING");
    eg::LogCapture log;
    label->object().setActive(true);
    EXPECT_EQ(TextOf(label), "old");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LabelTest, EnablingWithAKeyTheTableLacksLogsItAndKeepsTheText) {
    GameAssetsManager* assets = AddAssets(EnumType::Language::en);
    UiLocalization* label = AddLabel("UI/NOPE");
    eg::LogCapture log;
    label->object().setActive(true);
    EXPECT_EQ(TextOf(label), "old");
    EXPECT_EQ(label->object().getComponent<eg::Text>()->font, assets->font) << "the font is applied first";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eg::LogLevel::Error);
    // Compared as a whole, so the spelling has to match the message in the code letter by letter.
    EXPECT_EQ(log.lines()[0].text, "key not found in the localiation dict, missing key: UI/NOPE");
}

TEST_F(LabelTest, EnablingWithABlankKeyOnlyAppliesTheFont) {
    GameAssetsManager* assets = AddAssets(EnumType::Language::th);
    // A blank key means there is nothing to show, not that a key is missing: the font is applied
    // and no error is logged, in contrast to "UI/NOPE" above.
    UiLocalization* label = AddLabel("", "", true);
    eg::LogCapture log;
    label->object().setActive(true);
    EXPECT_EQ(TextOf(label), "old");
    EXPECT_EQ(label->object().getComponent<eg::Text>()->font, assets->font);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LabelTest, ALanguageWithoutAFontGroupFallsBackToTheEnglishFont) {
    // Opened before AddAssets, because the fallback is reported while the fonts load and not when
    // a label is enabled.
    eg::LogCapture log;
    GameAssetsManager* assets = AddAssets(static_cast<EnumType::Language>(25));
    GameAssetsManager* english = AddAssets(EnumType::Language::en);
    ASSERT_TRUE(assets->font);
    ASSERT_TRUE(english->font);
    // Compared by file, so the check holds whether or not the two managers share one font object.
    EXPECT_EQ(assets->font->file, english->font->file);
    EXPECT_EQ(assets->material_outline->file, english->material_outline->file);
    EXPECT_TRUE(log.contains("no font for the language group 25; labels use the English font"));
}

// --- a language change across a scene reload -------------------------------------------------------

// What the start-up does for labels, in miniature: the table, then the fonts, then the screens.
class LabelSceneStart : public eg::Component {
  public:
    // The task is kept in a member because Boot can still be waiting when onStart returns.
    void onStart() override { boot_ = Boot(); }

  private:
    eg::Task<void> boot_;

    // The order matters because labels apply themselves once, on enabling. Activated before the
    // table is there, they would only warn; before the fonts, they would do nothing, and in both
    // cases keep their old text.
    eg::Task<void> Boot() {
        co_await GameData::LoadCSV();
        auto* assets = object().addComponent<GameAssetsManager>();
        co_await assets->Init();
        // The scene file has "UI" inactive, so this is the moment its labels are enabled for the
        // first time.
        if (eg::Object* ui = scene().findObject("UI")) ui->setActive(true);
    }
};

// Makes the type known by name, so that the "LabelSceneStart" entry in the scene file can be
// built.
EG_COMPONENT(LabelSceneStart) {}

// Works on copies of the real fonts and of the two language tables it needs, next to a scene file
// of its own, so a whole start-up can run from this folder.
class LanguageReload : public eg::test::OwnResourcesTest {
  protected:
    const fs::path& root = res.path;

    void SetUp() override {
        const fs::path built = eg::Resources::defaultRoot();
        fs::create_directories(root / "Local");
        fs::create_directories(root / "data/csv/localization");
        fs::copy(built / "Local/font", root / "Local/font", fs::copy_options::recursive);
        for (const char* code : {"zhs", "en"})
            fs::copy(built / "data/csv/localization" / code, root / "data/csv/localization" / code,
                     fs::copy_options::recursive);
        fs::create_directories(root / "scenes");
        // The label's text is empty and its parent inactive, so whatever it shows later was put
        // there by the localization after Boot activated "UI".
        std::ofstream(root / "scenes/labels.json") << R"({"objects": [
            {"name": "Game", "components": [{"type": "LabelSceneStart"}]},
            {"name": "UI", "active": false, "rect": {}, "components": [{"type": "Canvas"}], "children": [
                {"name": "loading", "rect": {"size": [300, 60]}, "components": [
                    {"type": "Text", "text": "", "fontSize": 32},
                    {"type": "UiLocalization", "keyShow": "UI/LOADING", "isOutline": true}]}]}]})";
        GameData::Reset();
    }
    void TearDown() override { GameData::uiLocalization.clear(); }

    // Runs frames until the scene's label is shown; null when it never is.
    eg::Text* ShownLabel() {
        for (int i = 0; i < 30; ++i) {
            // The frame comes before the look-up: right after loadScene, a search could still find
            // the label of the old scene.
            engine->frame();
            eg::Object* label = engine->scene().findObject("loading");
            // Finding the object is not enough, since it exists from the start under the inactive
            // "UI"; being active in the hierarchy means that Boot has reached its last step.
            if (label && label->activeInHierarchy()) return label->getComponent<eg::Text>();
        }
        return nullptr;
    }
};

TEST_F(LanguageReload, TheLabelShowsTheNewLanguageInItsFontAfterTheReload) {
    GameData::userForeverData->SetLanguage(EnumType::Language::zhs);
    ASSERT_TRUE(engine->buildScene("labels"));
    eg::Text* chinese = ShownLabel();
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->text, Table("zhs").at("UI/LOADING"));
    ASSERT_TRUE(chinese->font);
    EXPECT_EQ(chinese->font->file.filename(), "NotoSansCJK-Regular.ttc");
    EXPECT_EQ(chinese->font->faceIndex, 2);
    EXPECT_GT(chinese->outlineWidth, 0);
    // A Ref turns false once its component is destroyed, which a raw pointer cannot tell. After
    // the reload, chinese itself must not be used any more.
    eg::Ref<eg::Component> before(chinese);

    // Set before the reload, because the new scene's Boot reads the language when it loads the
    // table and the fonts.
    GameData::userForeverData->SetLanguage(EnumType::Language::en);
    engine->loadScene("labels");
    eg::Text* english = ShownLabel();
    ASSERT_NE(english, nullptr);
    EXPECT_FALSE(before) << "the reload built a new label";
    EXPECT_EQ(english->text, Table("en").at("UI/LOADING"));
    ASSERT_TRUE(english->font);
    EXPECT_EQ(english->font->file.filename(), "NotoSans-Regular.ttf");
    EXPECT_GT(english->outlineWidth, 0);
}

}  // namespace
