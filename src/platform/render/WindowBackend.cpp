/*
 * Opens an SDL window, turns its events into game input and draws the game's frame into it, with
 * bars and an overlay around and over it. pollEvents measures the frame first, and present then
 * draws with that same measurement, so a pointer position and the picture agree. drawWindow serves
 * both present and writeScreenshot: it draws into whatever render target the caller has set. What
 * the window last showed is remembered only by present, which lets an unchanged frame be skipped.
 * The overlay is one pointer shared by the whole process.
 */
#include "platform/render/WindowBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Draw.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/WindowOverlay.h"

namespace eg {

namespace {
// Not owned: whoever sets it keeps it alive until it is replaced or set to null. Each use tests
// both the pointer and the function wanted, because calling an empty std::function throws.
const WindowOverlay* g_overlay = nullptr;

// A battle's units, the driver's buffers for a crowded frame and the pictures of screens not shown
// for a while leave megabytes of freed blocks in the middle of the C library's heap, which stay
// resident until given back. The window looks every second, and at once when the whole frame was
// drawn anew (a screen change, when the game lets most go), and gives the free pages back when
// this much more has been freed since it last looked.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr size_t kFreedToGiveBack = 4 << 20;
constexpr int kLookEvery = 60;  // frames
size_t g_freeAtLastLook = 0;
int g_framesToLook = kLookEvery;

// `now` skips the wait but restarts the count, so the next regular look is a full 60 frames later.
// The counter goes down on each call, including those that return at once.
void giveBackFreedHeap(bool now) {
    if (--g_framesToLook > 0 && !now) return;
    g_framesToLook = kLookEvery;
    const size_t free = mallinfo2().fordblks;
    // Growth is compared, not the total, so a steady amount of free heap is not trimmed again and
    // again. With 10 MiB free at the last look, 13 MiB does nothing and 15 MiB trims.
    if (free > g_freeAtLastLook + kFreedToGiveBack) malloc_trim(0);
    g_freeAtLastLook = free;
}
#else
void giveBackFreedHeap(bool) {}
#endif
}  // namespace

void setWindowOverlay(const WindowOverlay* overlay) { g_overlay = overlay; }
const WindowOverlay* windowOverlay() { return g_overlay; }

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, Vec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(std::string("cannot open a display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.x), static_cast<int>(size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // SDL_CreateWindow reports failure by returning null, so the pointer is tested before a
    // renderer is asked for.
    if (!b->window_) {
        Log::warning(std::string("cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Both attempts ask for render-target support, since the kept frame and the screenshot are
    // drawn into textures. The software renderer is tried only when no accelerated one can be
    // made.
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_) {
        Log::warning(std::string("cannot create a renderer: ") + SDL_GetError());
        // Returning drops `b`, whose destructor destroys the window and leaves the SDL subsystems;
        // it skips the renderer because that is still null.
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    SDL_DisableScreenSaver();
    b->shape_ = size;
    // Set before measuring because measureFrame leaves the frame alone when the window reports no
    // size. The frame then starts as the whole opening size.
    b->frame_ = ScreenFrame::whole(size);
    b->measureFrame();
    b->cache_ = std::make_unique<FrameCache>(b->renderer_);
    return b;
}

// The order matters: the overlay goes first, while its window and renderer still exist, then the
// cache and the textures' GPU handles, which belong to the renderer. SDL_DestroyRenderer frees its
// textures, so a handle released after it would point to freed memory.
WindowBackend::~WindowBackend() {
    if (g_overlay && g_overlay->shutdown) g_overlay->shutdown();
    cache_.reset();
    if (renderer_) {
        releaseGpuTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowBackend::now() {
    // Seconds from an arbitrary start, so only differences between two calls mean anything. The
    // cast to double comes before the division, which keeps the fraction.
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

// The window size is in points and the output size in pixels. They differ on high-DPI displays,
// where 800 points may be 1600 pixels, so the frame needs both: points to place the mouse, pixels
// to draw.
void WindowBackend::measureFrame() {
    int winW = 0, winH = 0, pixW = 0, pixH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &pixW, &pixH);
    // A minimised window can report nothing to draw into: the game keeps the frame it had.
    if (winW <= 0 || winH <= 0 || pixW <= 0 || pixH <= 0) return;
    frame_ = ScreenFrame::fit(shape_, {static_cast<float>(winW), static_cast<float>(winH)},
                              {static_cast<float>(pixW), static_cast<float>(pixH)});
}

bool WindowBackend::pollEvents(Engine& engine) {
    SDL_Event e;
    measureFrame();
    auto toScreen = [&](int x, int y) {
        return frame_.fromWindow({static_cast<float>(x), static_cast<float>(y)});
    };
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        // The overlay sees a quit event too but cannot hold it back. Any other event it takes
        // skips the whole switch below.
        if (g_overlay && g_overlay->event && g_overlay->event(window_, renderer_, e) && e.type != SDL_QUIT)
            continue;
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on to empty the queue, so events behind the quit are still handled
                // before false is returned.
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine.input().push({PointerPhase::Down, toScreen(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine.input().push({PointerPhase::Up, toScreen(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                engine.input().push({PointerPhase::Move, toScreen(e.motion.x, e.motion.y)});
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; only the first press reaches the game. Names are
                // lower-cased, so SDL's "Space" arrives as "space".
                if (!e.key.repeat) {
                    std::string name = SDL_GetKeyName(e.key.keysym.sym);
                    for (auto& ch : name)
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    engine.input().pressKey(name);
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The contents of render targets are lost here, so the kept picture must be drawn
                // again in full and shown even if the scene is unchanged.
                cache_->invalidate();
                mustShow_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    mustShow_ = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The flag also covers lost focus, despite its name. Minimising usually sends
                    // both events, and the flag makes the game hear one pause and one resume.
                    if (!minimized_) engine.scene().sendAppPause(true);
                    minimized_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (minimized_) engine.scene().sendAppPause(false);
                    minimized_ = false;
                }
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

bool WindowBackend::drawWindow(Engine& engine, bool always) {
    const bool kept = drawOnlyVisible() && cache_->usable();
    // Stays true when no frame is kept: without a kept picture to compare with, the scene is drawn
    // at each present.
    bool changed = true;
    if (kept) {
        gatherScene(engine, renderer_, frame_.size(), ops_);
        changed = cache_->update(ops_);
    }
    // Upkeep runs on ordinary frames, also on those that then show nothing new, and is left out
    // for a screenshot.
    if (!always) {
        releaseUnusedGpuTextures(renderer_);
        giveBackFreedHeap(kept && cache_->redrewWhole());
    }
    const bool moved = !(frame_.rect() == shownFrame_ && frame_.drawable() == shownDrawable_);
    // An overlay that draws forces a new picture each time, as its own changes cannot be seen from
    // here.
    const bool overlay = g_overlay && g_overlay->draw;
    if (!changed && !moved && !overlay && !mustShow_ && !always) return false;

    const Rect& f = frame_.rect();
    const SDL_Rect frame{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                         static_cast<int>(f.h)};
    SDL_RenderSetViewport(renderer_, nullptr);
    if (frame_.hasBars()) {
        // Only the bars are filled here: the scene fills the frame itself, so no pixel is cleared twice.
        const int w = static_cast<int>(frame_.drawable().x), h = static_cast<int>(frame_.drawable().y);
        // The side bars take the full height and the others only the frame's width, so corners are
        // not filled twice. In a 1000 x 800 drawable with a 600 x 800 frame at x 200, the sides
        // are 200 wide and the other two have no height and are skipped.
        const SDL_Rect bars[4] = {{0, 0, frame.x, h},
                                  {frame.x + frame.w, 0, w - frame.x - frame.w, h},
                                  {frame.x, 0, frame.w, frame.y},
                                  {frame.x, frame.y + frame.h, frame.w, h - frame.y - frame.h}};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) fillRect(renderer_, &bar);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The viewport moves the origin to the frame's corner, so the scene draws from 0, 0 whatever
    // the bars.
    SDL_RenderSetViewport(renderer_, &frame);
    if (kept) {
        cache_->show();
    } else {
        drawScene(engine, renderer_, frame_.size());
        // The scene went straight to the target, so the kept picture no longer stands for what was
        // shown.
        cache_->invalidate();
    }
    // The overlay (the debug console) lives in the window's own points, over bars and frame alike.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (overlay) g_overlay->draw(window_, renderer_);
    return true;
}

void WindowBackend::present(Engine& engine) {
    // drawWindow draws into the current target, which must be the window here.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!drawWindow(engine, false)) return;
    SDL_RenderPresent(renderer_);
    // Recorded only after a real present, so a skipped frame leaves the comparison with what is on
    // screen intact.
    mustShow_ = false;
    shownFrame_ = frame_.rect();
    shownDrawable_ = frame_.drawable();
}

void WindowBackend::waitForFrame(double frameStart, int targetFps) {
    if (targetFps <= 0) return;
    const double target = 1.0 / targetFps;
    const double spent = now() - frameStart;
    // The cast drops the fraction of a millisecond: at 60 frames a second with 5 ms spent, 11.67
    // becomes 11. A frame already late does not wait.
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

bool WindowBackend::writeScreenshot(Engine& engine, const std::filesystem::path& file) {
    const Vec2 size = frame_.drawable();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Draw once more into an offscreen target so the read-back does not depend on the swap chain.
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_SetRenderTarget(renderer_, target);
    // The screenshot shows what the window shows: the bars, the frame and the overlay. Whatever it
    // brings into the kept frame, the window shows at its next present.
    drawWindow(engine, true);
    mustShow_ = true;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Reads from the current target, so it must come before the target is set back to the window
    // and the texture destroyed.
    bool ok = surf && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surf->pixels,
                                           surf->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (ok) ok = IMG_SavePNG(surf, file.c_str()) == 0;
    if (surf) SDL_FreeSurface(surf);
    if (ok) Log::info("screenshot written to " + file.string());
    return ok;
}

}  // namespace eg
