#pragma once
#include <filesystem>
#include <vector>

namespace sound_gen {

// Writes 16-bit mono PCM; samples are clipped to -1..1. False when the file
// could not be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace sound_gen
