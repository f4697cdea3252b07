// The draw list the renderer gets: canvas order, draw order, group alpha, fills, frames, clipping.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/UiFixture.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::Object;
using eg::Rect;
using eg::Vec2;
using eg::ui::DrawItem;

// Tolerance for positions and sizes. Colours and texture coordinates are compared with tighter
// ones further down, since 0.01 would be two whole pixels of a 200-wide texture.
constexpr float kEps = 0.01f;

// Opaque white, four bytes per pixel: 200 x 100 gives 80000 bytes. The cast comes first so that
// the whole product is computed as size_t and not as int.
std::shared_ptr<eg::Texture> texture(int w, int h) {
    auto t = std::make_shared<eg::Texture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return t;
}

// A 100 x 40 sprite at (20, 10) of a 200 x 100 texture.
std::shared_ptr<eg::Sprite> sprite() {
    auto s = std::make_shared<eg::Sprite>();
    s->name = "bar";
    s->texture = texture(200, 100);
    // The sprite covers columns 20 to 120 and rows 10 to 50, counted from the top. Normalised,
    // that is 0.1 to 0.6 across and 0.1 to 0.5 down, with none of its edges on an edge of the
    // texture, so a test notices when the sprite's offset is ignored.
    s->x = 20, s->y = 10, s->w = 100, s->h = 40;
    return s;
}

// Smallest upright rectangle around the item's corners, whatever order they come in. It starts
// from the first corner and not from zero, otherwise a quad at (100, 100) would be stretched to
// the origin.
Rect bounds(const DrawItem& item) {
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const Vec2& c : item.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Uses EXPECT and not ASSERT, so one run reports every side that is off.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.w, want.w, kEps);
    EXPECT_NEAR(got.h, want.h, kEps);
}

// Each call of draw() builds a new list from the engine's current state, so a test changes a
// component and draws again to see the effect.
struct DrawFixture : eg::test::UiFixture {
    template <class G = eg::Image>
    G* graphic(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
        return addGraphic<G>(parent, name, pos, size);
    }
    eg::ui::DrawList draw() { return eg::ui::buildDrawList(driver.engine()); }
    // Names in drawing order, the first one furthest back. The items point at live objects, so
    // call this before any of them is destroyed.
    std::vector<std::string> names(const eg::ui::CanvasDraw& c) {
        std::vector<std::string> out;
        for (auto& i : c.items) out.push_back(i.object->name());
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(DrawFixture, CanvasesInSortOrderAndGraphicsInTreeOrder) {
    // The upper canvas is created first, so creation order alone would give the wrong result.
    Object* top = canvas("top", 5);
    Object* bottom = canvas("bottom", -1);
    auto* panel = graphic(top, "panel", {0, 0}, {100, 100});
    graphic(&panel->object(), "icon", {0, 0}, {10, 10});
    graphic(top, "later", {0, 0}, {100, 100});
    graphic(bottom, "bg", {0, 0}, {100, 100});
    Object* hidden = &graphic(top, "hidden", {0, 0}, {10, 10})->object();
    // Two ways to drop out of the list: here the whole object is inactive, while "off" below stays
    // active and only its graphic component is disabled.
    hidden->setActive(false);
    graphic(top, "off", {0, 0}, {10, 10})->setEnabled(false);

    const auto list = draw();
    // The size is asserted before indexing, because a missing canvas would otherwise mean reading
    // past the end.
    ASSERT_EQ(list.screen.size(), 2u);
    EXPECT_EQ(list.screen[0].canvas, bottom);
    EXPECT_EQ(list.screen[1].canvas, top);
    EXPECT_EQ(list.screen[1].sortOrder, 5);
    EXPECT_EQ(names(list.screen[0]), (Strings{"bg"}));
    // Depth first, parent before child: "icon" follows its parent "panel" and still comes before
    // the sibling "later".
    EXPECT_EQ(names(list.screen[1]), (Strings{"panel", "icon", "later"}));
    EXPECT_TRUE(list.world.empty());
}

TEST_F(DrawFixture, GroupAlphaMultipliesDownTheSubtree) {
    Object* ui = canvas("ui", 0);
    auto* outer = graphic(ui, "outer", {0, 0}, {100, 100});
    auto* inner = graphic(&outer->object(), "inner", {0, 0}, {100, 100});
    auto* leaf = graphic(&inner->object(), "leaf", {0, 0}, {100, 100});
    // A group also applies to the graphic on its own object, so "outer" is already drawn at 0.5.
    outer->object().addComponent<eg::CanvasGroup>()->alpha = 0.5f;
    inner->object().addComponent<eg::CanvasGroup>()->alpha = 0.5f;
    leaf->color = {1, 0.5f, 0.25f, 0.8f};

    auto list = draw();
    ASSERT_EQ(list.screen[0].items.size(), 3u);
    EXPECT_NEAR(list.screen[0].items[0].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(list.screen[0].items[1].color.a, 0.25f, 1e-6f);
    const eg::Color c = list.screen[0].items[2].color;
    // Both groups and the graphic's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(c.a, 0.2f, 1e-6f);
    EXPECT_NEAR(c.g, 0.5f, 1e-6f);  // the colour itself is untouched

    inner->object().getComponent<eg::CanvasGroup>()->alpha = 0;  // faded out: nothing below is drawn
    list = draw();
    // "inner" carries the group with alpha 0, so it goes along with its leaf; "outer" lies above
    // that group and stays.
    EXPECT_EQ(names(list.screen[0]), (Strings{"outer"}));
}

// One row of the fill table. The two rectangles count y in opposite directions: local goes up from
// the image's lower left corner, source goes down from the top row of the texture.
struct FillCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    eg::Image::FillMethod method;
    // 0 starts at the left or the bottom, 1 at the right or the top, depending on the method.
    int origin;
    // Share of the image that is drawn. Values above 1 count as 1, as the row with 3 shows.
    float amount;
    Rect local;   // drawn part of the 200 x 80 image at (100, 100)
    Rect source;  // part of the sprite's pixels
};

class ImageFill : public DrawFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CropsTheQuadAndItsSource) {
    const FillCase& c = GetParam();
    Object* ui = canvas("ui", 0);
    auto* img = graphic(ui, "fill", {100, 100}, {200, 80});
    img->sprite = sprite();
    img->type = eg::Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    const auto list = draw();
    // Nothing filled means no item at all, not an item of zero size, so the rectangles of that row
    // are never looked at.
    if (c.amount <= 0) {
        EXPECT_TRUE(list.screen[0].items.empty());
        return;
    }
    ASSERT_EQ(list.screen[0].items.size(), 1u);
    const DrawItem& item = list.screen[0].items[0];
    // A straight crop stays a plain quad, described by its corners and source. Only shapes that a
    // quad can't express come with vertices.
    EXPECT_TRUE(item.vertices.empty());
    // The image sits at (100, 100), so the local rectangle is moved by that much before comparing.
    expectRect(bounds(item), {100 + c.local.x, 100 + c.local.y, c.local.w, c.local.h});
    expectRect(item.source, c.source);
    EXPECT_EQ(item.texture, img->sprite->texture);
}

// Worked example for HorizontalFromRight: a quarter of 200 is 50, so the quad starts at 200 - 50 =
// 150; a quarter of the sprite's 100 columns is 25, so the source starts at 20 + 100 - 25 = 95.
// For VerticalFromBottom a quarter of 40 rows is 10, and the sprite's last row edge is 50, so the
// source starts at 40.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 eg::Image::FillMethod::Horizontal,
                 0,
                 0.25f,
                 {0, 0, 50, 80},
                 {20, 10, 25, 40}},
        FillCase{"HorizontalFromRight",
                 eg::Image::FillMethod::Horizontal,
                 1,
                 0.25f,
                 {150, 0, 50, 80},
                 {95, 10, 25, 40}},
        // Texture rows run from the top, so the bottom of the image is the bottom of the source.
        FillCase{"VerticalFromBottom",
                 eg::Image::FillMethod::Vertical,
                 0,
                 0.25f,
                 {0, 0, 200, 20},
                 {20, 40, 100, 10}},
        FillCase{"VerticalFromTop",
                 eg::Image::FillMethod::Vertical,
                 1,
                 0.25f,
                 {0, 60, 200, 20},
                 {20, 10, 100, 10}},
        FillCase{
            "AboveOneIsWhole", eg::Image::FillMethod::Horizontal, 0, 3, {0, 0, 200, 80}, {20, 10, 100, 40}},
        FillCase{"EmptyDrawsNothing", eg::Image::FillMethod::Vertical, 0, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFixture, RadialFillCoversTheSweptHalf) {
    Object* ui = canvas("ui", 0);
    auto* img = graphic(ui, "cooldown", {100, 100}, {100, 100});
    img->sprite = sprite();
    img->type = eg::Image::Type::Filled;
    img->fillMethod = eg::Image::FillMethod::Radial360;
    img->fillOrigin = 0;  // from the bottom, clockwise: down, left, up
    img->fillAmount = 0.5f;
    const auto list = draw();
    ASSERT_EQ(list.screen[0].items.size(), 1u);
    const DrawItem& item = list.screen[0].items[0];
    // A swept shape comes as triangles: at least one of them, and no index left over after groups
    // of three.
    ASSERT_GE(item.vertices.size(), 3u);
    ASSERT_EQ(item.indices.size() % 3, 0u);
    // The bound on x alone would also hold for a thin sliver. Reaching both left corners of the
    // image, (100, 100) and (100, 200), shows that the whole left half is covered.
    bool lowerLeft = false, upperLeft = false;
    for (const auto& v : item.vertices) {
        // The image spans 100 to 200, so its centre line is x = 150 and half a turn clockwise from
        // the bottom stays left of it.
        EXPECT_LE(v.position.x, 150 + kEps);
        lowerLeft = lowerLeft || (std::abs(v.position.x - 100) < kEps && std::abs(v.position.y - 100) < kEps);
        upperLeft = upperLeft || (std::abs(v.position.x - 100) < kEps && std::abs(v.position.y - 200) < kEps);
        // Vertices carry normalised coordinates, unlike the item's source, which is in pixels. The
        // sprite ends at columns 20 and 120 of 200, so going outside 0.1 to 0.6 would show
        // neighbouring pixels of the texture.
        EXPECT_GE(v.uv.x, 20.0f / 200 - 1e-4f);
        EXPECT_LE(v.uv.x, 120.0f / 200 + 1e-4f);
    }
    EXPECT_TRUE(lowerLeft);
    EXPECT_TRUE(upperLeft);
}

TEST_F(DrawFixture, SlicedImageKeepsItsFrame) {
    Object* ui = canvas("ui", 0);
    auto* img = graphic(ui, "panel", {0, 0}, {300, 200});
    img->sprite = sprite();
    img->type = eg::Image::Type::Sliced;
    img->border = {10, 20, 5, 15};  // left, right, top, bottom
    const auto list = draw();
    ASSERT_EQ(list.screen[0].items.size(), 1u);
    const DrawItem& item = list.screen[0].items[0];
    // Four columns by four rows of vertices make 16. The nine cells between them take two
    // triangles each: 9 * 2 * 3 = 54 indices.
    ASSERT_EQ(item.vertices.size(), 16u);
    EXPECT_EQ(item.indices.size(), 54u);
    // Row 1, column 1 is the inner lower-left corner of the frame; row 2, column 2 the inner upper-right.
    EXPECT_NEAR(item.vertices[5].position.x, 10, kEps);
    // Vertices run row by row from the bottom, so row r, column c is at r * 4 + c: 5 and 10 here.
    // The border keeps its size in canvas units while the middle stretches: the right inner edge
    // is 300 - 20 = 280 and the top one 200 - 5 = 195.
    EXPECT_NEAR(item.vertices[5].position.y, 15, kEps);
    EXPECT_NEAR(item.vertices[10].position.x, 280, kEps);
    EXPECT_NEAR(item.vertices[10].position.y, 195, kEps);
    // Source columns: 20 + 10 = 30 on the left and 120 - 20 = 100 on the right. Rows count from
    // the top, so the lower inner edge is 50 - 15 = 35 and the upper one 10 + 5 = 15.
    EXPECT_NEAR(item.vertices[5].uv.x, 30.0f / 200, 1e-5f);
    EXPECT_NEAR(item.vertices[5].uv.y, 35.0f / 100, 1e-5f);
    EXPECT_NEAR(item.vertices[10].uv.x, 100.0f / 200, 1e-5f);
    EXPECT_NEAR(item.vertices[10].uv.y, 15.0f / 100, 1e-5f);
}

TEST_F(DrawFixture, RawImageRepeatsOutsideTheTexture) {
    Object* ui = canvas("ui", 0);
    auto* raw = graphic<eg::RawImage>(ui, "pattern", {0, 0}, {200, 100});
    raw->texture = texture(64, 32);
    // The uv rectangle counts v from the bottom, so its upper half (0.5 to 1) is rows 0 to 16 of
    // 32. Across, 0.25 * 64 = 16 and 0.5 * 64 = 32.
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
    auto list = draw();
    ASSERT_EQ(list.screen[0].items.size(), 1u);
    // Inside 0 to 1 nothing repeats, so a plain quad is enough.
    EXPECT_TRUE(list.screen[0].items[0].vertices.empty());
    expectRect(list.screen[0].items[0].source, {16, 0, 32, 16});

    // u runs from -0.5 to 1.5 and is cut at 0 and 1, which gives cells 50, 100 and 50 wide with
    // four vertices each: 12 in all.
    raw->uvRect = {-0.5f, 0, 2, 1};  // scrolled half a texture: three cells across
    list = draw();
    const DrawItem& item = list.screen[0].items[0];
    ASSERT_EQ(item.vertices.size(), 12u);
    // Each cell has its coordinates brought back into 0 to 1, so the repeat doesn't depend on how
    // the texture is sampled.
    for (const auto& v : item.vertices) {
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
    }
    // The first cell is the right half of the texture over the first quarter of the image.
    EXPECT_NEAR(item.vertices[0].uv.x, 0.5f, 1e-5f);
    // The right end of the first cell has u = 1 and not 0. Wrapping that edge to 0 would run the
    // cell backwards from 0.5 to 0.
    EXPECT_NEAR(item.vertices[1].position.x, 50, kEps);
    EXPECT_NEAR(item.vertices[1].uv.x, 1, 1e-5f);
}

TEST_F(DrawFixture, MaskClipsAndDropsWhatLiesOutside) {
    Object* ui = canvas("ui", 0);
    auto* view = graphic(ui, "view", {100, 100}, {200, 200});
    view->object().addComponent<eg::RectMask>();
    graphic(&view->object(), "inside", {150, 150}, {50, 50});
    graphic(&view->object(), "outside", {500, 500}, {50, 50});
    const auto list = draw();
    // The mask spans 100 to 300. "outside" starts at 500 and doesn't touch it, so it gets no item,
    // while the mask's own graphic is drawn as usual.
    EXPECT_EQ(names(list.screen[0]), (Strings{"view", "inside"}));
    const DrawItem& inside = list.screen[0].items[1];
    // Set even though this graphic lies wholly within the mask: the item carries the mask's
    // rectangle, and its own quad isn't cut.
    EXPECT_TRUE(inside.clipped);
    expectRect(inside.clip, {100, 100, 200, 200});
}

TEST_F(DrawFixture, ButtonTintsItsGraphicByState) {
    Object* ui = canvas("ui", 0);
    auto* img = graphic(ui, "btn", {0, 0}, {100, 100});
    auto* button = img->object().addComponent<eg::Button>();
    EXPECT_EQ(draw().screen[0].items[0].color, eg::Color::white());
    button->interactable = false;
    EXPECT_EQ(draw().screen[0].items[0].color, button->disabledColor);
    // Switched back on first, so that the group above is the only reason left for the disabled
    // colour.
    button->interactable = true;
    ui->addComponent<eg::CanvasGroup>()->interactable = false;
    EXPECT_EQ(draw().screen[0].items[0].color, button->disabledColor);
}

TEST_F(DrawFixture, TextTextureIsKeptUntilTheTextChanges) {
    Object* ui = canvas("ui", 0);
    auto* label = graphic<eg::Text>(ui, "label", {100, 100}, {400, 100});
    label->text = "12";
    label->fontSize = 20;
    label->alignment = eg::Alignment::MiddleCenter;
    auto list = draw();
    ASSERT_EQ(list.screen[0].items.size(), 1u);
    // Kept for the whole test, so that every later draw is compared with the texture of this first
    // one.
    const auto first = list.screen[0].items[0].texture;
    ASSERT_TRUE(first);
    // Centred in the rectangle, whatever size the text engine made it.
    const Rect b = bounds(list.screen[0].items[0]);
    // The rectangle's centre is 100 + 400 / 2 = 300 across and 100 + 100 / 2 = 150 up. Half a unit
    // of slack leaves room for rounding to whole pixels.
    EXPECT_NEAR(b.x + b.w / 2, 300, 0.5f);
    EXPECT_NEAR(b.y + b.h / 2, 150, 0.5f);
    EXPECT_EQ(draw().screen[0].items[0].texture, first);
    label->color.a = 0.5f;  // a fade tints; it does not render again
    list = draw();
    EXPECT_EQ(list.screen[0].items[0].texture, first);
    EXPECT_NEAR(list.screen[0].items[0].color.a, 0.5f, 1e-6f);
    label->text = "13";
    EXPECT_NE(draw().screen[0].items[0].texture, first);
    label->text = "";
    // An empty text gives no item, so there is no texture to compare.
    EXPECT_TRUE(draw().screen[0].items.empty());
}

TEST_F(DrawFixture, NestedCanvasSortsOnItsOwnOnlyWhenAskedTo) {
    Object* ui = canvas("ui", 0);
    graphic(ui, "screen", {0, 0}, {500, 500});
    auto* effects = graphic(ui, "effects", {0, 0}, {100, 100});
    auto* nested = effects->object().addComponent<eg::Canvas>();
    graphic(&effects->object(), "coin", {0, 0}, {50, 50});
    Object* popups = canvas("popups", 10);
    graphic(popups, "popup", {0, 0}, {500, 500});

    auto list = draw();  // part of its parent
    ASSERT_EQ(list.screen.size(), 2u);
    EXPECT_EQ(names(list.screen[0]), (Strings{"screen", "effects", "coin"}));
    // The point lies in "coin" as well, but without its own sorting the nested canvas belongs to
    // "ui" at 0, below "popups" at 10.
    EXPECT_EQ(eg::ui::hitObject({10, 10})->name(), "popup");

    // The order takes effect only together with the override: 20 then puts the nested canvas above
    // the popups at 10.
    nested->overrideSorting = true;
    nested->sortOrder = 20;
    list = draw();
    ASSERT_EQ(list.screen.size(), 3u);
    EXPECT_EQ(names(list.screen[0]), (Strings{"screen"}));
    EXPECT_EQ(names(list.screen[1]), (Strings{"popup"}));
    // The canvas component sits on "effects", so that object's own graphic moves along with its
    // children.
    EXPECT_EQ(names(list.screen[2]), (Strings{"effects", "coin"}));
    EXPECT_EQ(eg::ui::hitObject({10, 10})->name(), "coin");
    // It still lives in its parent's layout and fades with its parent's groups.
    ui->addComponent<eg::CanvasGroup>()->alpha = 0.5f;
    list = draw();
    // The group is on the parent canvas object, yet it reaches items that are now listed under
    // another canvas.
    EXPECT_NEAR(list.screen[2].items[0].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(nested->scaleFactor(), ui->getComponent<eg::Canvas>()->scaleFactor(), 1e-6f);
}

TEST_F(DrawFixture, TemplateFieldsTakeNamedChoices) {
    const auto node = nlohmann::json::parse(R"({
        "name": "UI",
        "components": [{"type": "Canvas", "sortOrder": 3}, {"type": "CanvasScaler", "referenceResolution": [540, 960]}],
        "children": [{
            "name": "bar", "rect": {"size": [200, 40]},
            "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
                            "fillAmount": 0.5, "color": [1, 0, 0, 1], "border": [1, 2, 3, 4]}]
        }, {
            "name": "pattern", "rect": {"size": [100, 100]},
            "components": [{"type": "RawImage", "uvRect": [0.5, 0, 2.5, 5], "raycastTarget": false}]
        }, {
            "name": "label", "rect": {"size": [100, 100]},
            "components": [{"type": "Text", "text": "x", "alignment": "LowerRight", "fontSize": 40}]
        }, {
            "name": "odd", "rect": {"size": [100, 100]},
            "components": [{"type": "Image", "imageType": "Wavy"}]
        }]
    })");
    // Must exist before the node is built, because the message about the unknown choice is logged
    // during instantiation.
    eg::LogCapture log;
    Object* ui = eg::instantiateNode(node, nullptr, "test/fields");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getComponent<eg::Canvas>()->sortOrder, 3);
    // The test screen is 1080 x 1920, twice the reference of 540 x 960 in both directions.
    EXPECT_NEAR(ui->getComponent<eg::Canvas>()->scaleFactor(), 2, 1e-6f);
    auto* bar = ui->find("bar")->getComponent<eg::Image>();
    EXPECT_EQ(bar->type, eg::Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, eg::Image::FillMethod::Vertical);
    EXPECT_EQ(bar->fillOrigin, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    EXPECT_EQ(bar->color, eg::Color::red());
    EXPECT_EQ(bar->border, (eg::Padding{1, 2, 3, 4}));
    auto* raw = ui->find("pattern")->getComponent<eg::RawImage>();
    EXPECT_EQ(raw->uvRect, (Rect{0.5f, 0, 2.5f, 5}));
    EXPECT_FALSE(raw->raycastTarget);
    auto* label = ui->find("label")->getComponent<eg::Text>();
    EXPECT_EQ(label->alignment, eg::Alignment::LowerRight);
    EXPECT_EQ(label->fontSize, 40);
    // An unknown choice doesn't fail the template: the object and its image are created and the
    // type is Simple.
    EXPECT_EQ(ui->find("odd")->getComponent<eg::Image>()->type, eg::Image::Type::Simple);
    // The message holds both the source name given to instantiateNode and the rejected word, so a
    // bad template can be found from the log.
    EXPECT_TRUE(log.contains("test/fields"));
    EXPECT_TRUE(log.contains("Wavy"));
}

}  // namespace
