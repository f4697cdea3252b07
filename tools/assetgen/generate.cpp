/*
 * Turns a finished plan into files: sprites, atlases, clips and sounds in turn are drawn or
 * synthesised in memory, encoded, and passed to the Writer, which puts them under its root. The
 * drawing relies on checks made while the plan was read, for instance on layer time spans above
 * zero. A failed write throws and leaves the files written before it in place.
 */
#include "generate.h"

#include <fstream>

#include "png.h"
#include "svg.h"

namespace assetgen {

namespace fs = std::filesystem;

void Writer::write(const std::string& relative, const Bytes& bytes) {
    const fs::path file = root_ / relative;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + error.message());
    // A failed open, write or flush leaves the stream in a failed state, so the single test after
    // close() sees all three. Closing comes first because buffered bytes may be written only then.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    ++written_;
}

void Writer::write(const std::string& relative, const OrderedJson& json) {
    const std::string text = json.dump(2) + "\n";
    write(relative, Bytes(text.begin(), text.end()));
}

void generate(const Plan& plan, Writer& writer) {
    for (const SpriteJob& job : plan.sprites) {
        Canvas canvas(job.w, job.h);
        drawShape(canvas, job.style, 0, 0, job.w, job.h);
        writer.write(job.path + ".png", encodePng(canvas));
    }

    for (const AtlasJob& job : plan.atlases) {
        Canvas canvas(job.width, job.height);
        OrderedJson sprites = OrderedJson::array();
        for (const AtlasItem& item : job.items) {
            drawShape(canvas, item.style, item.x, item.y, item.w, item.h);
            sprites.push_back({{"name", item.name},
                               {"x", item.x},
                               {"y", item.y},
                               {"w", item.w},
                               {"h", item.h},
                               {"pivot", {item.pivot[0], item.pivot[1]}}});
        }
        const std::string png = job.path + ".png";
        writer.write(png, encodePng(canvas));
        OrderedJson index;
        // The index sits beside its image, so it names the file without folders: "ui/buttons.png"
        // becomes "buttons.png".
        index["texture"] = fs::path(png).filename().string();
        index["width"] = job.width;
        index["height"] = job.height;
        index["sprites"] = std::move(sprites);
        writer.write(job.path + ".json", index);
    }

    for (const ClipJob& job : plan.clips) {
        const double travel = job.w - job.shapeW;
        // A picture layer looks the same in every frame, so it is rasterised once and only moved.
        std::vector<std::vector<Premul>> rasters;
        // Shape layers get an empty raster, which keeps rasters[k] in step with layers[k] and
        // tells the loop below to draw the shape afresh.
        for (const ClipLayer& layer : job.layers)
            rasters.push_back(layer.style.svg.empty() ? std::vector<Premul>{}
                                                      : rasteriseSvg(layer.style.svg, layer.w, layer.h));
        for (int f = 0; f < job.count; ++f) {
            Canvas canvas(job.w, job.h);
            canvas.fill(job.background);
            // Runs from 0 to 1 with both ends included: five frames give 0, 0.25, 0.5, 0.75 and 1.
            // A single frame takes the middle, which also avoids dividing by zero.
            const double progress = job.count > 1 ? static_cast<double>(f) / (job.count - 1) : 0.5;
            if (job.layers.empty())
                drawShape(canvas, job.style, travel * progress, (job.h - job.shapeH) / 2, job.shapeW,
                          job.shapeH);
            for (std::size_t k = 0; k < job.layers.size(); ++k) {
                const ClipLayer& layer = job.layers[k];
                if (progress < layer.shown[0] || progress > layer.shown[1]) continue;
                const double span = layer.between[1] - layer.between[0];
                // Outside `between` the layer rests at its start or end: with [0.25, 0.75],
                // progress 0.5 gives 0.5, while 0.9 gives 1.3, clamped to 1.
                const double t = std::clamp((progress - layer.between[0]) / span, 0.0, 1.0);
                // Each hop is one arch of the sine: two hops of 10 pixels peak at t = 0.25 and
                // 0.75 and touch down at 0.5.
                const double lift = layer.hop * std::abs(std::sin(kPi * layer.hops * t));
                const double x = layer.from[0] + (layer.to[0] - layer.from[0]) * t;
                const double y = layer.from[1] + (layer.to[1] - layer.from[1]) * t - lift;
                if (rasters[k].empty()) {
                    drawShape(canvas, layer.style, x, y, layer.w, layer.h);
                } else {
                    // floor() is used because the bare cast rounds toward zero and would place
                    // both -0.5 and 0.5 at 0.
                    drawRaster(canvas, rasters[k], static_cast<int>(std::floor(x)),
                               static_cast<int>(std::floor(y)), layer.w);
                }
            }
            writer.write(job.path + "/" + frameName(f) + ".png", encodePng(canvas));
        }
        OrderedJson clip;
        clip["fps"] = job.fps;
        clip["count"] = job.count;
        clip["width"] = job.w;
        clip["height"] = job.h;
        writer.write(job.path + "/clip.json", clip);
    }

    for (const SoundJob& job : plan.sounds) {
        writer.write(job.path + ".wav", encodeWav(synthesize(job.params), job.params.rate));
    }
}

}  // namespace assetgen
