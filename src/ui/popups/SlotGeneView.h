// One entry of the race encyclopedia's list: a race icon (greyed while the race is unmet), or a
// lock for a race still to come.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/RecyclingList.h"

namespace eg {
class Image;
class Button;
}  // namespace eg

/// The list's cell data.
struct SlotGeneData {
    int num = 0;
    std::string imageName;
    /// The entry is the race shown.
    bool isSetelt = false;
    bool isUnlock = false;
    /// A place for a race to come.
    bool isSoon = false;
};

class SlotGeneView : public eg::RecyclingListCell {
  public:
    eg::Ref<eg::Image> image;
    eg::Ref<eg::Button> button;

    void RefreshCellView() override;
    void SetData(const SlotGeneData& slotdata, int index);
    /// The cell's button: shows this entry's race.
    void Open();

    const SlotGeneData& Data() const { return data; }

  private:
    SlotGeneData data;
    friend class ScrollGeneBank;
};
