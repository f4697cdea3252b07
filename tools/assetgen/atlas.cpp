/*
 * Places sprites on shelves by sorting an index list, deriving a power-of-two width from the
 * padded area, then writing positions back into the job, whose item order stays unchanged.
 */
#include "atlas.h"

#include <numeric>

namespace assetgen {

void pack(AtlasJob& atlas, const Entry& entry) {
    std::vector<std::size_t> order(atlas.items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const AtlasItem& l = atlas.items[a];
        const AtlasItem& r = atlas.items[b];
        return l.h != r.h ? l.h > r.h : l.w > r.w;
    });
    double area = 0;
    int widest = 0;
    for (const AtlasItem& item : atlas.items) {
        area += static_cast<double>(item.w + kAtlasPadding) * (item.h + kAtlasPadding);
        widest = std::max(widest, item.w);
    }
    // The widest sprite plus both margins must fit, so a fresh shelf can hold any item. A padded
    // area of 10000 gives target 100 and width 128; no items give a 4x4 atlas.
    const int target = std::max(widest + 2 * kAtlasPadding, static_cast<int>(std::ceil(std::sqrt(area))));
    int width = 1;
    while (width < target) width *= 2;
    int x = kAtlasPadding, y = kAtlasPadding, shelf = 0;
    for (std::size_t index : order) {
        AtlasItem& item = atlas.items[index];
        if (x + item.w + kAtlasPadding > width) {
            y += shelf + kAtlasPadding;
            x = kAtlasPadding;
            shelf = 0;
        }
        item.x = x;
        item.y = y;
        x += item.w + kAtlasPadding;
        shelf = std::max(shelf, item.h);
    }
    atlas.width = width;
    atlas.height = y + shelf + kAtlasPadding;
    // Positions and size are already stored in the job when this limit is checked.
    if (atlas.width > kMaxAtlasSide || atlas.height > kMaxAtlasSide) {
        entry.fail("the packed atlas would be " + std::to_string(atlas.width) + "x" +
                   std::to_string(atlas.height) + ", more than " + std::to_string(kMaxAtlasSide) + " a side");
    }
}

}  // namespace assetgen
