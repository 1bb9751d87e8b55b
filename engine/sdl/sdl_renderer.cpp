/*
 * Turns a draw list into SDL calls in list order: quads and lines gather in one vertex batch,
 * while texts, backdrops and unbatched upright quads are drawn at once. Whatever draws outside the
 * batch, or changes its texture or clip, calls Flush first, so that earlier commands stay
 * underneath. Backdrops are prepared before the main walk, because making them switches the render
 * target. Four caches (uploaded sprites, texts, backdrops and scaled copies) hold raw SDL textures
 * that are destroyed by hand. Draw stores the output height and one timestamp per frame, which the
 * helpers use to flip y and to age the caches.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstddef>
#include <numbers>

namespace engine {
namespace {
// Limited before the cast, since 1.2 * 255 = 306 would wrap to 50 in a byte. Rounds to the nearest
// step: 0.5 gives 127.5 and so 128.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
}

// The 32-bit format with alpha laid out like `format`.
Uint32 WithAlpha(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888: return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888: return SDL_PIXELFORMAT_BGRA8888;
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888: return format;
        // Layouts not listed, a 16-bit one for example, get ARGB8888.
        default: return SDL_PIXELFORMAT_ARGB8888;
    }
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites,
                         std::shared_ptr<SdlFontMetrics> fonts)
    : renderer_(renderer),
      sprites_(sprites),
      fonts_(fonts ? std::move(fonts) : SdlFontMetrics::Shared()) {
    // The software rasteriser fills triangles far slower than it blits, so
    // there upright quads go out one by one as copies and fills.
    SDL_RendererInfo info{};
    // If the query fails, both flags below stay false: quads are batched, and neither backdrops
    // nor scaled copies are made.
    bool gotInfo = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = gotInfo && (info.flags & SDL_RENDERER_SOFTWARE);
    batchUprightQuads_ = !software_;
    targets_ = gotInfo && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // outputFormat_ starts at 0, which is SDL_PIXELFORMAT_UNKNOWN, so this first call gets past
    // the equality test in SetOutputFormat and gives textureFormat_ its value.
    SetOutputFormat(window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_ARGB8888});
    // Flush hands the Vertex array to SDL through a reinterpret_cast, so size and field offsets
    // have to match SDL_Vertex.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
}

// Destroys the textures but not the renderer, which is not owned and has to outlive this object.
SdlRenderer::~SdlRenderer() { ForgetTextures(); }

void SdlRenderer::SetOutputFormat(std::uint32_t format) {
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    // Setting the same format again keeps the caches.
    if (format == outputFormat_) return;
    outputFormat_ = format;
    // Two formats are kept: the output's own, which may lack alpha and serves opaque backdrops,
    // and its twin with alpha for everything else.
    textureFormat_ = WithAlpha(format);
    ForgetTextures();  // everything made in the old layout is made again
}

void SdlRenderer::ForgetTextures() {
    for (Uploaded& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    // The entries go too, so the next TextureFor finds version -1 and uploads afresh.
    textures_.clear();
    for (auto& [key, t] : texts_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.rim) SDL_DestroyTexture(t.rim);
    }
    texts_.clear();
    ForgetTargets();
}

// Uploaded sprites and texts stay, as they are not render targets. Backdrops scaled from pixels
// are streaming textures, but they share the list and go with the rest.
void SdlRenderer::ForgetTargets() {
    for (Backdrop& b : backdrops_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    backdrops_.clear();
    for (auto& [key, c] : sized_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    sized_.clear();
}

void SdlRenderer::Draw(const DrawList& list) {
    stats_ = {};
    // One time for the whole frame: EvictSized compares lastUsed with it for equality to tell what
    // this frame has used.
    now_ = SDL_GetTicks64();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    height_ = static_cast<float>(h);
    // While a picture is still being decoded ahead (the start's first frame),
    // what does not wait for one is made first: the texts and the pictures in.
    if (sprites_.AnyPending()) {
        // The results are dropped here; the calls only fill the caches for the walk below.
        // Backdrops are left out because ScaleBackdropFromPixels may do without an uploaded
        // texture.
        for (const DrawCommand& cmd : list.commands) {
            if (const auto* t = std::get_if<DrawText>(&cmd.item))
                TextFor(*t);
            else if (const auto* q = std::get_if<DrawQuad>(&cmd.item);
                     q && q->texture >= 0 && !IsBackdrop(cmd, w, h) &&
                     !sprites_.TexturePending(q->texture))
                TextureFor(q->texture);
        }
    }
    // Has to run before the clear: it switches the render target and changes the draw colour and
    // blend mode, which are set again below. The test for skipping the clear also reads its
    // result.
    PrepareBackdrops(list, w, h);

    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    // Makes the first SetClip go through to SDL whatever clip_ holds.
    clipSet_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    // An opaque backdrop drawn first covers every pixel anyway.
    bool covered = !backdrops_.empty() && backdrops_[0].texture && backdrops_[0].opaque &&
                   !list.commands.empty() && IsBackdrop(list.commands[0], w, h) &&
                   std::get<DrawQuad>(list.commands[0].item).color.a >= 1;
    // backdrops_[0] belongs to commands[0] here, since PrepareBackdrops fills its list in command
    // order. The tint's alpha was checked apart, because `opaque` speaks for the pixels alone.
    if (covered) {
        // Placed in whole pixels, it may fall a pixel short of an edge.
        const SDL_Rect at = BackdropRect(std::get<DrawQuad>(list.commands[0].item));
        covered = at.x <= 0 && at.y <= 0 && at.x + at.w >= w && at.y + at.h >= h;
    }
    if (!covered) SDL_RenderClear(renderer_);
    // Plain fills and untextured geometry take the renderer's blend mode; without this,
    // translucent rectangles would overwrite what lies below.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Counts the commands that pass IsBackdrop, in step with PrepareBackdrops, so the nth such
    // command meets the nth entry. It moves on for entries without a texture too, or later
    // backdrops would draw the wrong picture.
    size_t backdrop = 0;
    for (const DrawCommand& cmd : list.commands) {
        SetClip(cmd.clip);
        if (backdrop < backdrops_.size() && IsBackdrop(cmd, w, h)) {
            // Without its cached texture it is drawn like any quad.
            if (backdrops_[backdrop].texture) {
                Flush();
                DrawBackdrop(std::get<DrawQuad>(cmd.item), backdrop++);
                continue;
            }
            ++backdrop;
        }
        if (const auto* q = std::get_if<DrawQuad>(&cmd.item)) {
            Uploaded* tex = nullptr;
            // A negative index means a plain rectangle and goes on with a null tex; a sprite that
            // has no texture to give is skipped.
            if (q->texture >= 0 && !(tex = TextureFor(q->texture))) continue;
            // Rotated quads go through the batch even when upright ones do not.
            if (!batchUprightQuads_ && q->rotation == 0) {
                Flush();
                DrawUpright(*q, tex);
                continue;
            }
            SDL_Texture* t = tex ? tex->texture : nullptr;
            if (t != batchTexture_) Flush();
            if (tex) SetMod(*tex, {255, 255, 255, 255});  // vertex colours tint instead
            // Set after the Flush above, which resets it to null.
            batchTexture_ = t;
            AddQuad(*q, tex);
        } else if (const auto* l = std::get_if<DrawLine>(&cmd.item)) {
            // Lines carry no texture, so they can join a batch of plain rectangles but not one of
            // sprites.
            if (batchTexture_) Flush();
            AddLine(*l);
        } else if (const auto* t = std::get_if<DrawText>(&cmd.item)) {
            Flush();
            DrawTextItem(*t);
        }
    }
    // Sends what the last commands left in the batch.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Eviction comes last, once the entries in use have this frame's time.
    EvictTexts(now_);
    EvictSized(now_);
}

// Finds or uploads a sprite's texture, or returns null when the index is past the library's count,
// the image is empty or SDL cannot create the texture. The index must not be negative, which the
// callers check. The pointer lasts until the next call, because textures_ may grow and move.
SdlRenderer::Uploaded* SdlRenderer::TextureFor(int texture) {
    if (texture >= sprites_.TextureCount()) return nullptr;
    if (static_cast<size_t>(texture) >= textures_.size())
        textures_.resize(static_cast<size_t>(texture) + 1);
    Uploaded& up = textures_[static_cast<size_t>(texture)];
    int version = sprites_.TextureVersion(texture);
    if (up.version != version) {
        const Image& image = sprites_.TextureImage(texture);
        // The version is not recorded on this path, so the next draw asks again.
        if (image.empty()) return nullptr;
        // A picture of unchanged size keeps its texture and has its pixels rewritten.
        if (up.texture && (up.width != image.width || up.height != image.height)) {
            Flush();  // the batch may still point at it
            SDL_DestroyTexture(up.texture);
            up.texture = nullptr;
        }
        if (!up.texture) {
            // In software a streaming texture's pixels are the surface itself, so
            // an upload converts straight into it, without a buffer between.
            up.texture = SDL_CreateTexture(renderer_, textureFormat_,
                                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
            if (!up.texture) return nullptr;
            SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
            up.width = image.width;
            up.height = image.height;
            // A new SDL texture has no modulation, so the record that SetMod compares with starts
            // at white.
            up.mod = {255, 255, 255, 255};
        } else {
            Flush();  // quads queued before the change draw the old pixels
        }
        const void* pixels = image.rgba.data();
        void* locked = nullptr;
        int lockedPitch = 0;
        // If the lock fails, the branch below converts through a buffer and uploads that instead.
        if (software_ && SDL_LockTexture(up.texture, nullptr, &locked, &lockedPitch) == 0) {
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels, image.width * 4,
                              textureFormat_, locked, lockedPitch);
            SDL_UnlockTexture(up.texture);
        } else {
            // Uploads are rare: not kept, and not zero-filled before the conversion fills it.
            std::unique_ptr<std::uint8_t[]> converted;
            // RGBA32 names the byte order R, G, B, A, the order of the image's own data, so a
            // texture in that format takes the pixels unconverted.
            if (textureFormat_ != SDL_PIXELFORMAT_RGBA32) {
                converted.reset(new std::uint8_t[image.rgba.size()]);
                SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels,
                                  image.width * 4, textureFormat_, converted.get(), image.width * 4);
                pixels = converted.get();
            }
            SDL_UpdateTexture(up.texture, nullptr, pixels, image.width * 4);
        }
        // No early exit, so the compiler can scan many pixels at a time.
        std::uint8_t alpha = 255;
        // Alpha is the fourth byte of each pixel. ANDing keeps 255 only if every value is 255: 255
        // & 128 gives 128, so one translucent pixel is enough to clear `opaque`.
        for (size_t i = 3; i < image.rgba.size(); i += 4) alpha &= image.rgba[i];
        up.opaque = alpha == 255;
        up.version = version;
        ++stats_.uploads;
    }
    return up.texture ? &up : nullptr;
}

// Picks unrotated, unclipped sprites that cover the output. Draw and PrepareBackdrops both ask it
// with the same size and must get the same answers, as their entries are paired by count.
bool SdlRenderer::IsBackdrop(const DrawCommand& cmd, int width, int height) const {
    const auto* q = std::get_if<DrawQuad>(&cmd.item);
    // Without render targets nothing counts as a backdrop. The area limit at 800x600 is 1,920,000
    // pixels: a 1600x1200 picture passes, a 1601x1200 one does not.
    return targets_ && q && q->texture >= 0 && q->rotation == 0 && !cmd.clip.enabled &&
           q->dest.x <= 0 && q->dest.y <= 0 && q->dest.x + q->dest.w >= static_cast<float>(width) &&
           q->dest.y + q->dest.h >= static_cast<float>(height) &&
           // No zoomed-in picture gets a texture many times the output's size.
           q->dest.w * q->dest.h <= 4.0f * static_cast<float>(width) * static_cast<float>(height);
}

// The size is rounded apart from the position, so moving a backdrop does not change it. A width of
// 800.4 gives 800 at x = -3.7 and at x = -3.2; rounding both edges would give 801 and then 800,
// and the texture would be made again.
SDL_Rect SdlRenderer::BackdropRect(const DrawQuad& q) const {
    const int w = static_cast<int>(std::lround(q.dest.w)), h = static_cast<int>(std::lround(q.dest.h));
    return {static_cast<int>(std::lround(q.dest.x)),
            static_cast<int>(std::lround(height_ - q.dest.y - q.dest.h)), w, h};
}

// Brings backdrops_ in line with the list: the nth backdrop command reuses or refills the nth
// entry. It expects an empty batch, as it draws into other targets.
void SdlRenderer::PrepareBackdrops(const DrawList& list, int width, int height) {
    size_t used = 0;
    for (const DrawCommand& cmd : list.commands) {
        if (!IsBackdrop(cmd, width, height)) continue;
        const DrawQuad& q = std::get<DrawQuad>(cmd.item);
        if (used == backdrops_.size()) backdrops_.emplace_back();
        Backdrop& b = backdrops_[used++];
        // The alpha of the tint is applied when the backdrop is drawn, so a
        // fading backdrop is not scaled again every frame.
        Rgba tint{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), 255};
        const SDL_Rect at = BackdropRect(q);
        bool same = b.texture && b.width == at.w && b.height == at.h && b.sprite == q.texture &&
                    b.version == sprites_.TextureVersion(q.texture) && b.source == q.source &&
                    b.tint.r == tint.r && b.tint.g == tint.g && b.tint.b == tint.b &&
                    b.flipX == q.flipX && b.flipY == q.flipY;
        if (same) continue;
        // Tried first, since it needs no uploaded copy of the picture.
        if (ScaleBackdropFromPixels(q, at, b)) {
            ++stats_.backdropRenders;
            continue;
        }
        Uploaded* tex = TextureFor(q.texture);
        if (!tex) {
            if (b.texture) SDL_DestroyTexture(b.texture);
            // The entry is emptied but stays in place, so the count in Draw still matches.
            b = {};
            continue;
        }
        if (b.texture && (b.width != at.w || b.height != at.h || b.opaque != tex->opaque)) {
            SDL_DestroyTexture(b.texture);
            b.texture = nullptr;
        }
        if (!b.texture) {
            // Opaque: the window's own format, so drawing it is a plain copy.
            Uint32 format = tex->opaque ? outputFormat_ : textureFormat_;
            b.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
            if (!b.texture) {
                // With a null texture, Draw falls back to sending this one as an ordinary quad.
                b = {};
                continue;
            }
            b.width = at.w;
            b.height = at.h;
            b.opaque = tex->opaque;
        }
        SDL_SetRenderTarget(renderer_, b.texture);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SetMod(*tex, tint);
        // Copies colour and alpha as they are. Blended onto the transparent target, a
        // half-transparent 200 would be stored as about 100 and add only about 50 when blended
        // again on drawing.
        SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
        SDL_Rect src{
            static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
            static_cast<int>(std::lround(q.source.w)), static_cast<int>(std::lround(q.source.h))};
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, tex->texture, &src, nullptr, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        // The same uploaded texture may also be drawn as an ordinary sprite, which needs blending.
        SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, nullptr);
        b.sprite = q.texture;
        b.version = sprites_.TextureVersion(q.texture);
        b.source = q.source;
        b.tint = tint;
        b.flipX = q.flipX;
        b.flipY = q.flipY;
        ++stats_.backdropRenders;
    }
    // Backdrops no longer shown let their textures go.
    for (size_t i = used; i < backdrops_.size(); ++i)
        if (backdrops_[i].texture) SDL_DestroyTexture(backdrops_[i].texture);
    // Backdrop has no destructor, so shrinking alone would leak the textures destroyed just above.
    backdrops_.resize(used);
}

// Builds everything in locals and replaces b only once all steps have succeeded, so the caller can
// go on to the render target path after a false.
bool SdlRenderer::ScaleBackdropFromPixels(const DrawQuad& q, const SDL_Rect& at, Backdrop& b) {
    // A tint or a flip is SDL's to apply while it copies.
    const bool plain = Channel(q.color.r) == 255 && Channel(q.color.g) == 255 &&
                       Channel(q.color.b) == 255 && !q.flipX && !q.flipY;
    if (!software_ || !plain || !sprites_.TextureReadable(q.texture)) return false;
    const Image& image = sprites_.TextureImage(q.texture);
    // Wraps the image's pixels without copying them; freeing this surface leaves them alone. The
    // const_cast holds because the surface is only read from.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                 static_cast<int>(std::lround(q.source.w)), static_cast<int>(std::lround(q.source.h))};
    // The filter works on each channel alike, so scaling before the change
    // of channel order gives the pixels scaling after it would.
    bool ok = source && scaled && SDL_SoftStretchLinear(source, &src, scaled, nullptr) == 0;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (ok) {
        std::uint8_t alpha = 255;
        const auto* px = static_cast<const std::uint8_t*>(scaled->pixels);
        // Rows are stepped by pitch, which may be more than 4 bytes times the width. Only the
        // scaled part is judged, so a picture with clear pixels outside `source` can still count
        // as opaque.
        for (int y = 0; y < at.h; ++y)
            for (int x = 0; x < at.w; ++x) alpha &= px[y * scaled->pitch + x * 4 + 3];
        opaque = alpha == 255;
        // Opaque: the window's own format, so drawing it is a plain copy.
        const Uint32 format = opaque ? outputFormat_ : textureFormat_;
        texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, at.w, at.h);
        void* pixels = nullptr;
        int pitch = 0;
        ok = texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            ok = SDL_ConvertPixels(at.w, at.h, SDL_PIXELFORMAT_RGBA32, scaled->pixels,
                                   scaled->pitch, format, pixels, pitch) == 0;
            // Unlocked whether or not the conversion worked; `ok` carries the result on to the
            // cleanup.
            SDL_UnlockTexture(texture);
        }
    }
    if (source) SDL_FreeSurface(source);
    if (scaled) SDL_FreeSurface(scaled);
    if (!ok) {
        if (texture) SDL_DestroyTexture(texture);
        return false;
    }
    if (b.texture) SDL_DestroyTexture(b.texture);
    b.texture = texture;
    b.width = at.w;
    b.height = at.h;
    b.opaque = opaque;
    b.sprite = q.texture;
    b.version = sprites_.TextureVersion(q.texture);
    b.source = q.source;
    // The `plain` test let only white, unflipped quads through, so these constants are what
    // PrepareBackdrops will compare next frame.
    b.tint = {255, 255, 255, 255};
    b.flipX = b.flipY = false;
    return true;
}

// Needs an entry with a texture, which Draw checks before calling.
void SdlRenderer::DrawBackdrop(const DrawQuad& q, size_t index) {
    Backdrop& b = backdrops_[index];
    std::uint8_t alpha = Channel(q.color.a);
    // Blending is left out only when pixels and tint are both full. A fade at 0.5 gives alpha 128,
    // so even an opaque picture is blended then.
    SDL_SetTextureBlendMode(b.texture, b.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(b.texture, alpha);
    const SDL_Rect at = BackdropRect(q);
    SDL_RenderCopy(renderer_, b.texture, nullptr, &at);
    ++stats_.backdropDraws;
}

// Appends four vertices and two triangles to the batch. The caller has already flushed any batch
// of another texture.
void SdlRenderer::AddQuad(const DrawQuad& q, const Uploaded* tex) {
    // Corners in screen pixels (y up), turned about the pivot, then flipped to
    // SDL's y-down.
    Vec2 pivot{q.dest.x + q.pivot.x * q.dest.w, q.dest.y + q.pivot.y * q.dest.h};
    Vec2 corners[4] = {{q.dest.x, q.dest.y},
                       {q.dest.x + q.dest.w, q.dest.y},
                       {q.dest.x + q.dest.w, q.dest.y + q.dest.h},
                       {q.dest.x, q.dest.y + q.dest.h}};
    // Degrees turn counter-clockwise on screen, as y points up here: at 90 an offset of (1, 0)
    // becomes (0, 1).
    if (q.rotation != 0) {
        float r = q.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
        for (Vec2& p : corners) {
            Vec2 d = p - pivot;
            p = {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
        }
    }
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (tex) {
        float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        // Source pixels become fractions of the texture: x = 64 and w = 32 in a 256 wide sprite
        // give 0.25 and 0.375.
        u0 = q.source.x / tw;
        u1 = (q.source.x + q.source.w) / tw;
        vTop = q.source.y / th;
        vBottom = (q.source.y + q.source.h) / th;
        // Swapping the coordinates turns the picture over while the corners stay put.
        if (q.flipX) std::swap(u0, u1);
        if (q.flipY) std::swap(vTop, vBottom);
    }
    // Same order as the corners: bottom left, bottom right, top right, top left. Source y runs
    // downwards, so the bottom corners take the larger v, unless flipped.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
    std::uint8_t r = Channel(q.color.r), g = Channel(q.color.g), b = Channel(q.color.b),
                 a = Channel(q.color.a);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i].x, height_ - corners[i].y, r, g, b, a, us[i], vs[i]});
    // Indices count from the start of the whole batch: a second quad has base 4 and gives 4, 5, 6,
    // 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// `mod` mirrors what SDL holds, so equal values need no calls. An uploaded texture's modulation
// must be changed through here, or the record goes stale and a needed change is skipped.
void SdlRenderer::SetMod(Uploaded& tex, Rgba mod) {
    if (tex.mod.r == mod.r && tex.mod.g == mod.g && tex.mod.b == mod.b && tex.mod.a == mod.a)
        return;
    SDL_SetTextureColorMod(tex.texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex.texture, mod.a);
    tex.mod = mod;
}

// Draws at once, as a fill, a copy of a scaled version or a stretched copy, in that order of
// choice. The batch has to be flushed before the call.
void SdlRenderer::DrawUpright(const DrawQuad& q, Uploaded* tex) {
    Rgba c{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
    SDL_FRect dst{q.dest.x, height_ - q.dest.y - q.dest.h, q.dest.w, q.dest.h};
    ++stats_.singleDraws;
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_Rect src{
        static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
        static_cast<int>(std::lround(q.source.w)), static_cast<int>(std::lround(q.source.h))};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    int w = static_cast<int>(std::lround(q.dest.w)), h = static_cast<int>(std::lround(q.dest.h));
    // A 64x64 source drawn unflipped at 64x64 is already a plain copy and needs no scaled version;
    // at 128x128 it gets one. Sizes that round to zero or exceed the limit are stretched directly.
    if (targets_ && (w != src.w || h != src.h || flip != 0) && w > 0 && h > 0 &&
        w * h <= kMaxSizedPixels) {
        if (SDL_Texture* copy = SizedCopy(*tex, q.texture, src, w, h, flip)) {
            // The copy is stored untinted, so colour and fade are set per draw and a change of
            // either does not make another copy.
            SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(copy, c.a);
            SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
            SDL_RenderCopy(renderer_, copy, nullptr, &at);
            ++stats_.sizedDraws;
            return;
        }
    }
    SetMod(*tex, c);
    SDL_RenderCopyExF(renderer_, tex->texture, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// Finds or renders a sprite at its drawn size. The batch must be empty, as this switches the
// render target.
SDL_Texture* SdlRenderer::SizedCopy(Uploaded& tex, int sprite, const SDL_Rect& src, int w, int h,
                                     int flip) {
    // The version is part of the key, so a changed picture gets new copies and the old ones age
    // out.
    SizedKey key{sprite, tex.version, src.x, src.y, src.w, src.h, w, h, flip};
    auto [it, added] = sized_.try_emplace(key);
    Sized& c = it->second;
    c.lastUsed = now_;
    // May return a null left by a failed creation: the caller then stretches the sprite, and
    // creation is not tried again while the entry lives.
    if (!added) return c.texture;
    c.texture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!c.texture) return nullptr;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, c.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Clears a tint left by an earlier stretched draw, which would otherwise be baked into the
    // copy.
    SetMod(tex, {255, 255, 255, 255});
    // Unblended for the same reason as in PrepareBackdrops: alpha must be applied once, on
    // drawing.
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(renderer_, tex.texture, &src, nullptr, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);  // the window's clip comes back with it
    ++stats_.sizedRenders;
    return c.texture;
}

// `now` has to be the frame time that SizedCopy stored.
void SdlRenderer::EvictSized(std::uint64_t now) {
    // A sprite under a scale tween leaves a copy per size; keep the count bounded.
    bool crowded = sized_.size() > kMaxSizedCopies;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (now - it->second.lastUsed > kTextKeepMilliseconds ||
            (crowded && it->second.lastUsed != now)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

// Each segment becomes a rectangle of its own in the untextured batch.
void SdlRenderer::AddLine(const DrawLine& line) {
    if (line.points.size() < 2 || line.width <= 0) return;
    std::uint8_t r = Channel(line.color.r), g = Channel(line.color.g), b = Channel(line.color.b),
                 a = Channel(line.color.a);
    float half = line.width / 2;
    for (size_t i = 0; i + 1 < line.points.size(); ++i) {
        Vec2 p0 = line.points[i], p1 = line.points[i + 1];
        Vec2 d = p1 - p0;
        float len = d.Length();
        // Repeated points have no direction, and dividing by their zero length must not happen.
        if (len <= 0) continue;
        d = d / len;
        // Inner joints overlap by half the width, so corners have no notch.
        if (i > 0) p0 = p0 - d * half;
        // The outer ends are not lengthened. With width 4, the points (0,0), (10,0), (10,10) give
        // one piece from x = 0 to 12 and one from y = -2 to 10.
        if (i + 2 < line.points.size()) p1 = p1 + d * half;
        // The normal is half the width long: direction (1, 0) at width 4 gives (0, 2), so the
        // piece reaches 2 to either side.
        Vec2 n{-d.y * half, d.x * half};
        Vec2 corners[4] = {p0 + n, p1 + n, p1 - n, p0 - n};
        int base = static_cast<int>(vertices_.size());
        for (const Vec2& c : corners) vertices_.push_back({c.x, height_ - c.y, r, g, b, a, 0, 0});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
}

void SdlRenderer::DrawTextItem(const DrawText& t) {
    RenderedText* made = TextFor(t);
    if (!made) return;
    RenderedText& rt = *made;
    if (!rt.texture) return;
    // position.y is the baseline, measured upwards. With an output height of 600, y = 100 and an
    // ascent of 20, the texture's top is at 480 and the baseline at 500.
    SDL_FRect dest{t.position.x, height_ - t.position.y - static_cast<float>(rt.ascent),
                   static_cast<float>(rt.width), static_cast<float>(rt.height)};
    // The rim goes first so the glyphs cover its inner part.
    if (t.outline > 0 && t.outlineColor.a > 0) DrawTextRim(t, rt, dest.x, dest.y);
    SDL_SetTextureColorMod(rt.texture, Channel(t.color.r), Channel(t.color.g), Channel(t.color.b));
    SDL_SetTextureAlphaMod(rt.texture, Channel(t.color.a));
    SDL_RenderCopyF(renderer_, rt.texture, nullptr, &dest);
    ++stats_.textDraws;
}

// Map entries do not move, so the pointer holds until EvictTexts or ForgetTextures removes the
// text.
SdlRenderer::RenderedText* SdlRenderer::TextFor(const DrawText& t) {
    // Fully transparent text does not refresh its entry, so one that has faded out ages out of the
    // cache.
    if (t.text.empty() || t.color.a <= 0 || t.pixelSize <= 0) return nullptr;
    // Looks up by string views, so a cached text is found without building new strings.
    auto it = texts_.find(TextKeyLess::View{t.font, t.pixelSize, t.text});
    bool added = it == texts_.end();
    if (added) it = texts_.emplace(std::tuple{t.font, t.pixelSize, t.text}, RenderedText{}).first;
    RenderedText& rt = it->second;
    // A failed render leaves an entry with a null texture, so it is not tried again every frame.
    if (added) {
        if (TTF_Font* font = fonts_->Font(t.font, t.pixelSize)) {
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
            // Converted to the shared texture layout; a failed conversion leaves s null and is
            // handled like a failed render.
            if (s && s->format->format != textureFormat_) {
                SDL_Surface* c = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
                SDL_FreeSurface(s);
                s = c;
            }
            if (s) {
                rt.texture = SDL_CreateTextureFromSurface(renderer_, s);
                rt.width = s->w;
                rt.height = s->h;
                SDL_FreeSurface(s);
            }
            rt.ascent = TTF_FontAscent(font);
            if (rt.texture) {
                SDL_SetTextureBlendMode(rt.texture, SDL_BLENDMODE_BLEND);
                ++stats_.textRenders;
            }
        }
    }
    rt.lastUsed = now_;
    // Made here as well, so that Draw's early pass prepares the rim together with the glyphs.
    if (rt.texture && t.outline > 0 && t.outlineColor.a > 0) MakeRim(t, rt);
    return &rt;
}

// Keeps one rim per text and replaces it when the width changes. rimPixels starts at 0 and callers
// pass outlines above 0, so the first call builds one.
void SdlRenderer::MakeRim(const DrawText& t, RenderedText& rt) {
    if (rt.rimPixels != t.outline) {
        if (rt.rim) SDL_DestroyTexture(rt.rim);
        rt.rim = nullptr;
        // Recorded before the attempt, so a failure is not repeated until another width is asked
        // for.
        rt.rimPixels = t.outline;
        TTF_Font* font = fonts_->Font(t.font, t.pixelSize);
        if (!font) return;
        // The font's own stroke of each glyph; the font is shared, so it goes
        // back to plain at once.
        TTF_SetFontOutline(font, t.outline);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_SetFontOutline(font, 0);
        if (s && s->format->format != textureFormat_) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
            SDL_FreeSurface(s);
            s = c;
        }
        if (!s) return;
        rt.rim = SDL_CreateTextureFromSurface(renderer_, s);
        rt.rimWidth = s->w;
        rt.rimHeight = s->h;
        SDL_FreeSurface(s);
        if (!rt.rim) return;
        SDL_SetTextureBlendMode(rt.rim, SDL_BLENDMODE_BLEND);
        ++stats_.textRenders;
    }
}

void SdlRenderer::DrawTextRim(const DrawText& t, RenderedText& rt, float x, float y) {
    // Usually returns at once, since TextFor has already made this width.
    MakeRim(t, rt);
    // Without a rim the glyphs are still drawn, just with no outline.
    if (!rt.rim) return;
    SDL_SetTextureColorMod(rt.rim, Channel(t.outlineColor.r), Channel(t.outlineColor.g),
                           Channel(t.outlineColor.b));
    SDL_SetTextureAlphaMod(rt.rim, Channel(t.outlineColor.a));
    // The stroked glyphs stand `outline` pixels out on every side.
    const float o = static_cast<float>(t.outline);
    SDL_FRect dest{x - o, y - o, static_cast<float>(rt.rimWidth), static_cast<float>(rt.rimHeight)};
    SDL_RenderCopyF(renderer_, rt.rim, nullptr, &dest);
}

void SdlRenderer::SetClip(const ClipRect& clip) {
    // Two disabled clips are equal whatever their rectangles hold.
    bool same = clipSet_ && clip.enabled == clip_.enabled &&
                (!clip.enabled || (clip.rect.x == clip_.rect.x && clip.rect.y == clip_.rect.y &&
                                   clip.rect.w == clip_.rect.w && clip.rect.h == clip_.rect.h));
    if (same) return;
    // Queued quads belong under the old clip, and SDL applies the clip in force when they are
    // sent.
    Flush();
    clip_ = clip;
    clipSet_ = true;
    if (!clip.enabled) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges round outwards, so partly covered pixels stay visible: x = 10.3 and w = 20.4 give 10
    // to 31.
    int x0 = static_cast<int>(std::floor(clip.rect.x)),
        x1 = static_cast<int>(std::ceil(clip.rect.x + clip.rect.w));
    // Flipped to y down: with a height of 600, y = 100 and h = 50 give top 450 and bottom 500.
    int top = static_cast<int>(std::floor(height_ - (clip.rect.y + clip.rect.h)));
    int bottom = static_cast<int>(std::ceil(height_ - clip.rect.y));
    // An empty clip must hide everything; SDL treats a zero size as "no clip".
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    // One pixel wholly outside the output: a valid size for SDL that lets nothing through.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Sends the batch and resets it, also when empty, so a caller can set batchTexture_ afterwards.
// The vectors keep their capacity for the next batch.
void SdlRenderer::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(
            renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
            static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
        ++stats_.geometryCalls;
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::EvictTexts(std::uint64_t now) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Unused for exactly 3000 ms stays, 3001 goes. Entries that failed to render leave this
        // way too, and get another try when next drawn.
        if (now - it->second.lastUsed > kTextKeepMilliseconds) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.rim) SDL_DestroyTexture(it->second.rim);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
