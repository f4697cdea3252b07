// Reading the manifests: everything they ask for, checked before any file is written.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "atlas.h"
#include "entry.h"
#include "shapes.h"
#include "sound.h"
#include "svg.h"

namespace assetgen {

constexpr int kMaxSide = 4096;
constexpr int kMaxFrames = 1000;

struct SpriteJob {
    std::string path;
    int w, h;
    Style style;
};

// One shape of a layered clip: it glides from `from` to `to` (top-left corners in frame pixels)
// while the clip is between the fractions `between`, hopping `hops` times `hop` pixels high; it is
// drawn only while the clip is within the fractions `shown`.
struct ClipLayer {
    int w, h;
    std::array<double, 2> from, to, between, shown;
    double hop;
    int hops;
    Style style;
};

struct ClipJob {
    std::string path;
    int w, h, count;
    Json fps;
    Rgba background;
    int shapeW, shapeH;
    Style style;
    std::vector<ClipLayer> layers;  // when set, drawn in order instead of the one moving shape
};

struct SoundJob {
    std::string path;
    SoundParams params;
};

struct Plan {
    std::vector<SpriteJob> sprites;
    std::vector<AtlasJob> atlases;
    std::vector<ClipJob> clips;
    std::vector<SoundJob> sounds;
    Vars palette;                                // the named colours and values of every manifest
    std::map<std::string, std::string> writers;  // output file -> entry that writes it

    void claim(const std::string& file, const Entry& entry) {
        auto [it, fresh] = writers.emplace(file, entry.where());
        if (!fresh) entry.fail("writes " + file + ", which " + it->second + " writes too");
    }
};

// "0007": the file name of a clip's frame, without extension.
std::string frameName(int index);

// Reads the manifest files into the plan, every palette before any entry; fails naming the
// manifest and the entry.
void readManifests(const std::vector<std::string>& manifests, Plan& plan);

}  // namespace assetgen
