/*
 * Draws one stage slot from three values: its index, the current stage and the furthest stage in
 * the save. SetData stores the outcome and calls Recter; a press goes to HomeManger.
 */
#include "ui/screens/SlotLevelView.h"

#include <string>

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/home/HomeManger.h"

EG_COMPONENT(SlotLevelView) {
    type.field("index", &SlotLevelView::index)
        .field("image", &SlotLevelView::image)
        .field("tick", &SlotLevelView::tick)
        .method("Open", &SlotLevelView::Open);
}

void SlotLevelView::SetData(int slot, int selectnum) {
    num = slot;
    isSelect = slot == selectnum;
    // With enemylevel 3, slots 0, 1 and 2 count as reached and slot 3 does not.
    unlock = slot < GameData::userForeverData->enemylevel;
    Recter();
}

void SlotLevelView::Recter() {
    if (index) index->text = std::to_string(num + 1);
    const char* frame = isSelect ? "ui_btn1" : unlock ? "ui_frame2_select" : "ui_btn1_lck";
    if (image) image->sprite = GameAsset::LoadLocalUI("main", frame);
    // The current stage gets no tick, even when reached.
    if (tick) tick->setActive(!isSelect && unlock);
}

void SlotLevelView::Open() {
    if (auto* home = HomeManger::Instance()) home->GoToLevel(num);
}
