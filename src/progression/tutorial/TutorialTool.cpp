/*
 * Plays the intro clip in a frame fitted to the interface and passes the clip's end on to the
 * tutorial. Waking subscribes to the player's end signal and destruction unsubscribes, with the
 * stored handler id linking the two; StartAnimation only starts playback and never waits for the
 * end.
 */
#include "progression/tutorial/TutorialTool.h"

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "progression/tutorial/Tutorial.h"
#include "ui/root/UI.h"

EG_COMPONENT(TutorialTool) {
    type.field("videoPlayer", &TutorialTool::videoPlayer)
        .field("image", &TutorialTool::image)
        .method("StartAnimation", &TutorialTool::StartAnimation);
}

namespace {
// A portrait 9:16 frame.
constexpr float kHeightPerWidth = 1.7777778f;
}  // namespace

void TutorialTool::onWake() {
    Singleton<TutorialTool>::onWake();
    if (!videoPlayer) return;
    eg::Ref<TutorialTool> self(std::static_pointer_cast<TutorialTool>(shared_from_this()));
    eg::Ref<eg::VideoPlayer> player = videoPlayer;
    endHandler_ = videoPlayer->onEnd.add([self, player] {
        // The handler tests its reference first, so an end signal that arrives after the panel is
        // gone does nothing.
        if (self) self->OnVideoEnded(player.get());
    });
}

void TutorialTool::onDestroy() {
    // The id is still -1 when waking found no player, and then there is nothing to remove.
    if (videoPlayer && endHandler_ >= 0) videoPlayer->onEnd.remove(endHandler_);
    Singleton<TutorialTool>::onDestroy();
}

void TutorialTool::Init() { object().setActive(true); }

void TutorialTool::StartAnimation() {
    float w = 0;
    if (auto* ui = UI::Instance()) w = ui->object().rectSize().x;
    if (!videoPlayer) {
        eg::Log::error("TutorialTool: the intro panel has no video player");
        return;
    }
    videoPlayer->play();
    if (image) {
        // A width of 1080 gives a height of 1080 * 1.7777778, about 1920.
        image->setSizeDelta({w, w * kHeightPerWidth});
        if (auto* raw = image->getComponent<eg::RawImage>()) raw->texture = videoPlayer->texture();
    }
}

void TutorialTool::OnVideoEnded(eg::VideoPlayer* /*player*/) {
    eg::Log::info("Video Ended");
    if (auto* tutorial = Tutorial::Instance()) tutorial->Skip();
}
