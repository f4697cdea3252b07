// The debug console's window layer: a Dear ImGui window with the filters and the scrolling log.
#include <SDL2/SDL.h>

#include <filesystem>

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/app/DebugConsole.h"
#include "platform/render/WindowOverlay.h"

namespace eg {
namespace {

bool g_ready = false;
// InputText edits this buffer in place; it holds at most 127 bytes of filter text and the
// terminator.
char g_filter[128] = "";
// Start-up and data messages are Chinese: the console merges a CJK face into its default font.
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkFace = 2;  // the Simplified Chinese face of the collection

// Merging adds glyphs to the font added just before, so the default font has to come first.
// Without the CJK file the console runs on the default font alone.
void addFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();
    if (!std::filesystem::exists(kCjkFont)) return;
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.FontNo = kCjkFace;
    io.Fonts->AddFontFromFileTTF(kCjkFont, 14, &merge, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
}

// Builds ImGui on first use. Both the event and the draw path call it, since either may come first
// after the console opens. Fonts go in before the first frame because the glyph atlas is built
// from them.
void ensureImGui(SDL_Window* window, SDL_Renderer* renderer) {
    if (g_ready) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    addFonts();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    g_ready = true;
}

// Undoes the set-up in reverse: the backends need the context, so it is destroyed last. Clearing
// g_ready lets a later call build everything again.
void shutdownImGui() {
    if (!g_ready) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_ready = false;
}

ImVec4 colourOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return {1.0f, 0.85f, 0.3f, 1};
        case LogLevel::Error:
            return {1.0f, 0.4f, 0.4f, 1};
        case LogLevel::Info:
            break;
    }
    return {0.9f, 0.9f, 0.9f, 1};
}

bool onEvent(SDL_Window* window, SDL_Renderer* renderer, const SDL_Event& e) {
    // Handled before the `open` check, so the key also works while the console is closed. Repeats
    // are skipped, or holding the key would flip it back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_BACKQUOTE) {
        DebugConsole::open = !DebugConsole::open;
        return true;
    }
    if (!DebugConsole::open) return false;
    ensureImGui(window, renderer);
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
    const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    // ImGui is fed every event while open, but only those it wants count as taken; a click outside
    // its window is left for the game.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void onDraw(SDL_Window* window, SDL_Renderer* renderer) {
    if (!DebugConsole::open) return;
    ensureImGui(window, renderer);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowSize({500, 420}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos({20, 120}, ImGuiCond_FirstUseEver);
    // The window's close button clears the same flag the key flips, so the next draw returns
    // early.
    if (ImGui::Begin("Log", &DebugConsole::open)) {
        if (ImGui::InputText("Filter", g_filter, sizeof g_filter)) DebugConsole::filter = g_filter;
        int level = static_cast<int>(DebugConsole::minLevel);
        // The combo index is cast straight to LogLevel, so these labels must stay in the order of
        // the enum's values.
        const char* levels[] = {"info", "warning", "error"};
        if (ImGui::Combo("Level", &level, levels, 3)) DebugConsole::minLevel = static_cast<LogLevel>(level);
        ImGui::SameLine();
        if (ImGui::Button("Clear")) DebugConsole::clear();
        ImGui::Separator();
        ImGui::BeginChild("lines", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
        // Read before this frame's lines are added; the 1 pixel of slack absorbs fractional scroll
        // positions.
        const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1;
        for (const auto& line : DebugConsole::visible())
            ImGui::TextColored(colourOf(line.level), "%s", line.text.c_str());
        // Follow the newest line unless the reader has scrolled up.
        if (atBottom) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    // End must be called even when Begin returns false, as it does for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

const WindowOverlay g_overlay{onEvent, onDraw, shutdownImGui};

}  // namespace

// Removal acts only while this overlay is the one in place, so another one set since then stays.
void installDebugConsoleOverlay(bool on) {
    if (on) {
        setWindowOverlay(&g_overlay);
    } else if (windowOverlay() == &g_overlay) {
        setWindowOverlay(nullptr);
    }
}

}  // namespace eg
