// The race encyclopedia's list: the delegate of its recycling scroll list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RecyclingList.h"
#include "ui/popups/SlotGeneView.h"

/// One list entry as the window builds it at opening.
struct UserGeneData {
    std::string imageName;
    bool isUnlock = false;
    bool isSoon = false;
    UserGeneData() = default;
    UserGeneData(std::string imageName, bool isUnlock, bool isSoon)
        : imageName(std::move(imageName)), isUnlock(isUnlock), isSoon(isSoon) {}
};

class ScrollGeneBank : public eg::Component, public eg::RecyclingListDelegate {
  public:
    /// Every cell is this long along the list.
    static constexpr float kCellSize = 280;

    eg::Ref<eg::RecyclingList> scroller;
    /// The cell's template (its root carries a `SlotGeneView`).
    std::shared_ptr<eg::Template> marketTemplate;

    /// Builds the entries, `index` the one shown, and reloads the list.
    void Init(const std::vector<UserGeneData>& datalist, int index);
    /// Marks entry `num` as the one shown and redraws the cells in view.
    void Refresh(int num);
    void JumpToIndex(int jumpDataIndex);

    const std::vector<SlotGeneData>& Entries() const { return showdataList; }

    int GetNumberOfCells(eg::RecyclingList& list) override;
    float GetCellViewSize(eg::RecyclingList& list, int dataIndex) override;
    eg::RecyclingListCell* GetCellView(eg::RecyclingList& list, int dataIndex, int cellIndex) override;

  protected:
    void onWake() override;

  private:
    std::vector<SlotGeneData> showdataList;
};
