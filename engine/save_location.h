#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/save_store.h"

namespace engine {

// The per-user folder of the platform, or empty with the reason in `error`.
using PreferencePathSource = std::function<std::string(std::string* error)>;

// Opens the game's store: save.db in `saveDir` when one is given, else in the
// per-user folder. Without a per-user folder the game plays on an in-memory
// store and the store reports why; it never falls back to the current folder.
std::unique_ptr<SaveStore> OpenGameStore(const std::filesystem::path& saveDir,
                                         const PreferencePathSource& preferencePath);

}  // namespace engine
