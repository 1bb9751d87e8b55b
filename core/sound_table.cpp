/*
 * Turns sound-table JSON into sound entries ready to play by name. The loader reads the file and
 * hands the parsed JSON to the parser, which runs each list element through the entry reader and
 * keeps those that come back without a problem text. Problems go to the caller's sink when there
 * is one, otherwise to the log. List order is kept, and names are not compared, so duplicates all
 * stay in the result.
 */
#include "core/sound_table.h"

#include <optional>

#include "engine/asset_catalogue.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace {

// Matching is exact: 1 and "SFX" give SFX, while 2, 1.0, "sfx" and null give nullopt.
std::optional<SoundManager::SoundType> ReadType(const nlohmann::json& v) {
    if (v.is_string()) {
        if (v == "Music") return SoundManager::SoundType::Music;
        if (v == "SFX") return SoundManager::SoundType::SFX;
    } else if (v.is_number_integer()) {
        if (v == 0) return SoundManager::SoundType::Music;
        if (v == 1) return SoundManager::SoundType::SFX;
    }
    return std::nullopt;
}

// The problem with the entry, or "" when it reads.
std::string ReadEntry(const nlohmann::json& e, SoundManager::Sound& s) {
    if (!e.is_object()) return "not an object";
    // Writes to `out` only after both checks pass, and returns the problem text, or an empty one
    // on success.
    auto text = [&](const char* key, std::string& out) -> std::string {
        auto it = e.find(key);
        if (it == e.end()) return std::string("\"") + key + "\" is missing";
        if (!it->is_string() || it->get<std::string>().empty())
            return std::string("\"") + key + "\" is not a non-empty text";
        out = it->get<std::string>();
        return {};
    };
    // The first problem ends the reading, so an entry lacking both texts reports just "name".
    if (auto p = text("name", s.name); !p.empty()) return p;
    if (auto p = text("clip", s.clip); !p.empty()) return p;
    // An absent key keeps the default from Sound, but a key present with null counts as a wrong
    // type.
    if (auto it = e.find("loop"); it != e.end()) {
        if (!it->is_boolean()) return "\"loop\" is not true or false";
        s.loop = it->get<bool>();
    }
    if (auto it = e.find("volume"); it != e.end()) {
        // The type test has to come first, because get<double>() throws on a value that is not a
        // number. Both ends are allowed: 0 and 1 pass, 1.2 does not.
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1)
            return "\"volume\" is not a number within 0..1";
        s.volume = it->get<float>();
    }
    if (auto it = e.find("soundType"); it != e.end()) {
        auto type = ReadType(*it);
        if (!type) return "\"soundType\" is not Music or SFX";
        s.soundType = *type;
    }
    return {};
}

}  // namespace

std::vector<SoundManager::Sound> ParseSoundTable(const nlohmann::json& table,
                                                 const std::string& fileName,
                                                 const SoundProblemSink& report) {
    std::vector<SoundManager::Sound> out;
    auto list = table.is_object() ? table.find("sounds") : table.end();
    // For a non-object, `list` is table.end() and must not be dereferenced, so the order of these
    // tests matters.
    if (!table.is_object() || list == table.end() || !list->is_array()) {
        const std::string problem = "expected an object with a \"sounds\" list";
        if (report)
            report("", problem);
        else
            engine::Log::Error("Sound table " + fileName + ": " + problem);
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        // A fresh Sound for each element, so values from a half-read bad entry cannot leak into
        // the next one.
        SoundManager::Sound s;
        std::string problem = ReadEntry(e, s);
        if (problem.empty()) {
            out.push_back(std::move(s));
            continue;
        }
        // Named by its name when it has one, else by its place in the list.
        const bool named = e.is_object() && e.contains("name") && e["name"].is_string();
        std::string entry = "#";
        // The index counts from zero: the third element without a text name is "#2".
        entry.append(std::to_string(i));
        if (named) entry = e["name"].get<std::string>();
        if (report) {
            report(entry, problem);
            continue;
        }
        std::string message = "Sound table " + fileName + ": entry ";
        if (named)
            message.append("\"").append(entry).append("\"");
        else
            message.append(entry);
        // A full message reads: Sound table x.json: entry "Hit1" left out: "clip" is missing.
        engine::Log::Error(message.append(" left out: ").append(problem));
    }
    return out;
}

std::vector<SoundManager::Sound> LoadSoundTable(const std::filesystem::path& path) {
    std::string error;
    auto json = engine::ReadJsonFile(path, &error);
    if (!json) {
        engine::Log::Error("Sound table " + path.string() + ": " + error);
        return {};
    }
    return ParseSoundTable(*json, path.string());
}

std::filesystem::path DefaultSoundTablePath() {
    return engine::AssetCatalogue::Instance().Root() / "data" / "sounds.json";
}
