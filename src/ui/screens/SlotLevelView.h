// One stage slot of the home screen: the stage number on a frame that tells the current stage, the
// stages already reached (with a tick) and the ones still ahead.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Image;
class Text;
}  // namespace eg

class SlotLevelView : public eg::Component {
  public:
    /// The slot's zero-based stage index (stage `num` + 1).
    int num = 0;
    /// The stage has been reached: `num` below the furthest stage of the save.
    bool unlock = false;
    /// The slot is the current stage.
    bool isSelect = false;
    eg::Ref<eg::Text> index;
    eg::Ref<eg::Image> image;
    eg::Ref<eg::Object> tick;

    /// Takes the slot's index and the current stage's index, reads the furthest stage reached now,
    /// and draws the slot.
    void SetData(int num, int selectnum);
    /// Draws the slot: the selected frame wins over the reached one.
    void Recter();
    /// The slot's button: makes its stage current. A slot drawn as not reached can be played too.
    void Open();
};
