// Labels in Chinese, Thai and English through the language font descriptors, drawn in a real window
// under a virtual display and read back from a screenshot (left in the build folder to look at).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "support/TestDisplay.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The text of a key in a language's UI table (lines of id,key,text; "*" stands for a comma).
std::string TableText(const std::string& code, const std::string& key) {
    // For "th" this gives data/csv/localization/th/localization_th_ui.csv under the resource root.
    const fs::path file =
        eg::Resources::defaultRoot() / "data/csv/localization" / code / ("localization_" + code + "_ui.csv");
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary mode, so a Windows line ending leaves a carriage return that
        // would otherwise stay in the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::stringstream cells(line);
        std::string id, k, text;
        // A line with fewer than three cells, or with an empty text at its end, fails one of the
        // reads and is skipped. Cells after the third are ignored, and the first line with the key
        // wins.
        if (std::getline(cells, id, ',') && std::getline(cells, k, ',') && std::getline(cells, text, ',') &&
            k == key) {
            for (char& c : text)
                if (c == '*') c = ',';
            return text;
        }
    }
    // A file that cannot be opened ends here too, as does an absent key; the test treats the empty
    // string as a failure.
    return {};
}

// The code picks the text table and names the label's node; the group picks the font.
struct Label {
    const char* code;
    const char* group;
    int bottom;  // screen pixels from the lower edge
};

constexpr int kWidth = 480, kHeight = 360;
constexpr int kLeft = 20, kLabelWidth = 440, kLabelHeight = 80;
// At 80 high the labels cover 250 to 330, 140 to 220 and 30 to 110, so they don't overlap and the
// pixels counted for one cannot come from another.
const Label kLabels[] = {{"zhs", "zhs", 250}, {"th", "th", 140}, {"en", "en", 30}};

TEST(WindowLabels, ChineseThaiAndEnglishLabelsAreDrawn) {
    EG_SKIP_WITHOUT_TEST_DISPLAY();

    nlohmann::json frame = nlohmann::json::parse(R"({"name": "frame", "children": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": [0.2, 0.4, 0.6, 1]}]},
        {"name": "UI", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}], "children": []}]})");
    for (const Label& l : kLabels) {
        const std::string text = TableText(l.code, "card/unitDamage");
        ASSERT_FALSE(text.empty()) << l.code;
        // Anchor and pivot at the lower left make pos the label's lower-left corner. The pixel
        // checks below take one canvas unit as one screen pixel.
        nlohmann::json label = nlohmann::json::parse(R"({"rect": {"anchor": [0, 0], "pivot": [0, 0]},
            "components": [{"type": "Text", "fontSize": 32, "color": [1, 1, 1, 1], "outlineWidth": 2,
                            "outlineColor": [0, 0, 0, 1], "alignment": "MiddleCenter"}]})");
        label["name"] = l.code;
        label["rect"]["pos"] = {kLeft, l.bottom};
        label["rect"]["size"] = {kLabelWidth, kLabelHeight};
        label["components"][0]["text"] = text;
        label["components"][0]["font"] = std::string("Local/font/localization_") + l.group + "_font";
        // Index 1 is the UI node in the literal above, after the camera; adding a node before it
        // would put the labels under the wrong parent.
        frame["children"][1]["children"].push_back(label);
    }

    auto driver = eg::test::OpenWindow("window labels test", {kWidth, kHeight});
    ASSERT_TRUE(driver);
    eg::Engine& engine = driver->engine();
    eg::Object* root = eg::instantiateNode(frame, nullptr, "window labels");
    ASSERT_NE(root, nullptr);
    for (const Label& l : kLabels) {
        // Checked before drawing, so that a missing font is reported as such and not as a label
        // with too few pixels.
        const eg::Text* text = root->find(std::string("UI/") + l.code)->getComponent<eg::Text>();
        ASSERT_TRUE(text && text->font) << "the " << l.group << " font is not installed";
    }
    engine.frame();
    const fs::path shot = fs::path(EGGFRONT_TEST_BINARY_DIR) / "window_labels.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, shot));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted so that the bytes are red, green, blue, alpha in that order whatever format the
    // loader chose.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, kWidth);
    ASSERT_EQ(png->h, kHeight);
    // The camera's 0.2, 0.4, 0.6 become 51, 102, 153 in bytes. One channel more than 30 away is
    // enough, so both the white letters and the black outline count. Rows are stepped by pitch
    // because they may be padded.
    auto differsFromBackground = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * 4;
        return std::abs(p[0] - 51) > 30 || std::abs(p[1] - 102) > 30 || std::abs(p[2] - 153) > 30;
    };
    for (const Label& l : kLabels) {
        int drawn = 0;
        // For the label at 250 this is 360 - (250 + 80) = 30.
        const int top = kHeight - (l.bottom + kLabelHeight);  // file rows run from the top
        for (int y = top; y < top + kLabelHeight; ++y)
            for (int x = kLeft; x < kLeft + kLabelWidth; ++x) drawn += differsFromBackground(x, y);
        // The rectangle has 440 x 80 = 35200 pixels, so the threshold asks for a little over 2
        // percent: enough to rule out an empty label without depending on exact glyph shapes.
        EXPECT_GT(drawn, 800) << "the " << l.code << " label is drawn in its rectangle";
    }
    // This strip also guards the counts above: if the background had another colour, every label
    // would seem drawn, but these pixels would be counted as well.
    int outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kLeft; ++x) outside += differsFromBackground(x, y);
    EXPECT_EQ(outside, 0) << "nothing is drawn left of the labels";
    SDL_FreeSurface(png);
}

}  // namespace
