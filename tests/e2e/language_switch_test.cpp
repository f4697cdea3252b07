// A player changes the language to Thai in the settings window and back to English, headless on
// the real scene: each change reloads the game, and every localized label on screen then uses the
// font of that language's group.
#include <gtest/gtest.h>

#include <string>

#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/localization/GameAssetsManager.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/StartupState.h"
#include "support/GameStart.h"
#include "support/TestDriver.h"

namespace {

class LanguageSwitch : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;
    void TearDown() override { eg::test::ResetStartupState(); }

    void ChooseInSettings(const std::string& code) {
        ASSERT_TRUE(driver.press("UI/main/top/setting"));
        driver.seconds(0.5);
        ASSERT_TRUE(driver.press("UI/msg/msg_setting/main/languageBtn"));
        ASSERT_TRUE(driver.press("UI/msg/msg_setting/language/panel/" + code));
        driver.seconds(2);
    }
    /// Every active localized label under the UI root, with the font it draws with.
    void ExpectLabelsInGroupFont(const std::string& code) {
        auto* assets = GameAssetsManager::Instance();
        ASSERT_TRUE(assets && assets->font);
        const std::string group = Utility::CheckLanguageGroup(code);
        EXPECT_NE(assets->font->name.find(group), std::string::npos)
            << assets->font->name << " for " << group;
        int labels = 0;
        eg::Object* ui = driver.find("UI");
        ASSERT_NE(ui, nullptr);
        std::function<void(eg::Object*)> walk = [&](eg::Object* o) {
            if (!o->activeInHierarchy()) return;
            if (o->getComponent<UiLocalization>())
                if (auto* text = o->getComponent<eg::Text>()) {
                    ++labels;
                    EXPECT_EQ(text->font, assets->font) << o->path();
                }
            for (int i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        walk(ui);
        EXPECT_GT(labels, 3);
    }
};

TEST_F(LanguageSwitch, ToThaiAndBackToEnglishReloadsWithEachLanguagesFont) {
    ASSERT_TRUE(eg::test::StartGame(driver));
    GameData::userForeverData->isFirst = false;
    for (const std::string code : {"th", "en"}) {
        SCOPED_TRACE(code);
        ChooseInSettings(code);
        EXPECT_EQ(EnumType::ToString(GameData::userForeverData->thisLanguage), code);
        EXPECT_TRUE(driver.log().contains("start loading csv: " + code));
        ExpectLabelsInGroupFont(code);
    }
}

}  // namespace
