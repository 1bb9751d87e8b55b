/*
 * Holds textures by index and the named sprites that point at them. Lookups by name go through
 * Load, which returns a held sprite, gives up on a name known to be missing, or has Decode fetch
 * the pixels and Keep store them. Prefetch and QueueFolder get pictures decoded ahead of need, and
 * Settle moves a prefetched texture's pixels in when they are first read. Textures are appended
 * and never removed singly, so an index holds until Clear. Any append can move the Texture
 * objects, though, so references to them must not be kept across one.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Versions are unique across the process, so a backend never mistakes a new
// texture for one it uploaded before a Clear.
int NextVersion() {
    static int version = 0;
    return ++version;
}

// Repeatable pseudo-random value in [0, 1) for a lattice point. Only 24 bits are kept because a
// float holds them exactly, so the result can't round up to 1.
float Hash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise on a lattice of `cells` per side of the picture.
float ValueNoise(float u, float v, int cells, int seed) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep flattens the slope at the lattice points, which hides the cell borders: 0.25
    // becomes 0.0625 * 2.5 = 0.15625, while 0 and 1 stay put.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Each seed reads a distant part of the lattice, so the layers summed in DissolveNoise don't
    // line up.
    int s = seed * 7919;
    float a = Hash(ix + s, iy), b = Hash(ix + 1 + s, iy);
    float c = Hash(ix + s, iy + 1), d = Hash(ix + 1 + s, iy + 1);
    return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}

// The dissolve pattern for a picture of w x h: the same for every texture of
// that size, equalised so that `amount` clears about that share of pixels.
// Values lie in [0, 1).
std::vector<float> DissolveNoise(int w, int h) {
    std::vector<float> n(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Both axes are divided by the longer side, so the noise cells stay square in a picture that
    // isn't.
    float side = static_cast<float>(std::max(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / side,
                  v = (static_cast<float>(y) + 0.5f) / side;
            float value = ValueNoise(u, v, 6, 0) + 0.5f * ValueNoise(u, v, 13, 1) +
                          0.25f * ValueNoise(u, v, 29, 2);
            // The three weights add up to 1.75, so this brings the sum back below 1.
            n[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                value / 1.75f;
        }
    // Equalise through the histogram: a value becomes its rank among all.
    constexpr int kBins = 1024;
    std::array<int, kBins> count{};
    auto bin = [](float v) { return std::clamp(static_cast<int>(v * kBins), 0, kBins - 1); };
    for (float v : n) ++count[static_cast<size_t>(bin(v))];
    std::array<float, kBins> rank{};
    float total = static_cast<float>(n.size()), below = 0;
    for (int b = 0; b < kBins; ++b) {
        float c = static_cast<float>(count[static_cast<size_t>(b)]);
        // A bin gets the share of pixels below it plus half its own: with 100 pixels, 20 of them
        // below and 10 in the bin, the rank is 0.25.
        rank[static_cast<size_t>(b)] = (below + 0.5f * c) / total;
        below += c;
    }
    // The cap keeps values under 1, so an amount of 1 clears every pixel.
    for (float& v : n) v = std::min(rank[static_cast<size_t>(bin(v))], 0.99999f);
    return n;
}

// Writes a dissolved copy of source into out, replacing what out held. Pixels below the amount
// become fully transparent, those within kRim above it glow, and the rest stay as they were.
void ApplyDissolve(const Image& source, float amount, Image& out) {
    constexpr float kRim = 0.07f;
    const Color hot{1.0f, 0.92f, 0.55f, 1}, warm{1.0f, 0.45f, 0.08f, 1};
    out = source;
    std::vector<float> noise = DissolveNoise(source.width, source.height);
    for (size_t i = 0; i < noise.size(); ++i) {
        std::uint8_t* p = &out.rgba[i * 4];
        float n = noise[i];
        if (n < amount) {
            p[0] = p[1] = p[2] = p[3] = 0;
        } else if (n < amount + kRim && p[3] > 0) {
            // Hottest right at the edge, fading into the picture.
            float t = 1 - (n - amount) / kRim;
            // At amount 0.5, a noise value of 0.535 is halfway through the rim: t is 0.5, the glow
            // lies midway between warm and hot, and k = 0.675 of it is mixed in. Alpha is
            // untouched, so soft edges of the picture stay soft.
            Color glow = warm + (hot - warm) * t;
            float k = 0.35f + 0.65f * t;
            p[0] = static_cast<std::uint8_t>(Lerp(p[0], glow.r * 255, k));
            p[1] = static_cast<std::uint8_t>(Lerp(p[1], glow.g * 255, k));
            p[2] = static_cast<std::uint8_t>(Lerp(p[2], glow.b * 255, k));
        }
    }
}

// The width and height a PNG file's header gives, without decoding it.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // These 24 bytes hold the 8-byte signature, the first chunk's length and type, then the width
    // at 16 and the height at 20.
    unsigned char head[24] = {};
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        !std::equal(head + 12, head + 16, "IHDR"))
        return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 01 00 reads as 256.
    auto word = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    const std::uint32_t w = word(16), h = word(20);
    // Sides of zero or over 32768 pixels are refused, so the casts to int below can't overflow.
    // Prefetch then treats the file as one whose size is unknown.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

// Both paths end with a fresh version, which also marks dissolved copies of a replaced texture as
// out of date. An existing sprite is updated where it is, so pointers to it stay good.
const Sprite* SpriteLibrary::Add(const std::string& name, Image image, float pixelsPerUnit,
                                 Vec2 pivot) {
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100;
    Rect source{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        // Replaced in place: the sprite keeps its address and texture index.
        Sprite& s = *it->second;
        // A decode still under way is taken in first; otherwise a later Settle would put the old
        // picture over the new one.
        Settle(s.texture);
        textures_[static_cast<size_t>(s.texture)].image = std::move(image);
        textures_[static_cast<size_t>(s.texture)].version = NextVersion();
        s.source = source;
        s.pivot = pivot;
        s.pixelsPerUnit = pixelsPerUnit;
        return &s;
    }
    textures_.push_back({std::move(image), {}, NextVersion()});
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = static_cast<int>(textures_.size()) - 1;
    sprite->source = source;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return (sprites_[name] = std::move(sprite)).get();
}

SpriteLibrary::~SpriteLibrary() { WaitForPrefetches(); }

// Blocks until the decodes started by Prefetch have finished. Results in prefetching_ are dropped,
// and those names are decoded again when asked for; pixels of pending textures are kept.
void SpriteLibrary::WaitForPrefetches() {
    // A thread decoding ahead uses the loader it was given to the end.
    for (auto& [name, decoding] : prefetching_) decoding.wait();
    prefetching_.clear();
    for (int t = 0; t < TextureCount(); ++t) Settle(t);
    folder_.reset();
}

void SpriteLibrary::SetImageLoader(ImageLoader loader) {
    // Must come before the swap, so that no prefetch of the old loader is left running.
    WaitForPrefetches();
    loader_ = std::move(loader);
}

std::string SpriteLibrary::PathOf(const std::string& name) const {
    return searchPath_.empty() ? name + ".png" : searchPath_ + "/" + name + ".png";
}

void SpriteLibrary::Prefetch(std::vector<std::string> names) {
    if (!loader_) return;
    for (std::string& name : names) {
        // AddPending does the work itself when the header can be read; only the other files go
        // into prefetching_, where a first lookup has to wait for the whole decode.
        if (sprites_.count(name) || prefetching_.count(name) || AddPending(name)) continue;
        prefetching_[name] = std::async(std::launch::async, loader_, PathOf(name));
    }
}

bool SpriteLibrary::AddPending(const std::string& name) {
    const std::string path = PathOf(name);
    const std::optional<std::pair<int, int>> size = PngSize(path);
    if (!size) return false;
    Texture texture;
    // The task gets its own copies of the loader and the path.
    texture.pending = std::async(std::launch::async, loader_, path);
    texture.version = NextVersion();
    textures_.push_back(std::move(texture));
    ++pending_;
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = static_cast<int>(textures_.size()) - 1;
    sprite->source = {0, 0, static_cast<float>(size->first), static_cast<float>(size->second)};
    sprites_[name] = std::move(sprite);
    return true;
}

// Takes in a texture's prefetched pixels, blocking until they are decoded; any method that reads
// or replaces pixels calls it first. Getting the result leaves the future invalid, so further
// calls return early and pending_ drops once per texture. A failed decode becomes an empty image.
void SpriteLibrary::Settle(int texture) const {
    if (texture < 0 || texture >= TextureCount()) return;
    Texture& t = textures_[static_cast<size_t>(texture)];
    if (!t.pending.valid()) return;
    Image image = t.pending.get().value_or(Image{});
    --pending_;
    // The file's header promised this size; a picture that breaks it shows
    // nothing rather than the wrong part of itself.
    for (const auto& [name, sprite] : sprites_)
        if (sprite->texture == texture &&
            (image.width != static_cast<int>(sprite->source.w) ||
             image.height != static_cast<int>(sprite->source.h)))
            image = {};
    t.image = std::move(image);
}

bool SpriteLibrary::TexturePending(int texture) const {
    if (texture < 0 || texture >= TextureCount()) return false;
    const Texture& t = textures_[static_cast<size_t>(texture)];
    // A zero wait polls without blocking. A finished decode is no longer pending here, although
    // pending_ counts it until Settle.
    return t.pending.valid() &&
           t.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Gets the pixels from the cheapest source: a prefetch, then the folder decoder, then the loader
// on this thread. Needs a loader, which Load checks.
std::optional<Image> SpriteLibrary::Decode(const std::string& name) {
    if (auto it = prefetching_.find(name); it != prefetching_.end()) {
        std::optional<Image> image = it->second.get();
        // A future gives its value only once, so the entry goes.
        prefetching_.erase(it);
        return image;
    }
    if (folder_)
        if (std::optional<Image> decoded = folder_->Take(name)) return decoded;
    return loader_(PathOf(name));
}

const Sprite* SpriteLibrary::Load(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    // An entry in warned_ means the name is known to be missing; its value tells whether Get has
    // logged that yet. Find and Has leave it false, so a later Get still warns.
    if (warned_.count(name)) return nullptr;  // tried before
    if (loader_ && !name.empty()) return Keep(name, Decode(name));
    warned_[name] = false;
    return nullptr;
}

// Starts over, dropping an earlier queue. A folder that can't be read sets ec instead of throwing,
// which ends the loop.
void SpriteLibrary::QueueFolder() {
    folder_.reset();
    if (!loader_ || searchPath_.empty()) return;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(searchPath_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        // The window's icon is decoded apart, once, for the window system.
        if (p.extension() == ".png" && p.stem() != kWindowIconPicture)
            names.push_back(p.stem().string());
    }
    // Directory order is unspecified, so the names are sorted.
    std::sort(names.begin(), names.end());
    std::vector<FolderDecoder::Job> jobs;
    for (std::string& name : names)
        if (!sprites_.count(name) && !warned_.count(name) && !prefetching_.count(name))
            jobs.push_back({name, PathOf(name)});
    if (!jobs.empty()) folder_ = std::make_unique<FolderDecoder>(loader_, std::move(jobs));
}

void SpriteLibrary::LoadNextQueued() {
    if (!folder_) return;
    const bool done = folder_->Done();  // before the taking: nothing comes after
    for (auto& [name, image] : folder_->TakeDecoded()) Keep(name, std::move(image));
    if (done) folder_.reset();
}

// Checks both maps again, because a queued picture may have been loaded or added by name while it
// was being decoded. The one already held wins. An empty image counts as missing.
const Sprite* SpriteLibrary::Keep(const std::string& name, std::optional<Image> image) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    if (warned_.count(name)) return nullptr;
    if (image && !image->empty()) return Add(name, std::move(*image));
    warned_[name] = false;
    return nullptr;
}

const Sprite* SpriteLibrary::Get(const std::string& name) {
    if (const Sprite* s = Load(name)) return s;
    bool& warned = warned_[name];
    if (!warned) {
        warned = true;
        Log::Warning("Sprite not found: " + name);
    }
    return Fallback();
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    return Load(name);
}

bool SpriteLibrary::AddAlias(const std::string& alias, const std::string& name) {
    if (alias.empty()) return false;
    if (sprites_.count(alias)) return true;
    const Sprite* target = Load(name);
    if (!target) return false;
    // Copies the sprite but not the texture: both names carry the same texture index.
    auto sprite = std::make_unique<Sprite>(*target);
    sprite->name = alias;
    sprites_[alias] = std::move(sprite);
    warned_.erase(alias);
    return true;
}

bool SpriteLibrary::Has(const std::string& name) {
    return Load(name) != nullptr;
}

// Built on first use and held outside sprites_, so lookups by name never find it.
const Sprite* SpriteLibrary::Fallback() {
    if (fallback_) return fallback_.get();
    constexpr int kSize = 16, kCell = 4;
    Image image;
    image.width = image.height = kSize;
    image.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cells are 4 pixels wide: pixel (5, 2) lies in cell (1, 0), whose sum is odd, so it
            // is grey.
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            std::uint8_t* p = &image.rgba[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = magenta ? 255 : 110;
            p[1] = magenta ? 0 : 110;
            p[2] = magenta ? 255 : 110;
            p[3] = 255;
        }
    textures_.push_back({std::move(image), {}, NextVersion()});
    fallback_ = std::make_unique<Sprite>();
    fallback_->name = "Missing";
    fallback_->texture = static_cast<int>(textures_.size()) - 1;
    fallback_->source = {0, 0, kSize, kSize};
    fallback_->pixelsPerUnit = kSize;
    return fallback_.get();
}

// May block on a decode. The reference points into textures_, so copy the image if textures may be
// added while it is in use.
const Image& SpriteLibrary::TextureImage(int texture) const {
    static const Image empty;
    if (texture < 0 || texture >= TextureCount()) return empty;
    Settle(texture);
    return textures_[static_cast<size_t>(texture)].image;
}

bool SpriteLibrary::TextureReadable(int texture) const {
    if (texture < 0 || texture >= TextureCount()) return false;
    Settle(texture);
    const Image& image = textures_[static_cast<size_t>(texture)].image;
    return !image.empty() && image.rgba.size() == static_cast<size_t>(image.width) *
                                                      static_cast<size_t>(image.height) * 4;
}

int SpriteLibrary::TextureVersion(int texture) const {
    // Real versions start at 1, so 0 never matches a known texture.
    if (texture < 0 || texture >= TextureCount()) return 0;
    return textures_[static_cast<size_t>(texture)].version;
}

int SpriteLibrary::Dissolved(int texture, float amount) {
    if (texture < 0 || texture >= TextureCount()) return texture;
    // Rounds to the nearest of 32 steps: 0.5 gives step 16, while 0.01 gives 0.32, hence step 0
    // and the untouched texture.
    int step = static_cast<int>(std::lround(Clamp01(amount) * kDissolveSteps));
    if (step == 0) return texture;
    Settle(texture);
    int sourceVersion = textures_[static_cast<size_t>(texture)].version;
    auto [it, added] = dissolved_.try_emplace({texture, step}, -1);
    if (added) {
        textures_.push_back({});
        it->second = static_cast<int>(textures_.size()) - 1;
    }
    // Taken only after the push_back above, which may move the textures.
    Texture& out = textures_[static_cast<size_t>(it->second)];
    // A new entry has source -1 and so is always built. If the source was replaced since, the copy
    // is redone under the same index with a new version.
    if (out.source != texture || out.sourceVersion != sourceVersion) {
        ApplyDissolve(textures_[static_cast<size_t>(texture)].image,
                      static_cast<float>(step) / static_cast<float>(kDissolveSteps), out.image);
        out.source = texture;
        out.sourceVersion = sourceVersion;
        out.version = NextVersion();
    }
    return it->second;
}

// Sprite pointers and texture indices handed out earlier are invalid after this, the fallback's
// included.
void SpriteLibrary::Clear() {
    textures_.clear();  // a decode ahead still running is waited for
    pending_ = 0;
    sprites_.clear();
    warned_.clear();
    dissolved_.clear();
    fallback_.reset();
    WaitForPrefetches();
}

}  // namespace engine
