// A tiled background that drifts slowly.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class RawImage;
}

class MovingPattern : public eg::Component {
  public:
    float speedX = 0.16f;
    float speedY = -0.08f;
    // Extent of the uv rectangle; larger values span more of the texture, so the pattern looks
    // smaller.
    float sizeX = 2.5f;
    float sizeY = 5;
    eg::Ref<eg::RawImage> rawImage;
    // Offset accumulated since the last enable.
    float x = 0, y = 0;

    void onEnable() override;
    void onUpdate() override;
};
