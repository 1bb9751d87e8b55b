/*
 * Hands out clips that share one data block per name. Load fills that block with the name and path
 * alone; Probed later opens the file, lets WavLength walk its chunks and stores the outcome in the
 * block, so every copy of the clip sees it.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

std::unordered_map<std::string, AudioClip>& Cache() {
    static std::unordered_map<std::string, AudioClip> cache;
    return cache;
}

// WAV numbers are stored lowest byte first, so they are put together by hand whatever the host's
// byte order: 44 AC 00 00 (hex) gives 44100.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Length in seconds of a PCM WAV file, from its "fmt " and "data" chunks.
std::optional<float> WavLength(std::ifstream& in) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    while (true) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        std::string id(reinterpret_cast<char*>(head), 4);
        std::uint32_t size = ReadU32(head + 4);
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            std::uint16_t channels = ReadU16(fmt + 2);
            std::uint32_t rate = ReadU32(fmt + 4);
            std::uint16_t bits = ReadU16(fmt + 14);
            // Bits are rounded up to whole bytes: 44100 Hz, 2 channels and 16 bits give 44100 * 2
            // * 2 = 176400.
            bytesPerSecond = rate * channels * ((bits + 7u) / 8u);
            // Skips the rest of a longer chunk and its pad byte, so the next read starts at a
            // chunk header. The check for 16 above keeps the subtraction from wrapping.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // No usable "fmt " chunk came before the data; this also prevents a division by zero.
            if (bytesPerSecond == 0) return std::nullopt;
            return static_cast<float>(static_cast<double>(size) / bytesPerSecond);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
}

}  // namespace

std::string AudioClip::PathFor(const std::string& name) {
    return (AssetDir() / "sounds" / (name + ".wav")).string();
}

AudioClip AudioClip::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto data = std::make_shared<Data>();
    data->name = name;
    data->path = PathFor(name);
    AudioClip clip(std::move(data));
    cache.emplace(name, clip);
    return clip;
}

const AudioClip::Data& AudioClip::Probed() const {
    Data& data = *data_;
    if (data.probed) return data;
    // Set before the file is opened, so a failed probe isn't repeated; the block then keeps length
    // 0 and silent true.
    data.probed = true;
    std::ifstream in(data.path, std::ios::binary);
    if (!in) {
        Log::Warning("Audio clip not found: " + data.name);
    } else if (auto length = WavLength(in)) {
        data.length = *length;
        data.silent = false;
    } else {
        Log::Warning("Audio clip is not a PCM WAV file: " + data.name);
    }
    return data;
}

// Clips already handed out keep their block. A later Load of the same name makes a new one, and
// the old and new clips compare unequal.
void AudioClip::ClearCache() {
    Cache().clear();
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

const std::string& AudioClip::path() const {
    static const std::string none;
    return data_ ? data_->path : none;
}

}  // namespace engine
