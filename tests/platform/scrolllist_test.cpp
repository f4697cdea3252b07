// The recycling scroll list: however long the data, it keeps only the cells in view, hands the
// ones that scroll out back for the next index, and jumps, reloads and redraws on request.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace {

/// A cell that counts its redraws.
class CountingCell : public eg::RecyclingListCell {
  public:
    // Stays -1 until the delegate hands the cell out, then holds the data index it was last given
    // for.
    int shown = -1;
    int redraws = 0;
    void RefreshCellView() override { ++redraws; }
};

}  // namespace

// The cell template in Build refers to this component by the string "CountingCell", so the two
// names have to change together.
EG_COMPONENT(CountingCell) {}

namespace {

struct Delegate : eg::RecyclingListDelegate {
    int count = 0;
    float size = 100;
    std::shared_ptr<eg::Template> cell;
    // Counts requests for a cell, whether the list answers with a new cell or a reused one. Tests
    // compare it before and after a step.
    int asked = 0;
    int GetNumberOfCells(eg::RecyclingList&) override { return count; }
    float GetCellViewSize(eg::RecyclingList&, int) override { return size; }
    eg::RecyclingListCell* GetCellView(eg::RecyclingList& list, int dataIndex, int) override {
        ++asked;
        // The cast relies on the template carrying a CountingCell. A null from the list is passed
        // back untouched.
        auto* c = static_cast<CountingCell*>(list.GetCellView(cell));
        if (c) c->shown = dataIndex;
        return c;
    }
};

struct ScrollList : eg::test::UiFixture {
    Delegate delegate;
    eg::RecyclingList* list = nullptr;
    eg::Object* content = nullptr;

    /// A horizontal view 450 units wide over cells of 100 with spacing 10.
    void Build(int count, bool horizontal = true) {
        eg::Object* root = canvas("c", 0);
        auto* view = addGraphic(root, "view", {0, 0}, {450, 450});
        content = scene.createObject("content", &view->object());
        auto& rd = content->ensureRect();
        // Pins the content to the edge where scrolling starts, left or top, and stretches it
        // across the other axis. The pivot sits on the same edge, so the content grows away from
        // it.
        rd.anchorMin = horizontal ? eg::Vec2{0, 0} : eg::Vec2{0, 1};
        rd.anchorMax = horizontal ? eg::Vec2{0, 1} : eg::Vec2{1, 1};
        rd.pivot = horizontal ? eg::Vec2{0, 0.5f} : eg::Vec2{0.5f, 1};
        rd.sizeDelta = {0, 0};
        auto* scroll = view->object().addComponent<eg::ScrollRect>();
        scroll->content = eg::Ref<eg::Object>(content);
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        list = view->object().addComponent<eg::RecyclingList>();
        list->horizontal = horizontal;
        list->spacing = 10;
        delegate.count = count;
        delegate.cell = std::make_shared<eg::Template>();
        delegate.cell->path = "cell";
        delegate.cell->root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
            R"({"name": "cell", "rect": {"size": [100, 100]}, "components": [{"type": "CountingCell"}]})"));
        // The list keeps asking this object for counts, sizes and cells, so it is filled in first
        // and lives in the fixture rather than in Build.
        list->Delegate = &delegate;
        list->ReloadData();
    }
    // Collects the indices the delegate wrote into the cells, not the list's own keys, and checks
    // on the way that each listed cell is active and filed under its data index.
    std::set<int> Shown() const {
        std::set<int> out;
        for (const auto& [index, cell] : list->ActiveCells()) {
            EXPECT_TRUE(cell->object().activeSelf());
            EXPECT_EQ(cell->dataIndex, index);
            out.insert(static_cast<CountingCell*>(cell.get())->shown);
        }
        return out;
    }
};

TEST_F(ScrollList, KeepsAConstantNumberOfCellsHoweverLongTheList) {
    for (int count : {10, 1000}) {
        SCOPED_TRACE(count);
        list = nullptr;
        delegate = Delegate{};
        Build(count);
        // Cells start 110 apart, so number 4 starts at 440 and still shows 10 units in the 450
        // wide view, while number 5 starts at 550.
        EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4}));
        const int made = list->CreatedCellCount();
        EXPECT_LE(made, 6);
        // Scroll step by step through the whole list.
        for (int i = 0; i < count; i += 3) {
            // Near the end the jump is clamped, yet the target stays in view. With 10 cells the
            // furthest position is 1090 - 450 = 640, and cell 6 spans 660 to 760.
            list->JumpToDataIndex(i);
            driver.frames(1);
            EXPECT_TRUE(Shown().count(std::min(i, count - 1)));
        }
        EXPECT_LE(list->CreatedCellCount(), made + 1) << "cells leaving the view are reused";
        // Spacing lies between cells and not after the last: 10 cells give 1000 + 90 = 1090.
        EXPECT_EQ(content->rectSize().x, count * 100 + (count - 1) * 10.0f);
    }
}

TEST_F(ScrollList, DraggingTheContentBringsNewIndicesIntoView) {
    Build(50);
    list->JumpToDataIndex(0);
    const int asked = delegate.asked;
    // Three steps of 110 put 330 to 780 in view. Cell 2 ends at 320 and drops out, cell 7 starts
    // at 770 and comes in, and cells 3 and 4 stay without a new request.
    scene.findObject("c")->find("view")->getComponent<eg::ScrollRect>()->scrollBy({-330, 0});
    driver.frames(1);
    EXPECT_EQ(Shown(), (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(delegate.asked, asked + 3) << "only the indices that came into view are asked for";
}

TEST_F(ScrollList, JumpsAreClampedToTheContent) {
    struct Case {
        int index;
        float offset;
        float position;
    };
    Build(20);
    // The furthest scroll position is the content length less the view: 2000 + 190 - 450 = 1740.
    const float most = 20 * 100 + 19 * 10 - 450;
    // A jump stops one spacing short of the cell: 5 * 110 - 10 = 540. The offset is a share of the
    // view, so 0.05 takes off another 22.5.
    const Case cases[] = {{0, 0, 0},     {5, 0, 540},   {5, 0.05f, 540 - 0.05f * 450},
                          {19, 0, most}, {99, 0, most}, {-4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        list->JumpToDataIndex(c.index, c.offset);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), c.position);
    }
}

TEST_F(ScrollList, RedrawTouchesOnlyTheCellsInViewAndReloadAsksAgain) {
    Build(30);
    const int asked = delegate.asked;
    list->RefreshActiveCellViews();
    for (const auto& [index, cell] : list->ActiveCells())
        EXPECT_EQ(static_cast<CountingCell*>(cell.get())->redraws, 1) << index;
    // The count was sampled after Build, so the requests made by the first load are left out.
    EXPECT_EQ(delegate.asked, asked) << "a redraw does not ask the delegate";
    delegate.count = 2;
    list->ReloadData();
    EXPECT_EQ(Shown(), (std::set<int>{0, 1}));
    EXPECT_EQ(list->NumberOfCells(), 2);
    // An empty list must also give up the two cells still showing from the reload before.
    delegate.count = 0;
    list->ReloadData();
    EXPECT_TRUE(list->ActiveCells().empty());
}

TEST_F(ScrollList, AVerticalListLaysCellsDownward) {
    Build(10, false);
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4}));
    // The position becomes 540, within the limit of 640, so cell 5 at 550 is in view and cell 0,
    // which ends at 100, is long gone.
    list->JumpToDataIndex(5);
    driver.frames(1);
    EXPECT_TRUE(Shown().count(5));
    EXPECT_FALSE(Shown().count(0));
}

}  // namespace
