/*
 * Writes a 44-byte header followed by the samples as 16-bit integers. The header holds the data
 * size, so that is computed from the sample count before anything is written.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sound_gen {
namespace {

// Shifting out the low byte first gives the little-endian order WAV needs, whatever the host's own
// order.
void PutU32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples,
              int sampleRate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the data.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);  // PCM format chunk
    PutU16(out, 1);   // PCM
    PutU16(out, 1);   // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 88200 at 44100 Hz.
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    PutU16(out, 2);   // block align
    PutU16(out, 16);  // bits
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp, 1.2 would scale to 39320, beyond the 16-bit range.
        float c = std::clamp(s, -1.0f, 1.0f);
        auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

}  // namespace sound_gen
