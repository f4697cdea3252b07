/*
 * Runs an endless scale pulse on the component's object. The sequence's target is that object, so
 * the kill in Open and Close finds it, and reopening replaces the loop instead of stacking a
 * second one.
 */
#include "ui/widgets/DotTool.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

EG_COMPONENT(DotTool) { type.method("Open", &DotTool::Open).method("Close", &DotTool::Close); }

namespace {
constexpr float kPulseHalf = 0.25f;
const eg::Vec3 kBig{1.2f, 1.2f, 1};
const eg::Vec3 kNormal{1, 1, 1};
}  // namespace

void DotTool::Open() {
    eg::Object* o = &object();
    eg::tween::kill(o);
    auto seq = eg::tween::sequence();
    // One wait precedes each pulse: 1.4 s of waits plus three 0.5 s pulses make a 2.9 s loop.
    const float waits[] = {0.4f, 0.5f, 0.5f};
    for (float wait : waits) {
        seq.appendInterval(wait);
        seq.append(eg::tween::scale(o, kBig, kPulseHalf).setEase(eg::Ease::OutSine));
        seq.append(eg::tween::scale(o, kNormal, kPulseHalf).setEase(eg::Ease::InSine));
    }
    seq.setTarget(o).setLoops(-1, eg::LoopType::Restart);
}

void DotTool::Close() { eg::tween::kill(&object()); }
