#include "engine/localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/save_store.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A content root and a save store of its own; the service and the default store
// are put back on the way out.
class Content {
public:
    Content() {
        previousStore_ = engine::SaveStore::HasDefault() ? &engine::SaveStore::Default() : nullptr;
        fs::create_directories(folder());
        OpenStore();
        service().Reset();
        service().SetRoot(dir_.path());
    }
    ~Content() {
        service().Reset();
        engine::SaveStore::SetDefault(previousStore_);
    }

    static engine::Localization& service() { return engine::Localization::Instance(); }
    fs::path folder() const { return dir_.path() / "data" / "i18n"; }
    const fs::path& root() const { return dir_.path(); }
    engine::SaveStore& store() { return *store_; }

    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(folder() / file) << text;
    }
    void Write(const std::string& code, const std::string& name, const nlohmann::json& terms) {
        WriteText(code + ".json",
                  nlohmann::json{{"language", name}, {"code", code}, {"terms", terms}}.dump());
    }
    // A restart of the app: the store file opened again, the service fresh.
    void Restart() {
        OpenStore();
        service().Reset();
        service().SetRoot(dir_.path());
    }

private:
    void OpenStore() {
        engine::SaveStore::SetDefault(nullptr);
        store_.reset();
        store_ = std::make_unique<engine::SaveStore>(dir_.path() / "save.db");
        engine::SaveStore::SetDefault(store_.get());
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::SaveStore> store_;
    engine::SaveStore* previousStore_;
};

std::vector<std::string> Codes(const std::vector<engine::LanguageInfo>& languages) {
    std::vector<std::string> out;
    for (const auto& l : languages) out.push_back(l.code + ":" + l.name);
    return out;
}

TEST(Localization, LoadsEveryFileAndListsTheEnabledLanguagesByCode) {
    Content c;
    c.Write("en", "English", {{"hello", "Hello"}});
    c.Write("de", "Deutsch", {{"hello", "Hallo"}});
    c.Write("zz", "Test", {{"hello", "Zz"}});
    c.WriteText("fr.json",
                R"({"language": "Français", "code": "fr", "enabled": false,
                    "terms": {"hello": "Bonjour"}})");
    c.WriteText("notes.txt", "not a language");
    engine::LogCapture cap;

    EXPECT_EQ(Codes(c.service().Languages()),
              (std::vector<std::string>{"de:Deutsch", "en:English", "zz:Test"}));
    EXPECT_EQ(c.service().Translate("hello"), "Hello");
    // A disabled language is not offered, but still translates when chosen.
    c.service().SetCurrentLanguage("fr");
    EXPECT_EQ(c.service().Translate("hello"), "Bonjour");
    EXPECT_TRUE(cap.Entries().empty());
}

TEST(Localization, MissingLanguageOrTermTranslatesToNothing) {
    Content c;
    c.Write("en", "English", {{"hello", "Hello"}, {"blank", ""}});
    EXPECT_EQ(c.service().Translate("goodbye"), std::nullopt);
    EXPECT_EQ(c.service().Translate("blank"), "");  // empty is the helper's concern
    c.service().SetCurrentLanguage("xx");
    EXPECT_EQ(c.service().Translate("hello"), std::nullopt);
}

TEST(Localization, LanguageDefaultsToEnglishAndASwitchOutlivesARestart) {
    Content c;
    c.Write("en", "English", {{"hello", "Hello"}});
    c.Write("de", "Deutsch", {{"hello", "Hallo"}});

    EXPECT_EQ(c.service().CurrentLanguage(), "en");
    EXPECT_FALSE(c.store().HasKey("LocalizationLanguage"));
    EXPECT_EQ(c.service().Translate("hello"), "Hello");
    c.service().SetCurrentLanguage("de");
    EXPECT_EQ(c.service().Translate("hello"), "Hallo");

    c.Restart();
    EXPECT_EQ(c.store().LoadString("LocalizationLanguage"), "de");
    EXPECT_EQ(c.service().CurrentLanguage(), "de");
    EXPECT_EQ(c.service().Translate("hello"), "Hallo");
}

// A first start speaks the system's first language the game ships; a choice
// made since wins over it.
TEST(Localization, AFirstStartTakesTheSystemsLanguageWhenTheGameHasIt) {
    struct Case {
        std::vector<std::string> system;
        const char* expected;
    };
    const Case cases[] = {
        {{"de"}, "de"},
        {{"fr", "de", "en"}, "de"},
        {{"fr"}, "en"},
        {{"xx"}, "en"},  // shipped but disabled below
        {{}, "en"},
    };
    Content c;
    c.Write("en", "English", {{"hello", "Hello"}});
    c.Write("de", "Deutsch", {{"hello", "Hallo"}});
    c.WriteText("xx.json", R"({"language": "Test", "code": "xx", "enabled": false, "terms": {}})");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        c.Restart();
        c.service().SetSystemLanguages(k.system);
        EXPECT_EQ(c.service().CurrentLanguage(), k.expected);
    }
    c.Restart();
    c.service().SetSystemLanguages({"de"});
    EXPECT_EQ(c.service().Translate("hello"), "Hallo");
    c.service().SetCurrentLanguage("en");
    c.Restart();
    c.service().SetSystemLanguages({"de"});
    EXPECT_EQ(c.service().CurrentLanguage(), "en");
}

// A language used for now is played in but neither saved nor kept over a
// restart; the next choice replaces it.
TEST(Localization, ALanguageForNowIsNotSaved) {
    Content c;
    c.Write("en", "English", {{"hello", "Hello"}});
    c.Write("de", "Deutsch", {{"hello", "Hallo"}});
    c.service().UseForNow("de");
    EXPECT_EQ(c.service().CurrentLanguage(), "de");
    EXPECT_EQ(c.service().Translate("hello"), "Hallo");
    EXPECT_FALSE(c.store().HasKey("LocalizationLanguage"));

    c.service().SetCurrentLanguage("en");
    EXPECT_EQ(c.service().Translate("hello"), "Hello");
    c.service().UseForNow("de");
    c.Restart();
    EXPECT_EQ(c.service().CurrentLanguage(), "en");
}

struct BadFile {
    const char* label;
    std::string text;
    std::string error;
};

TEST(Localization, ABadFileIsReportedByNameAndTheOthersLoad) {
    const std::string shape =
        "Language file \"de.json\": expected an object with the texts \"language\" and "
        "\"code\" and a \"terms\" object";
    const std::vector<BadFile> cases = {
        {"not JSON", "{\"language\": ", ""},
        {"a list", "[]", shape},
        {"no terms", R"({"language": "Deutsch", "code": "de"})", shape},
        {"terms not an object", R"({"language": "Deutsch", "code": "de", "terms": []})", shape},
        {"empty code", R"({"language": "Deutsch", "code": "", "terms": {}})", shape},
        {"no language name", R"({"code": "de", "terms": {}})", shape},
        {"code unlike the file name", R"({"language": "Deutsch", "code": "at", "terms": {}})",
         "Language file \"de.json\": \"code\" must equal the file name"},
        {"enabled not a flag",
         R"({"language": "Deutsch", "code": "de", "enabled": "yes", "terms": {}})",
         "Language file \"de.json\": \"enabled\" must be true or false"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.label);
        Content c;
        c.Write("en", "English", {{"hello", "Hello"}});
        c.WriteText("de.json", bad.text);
        engine::LogCapture cap;
        c.service().LoadSources();

        EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
        if (bad.error.empty()) {
            EXPECT_EQ(
                cap.CountContaining(LogLevel::Error, "Language file \"de.json\": not valid JSON"),
                1);
        } else {
            EXPECT_EQ(cap.Count(LogLevel::Error, bad.error), 1);
        }
        EXPECT_EQ(Codes(c.service().Languages()), (std::vector<std::string>{"en:English"}));
        EXPECT_EQ(c.service().Translate("hello"), "Hello");
        c.service().SetCurrentLanguage("de");
        EXPECT_EQ(c.service().Translate("hello"), std::nullopt);
    }
}

TEST(Localization, ATermThatIsNotTextIsLeftOutAndTheRestOfItsFileLoads) {
    Content c;
    c.WriteText("en.json",
                R"({"language": "English", "code": "en",
                    "terms": {"hello": "Hello", "count": 3, "list": ["a"]}})");
    engine::LogCapture cap;
    EXPECT_EQ(c.service().Translate("hello"), "Hello");
    EXPECT_EQ(c.service().Translate("count"), std::nullopt);
    EXPECT_EQ(
        cap.Count(LogLevel::Error, "Language file \"en.json\": term \"count\" skipped: not a text"),
        1);
    EXPECT_EQ(
        cap.Count(LogLevel::Error, "Language file \"en.json\": term \"list\" skipped: not a text"),
        1);
    EXPECT_EQ(cap.CountAt(LogLevel::Error), 2);
}

// The settings screen asks for a load whenever it fills its list; the folder is
// read once, so a missing folder is reported once and a file added later waits
// for an explicit reload.
TEST(Localization, EnsureLoadedReadsTheSourcesOnce) {
    Content c;
    fs::remove_all(c.folder());
    engine::LogCapture cap;
    EXPECT_FALSE(c.service().SourcesLoaded());
    c.service().EnsureLoaded();
    EXPECT_TRUE(c.service().SourcesLoaded());
    EXPECT_EQ(c.service().Translate("hello"), std::nullopt);
    EXPECT_TRUE(c.service().Languages().empty());
    EXPECT_EQ(cap.Count(LogLevel::Error, "Language folder not found: " + c.folder().string()), 1);

    fs::create_directories(c.folder());
    c.Write("en", "English", {{"hello", "Hello"}});
    c.service().EnsureLoaded();
    EXPECT_EQ(c.service().Translate("hello"), std::nullopt);
    c.service().LoadSources();
    EXPECT_EQ(c.service().Translate("hello"), "Hello");
    EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);

    c.service().SetRoot(c.root() / "elsewhere");  // a new root drops what was read
    EXPECT_FALSE(c.service().SourcesLoaded());
}

}  // namespace
