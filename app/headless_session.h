#pragma once
#include "engine/audio/audio_device.h"
#include "engine/haptics_device.h"
#include "engine/save_store.h"

// A game run without window or sound device, as tests, tools and benchmarks
// drive it: the engine and the game's static state start clean, and the store
// and the two devices become the process's own until the session ends.
void BeginHeadlessSession(engine::SaveStore& store, engine::AudioDevice& audio,
                          engine::HapticsDevice& haptics);
// Clears the engine again and unsets the store and the devices; the caller
// destroys its application first.
void EndHeadlessSession();
