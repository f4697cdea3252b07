/*
 * Shows a long list through a few cell objects by working out which data indices overlap the
 * viewport. ReloadData asks the delegate for the sizes and turns them into the offsets that the
 * scrolling and placing code reads. UpdateVisible then recycles cells that left the view and asks
 * the delegate for those that entered; the delegate can call back into GetCellView, which prefers
 * a recycled cell. onLateUpdate repeats this when the scroll position has changed.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollRect.h"

namespace eg {

EG_COMPONENT(RecyclingList) {
    type.field("scrollRect", &RecyclingList::scrollRect)
        .field("horizontal", &RecyclingList::horizontal)
        .field("spacing", &RecyclingList::spacing)
        .field("padding", &RecyclingList::padding);
}

Object* RecyclingList::content() const {
    ScrollRect* s = scrollRect.get();
    if (!s) s = object().getComponent<ScrollRect>();
    return s ? s->content.get() : nullptr;
}

float RecyclingList::ViewLength() const {
    Object* c = content();
    Object* view = c ? c->parent() : nullptr;
    if (!view) return 0;
    const Vec2 size = view->rectSize();
    return horizontal ? size.x : size.y;
}

float RecyclingList::ContentLength() const {
    if (sizes_.empty()) return 2 * padding;
    return offsets_.back() + sizes_.back() + padding;
}

float RecyclingList::ScrollPosition() const {
    Object* c = content();
    if (!c) return 0;
    const Vec2 p = c->anchoredPosition();
    // Scrolling forward moves a horizontal content left, to negative x, and a vertical one up, to
    // positive y; both read as a positive distance.
    return horizontal ? -p.x : p.y;
}

void RecyclingList::SetScrollPosition(float position) {
    Object* c = content();
    if (!c) return;
    // Content shorter than the view would give a negative limit; the floor of 0 pins it to the
    // start and keeps the clamp's bounds in order.
    const float most = std::max(0.0f, ContentLength() - ViewLength());
    position = std::clamp(position, 0.0f, most);
    Vec2 p = c->anchoredPosition();
    if (horizontal)
        p.x = -position;
    else
        p.y = position;
    c->setAnchoredPosition(p);
}

RecyclingListCell* RecyclingList::GetCellView(const std::shared_ptr<Template>& cellTemplate) {
    if (!cellTemplate) {
        Log::error("RecyclingList: no cell template");
        return nullptr;
    }
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        // Templates are matched by address, so a cell is reused only for the very template object
        // it was made from.
        if (it->made != cellTemplate.get() || !it->cell) continue;
        RecyclingListCell* cell = it->cell.get();
        // Erasing invalidates the iterator, which is why the cell pointer is taken first.
        recycled_.erase(it);
        cell->object().setActive(true);
        return cell;
    }
    Object* parent = content();
    if (!parent) {
        Log::error("RecyclingList: the scroll view has no content");
        return nullptr;
    }
    Object* made = instantiate(cellTemplate, parent);
    if (!made) return nullptr;
    made->setActive(true);
    auto* cell = made->getComponent<RecyclingListCell>();
    if (!cell) {
        Log::error("RecyclingList: the cell template \"" + made->name() + "\" has no cell component");
        // The instance is already under the content by now, so it is destroyed rather than left
        // there as a stray child.
        made->scene().destroy(made);
        return nullptr;
    }
    ++created_;
    // Recycle reads this entry to label the cell, which is how a later GetCellView finds a match.
    templateOf_[cell] = cellTemplate.get();
    return cell;
}

void RecyclingList::Recycle(int dataIndex) {
    auto it = active_.find(dataIndex);
    if (it == active_.end()) return;
    if (RecyclingListCell* cell = it->second.get()) {
        cell->dataIndex = -1;
        cell->object().setActive(false);
        // The reference is copied into the pool before the erase below destroys the map entry. An
        // entry whose cell is gone is only erased.
        recycled_.push_back({templateOf_[cell], it->second});
    }
    active_.erase(it);
}

void RecyclingList::Place(RecyclingListCell& cell, int dataIndex) {
    RectData& rd = cell.object().ensureRect();
    if (horizontal) {
        // The anchors span the content's full height, so a sizeDelta of 0 there fills it; only the
        // length along the scroll direction is set. The vertical case mirrors this.
        rd.anchorMin = {0, 0};
        rd.anchorMax = {0, 1};
        rd.pivot = {0, 0.5f};
        rd.sizeDelta = {sizes_[dataIndex], 0};
        cell.object().setAnchoredPosition({offsets_[dataIndex], 0});
    } else {
        rd.anchorMin = {0, 1};
        rd.anchorMax = {1, 1};
        rd.pivot = {0.5f, 1};
        rd.sizeDelta = {0, sizes_[dataIndex]};
        cell.object().setAnchoredPosition({0, -offsets_[dataIndex]});
    }
}

void RecyclingList::ReloadData() {
    // Recycle erases the entry from the map, so the iterator must step past it before the call.
    for (auto it = active_.begin(); it != active_.end();) Recycle((it++)->first);
    sizes_.clear();
    offsets_.clear();
    const int count = Delegate ? std::max(0, Delegate->GetNumberOfCells(*this)) : 0;
    float at = padding;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(0.0f, Delegate->GetCellViewSize(*this, i));
        sizes_.push_back(size);
        // With padding 10, spacing 5 and sizes 100 and 50, the offsets are 10 and 115, and the
        // content length is 115 + 50 + 10 = 175, with no spacing after the last cell.
        offsets_.push_back(at);
        at += size + spacing;
    }
    if (Object* c = content()) {
        const Vec2 old = c->ensureRect().sizeDelta;
        c->setSizeDelta(horizontal ? Vec2{ContentLength(), old.y} : Vec2{old.x, ContentLength()});
    }
    // Writes the current position back through the clamp, so a list that became shorter is pulled
    // back to its new end. This needs the new sizes and offsets in place.
    SetScrollPosition(ScrollPosition());
    UpdateVisible(true);
}

void RecyclingList::RefreshActiveCellViews() {
    for (auto& [index, cell] : active_)
        if (cell) cell->RefreshCellView();
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) {
    if (sizes_.empty()) return;
    dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    float cellStart = offsets_[dataIndex];
    // The first cell has only padding before it, so there is no spacing to count.
    if (useSpacing && dataIndex > 0) cellStart -= spacing;
    // For a cell at 300 of length 100 in a view of 400, both offsets at 0.5 and no spacing give
    // 300 + 50 - 200 = 150, which puts the cell's middle at the view's middle.
    const float target = cellStart + cellOffset * sizes_[dataIndex] - scrollerOffset * ViewLength();
    SetScrollPosition(target);
    UpdateVisible(true);
}

void RecyclingList::UpdateVisible(bool force) {
    const float position = ScrollPosition();
    if (!force && position == lastPosition_) return;
    lastPosition_ = position;
    const float end = position + ViewLength();
    // Starts as an inverted range: if no cell overlaps the view, every active index lies outside
    // it and the filling loop does not run.
    int first = NumberOfCells(), last = -1;
    for (int i = 0; i < NumberOfCells(); ++i) {
        if (offsets_[i] + sizes_[i] <= position || offsets_[i] >= end) continue;
        first = std::min(first, i);
        last = std::max(last, i);
    }
    // Collected first because Recycle erases from active_, which would break the loop over it.
    // Recycling before filling lets a cell that just left serve an index that enters in the same
    // pass.
    std::vector<int> leaving;
    for (auto& [index, cell] : active_)
        if (index < first || index > last || !cell) leaving.push_back(index);
    for (int index : leaving) Recycle(index);
    if (!Delegate) return;
    for (int i = first; i <= last; ++i) {
        if (active_.count(i)) continue;
        RecyclingListCell* cell = Delegate->GetCellView(*this, i, static_cast<int>(active_.size()));
        // An index refused with null stays out of active_, so the next pass that finds it in view
        // asks again.
        if (!cell) continue;
        cell->dataIndex = i;
        Place(*cell, i);
        active_[i] = Ref<RecyclingListCell>(cell);
    }
}

void RecyclingList::onLateUpdate() { UpdateVisible(false); }

}  // namespace eg
