// PNG encoding of a canvas (RGBA, straight alpha), in memory.
#pragma once

#include "canvas.h"

namespace assetgen {

Bytes encodePng(const Canvas& canvas);

}  // namespace assetgen
