/*
 * Walks the canvases in draw order, screen space first, and lets each graphic append its own items
 * under the alpha and clip gathered for it.
 */
#include "platform/ui/DrawList.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace eg::ui {

DrawList buildDrawList(Engine& engine) {
    DrawList list;
    auto* sys = detail::UiSystem::find(engine);
    if (!sys) return list;
    std::vector<detail::GraphicVisit> visits;
    for (bool world : {false, true}) {
        for (Canvas* canvas : sys->drawOrder(world)) {
            CanvasDraw cd;
            cd.canvas = &canvas->object();
            cd.sortOrder = canvas->sortOrder;
            cd.worldSpace = world;
            // The buffer is reused from canvas to canvas, so the previous one's visits must go.
            visits.clear();
            detail::collectGraphics(*canvas, visits, true);
            for (auto& v : visits) {
                GraphicDrawContext ctx{v.state.alpha, v.state.clipped, v.state.clip};
                v.graphic->appendDraw(ctx, cd.items);
            }
            (world ? list.world : list.screen).push_back(std::move(cd));
        }
    }
    return list;
}

}  // namespace eg::ui
