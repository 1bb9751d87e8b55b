// Damaged content stops the game at its start: the content check names the
// file, record and field, the error screen opens instead of the first scene,
// no battle starts, the save store stays empty, and the command-line check
// and the autoplay tool fail.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_manager.h"
#include "battle/flow_manager.h"
#include "core/content_check.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/asset_catalogue.h"
#include "engine/localization.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "scenes/content_error_scene.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/content_copy.h"

namespace {

using nlohmann::json;
using testing_support::ContentCopy;

// The exit status of a command, its output dropped.
int ExitCode(const std::string& command) {
    // std::system returns a wait status, not the exit code, so the code has to be extracted. A
    // shell that did not exit normally gives -1, which matches neither the 0 nor the 1 the tests
    // expect.
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Single quotes keep spaces and other special characters in the path away from the shell. The path
// itself must not contain a single quote, which would end the quoting early.
std::string Quoted(const std::filesystem::path& p) {
    std::string q = "'";
    q.append(p.string()).append("'");
    return q;
}

// File, record and field must be equal and the message need only contain the expected part. An
// empty record or field is no wildcard: it matches only a finding that names none. Other findings
// may stand beside the expected one, since one damage can cause several.
bool Contains(const std::vector<ContentFinding>& findings, const ContentFinding& expected) {
    for (const auto& f : findings)
        if (f.file == expected.file && f.record == expected.record && f.field == expected.field &&
            f.message.find(expected.message) != std::string::npos)
            return true;
    return false;
}

std::string Listed(const std::vector<ContentFinding>& findings) {
    std::string out;
    for (const auto& f : findings) out += "  " + FormatFinding(f) + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// One way to break the content: `apply` edits the test's own copy, and `expected` is the finding
// that must be among those the check returns.
struct Damage {
    const char* name;
    std::function<void(const ContentCopy&)> apply;
    // `message` is a part of the finding's message.
    ContentFinding expected;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The list is built on the first call, so it is ready whenever the suite's registration asks for
// it.
const std::vector<Damage>& Cases() {
    static const std::vector<Damage> cases = {
        {"TruncatedFile",
         [](const ContentCopy& c) { c.CutInHalf("records/enemies.json"); },
         {"enemies.json", "", "", "not valid JSON"}},
        {"NestedTooDeep",
         [](const ContentCopy& c) {
             // The brackets balance, so the text is well-formed JSON and its depth alone, 200000
             // levels against a limit of 256, is the reason to refuse it.
             std::ofstream(c.File("records/enemies.json"), std::ios::trunc)
                 << std::string(200000, '[') << std::string(200000, ']');
         },
         {"enemies.json", "", "", "nested too deep (more than 256 levels)"}},
        {"WrongType",
         [](const ContentCopy& c) {
             // The text looks like a number but is a JSON string, so the check has to report the
             // type and not convert it.
             c.EditRecord("squads.json", "squad_alpha_fencer", [](json& f) { f["health"] = "42"; });
         },
         {"squads.json", "squad_alpha_fencer", "health", "expected a 32-bit integer"}},
        {"MissingField",
         [](const ContentCopy& c) {
             // The key is removed, not set to null, so the finding is "missing" and not a wrong
             // type.
             c.EditRecord("enemies.json", "enemy_slime", [](json& f) { f.erase("level"); });
         },
         {"enemies.json", "enemy_slime", "level", "missing"}},
        {"DuplicateCardId",
         [](const ContentCopy& c) {
             c.EditRecord("cards.json", "card_defend", [](json& f) { f["cardId"] = "strike"; });
         },
         {"cards.json", "card_defend", "cardId",
          "\"strike\" is also the cardId of the record \"card_strike\""}},
        {"DuplicateSquadId",
         [](const ContentCopy& c) {
             c.EditRecord("squads.json", "squad_alpha_mage",
                          [](json& f) { f["squadId"] = "alpha_fencer"; });
         },
         {"squads.json", "squad_alpha_mage", "squadId", "is also the squadId"}},
        {"EmptyFolder",
         [](const ContentCopy& c) {
             // The folder is emptied and "records" is made again, so the check meets a folder that
             // exists and holds nothing, not a path that is absent.
             std::filesystem::remove_all(c.File(""));
             std::filesystem::create_directories(c.File("records"));
         },
         {"data/records", "", "", "holds no .json record file"}},
        {"NoEnemyForALevel",
         [](const ContentCopy& c) {
             auto doc = c.Read("records/enemies.json");
             auto& list = doc["records"];
             // erase returns the iterator after the removed element, so the loop steps forward
             // only when it keeps one. The enemies left are unchanged; the gap belongs to the list
             // as a whole, which is why the expected finding names no record.
             for (auto it = list.begin(); it != list.end();)
                 it = (*it)["fields"]["level"] == 6 ? list.erase(it) : it + 1;
             c.Write("records/enemies.json", doc);
         },
         {"enemies.json", "", "level",
          "no enemy of level 6, which the EliteBattle of map 2 draws from"}},
        {"DeckNamesNoCard",
         [](const ContentCopy& c) {
             c.EditRecord("squads.json", "squad_beta_lord",
                          [](json& f) { f["cardIds"][0] = "defnd"; });
         },
         {"squads.json", "squad_beta_lord", "cardIds[0]", "names no card: \"defnd\""}},
        {"TermMissingInOneLanguage",
         [](const ContentCopy& c) {
             auto doc = c.Read("i18n/de.json");
             // The term stays in the other language. The finding is expected on the card that uses
             // the term, with the language file named in the message.
             doc["terms"].erase("strike_desc");
             c.Write("i18n/de.json", doc);
         },
         {"cards.json", "card_strike", "cardDescription",
          "term \"strike_desc\" missing in de.json"}},
        {"PictureNotFound",
         [](const ContentCopy& c) {
             c.EditRecord("enemies.json", "enemy_slime",
                          [](json& f) { f["enemySprite"] = "enemy_slime_old"; });
         },
         {"enemies.json", "enemy_slime", "enemySprite", "picture \"enemy_slime_old\" not found"}},
    };
    return cases;
}

class GameStart : public testing_support::AppFixture {
protected:
    // The game's start on `root`, asking for the battle directly.
    scenes::StartResult StartOn(const ContentCopy& content) {
        // The catalogue and the localization hold separate roots, and both must point at the copy
        // before the game starts, so that the error screen's texts come from it too.
        engine::AssetCatalogue::Instance().SetRoot(content.root());
        engine::Localization::Instance().SetRoot(content.root());
        RegisterGameScenes();
        return scenes::StartGame(*app, "Main", CheckContent(content.sources()));
    }
};

class DamagedContent : public GameStart, public ::testing::WithParamInterface<Damage> {};

// The baseline for the damaged cases: since an untouched copy gives no findings and exit status 0,
// what they report comes from their own edit.
TEST(ContentCheck, AnUntouchedCopyOfTheShippedContentIsClean) {
    const ContentCopy content;
    const auto findings = CheckContent(content.sources());
    EXPECT_TRUE(findings.empty()) << Listed(findings);
    EXPECT_EQ(ExitCode(std::string(DICESQUAD_APP) + " --check-content --data-dir " +
                       Quoted(content.root())),
              0);
}

TEST_P(DamagedContent, NamesTheProblemStartsNoBattleSavesNothingAndFailsTheChecks) {
    const Damage& damage = GetParam();
    const ContentCopy content;
    damage.apply(content);

    const auto findings = CheckContent(content.sources());
    EXPECT_TRUE(Contains(findings, damage.expected))
        << "expected " << FormatFinding(damage.expected) << "\nfound:\n"
        << Listed(findings);

    // The battle scene is what StartOn asks for, so the missing managers below show that the start
    // was refused, not that another scene had been requested.
    ASSERT_EQ(StartOn(content), scenes::StartResult::ContentBroken);
    RunFor(2.0f);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), scenes::kContentErrorScene);
    EXPECT_EQ(BattleManager::Instance, nullptr);
    EXPECT_EQ(FlowManager::Instance, nullptr);
    EXPECT_EQ(GameInstance::Instance, nullptr) << "nothing loads behind the error screen";
    // The finding is logged in the same format the check prints, and exactly once.
    EXPECT_TRUE(log.CountContaining(engine::LogLevel::Error, FormatFinding(findings.front())) == 1);
    // The keys must be absent altogether; a default value written at the start would fail here
    // too.
    for (const auto& key : kSaveKeys) EXPECT_FALSE(store().HasKey(key.key)) << key.key;
    for (const char* id : StoreAchievements::kAll) EXPECT_FALSE(store().HasKey(id)) << id;

    const std::string dataDir = " --data-dir " + Quoted(content.root());
    // Exactly 1 is demanded, so a tool that ends in some other way does not count as having
    // refused the content.
    EXPECT_EQ(ExitCode(std::string(DICESQUAD_APP) + " --check-content" + dataDir), 1);
    EXPECT_EQ(ExitCode(std::string(DICESQUAD_AUTOPLAY) + " --battles 1" + dataDir), 1);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedContent, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen has to be readable on the smallest window the game supports, in
// every shipped language: its texts stay inside the window and their boxes,
// long lists end in a count of the rest, and its button quits.
class ErrorScreen : public GameStart, public ::testing::WithParamInterface<const char*> {};

TEST_P(ErrorScreen, ListsTheFindingsInsideASmallWindowAndQuits) {
    // Set before the start, so the error screen is laid out for this size from the beginning.
    engine::Screen::SetSize(1024, 768);
    const ContentCopy content;
    auto doc = content.Read("records/enemies.json");
    // Records 1 to 14 take the id of record 0, which gives 14 duplicates and so the 14 findings
    // asserted below. The file needs at least 15 records for this.
    for (int i = 1; i <= 14; ++i)
        doc["records"][i]["fields"]["enemyId"] = doc["records"][0]["fields"]["enemyId"];
    content.Write("records/enemies.json", doc);
    // The expected texts are read straight from the language file, independently of the game's own
    // lookup.
    const json terms = content.Read("i18n/" + std::string(GetParam()) + ".json")["terms"];
    engine::Localization::Instance().SetCurrentLanguage(GetParam());
    ASSERT_EQ(StartOn(content), scenes::StartResult::ContentBroken);
    RunFor(1.0f);
    ASSERT_EQ(scenes::ContentFindings().size(), 14u);

    const auto texts = engine::FindObjectsOfType<engine::Text>();
    ASSERT_FALSE(texts.empty());
    std::string shown;
    for (engine::Text* t : texts) {
        shown += t->text + "\n";
        // The first 40 characters are enough to tell in a failure message which text broke out.
        const std::string which = t->text.substr(0, 40);
        const engine::Rect r = t->rectTransform().GetScreenRect();
        EXPECT_GE(r.x, 0) << which;
        EXPECT_LE(r.x + r.w, 1024.0f) << which;
        EXPECT_GE(r.y, 0) << which;
        EXPECT_LE(r.y + r.h, 768.0f) << which;
        // Laid out within its own box: nothing runs over the next element.
        const engine::Rect box = t->rectTransform().rect();
        // One unit of tolerance: a box 30 high accepts a layout of 31 but not of 32.
        EXPECT_LE(t->layout().height, box.h + 1) << which;
        EXPECT_LE(t->layout().width, box.w + 1) << which;
    }
    for (const char* term : {"content_error_title", "content_error_info", "btn_quit"})
        EXPECT_NE(shown.find(terms[term].get<std::string>()), std::string::npos) << term;
    EXPECT_NE(shown.find(FormatFinding(scenes::ContentFindings()[0])), std::string::npos);
    std::string more = terms["content_error_more"];
    // With 14 findings, a remainder of 4 means ten are listed. The 3 is the length of "{0}"; a
    // term without that placeholder would make replace throw.
    more.replace(more.find("{0}"), 3, "4");
    EXPECT_NE(shown.find(more), std::string::npos) << shown;

    // The one way on is out.
    engine::GameObject* quit = engine::World::Instance().Find("QuitButton");
    ASSERT_NE(quit, nullptr);
    const engine::Rect r = engine::RectTransform::Of(*quit).GetScreenRect();
    // The click goes through the pointer at the button's centre, so it also shows that nothing on
    // the screen covers the button.
    Click({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(app->quitRequested());
}

// The value serves three times: as the language to set, as the name of the file under i18n, and as
// the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, ErrorScreen, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
