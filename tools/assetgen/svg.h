// Pictures composed of SVG part files: each part is a fragment of SVG (no <svg> wrapper) with
// template marks, and a picture stacks its parts, in order, into one document that is rasterised
// at the picture's size.
//
// Template marks inside a part:
//   {{name}}         the value of a variable: the picture's "vars", then the palette
//   {{dark name}}    the colour darkened, {{light name}} lightened (the one shading rule's tones)
//   {{shade name}}   a fill that runs from the light tone at the top to the dark tone at the bottom
//   {{level}}        the picture's level, 1 when it has none
//   <!--lv 3-6--> ... <!--/lv-->   kept only for levels 3 to 6 (<!--lv 4--> for level 4 alone)
// A variable that holds a list gives its value for the picture's level: the first for level 1, and
// the last for every level past the list's end.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "entry.h"

namespace assetgen {

// Named values shared by every manifest ("palette") or given by one picture ("vars"): a string,
// a number, or a list of one value per level.
using Vars = std::map<std::string, Json>;

// What the parts of a picture are read against.
struct SvgContext {
    std::filesystem::path folder;  // the manifest's folder; part files are relative to it
    const Vars* palette = nullptr;
};

// The manifest fields of a picture, added to an entry's own fields for allowOnly. "level" draws a
// single picture at one level of its parts' level blocks and lists.
inline constexpr const char* kPictureKeys[] = {"parts", "vars", "view", "level"};

// Reads the picture fields ("parts", "vars", "view") of an entry and composes the SVG document
// of a w x h picture at `level`; fails naming the entry and the part on a bad mark or file.
std::string composeSvg(const Entry& entry, const SvgContext& context, int level, int w, int h);

// The document rasterised at w x h: premultiplied pixels, rows from the top.
std::vector<Premul> rasteriseSvg(const std::string& document, int w, int h);

// Draws pixels of a w x h raster over the canvas with their top-left at (x0, y0).
void drawRaster(Canvas& canvas, const std::vector<Premul>& raster, int x0, int y0, int w);

// Rasterises the document at w x h and draws it over the canvas with its top-left at (x0, y0).
void drawSvg(Canvas& canvas, const std::string& document, int x0, int y0, int w, int h);

}  // namespace assetgen
