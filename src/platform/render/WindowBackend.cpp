#include "platform/render/WindowBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Draw.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/WindowOverlay.h"

namespace eg {

namespace {
SceneDrawer g_drawer = nullptr;
const WindowOverlay* g_overlay = nullptr;
}  // namespace

void setWindowOverlay(const WindowOverlay* overlay) { g_overlay = overlay; }
const WindowOverlay* windowOverlay() { return g_overlay; }

void setSceneDrawer(SceneDrawer drawer) { g_drawer = drawer; }
SceneDrawer sceneDrawer() { return g_drawer; }

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, Vec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(std::string("cannot open a display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.x), static_cast<int>(size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        Log::warning(std::string("cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_) {
        Log::warning(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    SDL_DisableScreenSaver();
    b->shape_ = size;
    b->frame_ = ScreenFrame::whole(size);
    b->measureFrame();
    if (!g_drawer) g_drawer = &drawScene;
    return b;
}

WindowBackend::~WindowBackend() {
    if (g_overlay && g_overlay->shutdown) g_overlay->shutdown();
    if (renderer_) {
        releaseGpuTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowBackend::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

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
        if (g_overlay && g_overlay->event && g_overlay->event(window_, renderer_, e) && e.type != SDL_QUIT)
            continue;
        switch (e.type) {
            case SDL_QUIT:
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
                if (!e.key.repeat) {
                    std::string name = SDL_GetKeyName(e.key.keysym.sym);
                    for (auto& ch : name)
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    engine.input().pressKey(name);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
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

void WindowBackend::drawWindow(Engine& engine) {
    const Rect& f = frame_.rect();
    const SDL_Rect frame{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                         static_cast<int>(f.h)};
    SDL_RenderSetViewport(renderer_, nullptr);
    if (frame_.hasBars()) {
        // Only the bars are filled here: the scene fills the frame itself, so no pixel is cleared twice.
        const int w = static_cast<int>(frame_.drawable().x), h = static_cast<int>(frame_.drawable().y);
        const SDL_Rect bars[4] = {{0, 0, frame.x, h},
                                  {frame.x + frame.w, 0, w - frame.x - frame.w, h},
                                  {frame.x, 0, frame.w, frame.y},
                                  {frame.x, frame.y + frame.h, frame.w, h - frame.y - frame.h}};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetViewport(renderer_, &frame);
    if (g_drawer) g_drawer(engine, renderer_, frame_.size());
    // The overlay (the debug console) lives in the window's own points, over bars and frame alike.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (g_overlay && g_overlay->draw) g_overlay->draw(window_, renderer_);
}

void WindowBackend::present(Engine& engine) {
    SDL_SetRenderTarget(renderer_, nullptr);
    drawWindow(engine);
    SDL_RenderPresent(renderer_);
}

void WindowBackend::waitForFrame(double frameStart, int targetFps) {
    if (targetFps <= 0) return;
    const double target = 1.0 / targetFps;
    const double spent = now() - frameStart;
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
    // The screenshot shows what the window shows: the bars, the frame and the overlay.
    drawWindow(engine);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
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
