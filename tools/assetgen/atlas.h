// Sprite atlases: the sprites of one texture and the shelf packer that places them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "entry.h"
#include "shapes.h"

namespace assetgen {

constexpr int kMaxAtlasSide = 8192;
constexpr int kAtlasPadding = 2;

struct AtlasItem {
    std::string name;
    int w, h;
    Style style;
    std::array<double, 2> pivot;
    int x = 0, y = 0;
};

struct AtlasJob {
    std::string path;
    std::vector<AtlasItem> items;
    int width = 0, height = 0;
};

// Shelf packing: tallest first, left to right, a new shelf when the row is full.
// Fails naming `entry` when the packed texture would be too large.
void pack(AtlasJob& atlas, const Entry& entry);

}  // namespace assetgen
