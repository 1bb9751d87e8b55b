#pragma once
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/folder_decoder.h"
#include "engine/render/image.h"

namespace engine {

// A picture to draw: a rectangle of a texture, with its pivot and how many
// pixels make one world unit.
struct Sprite {
    std::string name;
    int texture = -1;  // index in the SpriteLibrary's textures
    Rect source;       // pixels in the texture; y from the top row
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // World size at scale 1.
    Vec2 worldSize() const { return {source.w / pixelsPerUnit, source.h / pixelsPerUnit}; }
};

// Every texture and sprite of the game, by name. Textures keep their pixels on
// the CPU side (for reads and for the dissolve); the backend uploads them and
// re-uploads when a texture's version changes.
class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    SpriteLibrary() = default;
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    void SetImageLoader(ImageLoader loader);
    // Folder of sprite files: <dir>/<name>.png are loaded on first use.
    void SetSearchPath(std::string dir) { searchPath_ = std::move(dir); }

    // Decodes every picture of the search path not yet loaded but the
    // window's icon (no screen draws it) on a thread of its own, in name
    // order; LoadNextQueued takes in what it has done. What a session shows
    // is then held from its start, and the heap stays flat however many runs
    // follow.
    void QueueFolder();
    // Starts decoding these pictures of the search path, each on a thread of
    // its own (the window opens meanwhile). A picture whose size its file
    // tells is there at once, only reading its pixels waits for them; asking
    // for another waits for that one only.
    void Prefetch(std::vector<std::string> names);
    void LoadNextQueued();
    // Pictures of the folder still being decoded or not yet taken in.
    bool HasQueued() const { return folder_ != nullptr; }

    // Adds (or replaces) a texture made of one sprite with the whole image.
    const Sprite* Add(const std::string& name, Image image, float pixelsPerUnit = 100,
                      Vec2 pivot = {0.5f, 0.5f});
    // The named sprite, loaded from the search path when first asked; a missing
    // one logs a warning once and yields the fallback picture (never null).
    const Sprite* Get(const std::string& name);
    // Null when missing, without a warning.
    const Sprite* Find(const std::string& name);
    // Makes `alias` name the same picture as `name` (texture and rectangle
    // shared); false, adding nothing, when `name` is missing. An existing
    // sprite called `alias` is left as it is.
    bool AddAlias(const std::string& alias, const std::string& name);
    bool Has(const std::string& name);
    // The picture shown for a missing sprite: a magenta and grey checker, one
    // world unit square.
    const Sprite* Fallback();

    const Image& TextureImage(int texture) const;
    // Whether the texture's pixels can be read back: a known texture whose
    // pixels are all on the CPU side.
    bool TextureReadable(int texture) const;
    int TextureVersion(int texture) const;
    // The texture's pixels are still being decoded ahead (reading them waits).
    bool TexturePending(int texture) const;
    // Any texture's pixels are.
    bool AnyPending() const { return pending_ > 0; }
    int TextureCount() const { return static_cast<int>(textures_.size()); }

    // The texture with the dissolve applied: pixels whose noise value is below
    // `amount` (0..1) are cleared, with a glowing rim just above it. Cached per
    // texture and amount step.
    int Dissolved(int texture, float amount);

    // Steps of the dissolve cache: amounts are rounded to 1/kDissolveSteps.
    static constexpr int kDissolveSteps = 32;

    // Forgets every texture and sprite (the loader and search path stay).
    void Clear();

private:
    struct Texture {
        Image image;
        // Pixels still being decoded ahead; the size is known from the file.
        std::future<std::optional<Image>> pending;
        int version = 0;
        // For a dissolved copy: the texture and version it was made from.
        int source = -1;
        int sourceVersion = -1;
    };
    const Sprite* Load(const std::string& name);
    // Adds a decoded picture unless it is in or known missing already.
    const Sprite* Keep(const std::string& name, std::optional<Image> image);
    // Mutable: reading a texture's pixels first takes them in from a decode
    // ahead, should they still be coming.
    mutable std::vector<Texture> textures_;
    void Settle(int texture) const;
    // A picture decoded ahead whose size its file tells at once: its sprite is
    // there from the start and only its pixels are waited for, when read.
    bool AddPending(const std::string& name);
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, bool> warned_;
    std::map<std::pair<int, int>, int> dissolved_;  // (texture, step of 1/32) -> texture
    std::unique_ptr<Sprite> fallback_;
    ImageLoader loader_;
    std::string searchPath_;
    std::unique_ptr<FolderDecoder> folder_;
    mutable int pending_ = 0;  // textures with their pixels still coming
    // Pictures being decoded ahead, taken by Load when first asked for.
    std::map<std::string, std::future<std::optional<Image>>> prefetching_;
    void WaitForPrefetches();
    std::string PathOf(const std::string& name) const;
    std::optional<Image> Decode(const std::string& name);
};

}  // namespace engine
