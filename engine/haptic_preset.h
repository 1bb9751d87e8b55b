#pragma once

namespace engine {

// The feedback patterns the game asks for; each backend maps them to its device.
enum class HapticPreset { LightImpact, Selection, Success, Failure };

}  // namespace engine
