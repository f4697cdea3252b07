/*
 * Draws one list cell from its own copy of the entry and reports a press. `RefreshCellView`
 * derives the icon, tint and pressable state from that copy; `Open` sends the entry's number as a
 * refresh request through `MsgManager`.
 */
#include "ui/popups/SlotGeneView.h"

#include "core/assets/GameAsset.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/popups/MsgManager.h"

EG_COMPONENT(SlotGeneView) {
    type.field("image", &SlotGeneView::image)
        .field("button", &SlotGeneView::button)
        .method("Open", &SlotGeneView::Open);
}

void SlotGeneView::SetData(const SlotGeneData& slotdata, int index) {
    data = slotdata;
    dataIndex = index;
    RefreshCellView();
}

void SlotGeneView::RefreshCellView() {
    eg::Image* icon = image.get();
    eg::Button* press = button.get();
    // Cells are reused, so the grey of an earlier locked race must be cleared first.
    if (icon) icon->color = eg::Color::white();
    bool pressable = false;
    // Takes precedence over `isUnlock`: such an entry shows the lock and cannot be pressed either
    // way.
    if (data.isSoon) {
        if (icon) icon->sprite = GameAsset::LoadLocalUI("main", "icon_lock");
    } else {
        if (icon) icon->sprite = GameAsset::LoadRaceIconByName(data.imageName);
        if (!data.isUnlock) {
            if (icon) icon->color = eg::Color{0.3f, 0.3f, 0.3f, 1};
        } else {
            pressable = true;
        }
    }
    // The race already shown cannot be pressed again.
    if (press) press->interactable = pressable && !data.isSetelt;
}

void SlotGeneView::Open() {
    if (auto* msg = MsgManager::Instance()) msg->RefreshGeneBank(data.num);
}
