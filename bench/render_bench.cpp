// One menu-like frame (60 sprites of 6 textures, 20 texts) rendered with SDL's
// software renderer at 1280x720: through RenderWorld, the draw list and
// SdlRenderer, beside a bare SDL loop drawing the same rectangles and
// pre-rendered texts. The gap between the two is what our layer costs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/render/drawable.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/application.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene_manager.h"
#include "engine/sdl/sdl_image_loader.h"
#include "scenes/scene_registry.h"

namespace {

// Measures the cost of a frame in three steps: building the draw list alone, building it and
// drawing it through SdlRenderer, and replaying the same rectangles and texts with plain SDL
// calls. Each step is a template over a scene type whose constructor fills the engine's global
// state and opens a software renderer on a surface, and whose destructor undoes both. Because that
// state is global, only one scene may be alive at a time, and whatever is made on its renderer has
// to be gone before the scene is.
constexpr int kWidth = 1280, kHeight = 720, kTextures = 6, kSprites = 60, kTexts = 20;

// Appends four bytes per pixel, row by row, giving 128 * 128 * 4 = 65536 bytes. The blue value 40
// * seed fits a byte for seeds 0 to 6; the highest used here is 5, which gives 200.
engine::Image Gradient(int seed) {
    engine::Image image;
    image.width = image.height = 128;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Compares squared distances from the centre (64, 64), so no root is needed. The
            // corner (0, 0) gives 8192, above 3600, and gets alpha 0.
            bool inside =
                (x - 64) * (x - 64) + (y - 64) * (y - 64) < 60 * 60;  // round, with clear corners
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2),
                               static_cast<std::uint8_t>(40 * seed),
                               inside ? std::uint8_t{255} : std::uint8_t{0}});
        }
    return image;
}

// The scene as game objects, and a software target to draw on.
struct MenuScene {
    MenuScene() {
        engine::ResetEngineState();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        engine::SpriteLibrary::Instance().Clear();
        auto& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().orthographicSize = 4;
        for (int i = 0; i < kTextures; ++i)
            engine::SpriteLibrary::Instance().Add("icon" + std::to_string(i), Gradient(i));
        for (int i = 0; i < kSprites; ++i) {
            auto& g = engine::GameObject::Create("sprite");
            // Ten columns by six rows. Sprite 59 falls in column 9 and row 5, at about (6.55, 3);
            // i / 10 has to stay an integer division to give the row.
            g.transform().SetPosition({-6.5f + static_cast<float>(i % 10) * 1.45f,
                                       -3 + static_cast<float>(i / 10) * 1.2f, 0});
            auto& r = g.AddComponent<engine::SpriteRenderer>();
            // Since 3 divides 6, a texture always lands in the same sorting order: order 0 holds
            // only icon0 and icon3, taking turns. Changing either count changes how often the
            // texture switches within an order.
            r.spriteName = "icon" + std::to_string(i % kTextures);
            r.sortingOrder = i % 3;
        }
        for (int i = 0; i < kTexts; ++i) {
            auto& g = engine::GameObject::Create("text");
            // Four columns by five rows, so text 19 sits in column 3 and row 4, at about (4.9,
            // 2.9).
            g.transform().SetPosition({-5 + static_cast<float>(i % 4) * 3.3f,
                                       -3.5f + static_cast<float>(i / 4) * 1.6f, 0});
            auto& t = g.AddComponent<engine::TextRenderer>();
            t.text = "Menu item " + std::to_string(i);
            t.fontSize = 0.3f;
            t.sortingLayerName = "Foreground";
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~MenuScene() {
        // The renderer draws into the surface's pixels, so it goes first and the surface after it.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        engine::ResetEngineState();
        engine::SpriteLibrary::Instance().Clear();
        engine::FontMetrics::Set(nullptr);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The game's real Title scene, loaded headless and settled.
struct TitleScene {
    TitleScene() {
        engine::ResetEngineState();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        auto& lib = engine::SpriteLibrary::Instance();
        lib.Clear();
        // The loader and search path are set before the scene is loaded, so that they are in place
        // when its sprites are looked up.
        lib.SetImageLoader(engine::SdlImageLoader{});
        lib.SetSearchPath(engine::SpriteDir().string());
        app = std::make_unique<engine::Application>(platform);
        scenes::RegisterScenes();
        engine::SceneManager::Instance().LoadScene("Title");
        for (int i = 0; i < 60; ++i) app->Frame();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~TitleScene() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        // The application is destroyed before the engine state is reset, and before the platform
        // it was built on.
        app.reset();
        engine::ResetEngineState();
        engine::SpriteLibrary::Instance().Clear();
        engine::FontMetrics::Set(nullptr);
    }
    engine::HeadlessPlatform platform;
    // Held by pointer so that it can be made in the constructor's body, after the reset and the
    // sprite setup; a plain member would be built before either.
    std::unique_ptr<engine::Application> app;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Nothing is drawn here, so the difference from BM_FrameThroughDrawList is the cost of the
// drawing. The commands counter is read from the list after the last build.
template <class Scene>
void BM_FrameBuildDrawList(benchmark::State& state) {
    Scene scene;
    engine::DrawList list;
    for (auto _ : state) {
        engine::RenderWorld::Instance().BuildFrame(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}


template <class Scene>
void BM_FrameThroughDrawList(benchmark::State& state) {
    Scene scene;
    engine::SdlRenderer drawer(scene.renderer);
    engine::DrawList list;
    for (auto _ : state) {
        engine::RenderWorld::Instance().BuildFrame(list);
        drawer.Draw(list);
        // SDL may queue render commands, so the flush makes their work fall inside the timed
        // frame. The bare loop ends the same way.
        SDL_RenderFlush(scene.renderer);
    }
    state.counters["geometry_calls"] = drawer.lastStats().geometryCalls;
    state.counters["single_draws"] = drawer.lastStats().singleDraws;
}


// The same rectangles and texts, straight to SDL: textures and text made once.
template <class Scene>
void BM_FrameBareSdl(benchmark::State& state) {
    Scene scene;
    engine::DrawList list;
    // Built once, outside the timing: the list only supplies positions, colours and texts for the
    // copies prepared below.
    engine::RenderWorld::Instance().BuildFrame(list);
    auto& lib = engine::SpriteLibrary::Instance();
    std::vector<SDL_Texture*> textures;
    // Textures are pushed in library order because a quad's texture number is used directly as an
    // index into this vector.
    for (int i = 0; i < lib.TextureCount(); ++i) {
        const engine::Image& image = lib.TextureImage(i);
        SDL_Texture* t = SDL_CreateTexture(scene.renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        // The pitch is in bytes: four per pixel with no padding, so 512 for a 128 pixel wide
        // image.
        SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }
    struct Copy {
        SDL_Texture* texture;  // null: a plain rectangle
        SDL_FRect dest;
        // Read only for entries without a texture.
        SDL_Color color{255, 255, 255, 255};
    };
    // Kept apart, so the loop draws all sprites first and all texts over them, whatever their
    // order in the list.
    std::vector<Copy> sprites, texts;
    auto fonts = engine::SdlFontMetrics::Shared();
    for (const engine::DrawCommand& c : list.commands) {
        if (auto* q = std::get_if<engine::DrawQuad>(&c.item)) {
            // Clamps before scaling, so values outside 0 to 1 cannot overflow a byte; 0.5 becomes
            // 127, as the fraction is cut off.
            auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
            // The list measures y upwards from the bottom and SDL downwards from the top, so the
            // top edge is 720 - y - h: a quad at y 100 with height 50 starts at 570. A negative
            // texture number marks a plain rectangle.
            sprites.push_back({q->texture >= 0 ? textures[static_cast<size_t>(q->texture)] : nullptr,
                               {q->dest.x, kHeight - q->dest.y - q->dest.h, q->dest.w, q->dest.h},
                               {u8(q->color.r), u8(q->color.g), u8(q->color.b), u8(q->color.a)}});
        } else if (auto* t = std::get_if<engine::DrawText>(&c.item)) {
            TTF_Font* font = fonts->Font(t->font, t->pixelSize);
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, t->text.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Texture* tex = SDL_CreateTextureFromSurface(scene.renderer, s);
            // The position is treated as the text's baseline, so the ascent is subtracted as well:
            // y 100 with an ascent of 20 puts the top at 600.
            texts.push_back(
                {tex,
                 {t->position.x, kHeight - t->position.y - static_cast<float>(TTF_FontAscent(font)),
                  static_cast<float>(s->w), static_cast<float>(s->h)}});
            // The texture has its own copy of the pixels, but the width and height above are still
            // read from the surface, so it is freed last.
            SDL_FreeSurface(s);
        }
    }
    for (auto _ : state) {
        // Set on every frame because the plain rectangles change the renderer's draw colour, which
        // the clear would otherwise pick up.
        SDL_SetRenderDrawColor(scene.renderer, 20, 20, 30, 255);
        SDL_RenderClear(scene.renderer);
        for (const Copy& c : sprites) {
            if (c.texture) {
                SDL_RenderCopyF(scene.renderer, c.texture, nullptr, &c.dest);
            } else {
                // Fills ignore alpha under SDL's default draw blend mode, so translucent
                // rectangles need blending switched on.
                SDL_SetRenderDrawBlendMode(scene.renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(scene.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(scene.renderer, &c.dest);
            }
        }
        for (const Copy& c : texts) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_RenderCopyF(scene.renderer, c.texture, nullptr, &c.dest);
        }
        SDL_RenderFlush(scene.renderer);
    }
    // Runs while the scene's renderer still exists, since destroying a renderer also frees its
    // textures. Sprite entries only borrow from this vector, whereas each text entry owns its
    // texture.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    for (const Copy& c : texts) SDL_DestroyTexture(c.texture);
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["texts"] = static_cast<double>(texts.size());
}
// The library may call a benchmark function several times while it settles on an iteration count,
// and each call builds and tears down its scene again, outside the timed loop.
BENCHMARK_TEMPLATE(BM_FrameBuildDrawList, MenuScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameThroughDrawList, MenuScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameBareSdl, MenuScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameBuildDrawList, TitleScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameThroughDrawList, TitleScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameBareSdl, TitleScene)->Unit(benchmark::kMicrosecond);

}  // namespace
