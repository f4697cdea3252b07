/*
 * Encodes a canvas as PNG in memory: stb_image_write hands its output to a callback, which appends
 * it to the Bytes passed as context.
 */
#include "png.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace assetgen {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Bytes encodePng(const Canvas& canvas) {
    const Bytes pixels = canvas.rgba();
    Bytes png;
    // Four bytes per pixel and no gap between rows, hence a stride of width * 4.
    if (!stbi_write_png_to_func(appendBytes, &png, canvas.width(), canvas.height(), 4, pixels.data(),
                                canvas.width() * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

}  // namespace assetgen
