// The end-to-end test driver: a scene built from template files, pressed by path through the real routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace {

// Bound to the home button in the template: writes on the button's label.
class HomeProbe : public eg::Component {
  public:
    // Filled in from the template's reference. It may be null, in which case presses are still
    // counted.
    eg::Text* label = nullptr;
    int opened = 0;
    void Open() {
        ++opened;
        if (label) label->text = "opened " + std::to_string(opened);
    }
};

// The template refers to the field and the method by these strings, so a rename here has to be
// repeated in the JSON below.
EG_COMPONENT(HomeProbe) { type.field("label", &HomeProbe::label).method("Open", &HomeProbe::Open); }

// Writes its files in the constructor, so they exist as soon as the object does. The scene file
// gives the template's root the name "UI", which is why paths in the tests start with that and not
// with "UIRoot".
struct ResourceDir : eg::test::TempDir {
    ResourceDir() : TempDir("eggfront-ui-res") {
        write("scenes/ui_test.json", R"({"objects": [{"template": "Init/UI", "name": "UI"}]})");
        // The label stretches over the whole button, so a press on the button meets the label
        // first. The popup is the last child and fills the root, so once active it lies over
        // everything in "home".
        write("Init/UI.json", R"({
            "name": "UIRoot",
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                           {"type": "HomeProbe", "label": {"ref": "home/btn/text"}}],
            "children": [
                {"name": "home", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                 "children": [
                    {"name": "btn", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 200], "size": [300, 120]},
                     "components": [{"type": "Image"},
                                    {"type": "Button", "onClick": [{"target": "", "component": "HomeProbe", "method": "Open"}]}],
                     "children": [{"name": "text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                   "components": [{"type": "Text", "text": "play", "alignment": "MiddleCenter"}]}]}
                 ]},
                {"name": "popup", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                 "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]}
            ]
        })");
    }
};

struct DriverFixture : ::testing::Test {
    // Declared before the driver, so it is destroyed after it and the folder outlives the engine
    // that reads from it.
    ResourceDir res;
    std::unique_ptr<eg::test::TestDriver> driver;
    void SetUp() override {
        eg::test::DriverOptions options;
        options.seed = 7;
        options.scene = "ui_test";
        options.resourceRoot = res.path;
        driver = std::make_unique<eg::test::TestDriver>(options);
        // One frame runs before each test body, so the tests start from a scene that has already
        // been updated.
        driver->frames(1);
    }
};

TEST_F(DriverFixture, PressesAButtonOfATemplateByPath) {
    EXPECT_EQ(driver->text("UI/home/btn/text"), "play");
    EXPECT_TRUE(driver->interactable("UI/home/btn"));
    EXPECT_TRUE(driver->press("UI/home/btn"));
    EXPECT_EQ(driver->text("UI/home/btn/text"), "opened 1");
    EXPECT_TRUE(driver->press("UI/home/btn/text"));  // the label routes to its button
    EXPECT_EQ(driver->text("UI/home/btn/text"), "opened 2");
}

TEST_F(DriverFixture, WhatCoversTheButtonGetsThePress) {
    driver->find("UI/popup")->setActive(true);
    EXPECT_TRUE(driver->active("UI/popup"));
    // The popup's image is half transparent but still catches the pointer. The press reports false
    // and the unchanged label shows that the handler didn't run.
    EXPECT_FALSE(driver->press("UI/home/btn"));
    EXPECT_EQ(driver->text("UI/home/btn/text"), "play");

    // The cover is taken away first, so the second refusal can only come from the button itself.
    driver->find("UI/popup")->setActive(false);
    driver->find("UI/home/btn")->getComponent<eg::Button>()->interactable = false;
    EXPECT_FALSE(driver->interactable("UI/home/btn"));
    EXPECT_FALSE(driver->press("UI/home/btn"));
    EXPECT_EQ(driver->text("UI/home/btn/text"), "play");
}

TEST_F(DriverFixture, ReadsSpritesAndActiveStateAndSeesTheLog) {
    // An image without a sprite reads as an empty name and not as an error.
    EXPECT_EQ(driver->spriteName("UI/home/btn"), "");
    auto s = std::make_shared<eg::Sprite>();
    s->name = "btn_green";
    driver->find("UI/home/btn")->getComponent<eg::Image>()->sprite = s;
    EXPECT_EQ(driver->spriteName("UI/home/btn"), "btn_green");
    EXPECT_FALSE(driver->active("UI/popup"));
    // A path that matches nothing gives null, so check the result before using it on a path that
    // may be absent.
    EXPECT_EQ(driver->find("UI/nothing/here"), nullptr);
    eg::Log::warning("a line for the capture");
    EXPECT_TRUE(driver->log().contains("a line for the capture"));
}

TEST(TestDriver, RemovesItsDataFolder) {
    // Lives outside the block, because it is needed after the driver is gone.
    std::filesystem::path data;
    {
        eg::test::TestDriver driver;
        data = driver.dataDir();
        ASSERT_TRUE(std::filesystem::is_directory(data));
        EXPECT_EQ(driver.engine().config().dataDir, data);
        // Leaves a file behind, so the removal has to cope with a folder that isn't empty. The
        // temporary stream closes at the end of this statement, well before the driver goes.
        std::ofstream(data / "save.json") << "{}";
        driver.seconds(0.5);
        // Time moves in whole frames, so the total may be off by up to a sixtieth of a second.
        EXPECT_NEAR(driver.engine().gameTime, 0.5, 1.0 / 60);
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
