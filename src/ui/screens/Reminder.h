// The bouncing arrow that draws the player to the upgrade screen once the next base level is
// affordable; it shows the player's race icon and hides itself when the upgrade screen opens.
#pragma once

#include <memory>

#include "core/framework/ScenesDataArgs.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Image;
}

class Reminder : public eg::Component {
  public:
    /// Shows the race icon of the player's race of the current chapter.
    eg::Ref<eg::Image> image;
    /// The bouncing arrow.
    eg::Ref<eg::Object> arrow;

    /// Starts the hint: the race icon, the arrow's bob and squash, and the screen-change listener.
    /// Opening again restarts the animation from the arrow's resting place and listens once.
    void Open();
    /// A switch to the upgrade screen closes the hint; any other screen leaves it running.
    void Selecte(std::shared_ptr<ScenesDataArgs> e);
    /// Stops the arrow, hides the hint and stops listening.
    void Close();

  protected:
    void onEnable() override;
    /// After the frame's screen switches and popups, before drawing.
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    bool listening = false;
    bool hasRest = false;
    /// Where the arrow rests; every bob starts from here, so a reopened hint does not drift.
    eg::Vec3 rest;
    void Listen(bool on);
    /// The hint points from the home screen to the upgrade tab: over another screen or under a
    /// popup its pictures are out of sight, while its animation runs on.
    void ShowWhereItPoints();
};
