// A scroll list that keeps only the cells in view alive: a delegate answers how many cells there
// are, how long each is and which cell view shows a data index; cells that scroll out are reused.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {

class RecyclingList;
class ScrollRect;
struct Template;

/// The base of a list's cells: the data index it shows now (-1 while recycled).
class RecyclingListCell : public Component {
  public:
    int dataIndex = -1;
    /// Redraws the cell from its data; the list calls it for `RefreshActiveCellViews`.
    virtual void RefreshCellView() {}
};

class RecyclingListDelegate {
  public:
    virtual ~RecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// The cell's length along the scroll direction, in the content's units.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    /// The cell for the index, usually `list.GetCellView(cellTemplate)` filled with its data.
    virtual RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

/// Sits beside a ScrollRect whose content is a direct child of its viewport, anchored and pivoted
/// at the start edge (the left for a horizontal list, the top for a vertical one).
///
/// Contract:
/// - Only the cells that overlap the viewport are active; however many data items there are, the
///   number of cell objects made stays that of the most cells in view at once.
/// - A cell that leaves the view is deactivated and handed out again by `GetCellView` for a cell of
///   the same template; the delegate is asked for a cell only when an index comes into view (or on
///   `ReloadData`).
/// - The content's length is set from the cell sizes, the spacing and the padding on every reload.
class RecyclingList : public Component {
  public:
    RecyclingListDelegate* Delegate = nullptr;
    Ref<ScrollRect> scrollRect;
    bool horizontal = true;
    float spacing = 0;
    /// Space before the first cell and after the last.
    float padding = 0;

    /// A recycled cell made from the template, or a new one under the content; active. Null (logged)
    /// when the template is missing or its root has no cell component.
    RecyclingListCell* GetCellView(const std::shared_ptr<Template>& cellTemplate);
    /// Asks the delegate for everything again; the scroll position is kept where it still fits.
    void ReloadData();
    /// Redraws the active cells from their data without asking the delegate.
    void RefreshActiveCellViews();
    /// Scrolls at once so that the cell's start sits at `scrollerOffset` (0 to 1) of the view,
    /// moved by `cellOffset` (0 to 1) of the cell's own length; `useSpacing` counts the spacing
    /// before the cell. Clamped to the content.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                         bool useSpacing = true);

    /// The distance scrolled from the start.
    float ScrollPosition() const;
    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    /// The cells now in view, by data index.
    const std::map<int, Ref<RecyclingListCell>>& ActiveCells() const { return active_; }
    /// Every cell object the list has made, in view or recycled.
    int CreatedCellCount() const { return created_; }

    void onLateUpdate() override;

  private:
    struct Recycled {
        const Template* made;
        Ref<RecyclingListCell> cell;
    };
    std::vector<float> sizes_, offsets_;
    std::map<int, Ref<RecyclingListCell>> active_;
    std::map<const RecyclingListCell*, const Template*> templateOf_;
    std::vector<Recycled> recycled_;
    int created_ = 0;
    float lastPosition_ = -1;

    Object* content() const;
    float ViewLength() const;
    float ContentLength() const;
    void SetScrollPosition(float position);
    void Recycle(int dataIndex);
    void Place(RecyclingListCell& cell, int dataIndex);
    void UpdateVisible(bool force);
};

}  // namespace eg
