/*
 * Checks that the shipped English and German text tables agree with each other and cover the terms
 * the game looks up. The terms come from a fixed list and from keys built out of the shipped
 * content records. The JSON files are read directly to compare the two tables, and then each term
 * is looked up through the localization service in both languages. The asset root, the default
 * save store and the localization service are shared state, so they are set up for the check and
 * put back or reset afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/localization_helper.h"
#include "engine/asset_catalogue.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/save_store.h"
#include "engine/time.h"

namespace {

namespace fs = std::filesystem;

// The fixed terms the screens look up.
const std::vector<std::string> kFixedTerms = {"new_game",
                                              "new_game_info",
                                              "yes_txt",
                                              "no_txt",
                                              "turn_txt",
                                              "slot_even",
                                              "slot_odd",
                                              "slot_all",
                                              "lbl_play_time",
                                              "lbl_ascension_level",
                                              "lbl_enemies_killed",
                                              "lbl_damage_dealt",
                                              "lbl_damage_received",
                                              "lbl_cards_collected",
                                              "lbl_dice_used",
                                              "lbl_coins_collected",
                                              "new_difficulty_unlocked",
                                              "new_character_unlocked",
                                              "squad_1",
                                              "squad_2",
                                              "squad_3",
                                              "char_0_level_0",
                                              "char_0_level_1",
                                              "char_0_level_2",
                                              "char_1_level_0",
                                              "char_1_level_1",
                                              "char_1_level_2",
                                              "char_2_level_0",
                                              "char_2_level_1",
                                              "char_2_level_2",
                                              "char_0_unlock_text",
                                              "char_1_unlock_text",
                                              "char_2_unlock_text",
                                              "level_unlock_txt",
                                              "run1",
                                              "run2",
                                              "run3",
                                              "run_0_title",
                                              "run_1_title",
                                              "run_2_title",
                                              "ph_gain",
                                              "ph_lose",
                                              "ph_obtain",
                                              "ph_health",
                                              "ph_coins",
                                              "ph_enhancer",
                                              "ph_smith",
                                              "face_elite_battle",
                                              "avoid_elite_battle",
                                              "leave_event",
                                              "cards",
                                              "squads",
                                              "enhancer_title",
                                              "content_error_title",
                                              "content_error_info",
                                              "content_error_more",
                                              "btn_quit"};

// The terms the shipped records compose.
std::vector<std::string> RecordTerms() {
    // Loads the shipped content under each catalogue label and builds the text keys from its
    // records. The previous asset root is kept so that it can be put back once the lists are
    // filled.
    auto& assets = engine::AssetCatalogue::Instance();
    const auto previous = assets.Root();
    assets.SetRoot(DICESQUAD_CONTENT_DIR);
    Catalogue lists;
    for (const char* label : kCatalogueLabels) {
        auto load = assets.LoadByLabel(label);
        // Begins one frame between asking for the load and looking at its result, with a step of a
        // sixtieth of a second.
        engine::Time::BeginFrame(1.0f / 60);
        EXPECT_TRUE(load->Succeeded()) << label;
        lists.Store(label, load->Records());
    }
    assets.SetRoot(previous);

    std::vector<std::string> terms;
    // A card needs three texts: its name is keyed by the card id, while the plain and upgraded
    // descriptions share the key held in cardDescription. A card with id "strike" asks for
    // "strike_name".
    for (const auto& card : lists.CardDataList) {
        terms.push_back(card->cardId + "_name");
        terms.push_back(card->cardDescription);
        terms.push_back(card->cardDescription + "_upgraded");
    }
    for (const auto& skill : lists.SkillDataList) {
        terms.push_back(skill->skillName);
        terms.push_back(skill->desc);
    }
    // Here desc is itself the key of the description, and the title's key is the same with
    // "_title" added.
    for (const auto& enhancer : lists.EnhancerDataList) {
        terms.push_back(enhancer->desc);
        terms.push_back(enhancer->desc + "_title");
    }
    for (const auto& squad : lists.SquadDataList) terms.push_back(squad->squadId + "_name");
    for (const auto& enemy : lists.EnemyDataList) terms.push_back(enemy->enemyId + "_name");
    for (const auto& event : lists.EventDataList) {
        terms.push_back(event->eventTitle);
        terms.push_back(event->description);
        for (const auto& choice : event->choices) terms.push_back(choice.choiceText);
    }
    // Guards against an empty or nearly empty load, which would leave the lookups with little to
    // check and let them pass.
    EXPECT_GT(terms.size(), 30u);
    return terms;
}

// Reads one language's terms straight from its file, without the localization service. Parsing is
// told not to throw, so a file that is missing or is not valid JSON gives a discarded document and
// an empty map, as does a document without "terms".
std::map<std::string, std::string> FileTerms(const std::string& code) {
    std::ifstream in(fs::path(DICESQUAD_CONTENT_DIR) / "data" / "i18n" / (code + ".json"));
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("terms")) return {};
    return doc["terms"].get<std::map<std::string, std::string>>();
}

// Collects the numbered placeholders of a text. A multiset ignores their order but counts repeats:
// "{1} of {0}" matches "{0} / {1}", while "{0} {0}" does not match "{0}". A translation may
// therefore reorder them but not drop or repeat one.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
        out.insert(it->str());
    }
    return out;
}

// Both shipped languages load cleanly, hold the same terms with the same
// placeholders, and give a real text for every term the game and its records use.
TEST(Localization, ShippedTablesMatchAndResolveEveryTermInBothLanguages) {
    // Asks whether a default store exists before taking its address, so that having none is
    // remembered as null and can be restored as such.
    engine::SaveStore* previousStore =
        engine::SaveStore::HasDefault() ? &engine::SaveStore::Default() : nullptr;
    // With no default store, a saved language choice cannot affect the lookups, and the languages
    // set below are not written into another test's store.
    engine::SaveStore::SetDefault(nullptr);
    auto& service = engine::Localization::Instance();
    service.Reset();
    // Starts before the records are loaded, so the check for an empty log at the end covers the
    // content load as well as the lookups.
    engine::LogCapture cap;

    std::vector<std::string> terms = RecordTerms();
    terms.insert(terms.end(), kFixedTerms.begin(), kFixedTerms.end());

    const auto en = FileTerms("en");
    const auto de = FileTerms("de");
    // Two empty tables would count as equal below, so the English one must hold something. An
    // empty German table then fails the comparison of the term sets.
    ASSERT_FALSE(en.empty());
    std::set<std::string> enTerms, deTerms;
    for (const auto& [term, text] : en) enTerms.insert(term);
    for (const auto& [term, text] : de) deTerms.insert(term);
    EXPECT_EQ(enTerms, deTerms);
    for (const auto& [term, text] : en) {
        auto other = de.find(term);
        // A term without a German text has already failed the set comparison above. It is skipped
        // because there is no second text to compare.
        if (other == de.end()) continue;
        EXPECT_EQ(Placeholders(text), Placeholders(other->second)) << term;
    }

    std::vector<std::string> codes;
    for (const auto& l : service.Languages()) codes.push_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "en"}));
    for (const char* code : {"en", "de"}) {
        service.SetCurrentLanguage(code);
        for (const auto& term : terms) {
            // A text equal to its key counts as missing. This also means that a real text must
            // differ from its key: "cards" shown as exactly "cards" would fail, while "Cards"
            // passes.
            EXPECT_NE(LocalizationHelper::GetLocalizedText(term), term)
                << "no " << code << " text for " << term;
        }
    }
    EXPECT_TRUE(cap.Entries().empty());

    // Resets the service while there is still no default store, and only then puts the earlier
    // store back, so that the language last set here does not carry over.
    service.Reset();
    engine::SaveStore::SetDefault(previousStore);
}

}  // namespace
