#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/save_store.h"

// How the run's structured records are read back.
namespace RunState::detail {

// The record under `key` as `parse` reads it; none without a store or a record.
// One that does not read is logged and deleted: it is dropped once, not at every read.
template <class T, class Parse>
std::optional<T> ReadRecord(std::string_view key, const char* what, Parse parse) {
    if (!engine::SaveStore::HasDefault()) return std::nullopt;
    engine::SaveStore& store = engine::SaveStore::Default();
    const std::optional<nlohmann::json> j = store.LoadJson(key);
    if (!j) return std::nullopt;
    try {
        return parse(*j);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(std::string(what) + " do not read (" + e.what() + "); dropped");
        store.DeleteKey(key);
        return std::nullopt;
    }
}

}  // namespace RunState::detail
