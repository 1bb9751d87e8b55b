/*
 * Pins how a term is looked up, filled with a value and shown when it has no usable translation.
 * Tests that need tables write small ones into a temporary root through a helper object, which
 * resets the shared localization service before and after; LocalizationHelper then reads from that
 * service. How values print is checked apart, without tables.
 */
#include "core/localization_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/save_store.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;

// Language tables in a temporary content root, and no default store (the
// language is then held in memory). Puts the service back on the way out.
class Tables {
public:
    Tables() {
        // Default() is asked for only when a default exists. Null records that there was none, and
        // handing it back in the destructor restores just that state.
        previousStore_ = engine::SaveStore::HasDefault() ? &engine::SaveStore::Default() : nullptr;
        engine::SaveStore::SetDefault(nullptr);
        // An ofstream creates no folders, so Write would silently produce no file without this.
        fs::create_directories(dir_.path() / "data" / "i18n");
        engine::Localization::Instance().Reset();
        engine::Localization::Instance().SetRoot(dir_.path());
    }
    // The body runs before dir_ is destroyed, so the service is reset while its folder still
    // exists.
    ~Tables() {
        engine::Localization::Instance().Reset();
        engine::SaveStore::SetDefault(previousStore_);
    }
    // Replaces the whole table of that language, not single terms, and reloads so that the next
    // lookup sees it.
    void Write(const std::string& code, const nlohmann::json& terms) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before LoadSources reads it.
        std::ofstream(dir_.path() / "data" / "i18n" / (code + ".json"))
            << nlohmann::json{{"language", code}, {"code", code}, {"terms", terms}}.dump();
        engine::Localization::Instance().LoadSources();
    }
    const fs::path& root() const { return dir_.path(); }

private:
    testing_support::TempDir dir_;
    // Not owned, and null when there was no default store.
    engine::SaveStore* previousStore_;
};

// One lookup and its result. Without a value the overload that takes only the key is called.
struct Case {
    const char* label;
    std::string key;
    std::optional<LocalizedValue> value;
    std::string expected;
};

TEST(LocalizedText, FallbackAndPlaceholderRulesByTable) {
    Tables tables;
    tables.Write("en", {{"empty_term", ""},
                        {"self_{0}", "self_{0}"},
                        {"turn", "Turn {0}"},
                        {"both", "{0} and {1}"},
                        {"long_number", "[{12}]"},
                        {"not_placeholders", "{} {a} { 1} {1 } {-1}"},
                        {"nested", "{{0}}"},
                        {"plain", "Deal damage."},
                        {"deal", "Deal {0} damage."}});
    // Starts after the table is written, so the check at the end covers the lookups alone.
    engine::LogCapture cap;
    // A missing, empty or self-equal translation gives back the key, unfilled. Otherwise each pair
    // of braces around digits takes the value; the digits are no index, so "[{12}]" with 5 gives
    // "[5]". Filling is a single pass with literal text: the value "{0}" in "{0} and {1}" gives
    // "{0} and {0}" and is not filled again.
    const std::vector<Case> cases = {
        {"missing term", "absent", std::nullopt, "absent"},
        {"missing term keeps its braces", "absent_{0}", LocalizedValue(7), "absent_{0}"},
        {"empty translation", "empty_term", LocalizedValue(7), "empty_term"},
        {"translation equal to its key is not filled", "self_{0}", LocalizedValue(7), "self_{0}"},
        {"one placeholder", "turn", LocalizedValue(3), "Turn 3"},
        {"two placeholders take the same value", "both", LocalizedValue(7), "7 and 7"},
        {"several digits", "long_number", LocalizedValue(5), "[5]"},
        {"braces without digits stay", "not_placeholders", LocalizedValue(5),
         "{} {a} { 1} {1 } {-1}"},
        {"only the inner braces match", "nested", LocalizedValue(5), "{5}"},
        {"no braces with a value", "plain", LocalizedValue(5), "Deal damage."},
        {"no value keeps the placeholder", "turn", std::nullopt, "Turn {0}"},
        {"text value", "deal", LocalizedValue("X"), "Deal X damage."},
        {"dollar groups stay literal", "both", LocalizedValue("$1"), "$1 and $1"},
        {"whole-match marker stays literal", "deal", LocalizedValue("$&$$$`$'"),
         "Deal $&$$$`$' damage."},
        {"value that looks like a placeholder", "both", LocalizedValue("{0}"), "{0} and {0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string got = c.value ? LocalizationHelper::GetLocalizedText(c.key, *c.value)
                                        : LocalizationHelper::GetLocalizedText(c.key);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_TRUE(cap.Entries().empty()) << "a missing term logs nothing";
}

TEST(LocalizedText, ValuesPrintIntegersPlainlyAndFloatsInShortestForm) {
    // Floating values use the fewest digits that read back to the same number in their own type,
    // so a third needs sixteen digits and 3.0 needs one. 9000000000 does not fit in 32 bits and
    // must keep its full width.
    const std::vector<std::pair<LocalizedValue, std::string>> cases = {
        {LocalizedValue(7), "7"},
        {LocalizedValue(-5), "-5"},
        {LocalizedValue(std::size_t{12}), "12"},
        {LocalizedValue(9000000000LL), "9000000000"},
        {LocalizedValue(2.5), "2.5"},
        {LocalizedValue(3.0), "3"},
        {LocalizedValue(0.1f), "0.1"},  // not 0.100000001
        {LocalizedValue(0.1), "0.1"},
        {LocalizedValue(1.0 / 3), "0.3333333333333333"},
        {LocalizedValue(1e20), "1e+20"},
        {LocalizedValue(std::string("00:12:05")), "00:12:05"},
        {LocalizedValue(std::string_view("X")), "X"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.Text(), text);
}

TEST(LocalizedText, FollowsTheCurrentLanguage) {
    Tables tables;
    tables.Write("en", {{"turn_txt", "Turn"}, {"lbl_dice_used", "Dice used: {0}"}});
    tables.Write("de", {{"turn_txt", "Runde"}, {"lbl_dice_used", "Eingesetzte Würfel: {0}"}});
    auto& service = engine::Localization::Instance();

    // No language has been chosen since the reset, and English is what serves.
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("turn_txt"), "Turn");
    service.SetCurrentLanguage("de");
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("turn_txt"), "Runde");
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("lbl_dice_used", 14), "Eingesetzte Würfel: 14");
    // The fallback is the key, neither the English text nor that of the language used before, and
    // the value is dropped with it.
    service.SetCurrentLanguage("fr");  // no table: every term shows as itself
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("lbl_dice_used", 14), "lbl_dice_used");
}

}  // namespace
