#include "core/content_check.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "core/battle_data.h"
#include "core/battle_levels.h"
#include "core/card_id_rule.h"
#include "core/catalogue.h"
#include "core/enum_names.h"
#include "core/record_parser.h"
#include "engine/asset_catalogue.h"
#include "engine/json_file.h"

namespace {

using nlohmann::json;

constexpr const char* kRecordsFolder = "data/records";
constexpr const char* kTextsFolder = "data/i18n";
constexpr int kMinLevel = 1, kMaxLevel = 10;
constexpr std::size_t kChoicesPerEvent = 3;
constexpr std::size_t kSquadSize = 3;

// Fields a record cannot do without (the key fields are the parser's to report).
struct RequiredFields {
    const char* label;
    std::vector<const char*> fields;
};
const RequiredFields kRequired[] = {
    {"card", {"cardRef", "cardDescription", "energyCount", "slot1DiceType"}},
    {"skill", {"skillItem", "icon", "desc"}},
    {"enhancer", {"enhancerItem", "enhancerIcon"}},
    {"squad", {"health", "cardIds", "squadSprite"}},
    {"event", {"description", "choices"}},
    {"enemy", {"health", "level", "enemySprite", "minAttack", "maxAttack"}},
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

bool IsTextList(const json& j) {
    return j.is_array() &&
           std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); });
}

// Absent, null or an empty text.
bool Missing(const json& fields, const char* field) {
    auto it = fields.find(field);
    return it == fields.end() || it->is_null() ||
           (it->is_string() && it->get_ref<const std::string&>().empty());
}

bool IsInteger(const json& fields, const char* field) {
    auto it = fields.find(field);
    return it != fields.end() && it->is_number_integer();
}

struct Language {
    std::string file;  // "de.json"
    std::set<std::string, std::less<>> terms;
};

class Checker {
public:
    explicit Checker(const ContentSources& sources) : sources_(sources) {}

    std::vector<ContentFinding> Run() {
        ReadRecordFiles();
        ParseRecords();
        CheckKindsPresent();
        CheckRequiredFields();
        CheckValues();
        CheckUniqueKeys();
        CheckDecks();
        ReadLanguages();
        CheckTerms();
        ReadPictures();
        CheckPictures();
        CheckEnemyLevels();
        return std::move(findings_);
    }

private:
    void Add(std::string file, std::string record, std::string field, std::string message) {
        findings_.push_back(
            {std::move(file), std::move(record), std::move(field), std::move(message)});
    }

    const std::vector<engine::AssetRecord>& Raw(const std::string& label) const {
        static const std::vector<engine::AssetRecord> kNone;
        auto it = byLabel_.find(label);
        return it == byLabel_.end() ? kNone : it->second;
    }

    // Where a kind's records come from, for findings about the kind as a whole.
    std::string FileOf(const std::string& label) const {
        const auto& raw = Raw(label);
        if (raw.empty()) return kRecordsFolder;
        const std::string& first = raw.front().file;
        const bool oneFile =
            std::all_of(raw.begin(), raw.end(),
                        [&first](const engine::AssetRecord& r) { return r.file == first; });
        return oneFile ? first : kRecordsFolder;
    }

    // Reads each file and hands its document to `check` with the file's name;
    // a file that does not parse is a finding. The catalogue and the
    // localisation read the same files next, so the documents go back to them.
    template <class Check>
    void EachFile(const std::vector<std::filesystem::path>& files, Check check) {
        for (const auto& path : files) {
            const std::string file = path.filename().string();
            std::string error;
            auto doc = engine::ReadJsonFile(path, &error);
            if (!doc) {
                Add(file, "", "", error);
                continue;
            }
            check(file, *doc);
            engine::KeepParsedJson(path, std::move(*doc));
        }
    }

    // The catalogue's file format, checked record by record.
    void ReadRecordFiles() {
        // A missing folder lists no file either.
        const auto files = engine::ListJsonFiles(sources_.root / "data" / "records");
        if (files.empty())
            Add(kRecordsFolder, "", "",
                "holds no .json record file (under " + sources_.root.string() + ")");
        std::map<std::string, std::string> fileOfName;
        EachFile(files, [&](const std::string& file, const json& doc) {
            if (!doc.is_object() || !doc.contains("records") || !doc["records"].is_array()) {
                Add(file, "", "records", "expected an object with a \"records\" list");
                return;
            }
            const auto& list = doc["records"];
            for (std::size_t i = 0; i < list.size(); ++i) {
                const json& r = list[i];
                std::string record = "#" + std::to_string(i);
                if (!r.is_object()) {
                    Add(file, record, "", "expected an object");
                    continue;
                }
                auto name = r.find("name");
                if (name == r.end() || !name->is_string() ||
                    name->get_ref<const std::string&>().empty()) {
                    Add(file, record, "name", "must be a non-empty text");
                    continue;
                }
                record = name->get<std::string>();
                auto labels = r.find("labels");
                if (labels == r.end() || !IsTextList(*labels)) {
                    Add(file, record, "labels", "must be a list of texts");
                    continue;
                }
                auto fields = r.find("fields");
                if (fields != r.end() && !fields->is_object()) {
                    Add(file, record, "fields", "must be an object");
                    continue;
                }
                if (auto [it, fresh] = fileOfName.emplace(record, file); !fresh) {
                    Add(file, record, "name", "also the name of a record in " + it->second);
                    continue;
                }
                engine::AssetRecord rec;
                rec.file = file;
                rec.name = record;
                rec.labels = labels->get<std::vector<std::string>>();
                if (fields != r.end()) rec.fields = *fields;
                bool known = false;
                for (const char* label : kCatalogueLabels) {
                    if (std::find(rec.labels.begin(), rec.labels.end(), label) == rec.labels.end())
                        continue;
                    byLabel_[label].push_back(rec);
                    known = true;
                }
                if (!known)
                    Add(file, record, "labels",
                        "names no record kind (card, skill, enhancer, squad, event, enemy)");
            }
        });
    }

    void ParseRecords() {
        const RecordProblemSink report =
            [this](const std::string& file, const std::string& record, const std::string& field,
                   const std::string& problem) { Add(file, record, field, problem); };
        // Skills first: enemies name them.
        lists_.CardDataList = ParseCardRecords(Raw("card"), report);
        lists_.SkillDataList = ParseSkillRecords(Raw("skill"), report);
        lists_.EnhancerDataList = ParseEnhancerRecords(Raw("enhancer"), report);
        lists_.SquadDataList = ParseSquadRecords(Raw("squad"), report);
        lists_.EventDataList = ParseEventRecords(Raw("event"), report);
        lists_.EnemyDataList = ParseEnemyRecords(Raw("enemy"), lists_.SkillDataList, report);
    }

    void CheckKindsPresent() {
        for (const char* label : kCatalogueLabels)
            if (Raw(label).empty())
                Add(kRecordsFolder, "", "", "no record with the label " + Quoted(label));

        std::set<SkillData::SkillItem> kinds;
        for (const auto& s : lists_.SkillDataList) kinds.insert(s->skillItem);
        if (!Raw("skill").empty()) {
            for (const auto name : EnumNames<SkillData::SkillItem>::Get())
                if (!kinds.count(*EnumFromName<SkillData::SkillItem>(name)))
                    Add(FileOf("skill"), "", "skillItem",
                        "no skill record of the kind " + std::string(name));
        }
        const auto squads = lists_.SquadDataList.size();
        if (squads > 0 && squads % kSquadSize != 0)
            Add(FileOf("squad"), "", "",
                std::to_string(squads) +
                    " squad records; squads are made of three, so a multiple of 3 is needed");
    }

    void CheckRequiredFields() {
        for (const auto& [label, fields] : kRequired)
            for (const auto& rec : Raw(label))
                for (const char* field : fields)
                    if (Missing(rec.fields, field)) Add(rec.file, rec.name, field, "missing");
        for (const auto& rec : Raw("event")) {
            auto choices = rec.fields.find("choices");
            if (choices == rec.fields.end() || !choices->is_array()) continue;
            for (std::size_t i = 0; i < choices->size(); ++i)
                if ((*choices)[i].is_object() && Missing((*choices)[i], "choiceText"))
                    Add(rec.file, rec.name, "choices[" + std::to_string(i) + "].choiceText",
                        "missing");
        }
    }

    // Values the battle cannot work with; only fields of the right type (the
    // parser reported the others).
    void CheckValues() {
        const auto& squads = Raw("squad");
        for (std::size_t i = 0; i < squads.size(); ++i) {
            const auto& s = *lists_.SquadDataList[i];
            if (IsInteger(squads[i].fields, "health") && s.health < 1)
                Add(squads[i].file, s.name, "health",
                    "must be at least 1, is " + std::to_string(s.health));
            if (squads[i].fields.contains("cardIds") && squads[i].fields["cardIds"].is_array() &&
                s.cardIds.empty())
                Add(squads[i].file, s.name, "cardIds", "the starting deck is empty");
        }
        const auto& enemies = Raw("enemy");
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const auto& e = *lists_.EnemyDataList[i];
            if (IsInteger(enemies[i].fields, "health") && e.health < 1)
                Add(enemies[i].file, e.name, "health",
                    "must be at least 1, is " + std::to_string(e.health));
            if (IsInteger(enemies[i].fields, "level") &&
                (e.level < kMinLevel || e.level > kMaxLevel))
                Add(enemies[i].file, e.name, "level",
                    "must be 1 to 10, is " + std::to_string(e.level));
        }
        const auto& events = Raw("event");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& e = *lists_.EventDataList[i];
            if (events[i].fields.contains("choices") && events[i].fields["choices"].is_array() &&
                e.choices.size() < kChoicesPerEvent)
                Add(events[i].file, e.name, "choices",
                    "an event needs 3 choices, has " + std::to_string(e.choices.size()));
        }
    }

    // `key(i)` is the key of the i-th record of `label`; an empty key was
    // reported as missing already.
    void UniqueKeys(const std::string& label, const char* field,
                    const std::function<std::string(std::size_t)>& key) {
        const auto& raw = Raw(label);
        std::map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const std::string k = key(i);
            if (k.empty()) continue;
            auto [it, fresh] = first.emplace(k, i);
            if (!fresh)
                Add(raw[i].file, raw[i].name, field,
                    Quoted(k) + " is also the " + field + " of the record " +
                        Quoted(raw[it->second].name) + " in " + raw[it->second].file);
        }
    }

    void CheckUniqueKeys() {
        const Catalogue& c = lists_;
        UniqueKeys("card", "cardId", [&c](std::size_t i) { return c.CardDataList[i]->cardId; });
        UniqueKeys("skill", "skillName",
                   [&c](std::size_t i) { return c.SkillDataList[i]->skillName; });
        UniqueKeys("enhancer", "desc", [&c](std::size_t i) { return c.EnhancerDataList[i]->desc; });
        UniqueKeys("squad", "squadId", [&c](std::size_t i) { return c.SquadDataList[i]->squadId; });
        UniqueKeys("event", "eventTitle",
                   [&c](std::size_t i) { return c.EventDataList[i]->eventTitle; });
        UniqueKeys("enemy", "enemyId", [&c](std::size_t i) { return c.EnemyDataList[i]->enemyId; });
    }

    void CheckDecks() {
        std::set<std::string> cardIds;
        for (const auto& card : lists_.CardDataList) cardIds.insert(card->cardId);
        const auto& raw = Raw("squad");
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto& deck = lists_.SquadDataList[i]->cardIds;
            for (std::size_t k = 0; k < deck.size(); ++k)
                if (!cardIds.count(BaseCardId(deck[k])))
                    Add(raw[i].file, raw[i].name, "cardIds[" + std::to_string(k) + "]",
                        "names no card: " + Quoted(deck[k]));
        }
    }

    void ReadLanguages() {
        const std::filesystem::path folder = sources_.root / "data" / "i18n";
        const auto files = engine::ListJsonFiles(folder);
        if (files.empty()) {
            Add(kTextsFolder, "", "", "holds no language file");
            return;
        }
        EachFile(files, [&](const std::string& file, const json& doc) {
            auto terms = doc.is_object() ? doc.find("terms") : doc.end();
            if (!doc.is_object() || terms == doc.end() || !terms->is_object()) {
                Add(file, "", "terms", "expected an object of terms");
                return;
            }
            Language language{file, {}};
            for (auto it = terms->begin(); it != terms->end(); ++it) {
                if (it->is_string())
                    language.terms.insert(it.key());
                else
                    Add(file, "", "terms." + it.key(), "expected a text");
            }
            languages_.push_back(std::move(language));
        });
    }

    void Term(const engine::AssetRecord& rec, const std::string& field, const std::string& term) {
        if (term.empty()) return;  // reported as missing
        for (const auto& language : languages_)
            if (!language.terms.count(term))
                Add(rec.file, rec.name, field,
                    "term " + Quoted(term) + " missing in " + language.file);
    }

    void CheckTerms() {
        if (languages_.empty()) return;
        const Catalogue& c = lists_;
        const auto& cards = Raw("card");
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto& card = *c.CardDataList[i];
            if (!card.cardId.empty()) Term(cards[i], "cardId", card.cardId + "_name");
            if (!card.cardDescription.empty()) {
                Term(cards[i], "cardDescription", card.cardDescription);
                Term(cards[i], "cardDescription",
                     card.cardDescription + std::string(kUpgradedSuffix));
            }
        }
        const auto& skills = Raw("skill");
        for (std::size_t i = 0; i < skills.size(); ++i) {
            Term(skills[i], "skillName", c.SkillDataList[i]->skillName);
            Term(skills[i], "desc", c.SkillDataList[i]->desc);
        }
        const auto& enhancers = Raw("enhancer");
        for (std::size_t i = 0; i < enhancers.size(); ++i) {
            const std::string& desc = c.EnhancerDataList[i]->desc;
            Term(enhancers[i], "desc", desc);
            if (!desc.empty()) Term(enhancers[i], "desc", desc + "_title");
        }
        const auto& squads = Raw("squad");
        for (std::size_t i = 0; i < squads.size(); ++i)
            if (!c.SquadDataList[i]->squadId.empty())
                Term(squads[i], "squadId", c.SquadDataList[i]->squadId + "_name");
        const auto& events = Raw("event");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& e = *c.EventDataList[i];
            Term(events[i], "eventTitle", e.eventTitle);
            Term(events[i], "description", e.description);
            for (std::size_t k = 0; k < e.choices.size(); ++k)
                Term(events[i], "choices[" + std::to_string(k) + "].choiceText",
                     e.choices[k].choiceText);
        }
    }

    void ReadPictures() {
        for (const auto& path : engine::ListFiles(sources_.pictures, ".png"))
            pictures_.insert(path.stem().string());
        if (pictures_.empty()) Add(sources_.pictures.string(), "", "", "holds no picture (.png)");
    }

    void Picture(const engine::AssetRecord& rec, const char* field, const std::string& name) {
        // With no picture at all, one finding says so instead of one per record.
        if (pictures_.empty() || name.empty() || pictures_.count(name)) return;
        Add(rec.file, rec.name, field, "picture " + Quoted(name) + " not found");
    }

    // The picture field `member` of every record of `label`, parsed into `list`.
    template <class List, class Member>
    void Pictures(const char* label, const List& list, const char* field, Member member) {
        const auto& raw = Raw(label);
        for (std::size_t i = 0; i < raw.size() && i < list.size(); ++i)
            Picture(raw[i], field, (*list[i]).*member);
    }

    void CheckPictures() {
        const Catalogue& c = lists_;
        Pictures("skill", c.SkillDataList, "icon", &SkillData::icon);
        Pictures("enhancer", c.EnhancerDataList, "enhancerIcon", &EnhancerData::enhancerIcon);
        Pictures("squad", c.SquadDataList, "squadSprite", &SquadProfile::squadSprite);
        Pictures("event", c.EventDataList, "eventImage", &GameEventSO::eventImage);
        Pictures("enemy", c.EnemyDataList, "enemySprite", &EnemyProfile::enemySprite);
    }

    // Every level that some battle of some map draws from needs an enemy;
    // otherwise that battle starts with nobody to fight.
    void CheckEnemyLevels() {
        if (Raw("enemy").empty()) return;  // reported as a kind without records
        std::set<int> levels;
        for (const auto& e : lists_.EnemyDataList) levels.insert(e->level);
        std::set<std::pair<std::string, int>> reported;
        const std::array<const char*, 3> kinds = {
            BattleData::BATTLE_NORMAL, BattleData::BATTLE_ELITE, BattleData::BATTLE_BOSS};
        for (const char* kind : kinds)
            for (int run = 0; run < kMapsPerRun; ++run)
                for (int won = 0; won <= 2; ++won)  // normal battles ease in over the first two
                    for (int level : BattleEnemyLevels(kind, BattleDifficulty(kind, run, won)))
                        if (!levels.count(level) && reported.emplace(kind, level).second)
                            Add(FileOf("enemy"), "", "level",
                                "no enemy of level " + std::to_string(level) + ", which the " +
                                    kind + " of map " + std::to_string(run + 1) + " draws from");
    }

    const ContentSources& sources_;
    std::vector<ContentFinding> findings_;
    std::map<std::string, std::vector<engine::AssetRecord>> byLabel_;  // in delivery order
    Catalogue lists_;  // parsed, unsorted: element i is byLabel_[label][i]
    std::vector<Language> languages_;
    std::set<std::string> pictures_;
};

}  // namespace

std::string FormatFinding(const ContentFinding& f) {
    std::string line = f.file;
    if (!f.record.empty()) line += ": record " + Quoted(f.record);
    if (!f.field.empty()) line += ": field " + Quoted(f.field);
    return line + ": " + f.message;
}

std::vector<ContentFinding> CheckContent(const ContentSources& sources) {
    return Checker(sources).Run();
}
