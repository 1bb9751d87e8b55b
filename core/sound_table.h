#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/sound_manager.h"

// The sound table of data/sounds.json:
//   { "sounds": [ { "name": "Hit1", "clip": "Hit1", "loop": false, "volume": 0.8,
//                   "soundType": "SFX" }, ... ] }
// "name" and "clip" are non-empty texts; "loop" (false), "volume" (1, within 0..1)
// and "soundType" ("SFX"; "Music" or "SFX", or 0 or 1) may be left out.
// A file that cannot be read or is not of this shape logs an error naming the
// file and gives an empty table; a bad entry logs an error naming the file and
// the entry (its name, else its index) and is left out.
std::vector<SoundManager::Sound> LoadSoundTable(const std::filesystem::path& path);
// With a `report` the problems go there instead of the log (the content
// check collects them): `entry` is "" for the file as a whole, else the
// entry's name or "#<index>"; `problem` is the text after the entry.
using SoundProblemSink =
    std::function<void(const std::string& entry, const std::string& problem)>;
std::vector<SoundManager::Sound> ParseSoundTable(const nlohmann::json& table,
                                                 const std::string& fileName,
                                                 const SoundProblemSink& report = {});
// data/sounds.json under the content root.
std::filesystem::path DefaultSoundTablePath();
