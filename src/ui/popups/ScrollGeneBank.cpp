/*
 * Feeds a recycling list with race entries and keeps track of which one is shown. `Init` builds
 * the entries, makes this object the list's delegate and reloads; the list then asks it for the
 * count, the size and the cells. `Refresh` moves the mark later without a reload. Cells work on
 * copies, so a change to the entries has to be copied into them.
 */
#include "ui/popups/ScrollGeneBank.h"

#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(ScrollGeneBank) {
    type.field("scroller", &ScrollGeneBank::scroller)
        .field("marketTemplate", &ScrollGeneBank::marketTemplate);
}

void ScrollGeneBank::onWake() { showdataList.clear(); }

void ScrollGeneBank::Init(const std::vector<UserGeneData>& datalist, int index) {
    showdataList.clear();
    for (int i = 0; i < static_cast<int>(datalist.size()); ++i) {
        SlotGeneData d;
        // The position doubles as the entry's number: the cell sends it back when pressed, and
        // `Refresh` uses it as an index.
        d.num = i;
        d.imageName = datalist[i].imageName;
        d.isUnlock = datalist[i].isUnlock;
        d.isSoon = datalist[i].isSoon;
        d.isSetelt = i == index;
        showdataList.push_back(d);
    }
    // References are resolved after the whole template is built, so the list learns its delegate
    // here rather than when this component wakes.
    if (!scroller) {
        eg::Log::error("ScrollGeneBank: the template gives no list view");
        return;
    }
    // Set before the reload, which needs the delegate to supply the cells.
    scroller->Delegate = this;
    scroller->ReloadData();
}

void ScrollGeneBank::Refresh(int num) {
    for (auto& d : showdataList) d.isSetelt = false;
    // A number outside the list, such as -1, leaves no entry marked.
    if (num >= 0 && num < static_cast<int>(showdataList.size())) showdataList[num].isSetelt = true;
    if (!scroller) return;
    // The cells in view hold copies of their entry; give them the new flags before redrawing.
    for (auto& [index, cell] : scroller->ActiveCells())
        if (auto* slot = dynamic_cast<SlotGeneView*>(cell.get());
            slot && index < static_cast<int>(showdataList.size()))
            slot->data = showdataList[index];
    scroller->RefreshActiveCellViews();
}

void ScrollGeneBank::JumpToIndex(int jumpDataIndex) {
    if (scroller) scroller->JumpToDataIndex(jumpDataIndex, 0.05f, 0, true);
}

int ScrollGeneBank::GetNumberOfCells(eg::RecyclingList&) { return static_cast<int>(showdataList.size()); }

float ScrollGeneBank::GetCellViewSize(eg::RecyclingList&, int) { return kCellSize; }

eg::RecyclingListCell* ScrollGeneBank::GetCellView(eg::RecyclingList& list, int dataIndex, int) {
    if (!marketTemplate) {
        eg::Log::error("ScrollGeneBank: the template gives no cell");
        return nullptr;
    }
    auto* cell = dynamic_cast<SlotGeneView*>(list.GetCellView(marketTemplate));
    if (!cell) return nullptr;
    // The list may hand back a cell used for another entry, so its data and index are both
    // overwritten before it is redrawn.
    cell->data = showdataList[dataIndex];
    cell->dataIndex = dataIndex;
    cell->RefreshCellView();
    return cell;
}
