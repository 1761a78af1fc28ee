// The SDL2 floor: the scene on an SDL2 window surface, in software, as many small games are
// written. A handler's changed rectangles (overlapping ones merged) are painted into the window
// surface and sent with SDL_UpdateWindowSurfaceRects as soon as the handler returns; the ticks are
// kept on SDL's millisecond clock, the loop waiting for an event until the next one is due; keys
// come as typed text (SDL_TEXTINPUT). The labels are drawn with SDL_ttf in DejaVu Sans.

#include "Scene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

SDL_Rect toSdl(const floors::Rect& r) { return SDL_Rect { r.x, r.y, r.w, r.h }; }

class SurfacePainter : public floors::Painter {
public:
    SurfacePainter(SDL_Surface* target, const std::array<SDL_Surface*, 5>& pictures, TTF_Font* font)
        : target_(target)
        , pictures_(pictures)
        , font_(font)
    {
    }
    void fill(const floors::Rect& rect, std::uint32_t rgb) override
    {
        SDL_Rect r = toSdl(rect);
        SDL_FillRect(target_, &r, SDL_MapRGB(target_->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    void box(const floors::Rect& rect, std::uint32_t fillRgb, std::uint32_t borderRgb) override
    {
        fill(rect, borderRgb);
        fill(floors::Rect { rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2 }, fillRgb);
    }
    void picture(int index, const floors::Rect& rect) override
    {
        SDL_Rect source { 0, 0, rect.w, rect.h };
        SDL_Rect to = toSdl(rect);
        SDL_BlitSurface(pictures_[index], &source, target_, &to);
    }
    void text(const floors::Rect& rect, const std::string& text) override
    {
        SDL_Surface* rendered = TTF_RenderUTF8_Solid(font_, text.c_str(), SDL_Color { 255, 255, 255, 255 });
        if (!rendered)
            return;
        SDL_Rect to = toSdl(rect);
        SDL_BlitSurface(rendered, nullptr, target_, &to);
        SDL_FreeSurface(rendered);
    }

private:
    SDL_Surface* target_;
    const std::array<SDL_Surface*, 5>& pictures_;
    TTF_Font* font_;
};

// The damaged rectangles, an overlapping pair merged into its bounding box.
void addDamage(std::vector<SDL_Rect>& damaged, const floors::Rect& rect)
{
    if (rect.empty())
        return;
    SDL_Rect added = toSdl(rect);
    SDL_Rect screen { 0, 0, floors::Scene::kWidth, floors::Scene::kHeight };
    if (!SDL_IntersectRect(&added, &screen, &added))
        return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damaged.begin(); it != damaged.end(); ++it) {
            if (SDL_HasIntersection(&*it, &added)) {
                SDL_UnionRect(&*it, &added, &added);
                damaged.erase(it);
                merged = true;
                break;
            }
        }
    }
    damaged.push_back(added);
}

} // namespace

int main(int, char**)
{
    // The window surface in the window system's own memory (X11: an image sent with XPutImage or
    // MIT-SHM), not a texture of a renderer behind it: software, no acceleration.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Vormex floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
        floors::Scene::kWidth, floors::Scene::kHeight, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    if (!surface || !font) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::array<SDL_Surface*, 5> pictures {};
    for (int i = 0; i < 5; ++i) {
        const std::string path = std::string(VORMEX_ASSETS_DIR "/") + floors::Scene::kPictureNames[i] + ".bmp";
        SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
        if (!loaded) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            return 1;
        }
        pictures[i] = SDL_ConvertSurface(loaded, surface->format, 0);
        SDL_FreeSurface(loaded);
    }

    std::vector<SDL_Rect> damaged;
    floors::Scene scene([&damaged](const floors::Rect& rect) { addDamage(damaged, rect); });
    SurfacePainter painter(surface, pictures, font);
    const auto paintDamage = [&] {
        if (damaged.empty())
            return;
        for (const SDL_Rect& r : damaged) {
            SDL_SetClipRect(surface, &r);
            scene.paint(painter, floors::Rect { r.x, r.y, r.w, r.h });
        }
        SDL_SetClipRect(surface, nullptr);
        SDL_UpdateWindowSurfaceRects(window, damaged.data(), int(damaged.size()));
        damaged.clear();
    };
    damaged.clear();
    addDamage(damaged, floors::Rect { 0, 0, floors::Scene::kWidth, floors::Scene::kHeight });
    paintDamage();

    SDL_StartTextInput();
    Uint64 shotDue = SDL_GetTicks64() + floors::Scene::kShotTickMs;
    Uint64 marchDue = SDL_GetTicks64() + floors::Scene::kMarchTickMs;
    Uint64 fireDue = SDL_GetTicks64() + floors::Scene::kFireTickMs;
    int marchMs = floors::Scene::kMarchTickMs;
    for (;;) {
        const Uint64 now = SDL_GetTicks64();
        const Uint64 next = std::min({ shotDue, marchDue, fireDue });
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, next > now ? int(next - now) : 0)) {
            do {
                switch (event.type) {
                case SDL_QUIT: return 0;
                case SDL_TEXTINPUT:
                    for (const char* c = event.text.text; *c; ++c)
                        scene.keyTyped(*c);
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                        addDamage(damaged, floors::Rect { 0, 0, floors::Scene::kWidth, floors::Scene::kHeight });
                    break;
                default: break;
                }
            } while (SDL_PollEvent(&event));
            paintDamage();
        }
        const Uint64 after = SDL_GetTicks64();
        if (after >= shotDue) {
            scene.shotTick();
            shotDue += floors::Scene::kShotTickMs;
        }
        if (after >= marchDue) {
            marchMs = scene.marchTick();
            marchDue += Uint64(marchMs);
        }
        if (after >= fireDue) {
            scene.fireTick();
            fireDue += floors::Scene::kFireTickMs;
        }
        paintDamage();
    }
}
