// The intro-video panel a new player sees first; its end hands over to the tutorial's first step.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace eg {
class Object;
class VideoPlayer;
}  // namespace eg

class TutorialTool : public Singleton<TutorialTool> {
  public:
    /// The player of the intro clip (set on the template).
    eg::Ref<eg::VideoPlayer> videoPlayer;
    /// The frame the video is shown in: an object with a RawImage.
    eg::Ref<eg::Object> image;

    /// Shows the panel (start-up, for a new player).
    void Init();
    /// Sizes the frame to the interface's width in a portrait 9:16 shape and plays the intro.
    void StartAnimation();
    /// The video's end: the tutorial leaves the intro (only its first trigger counts).
    void OnVideoEnded(eg::VideoPlayer* player);

  protected:
    void onWake() override;
    void onDestroy() override;

  private:
    eg::Signal::Id endHandler_ = -1;
};
