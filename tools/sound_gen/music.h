#pragma once
#include "synth.h"

namespace sound_gen {

// Four-bar loops that repeat without a seam.
Buffer TitleMusic();
Buffer NormalMusic();
Buffer EliteMusic();
Buffer BossMusic();

}  // namespace sound_gen
