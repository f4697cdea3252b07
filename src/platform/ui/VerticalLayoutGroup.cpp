#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(VerticalLayoutGroup) {
    type.field<Padding>("padding", &VerticalLayoutGroup::padding)
        .field<Alignment>("childAlignment", &VerticalLayoutGroup::childAlignment)
        .field("spacing", &VerticalLayoutGroup::spacing);
}

void VerticalLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    float total = 0;
    for (Object* c : children) {
        sizes.push_back(c->rectSize());
        total += sizes.back().y;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    float y = startOffset(1, total);
    for (size_t i = 0; i < children.size(); ++i) {
        place(*children[i], startOffset(0, sizes[i].x), y, sizes[i]);
        y += sizes[i].y + spacing;
    }
}

}  // namespace eg
