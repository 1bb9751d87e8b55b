/*
 * Loads term tables from JSON files and answers lookups in the language now in force. Loading is
 * lazy: Translate, Languages and the system language search go through EnsureLoaded, and SetRoot
 * drops the tables so that the next of these reads the new folder. CurrentLanguage decides afresh
 * at each call, so a changed choice takes effect at the next Translate without reloading.
 */
#include "engine/localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/json_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/save_store.h"

namespace engine {
namespace {

std::string FilePrefix(const std::string& file) {
    return "Language file \"" + file + "\": ";
}

bool IsNonEmptyText(const nlohmann::json& doc, const char* field) {
    auto it = doc.find(field);
    return it != doc.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

}  // namespace

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

Localization::Localization() : root_(ContentDir()) {}

void Localization::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    loaded_ = false;
    tables_.clear();
}

void Localization::Reset() {
    SetRoot(ContentDir());
    memoryLanguage_ = kDefaultLanguage;
    memoryChosen_ = false;
    systemLanguages_.clear();
    forNow_.clear();
}

void Localization::EnsureLoaded() {
    if (!loaded_) LoadSources();
}

void Localization::LoadSources() {
    // Set before anything can fail, so a missing folder is logged once and not searched for again
    // at every lookup.
    loaded_ = true;
    tables_.clear();
    const auto folder = root_ / "data" / "i18n";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Language folder not found: " + folder.string());
        return;
    }
    for (const auto& path : ListJsonFiles(folder)) {
        const std::string file = path.filename().string();
        std::string error;
        auto parsed = ReadJsonFile(path, &error);
        if (!parsed) {
            Log::Error(FilePrefix(file) + error);
            continue;
        }
        nlohmann::json& doc = *parsed;
        // The checks run in this order because doc["terms"] on a non-const document would insert a
        // null for a missing key.
        if (!doc.is_object() || !IsNonEmptyText(doc, "language") || !IsNonEmptyText(doc, "code") ||
            !doc.contains("terms") || !doc["terms"].is_object()) {
            Log::Error(FilePrefix(file) +
                       "expected an object with the texts \"language\" and \"code\" and a "
                       "\"terms\" object");
            continue;
        }
        Table table;
        table.info.code = doc["code"].get<std::string>();
        table.info.name = doc["language"].get<std::string>();
        // File names in one folder differ, so this also stops two files from claiming one code:
        // de.json must say "de".
        if (table.info.code != path.stem().string()) {
            Log::Error(FilePrefix(file) + "\"code\" must equal the file name");
            continue;
        }
        if (auto it = doc.find("enabled"); it != doc.end()) {
            if (!it->is_boolean()) {
                Log::Error(FilePrefix(file) + "\"enabled\" must be true or false");
                continue;
            }
            table.enabled = it->get<bool>();
        }
        for (const auto& [term, value] : doc["terms"].items()) {
            if (!value.is_string()) {
                Log::Error(FilePrefix(file) + "term \"" + term + "\" skipped: not a text");
                continue;
            }
            table.terms.emplace(term, value.get<std::string>());
        }
        // Copied out first: the call below moves `table`, and its code with it.
        std::string code = table.info.code;
        tables_.insert_or_assign(std::move(code), std::move(table));
    }
}

// An override wins, then a saved or remembered choice. With a default store, only the store's key
// counts as a choice; memoryChosen_ is not consulted. With system languages "fr" and "de" and only
// de enabled, the loop passes over fr and returns "de".
std::string Localization::CurrentLanguage() {
    if (!forNow_.empty()) return forNow_;
    if (SaveStore::HasDefault()) {
        if (SaveStore::Default().HasKey(kLanguageKey))
            return SaveStore::Default().LoadString(kLanguageKey, kDefaultLanguage);
    } else if (memoryChosen_) {
        return memoryLanguage_;
    }
    // Nothing chosen yet: the system's language when the game has it.
    if (!systemLanguages_.empty()) {
        EnsureLoaded();
        for (const auto& code : systemLanguages_) {
            auto table = tables_.find(code);
            if (table != tables_.end() && table->second.enabled) return code;
        }
    }
    return kDefaultLanguage;
}

// Ends any override first, as CurrentLanguage would otherwise go on returning it. The code is
// remembered even when a store exists.
void Localization::SetCurrentLanguage(std::string_view code) {
    forNow_.clear();
    memoryLanguage_ = std::string(code);
    memoryChosen_ = true;
    if (SaveStore::HasDefault()) SaveStore::Default().Save(kLanguageKey, code);
}

// An empty code lifts the override, since CurrentLanguage takes empty as none.
void Localization::UseForNow(std::string_view code) {
    forNow_ = std::string(code);
}

std::vector<LanguageInfo> Localization::Languages() {
    EnsureLoaded();
    std::vector<LanguageInfo> out;
    for (const auto& [code, table] : tables_) {  // the map keeps them by code
        if (table.enabled) out.push_back(table.info);
    }
    return out;
}

// There is no fallback to another language: a term missing from the current table gives nothing,
// even if "en" has it.
std::optional<std::string> Localization::Translate(std::string_view term) {
    EnsureLoaded();
    auto table = tables_.find(CurrentLanguage());
    if (table == tables_.end()) return std::nullopt;
    auto it = table->second.terms.find(term);
    if (it == table->second.terms.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
