#pragma once
#include <memory>
#include <string>

namespace engine {

// A named sound: `<AssetDir()>/sounds/<name>.wav`. The handle only
// knows the name, the file and the length; the audio device loads the samples.
// Loading a clip touches no file: the file's header is read when its length or
// silence is first asked (when it is first played), so a game that names two
// dozen sounds at start reads none of them. A missing or unreadable file gives
// a silent clip of length 0 (warned once per name), so a lost asset never
// stops the game. Main thread only.
class AudioClip {
public:
    AudioClip() = default;  // no clip: playing it plays nothing

    // Cached by name; the file is looked at when first needed.
    static AudioClip Load(const std::string& name);
    // Forgets every loaded clip, so the next load looks at the files again.
    static void ClearCache();
    static std::string PathFor(const std::string& name);

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    const std::string& path() const;
    // Seconds; 0 for the silent fallback.
    float length() const { return data_ ? Probed().length : 0.0f; }
    // The file is missing or not a WAV file this engine reads.
    bool silent() const { return !data_ || Probed().silent; }

    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string name;
        std::string path;
        bool probed = false;  // the file's header was read
        float length = 0;
        bool silent = true;
    };
    explicit AudioClip(std::shared_ptr<Data> data) : data_(std::move(data)) {}
    // The data with the file's header read (once, for every copy of the clip).
    const Data& Probed() const;
    std::shared_ptr<Data> data_;
};

}  // namespace engine
