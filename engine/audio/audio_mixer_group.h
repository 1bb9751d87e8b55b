#pragma once

namespace engine {

// The two outputs of the game's mixer: music, and every other sound.
enum class AudioMixerGroup { Music, SFX };

}  // namespace engine
