#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LanguageInfo {
    std::string code;  // "en"
    std::string name;  // "English"
};

// The localisation service: term tables per language, and the current language.
//
// Sources are `<root>/data/i18n/<code>.json`, one per language:
//   { "language": "English", "code": "en", "enabled": true,
//     "terms": { "turn_txt": "Turn", ... } }
// "language" and "code" are non-empty texts, "code" equals the file name without
// ".json", "terms" is an object of texts; "enabled" is optional (default true),
// and a disabled language loads but is left out of Languages().
// A file that breaks this shape logs an error naming the file and is left out;
// a term whose translation is not a text logs an error and is left out.
//
// The current language lives in the default save store under
// "LocalizationLanguage", so a choice outlives the app; without a default store
// it is kept in memory only. Until the player chooses, it is the first of the
// system's languages that the game ships (enabled), else "en".
class Localization {
public:
    static constexpr const char* kLanguageKey = "LocalizationLanguage";
    static constexpr const char* kDefaultLanguage = "en";

    static Localization& Instance();

    // Defaults to ContentDir(). Drops the loaded sources.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }

    // Reads every source again.
    void LoadSources();
    // Reads the sources unless they were read since the last root change.
    void EnsureLoaded();
    // Whether the sources were read (even if none was usable).
    bool SourcesLoaded() const { return loaded_; }

    // The language played in: the one used for now when set, else the saved
    // one, else (nothing chosen yet) the system's when the game has it.
    std::string CurrentLanguage();
    // The user's languages as the system lists them, most wanted first, by
    // code ("de"); the backend tells them at start.
    void SetSystemLanguages(std::vector<std::string> codes) { systemLanguages_ = std::move(codes); }
    // The player's choice, saved. Any code is accepted; a language without a
    // table translates nothing.
    void SetCurrentLanguage(std::string_view code);
    // Plays in `code` until the next choice or Reset() without saving it: the
    // fallback when the saved language is not there, so the player's choice
    // comes back once its file does.
    void UseForNow(std::string_view code);

    // The enabled languages, by code.
    std::vector<LanguageInfo> Languages();

    // The current language's text for `term`; nothing when the language or the
    // term is missing. Loads the sources on first use.
    std::optional<std::string> Translate(std::string_view term);

    // Back to the app start state: default root, nothing loaded, in-memory
    // language "en", no system languages (the saved one is the store's).
    void Reset();

private:
    Localization();

    struct Table {
        LanguageInfo info;
        bool enabled = true;
        std::map<std::string, std::string, std::less<>> terms;
    };

    std::filesystem::path root_;
    bool loaded_ = false;
    std::map<std::string, Table, std::less<>> tables_;  // by code
    std::string memoryLanguage_ = kDefaultLanguage;
    bool memoryChosen_ = false;
    std::vector<std::string> systemLanguages_;
    std::string forNow_;  // empty: none
};

}  // namespace engine
