#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(HorizontalLayoutGroup) {
    type.field<Padding>("padding", &HorizontalLayoutGroup::padding)
        .field<Alignment>("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .field("spacing", &HorizontalLayoutGroup::spacing);
}

void HorizontalLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    float total = 0;
    for (Object* c : children) {
        sizes.push_back(c->rectSize());
        total += sizes.back().x;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    float x = startOffset(0, total);
    for (size_t i = 0; i < children.size(); ++i) {
        place(*children[i], x, startOffset(1, sizes[i].y), sizes[i]);
        x += sizes[i].x + spacing;
    }
}

}  // namespace eg
