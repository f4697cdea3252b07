// A headless engine on a 1080x1920 screen with helpers to build canvases and graphics in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestDriver.h"

namespace eg::test {

struct UiFixture : ::testing::Test {
    TestDriver driver{Vec2{1080, 1920}};
    Scene& scene = driver.engine().scene();

    /// A screen-space canvas with the default scaler.
    Object* canvas(const std::string& name, int sortOrder) {
        Object* o = scene.createObject(name);
        o->addComponent<Canvas>()->sortOrder = sortOrder;
        o->addComponent<CanvasScaler>();
        return o;
    }
    /// A graphic of the given size with its lower-left corner at pos (screen pixels at scale 1).
    template <class G = Image>
    G* addGraphic(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
        Object* o = scene.createObject(name, parent);
        auto& rd = o->ensureRect();
        rd.anchorMin = rd.anchorMax = rd.pivot = {0, 0};
        rd.sizeDelta = size;
        o->setPosition({pos.x, pos.y, 0});
        return o->addComponent<G>();
    }
};

}  // namespace eg::test
