#include "platform/render/FrameCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Draw.h"

namespace eg {

namespace {

// Past this share of the picture, one whole redraw costs less than the pieces' extra calls.
constexpr double kWholeShare = 0.6;
// Past this many pieces, the box around them all is redrawn instead.
constexpr size_t kMostPieces = 32;

}  // namespace

FrameCache::~FrameCache() {
    if (picture_) SDL_DestroyTexture(picture_);
}

bool FrameCache::makePicture(int width, int height) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture_) {
        Log::warning(std::string("the window draws every frame whole: no texture to keep it in (") +
                     SDL_GetError() + ")");
        return false;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return true;
}

bool FrameCache::update(DrawOps& frame) {
    const int width = static_cast<int>(frame.size().x), height = static_cast<int>(frame.size().y);
    if (!usable_ || width <= 0 || height <= 0) return false;
    if (!picture_ || width != width_ || height != height_) {
        valid_ = false;
        if (!makePicture(width, height)) {
            usable_ = false;
            return false;
        }
    }
    frame.cullHidden();
    findChanges(frame);
    if (!redrawn_.empty()) {
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, picture_);
        const PixelBox whole{0, 0, width_, height_};
        for (const PixelBox& box : redrawn_) frame.draw(renderer_, box == whole ? nullptr : &box);
        SDL_SetRenderTarget(renderer_, before);
    }
    valid_ = true;
    std::swap(last_, frame);
    return !redrawn_.empty();
}

void FrameCache::show() {
    if (!picture_) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {
        {{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{w, h}, white, {1, 1}}, {{0, h}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderGeometry(renderer_, picture_, quad, 4, indices, 6);
}

void FrameCache::markChanges(const DrawOps& frame, size_t keptFrom, int columns) {
    const auto& ops = frame.ops();
    Occluders later;
    for (size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        if (op.hidden) continue;
        if (!kept_[keptFrom + i]) {
            const PixelBox& box = op.box;
            for (int r = box.y0 / kTile; r * kTile < box.y1; ++r)
                for (int c = box.x0 / kTile; c * kTile < box.x1; ++c) {
                    const size_t at = static_cast<size_t>(r) * columns + c;
                    if (dirty_[at]) continue;
                    const PixelBox part =
                        PixelBox{c * kTile, r * kTile, (c + 1) * kTile, (r + 1) * kTile}.cut(box);
                    if (!later.cover(part)) dirty_[at] = true;
                }
        }
        later.add(op.opaque);
    }
}

void FrameCache::findChanges(const DrawOps& frame) {
    redrawn_.clear();
    const PixelBox whole{0, 0, width_, height_};
    if (!valid_) {
        redrawn_.push_back(whole);
        return;
    }
    const auto& now = frame.ops();
    const auto& before = last_.ops();

    // Pair each call with an equal one of the last frame, the k-th of a kind with the k-th.
    for (auto& [hash, at] : byHash_) at.clear();
    if (byHash_.size() > 4 * before.size() + 64) byHash_.clear();
    for (int i = 0; i < static_cast<int>(before.size()); ++i)
        if (!before[i].hidden) byHash_[before[i].hash].push_back(i);
    matched_.assign(now.size(), -1);
    for (size_t j = 0; j < now.size(); ++j) {
        if (now[j].hidden) continue;
        auto it = byHash_.find(now[j].hash);
        if (it == byHash_.end()) continue;
        auto& at = it->second;
        for (size_t k = 0; k < at.size(); ++k)
            if (at[k] >= 0 && frame.same(now[j], last_, before[at[k]])) {
                matched_[j] = at[k];
                at[k] = -1;
                break;
            }
    }
    // Of the pairs, the longest run in the same order in both frames stays as it was. What a pixel
    // shows comes from the calls over it from the last opaque one on: where these are all kept in
    // both frames, the pixel shows what it showed. So every other call, of either frame, changes
    // the pixels it touches that no later opaque call of its own frame covers. (The longest
    // increasing run of the last frame's positions, by patience sorting.)
    tails_.clear();
    tailAt_.clear();
    chain_.assign(now.size(), -1);
    for (int j = 0; j < static_cast<int>(now.size()); ++j) {
        const int v = matched_[j];
        if (v < 0) continue;
        const auto pos =
            static_cast<size_t>(std::lower_bound(tails_.begin(), tails_.end(), v) - tails_.begin());
        if (pos > 0) chain_[j] = tailAt_[pos - 1];
        if (pos == tails_.size()) {
            tails_.push_back(v);
            tailAt_.push_back(j);
        } else {
            tails_[pos] = v;
            tailAt_[pos] = j;
        }
    }
    kept_.assign(now.size() + before.size(), false);
    for (int j = tailAt_.empty() ? -1 : tailAt_.back(); j >= 0; j = chain_[j]) {
        kept_[j] = true;
        kept_[now.size() + matched_[j]] = true;
    }

    const int columns = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    dirty_.assign(static_cast<size_t>(columns) * rows, false);
    markChanges(frame, 0, columns);
    markChanges(last_, now.size(), columns);

    // Runs of changed tiles along each row, joined down the rows where they line up.
    long long area = 0;
    std::vector<size_t> open, stillOpen;
    for (int r = 0; r < rows; ++r) {
        stillOpen.clear();
        for (int c = 0; c < columns;) {
            if (!dirty_[static_cast<size_t>(r) * columns + c]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < columns && dirty_[static_cast<size_t>(r) * columns + c]) ++c;
            const PixelBox run = PixelBox{from * kTile, r * kTile, c * kTile, (r + 1) * kTile}.cut(whole);
            area += run.area();
            auto below = std::find_if(open.begin(), open.end(), [&](size_t k) {
                return redrawn_[k].x0 == run.x0 && redrawn_[k].x1 == run.x1;
            });
            if (below != open.end()) {
                redrawn_[*below].y1 = run.y1;
                stillOpen.push_back(*below);
            } else {
                stillOpen.push_back(redrawn_.size());
                redrawn_.push_back(run);
            }
        }
        std::swap(open, stillOpen);
    }
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(whole.area())) {
        redrawn_.assign(1, whole);
    } else if (redrawn_.size() > kMostPieces) {
        PixelBox around = redrawn_.front();
        for (const PixelBox& b : redrawn_)
            around = {std::min(around.x0, b.x0), std::min(around.y0, b.y0), std::max(around.x1, b.x1),
                      std::max(around.y1, b.y1)};
        redrawn_.assign(1, around);
    }
}

}  // namespace eg
