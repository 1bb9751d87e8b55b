/*
 * Checks the game's content and gathers every problem as a finding instead of stopping at the
 * first. Run reads the record files into raw lists by label, parses those into lists_, and then
 * runs checks that set raw JSON and parsed records side by side by index. Languages, sounds and
 * pictures are each read just before the check that needs them. The order in Run therefore
 * matters, and lists_ has to stay unsorted throughout.
 */
#include "core/content_check.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "core/battle_data.h"
#include "core/battle_levels.h"
#include "core/card_face.h"
#include "core/card_id_rule.h"
#include "core/catalogue.h"
#include "core/catalogue_sort.h"
#include "core/drawn_pictures.h"
#include "core/enum_names.h"
#include "core/record_parser.h"
#include "core/record_rules.h"
#include "core/sound_table.h"
#include "engine/localization.h"
#include "engine/asset_catalogue.h"
#include "engine/json_file.h"

namespace {

using nlohmann::json;

// This and the next constant name a folder in the findings; the paths that are read are built from
// sources_.root.
constexpr const char* kRecordsFolder = "data/records";
constexpr const char* kTextsFolder = "data/i18n";
constexpr const char* kSoundFile = "sounds.json";
// Both the smallest number of choices and the span of the way-out test in CheckValues.
constexpr std::size_t kChoicesPerEvent = 3;

// Fields a record cannot do without (the key fields are the parser's to report).
struct RequiredFields {
    const char* label;
    std::vector<const char*> fields;
};
// Only top-level field names work here, because Missing looks a name up directly and does not
// follow a dotted path.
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

// An empty list passes, since all_of is true for no elements. A record with empty labels is caught
// later as naming no kind.
bool IsTextList(const json& j) {
    return j.is_array() &&
           std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); });
}

// Absent, null or an empty text.
bool Missing(const json& fields, const char* field) {
    // A zero, false or an empty list counts as present, so an energyCount of 0 is not missing.
    auto it = fields.find(field);
    return it == fields.end() || it->is_null() ||
           (it->is_string() && it->get_ref<const std::string&>().empty());
}

// The value as an int when it is an integer the parser reads (it reports the others).
std::optional<int> ReadInt(const json& v) {
    // Unsigned values come first because is_number_integer is true for them too, and reading
    // 18446744073709551615 as a long long would turn it into -1, which fits an int.
    if (v.is_number_unsigned())
        return v.get<unsigned long long>() <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(v.get<unsigned long long>()))
                   : std::nullopt;
    // A number written with a fraction, even 3.0, is a float to the JSON library and gives no
    // value.
    if (!v.is_number_integer()) return std::nullopt;
    const long long n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// The value at a dotted path ("outcome.coins"), or null.
const json* At(const json& object, std::string_view path) {
    // The result points into `object`, so it must not outlive it. An empty path returns the object
    // itself, which EachAt relies on for patterns that end in "[]".
    const json* at = &object;
    // Each turn takes one name off the path: "outcome.coins" steps into "outcome", then into
    // "coins", after which the path is empty and the loop ends.
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return at;
}

// Calls each(path, value) for every value `pattern` ("choices[].outcome.coins")
// reaches in `object`, with the element's index in the path.
void EachAt(const json& object, std::string_view pattern, const std::string& prefix,
            const std::function<void(const std::string&, const json&)>& each) {
    const auto list = pattern.find("[]");
    // With no "[]" in the pattern, substr takes all of it and the value is reported directly. With
    // two choices, "choices[].outcome.coins" calls each with "choices[0].outcome.coins" and
    // "choices[1].outcome.coins"; an element without the field gets no call.
    const json* v = At(object, pattern.substr(0, list));
    if (!v) return;
    if (list == std::string_view::npos) {
        each(prefix + std::string(pattern), *v);
        return;
    }
    if (!v->is_array()) return;
    const std::string head = prefix + std::string(pattern.substr(0, list));
    // For a pattern ending in "[]", such as "cardIds[]", list + 3 is 10 while the size is 9, and
    // substr would throw without the min. The rest is then empty and stands for the element
    // itself.
    const std::string_view rest = pattern.substr(std::min(pattern.size(), list + 3));  // past "[]."
    for (std::size_t i = 0; i < v->size(); ++i)
        EachAt((*v)[i], rest, head + "[" + std::to_string(i) + "].", each);
}

std::string Bounds(int min, int max, std::string_view why) {
    // 1 and 6 with the reason "die faces" give "1 to 6 (die faces)"; without a reason the brackets
    // are left out.
    std::string text = std::to_string(min) + " to " + std::to_string(max);
    if (!why.empty()) text += " (" + std::string(why) + ")";
    return text;
}

// One language file with the keys of its terms. Only keys whose value is a text get in, so a term
// of another type counts as absent.
struct Language {
    std::string file;  // "de.json"
    std::set<std::string, std::less<>> terms;
};

// Holds everything one check run gathers. An object is good for a single Run: findings_ is moved
// out at the end, and a second call would add the same raw records to byLabel_ again.
class Checker {
public:
    explicit Checker(const ContentSources& sources) : sources_(sources) {}

    std::vector<ContentFinding> Run() {
        ReadRecordFiles();
        // Has to follow the reading and come before the checks, which take element i of a parsed
        // list for raw record i. That pairing needs the parsers to return one element per raw
        // record, even for one with problems.
        ParseRecords();
        CheckKindsPresent();
        CheckRequiredFields();
        CheckValues();
        CheckFieldRules();
        CheckFieldOrders();
        CheckDiceSlots();
        CheckUniqueKeys();
        CheckDecks();
        CheckSquadGroups();
        ReadLanguages();
        CheckTerms();
        ReadSounds();
        CheckSounds();
        ReadPictures();
        CheckPictures();
        CheckEnemyLevels();
        // The move is needed because findings_ is a member; a plain return would copy the list.
        return std::move(findings_);
    }

private:
    // An empty record or field means that the finding concerns the whole file or the whole record;
    // FormatFinding leaves the empty parts out.
    void Add(std::string file, std::string record, std::string field, std::string message) {
        findings_.push_back(
            {std::move(file), std::move(record), std::move(field), std::move(message)});
    }

    // Uses find because operator[] would insert an entry and cannot be called in a const method.
    // kNone is static so that the returned reference stays valid for a label without records.
    const std::vector<engine::AssetRecord>& Raw(const std::string& label) const {
        static const std::vector<engine::AssetRecord> kNone;
        auto it = byLabel_.find(label);
        return it == byLabel_.end() ? kNone : it->second;
    }

    // Where a kind's records come from, for findings about the kind as a whole.
    std::string FileOf(const std::string& label) const {
        // If all cards come from one file, the finding names that file; if they are spread over
        // two or more, it names the folder.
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
            // A file that cannot be read gives one finding and the loop goes on with the next, so
            // one broken file does not hide problems in the others.
            std::string error;
            auto doc = engine::ReadJsonFile(path, &error);
            if (!doc) {
                Add(file, "", "", error);
                continue;
            }
            check(file, *doc);
            // The document is moved away right after `check` returns, so `check` has to copy
            // whatever it wants to keep.
            engine::KeepParsedJson(path, std::move(*doc));
        }
    }

    // The catalogue's file format, checked record by record.
    void ReadRecordFiles() {
        // A missing folder lists no file either.
        const auto files = engine::ListJsonFiles(sources_.root / "data" / "records");
        // The run goes on from here, so CheckKindsPresent will also report each of the six kinds
        // as absent.
        if (files.empty())
            Add(kRecordsFolder, "", "",
                "holds no .json record file (under " + sources_.root.string() + ")");
        // Spans all the files, because a record name must be unique across the folder and not just
        // within its own file.
        std::map<std::string, std::string> fileOfName;
        EachFile(files, [&](const std::string& file, const json& doc) {
            if (!doc.is_object() || !doc.contains("records") || !doc["records"].is_array()) {
                Add(file, "", "records", "expected an object with a \"records\" list");
                return;
            }
            const auto& list = doc["records"];
            for (std::size_t i = 0; i < list.size(); ++i) {
                // A record gets at most one finding in this loop. One that fails a test before it
                // reaches byLabel_ is left out, and the later checks do not see it.
                const json& r = list[i];
                // The position stands in for the name until the name is known to be usable: the
                // first record of a file is "#0".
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
                // emplace keeps the earlier entry, so the finding points to the file that used the
                // name first. The later record is dropped, which also lets CheckSquadGroups look
                // files up by record name.
                if (auto [it, fresh] = fileOfName.emplace(record, file); !fresh) {
                    Add(file, record, "name", "also the name of a record in " + it->second);
                    continue;
                }
                engine::AssetRecord rec;
                rec.file = file;
                rec.name = record;
                rec.labels = labels->get<std::vector<std::string>>();
                // A record without "fields" is still taken in; CheckRequiredFields then lists what
                // it lacks.
                if (fields != r.end()) rec.fields = *fields;
                // A record with two known labels goes into both lists and is checked as both
                // kinds. An unknown label beside a known one raises nothing.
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
        // The parsers' own problems, such as values of the wrong type, land in the same list as
        // the findings made here. The later checks can therefore pass over such values without a
        // second report.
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

        // Collects the kinds in use, so that each kind no record has can be named below.
        std::set<SkillData::SkillItem> kinds;
        for (const auto& s : lists_.SkillDataList) kinds.insert(s->skillItem);
        // Without any skill record the loop above has already said so, and this test saves one
        // more finding for each kind.
        if (!Raw("skill").empty()) {
            // The names come from the enum's own table, which is why the result of EnumFromName is
            // dereferenced without a test.
            for (const auto name : EnumNames<SkillData::SkillItem>::Get())
                if (!kinds.count(*EnumFromName<SkillData::SkillItem>(name)))
                    Add(FileOf("skill"), "", "skillItem",
                        "no skill record of the kind " + std::string(name));
        }
    }

    void CheckRequiredFields() {
        for (const auto& [label, fields] : kRequired)
            for (const auto& rec : Raw(label))
                for (const char* field : fields)
                    if (Missing(rec.fields, field)) Add(rec.file, rec.name, field, "missing");
        // choiceText sits inside a list, out of reach for the table above, so the choices get a
        // loop of their own. Elements that are not objects are passed over.
        for (const auto& rec : Raw("event")) {
            auto choices = rec.fields.find("choices");
            if (choices == rec.fields.end() || !choices->is_array()) continue;
            for (std::size_t i = 0; i < choices->size(); ++i)
                if ((*choices)[i].is_object() && Missing((*choices)[i], "choiceText"))
                    Add(rec.file, rec.name, "choices[" + std::to_string(i) + "].choiceText",
                        "missing");
        }
    }

    // Events show three choices, and one of them is always open: the screen
    // has no other way out, whatever coins and health the squad has left.
    void CheckValues() {
        // The raw record shows whether a choices list was given at all, and the parsed event
        // supplies the outcomes. An event without a list is skipped, since an absent one is
        // already reported as missing and would otherwise be reported again as having 0 choices.
        const auto& events = Raw("event");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& e = *lists_.EventDataList[i];
            if (!events[i].fields.contains("choices") || !events[i].fields["choices"].is_array())
                continue;
            if (e.choices.size() < kChoicesPerEvent) {
                Add(events[i].file, e.name, "choices",
                    "an event needs 3 choices, has " + std::to_string(e.choices.size()));
                // Leaving here also keeps begin() + kChoicesPerEvent below inside the vector.
                continue;
            }
            // Looks at the first three choices. A fourth one that is open does not count as a way
            // out.
            const bool wayOut = std::any_of(
                e.choices.begin(), e.choices.begin() + kChoicesPerEvent,
                [](const auto& choice) { return AlwaysOpen(choice.outcome); });
            if (!wayOut)
                Add(events[i].file, e.name, "choices",
                    "no choice is open to a squad with no coins and 1 health: one must cost no "
                    "coins and no health and start no battle");
        }
    }

    // Payable at 0 coins with a member at 1 health, and no battle.
    static bool AlwaysOpen(const Outcome& o) {
        // Costs are negative changes: coins of -5 or health of -1 close the choice, while 0 or a
        // gain leaves it open. An eliteBattle of 1 closes it as well.
        return o.coins >= 0 && o.health >= 0 && o.eliteBattle <= 0;
    }

    // The bounds table; values of the wrong type were reported by the parser.
    void CheckFieldRules() {
        using record_rules::Bound;
        // A rule's path may contain "[]", so one rule can give several findings for one record,
        // each with the index of its element.
        for (const auto& rule : record_rules::FieldRules())
            for (const auto& rec : Raw(std::string(rule.label)))
                EachAt(rec.fields, rule.path, "", [&](const std::string& path, const json& v) {
                    // A Length rule bounds the number of entries in a list; the other rules bound
                    // the value itself. The size is made signed before the comparison so that it
                    // is not mixed with signed bounds.
                    if (rule.bound == Bound::Length) {
                        if (!v.is_array()) return;
                        const auto n = static_cast<long long>(v.size());
                        if (n < rule.min || n > rule.max)
                            Add(rec.file, rec.name, path,
                                "must hold " + Bounds(rule.min, rule.max, rule.why) +
                                    " entries, holds " + std::to_string(n));
                        return;
                    }
                    // Both ends are allowed: with 1 to 6, a 6 passes and a 7 is reported. A value
                    // that ReadInt cannot give as an int is skipped.
                    const auto n = ReadInt(v);
                    if (n && (*n < rule.min || *n > rule.max))
                        Add(rec.file, rec.name, path,
                            "must be " + Bounds(rule.min, rule.max, rule.why) + ", is " +
                                std::to_string(*n));
                });
    }

    void CheckFieldOrders() {
        // Each entry names a low and a high field where low may not exceed high. Equal values
        // pass.
        for (const auto& order : record_rules::kFieldOrders)
            for (const auto& rec : Raw(std::string(order.label))) {
                auto check = [&](const json& object, const std::string& prefix) {
                    // An absent field takes its default, while one that is present but no int
                    // gives no value and stops the comparison. With a low default of 1, a record
                    // that sets just the high field, to 0, is reported as 1 above 0.
                    auto value = [&object](std::string_view field, int fallback) {
                        const json* v = At(object, field);
                        return v ? ReadInt(*v) : std::optional<int>(fallback);
                    };
                    const auto low = value(order.low, order.lowDefault);
                    const auto high = value(order.high, order.highDefault);
                    if (low && high && *low > *high)
                        Add(rec.file, rec.name, prefix + std::string(order.low),
                            std::to_string(*low) + " is above " + std::string(order.high) + " " +
                                std::to_string(*high));
                };
                // An order without a list compares two fields of the record itself; otherwise the
                // pair is compared inside each element of the list.
                if (order.list.empty()) {
                    check(rec.fields, "");
                    continue;
                }
                const json* list = At(rec.fields, order.list);
                if (!list || !list->is_array()) continue;
                // The prefix carries the index, so a finding for the second element reads "[1]."
                // between the list name and the field name.
                for (std::size_t i = 0; i < list->size(); ++i)
                    if ((*list)[i].is_object())
                        check((*list)[i],
                              std::string(order.list) + "[" + std::to_string(i) + "].");
            }
    }

    // Every slot a card shows, in either form, takes some face of a die; a
    // slot nothing fills leaves the card unplayable for the whole run.
    void CheckDiceSlots() {
        using DiceType = CardData::DiceType;
        // Works on the parsed cards, so a field the record leaves out is judged by the value the
        // parsed card holds for it.
        const auto& raw = Raw("card");
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const CardData& card = *lists_.CardDataList[i];
            // A card gets up to four slot checks, two forms times one or two slots. Slot 2 of a
            // card without hasTwoSlots is ignored, whatever its fields hold.
            for (const bool upgraded : {false, true})
                for (int slot = 1; slot <= (card.hasTwoSlots ? 2 : 1); ++slot) {
                    const CardFace::SlotRule rule = CardFace::RuleOf(card, upgraded, slot);
                    // Tries each face in turn instead of reasoning about the rule. A single value
                    // of 0, a range of 7 to 9 and a reversed range of 5 to 3 all end with no face
                    // accepted.
                    bool fills = false;
                    for (int face = record_rules::kMinFace; face <= record_rules::kMaxFace; ++face)
                        fills = fills || CardFace::Accepts(rule, face);
                    // Accepts takes any face for an added slot, so the loop alone would pass every
                    // one of them. Here the number to reach must be at least 1.
                    if (rule.diceType == DiceType::Added) fills = rule.addedNumber >= 1;
                    if (fills) continue;
                    // The prefixes are ordered base slot 1, base slot 2, upgraded slot 1, upgraded
                    // slot 2: upgraded slot 2 gives index 1 + 2 = 3.
                    const std::string prefix(
                        record_rules::kSlotPrefixes[static_cast<std::size_t>(slot - 1) +
                                                    (upgraded ? 2 : 0)]);
                    std::string field, ruleText;
                    switch (rule.diceType) {
                        case DiceType::Single:
                            field = "SingleValue";
                            ruleText = "a single value of " + std::to_string(rule.singleValue);
                            break;
                        case DiceType::Ranges:
                            // The finding is filed under the lower end even when the upper one is
                            // the cause, so the text gives both numbers.
                            field = "MinRange";
                            ruleText = "the range " + std::to_string(rule.minRange) + " to " +
                                        std::to_string(rule.maxRange);
                            break;
                        case DiceType::Added:
                            field = "AddedNumber";
                            ruleText = "a sum of " + std::to_string(rule.addedNumber);
                            break;
                        // Even, Odd and All each take some face of 1 to 6 and do not get this far,
                        // so this is for a dice type outside the enumerators.
                        default:
                            field = "DiceType";
                            ruleText = "this rule";
                    }
                    Add(raw[i].file, card.name, prefix + field,
                        "no die face 1 to 6 fills the slot: " + ruleText);
                }
        }
    }

    // `key(i)` is the key of the i-th record of `label`; an empty key was
    // reported as missing already.
    void UniqueKeys(const std::string& label, const char* field,
                    const std::function<std::string(std::size_t)>& key) {
        const auto& raw = Raw(label);
        // Maps each key to the index of the first record that has it. emplace does not replace an
        // entry, so a third copy is also reported against the first record and not the second.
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

    // Five of the keys are also the fields the lists are sorted by. Enemies differ: enemyId must
    // be unique, while two enemies may share the enemyAnimator they are sorted by.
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
            // The suffix is removed before the lookup, so "a_upgraded" needs a card "a". The
            // message quotes the entry as written, and a card may appear in a deck several times.
            for (std::size_t k = 0; k < deck.size(); ++k)
                if (!cardIds.count(BaseCardId(deck[k])))
                    Add(raw[i].file, raw[i].name, "cardIds[" + std::to_string(k) + "]",
                        "names no card: " + Quoted(deck[k]));
        }
    }

    // The selection shows squads as the sorted list's triples: each triple
    // must be the members of one squad, named by the squadId before "_".
    void CheckSquadGroups() {
        using record_rules::kSquadGroups, record_rules::kSquadSize;
        const auto& raw = Raw("squad");
        if (raw.empty()) return;  // reported as a kind without records
        const auto needed = static_cast<std::size_t>(kSquadGroups * kSquadSize);
        const auto size = static_cast<std::size_t>(kSquadSize);
        // A wrong number is reported, but the grouping below still runs on the records there are.
        if (raw.size() != needed)
            Add(FileOf("squad"), "", "",
                std::to_string(raw.size()) + " squad records; the selection offers " +
                    std::to_string(kSquadGroups) + " squads of " + std::to_string(kSquadSize) +
                    " members, so " + std::to_string(needed) + " are needed");
        // Sorting breaks the match between index and raw record, so the file is found again
        // through the record name, which ReadRecordFiles has made unique.
        std::map<std::string, std::string> fileOf;
        for (const auto& rec : raw) fileOf[rec.name] = rec.file;
        // Sorts a copy: CheckTerms, CheckSounds and CheckPictures run later and still pair lists_
        // with the raw records by index.
        auto sorted = lists_.SquadDataList;
        SortSquads(sorted);
        // "a_1" belongs to the squad "a". An id without the separator is its own squad name,
        // because find then returns npos and substr takes the whole text.
        auto group = [](const SquadProfile& s) {
            return s.squadId.substr(0, s.squadId.find(record_rules::kSquadGroupSeparator));
        };
        // Remembers the squad names that have already started a triple. With a_1 to a_4, the
        // second triple starts with a_4, "a" is already in the map, and the squad is reported as
        // too large.
        std::map<std::string, std::size_t> tripleOf;
        for (std::size_t first = 0; first < sorted.size(); first += size) {
            const std::string name = group(*sorted[first]);
            if (auto [it, fresh] = tripleOf.emplace(name, first / size); !fresh)
                Add(fileOf[sorted[first]->name], sorted[first]->name, "squadId",
                    "the squad \"" + name + "\" has more than " + std::to_string(kSquadSize) +
                        " members");
            // Each member is compared with the first of its triple, and the min covers a last
            // triple that is not full. One member too many shifts all that follows: a_1 to a_4 and
            // then b_1 to b_3 also reports b_1 and b_2, which land beside a_4.
            for (std::size_t k = first + 1; k < std::min(sorted.size(), first + size); ++k)
                if (group(*sorted[k]) != name)
                    Add(fileOf[sorted[k]->name], sorted[k]->name, "squadId",
                        Quoted(sorted[k]->squadId) + " is shown in one squad with " +
                            Quoted(sorted[first]->squadId) + "; the " +
                            std::to_string(kSquadSize) +
                            " members of a squad share the name before \"_\"");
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
                // A term that is not a text is reported here and stays out of the set, so a record
                // that uses it gets a finding from CheckTerms too.
                if (it->is_string())
                    language.terms.insert(it.key());
                else
                    Add(file, "", "terms." + it.key(), "expected a text");
            }
            languages_.push_back(std::move(language));
        });
        // The game plays in it until the player chooses.
        const std::string fallback = std::string(engine::Localization::kDefaultLanguage) + ".json";
        // Goes by the files in the folder and not by those that parsed, so a default language file
        // with broken JSON is not also reported as absent.
        if (std::none_of(files.begin(), files.end(),
                         [&](const auto& p) { return p.filename() == fallback; }))
            Add(kTextsFolder, "", "", "holds no " + fallback + ", the default language");
    }

    // Gives one finding for each language that lacks the term, so a term absent from three files
    // is reported three times.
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
            // The test for an empty id has to be made here: with "_name" added the term is no
            // longer empty, and Term would report "_name" as missing. The description, the
            // enhancer title and the squad name below are guarded for the same reason.
            if (!card.cardId.empty()) Term(cards[i], "cardId", card.cardId + "_name");
            if (!card.cardDescription.empty()) {
                Term(cards[i], "cardDescription", card.cardDescription);
                // Both forms are needed because CardFace::Description asks for the term with the
                // suffix when the card is upgraded.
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
            // Goes through all the choices of the event, including those past the third.
            for (std::size_t k = 0; k < e.choices.size(); ++k)
                Term(events[i], "choices[" + std::to_string(k) + "].choiceText",
                     e.choices[k].choiceText);
        }
    }

    void ReadSounds() {
        const auto path = sources_.root / "data" / kSoundFile;
        std::string error;
        auto doc = engine::ReadJsonFile(path, &error);
        if (!doc) {
            Add(kSoundFile, "", "", error);
            return;
        }
        // Problems inside the table become findings on the entry concerned, and the table still
        // counts as read.
        sounds_ = ParseSoundTable(*doc, kSoundFile,
                                  [this](const std::string& entry, const std::string& problem) {
                                      Add(kSoundFile, entry, "", problem);
                                  });
        // Has to come after the parsing, because it moves the document away.
        engine::KeepParsedJson(path, std::move(*doc));
        // Stays false when the file could not be read. CheckSounds then returns at once instead of
        // reporting each hurtSound as not in the table.
        soundsRead_ = true;
    }

    // Each clip is there, and every sound a record names is in the table.
    void CheckSounds() {
        if (!soundsRead_) return;
        // Without a sounds folder of its own, the source uses the one beside the pictures:
        // "a/pictures" leads to "a/sounds".
        const auto folder =
            sources_.sounds.empty() ? sources_.pictures.parent_path() / "sounds" : sources_.sounds;
        std::set<std::string> clips, names;
        // Clips are compared without their extension, so "hit.wav" answers to the clip "hit".
        for (const auto& path : engine::ListFiles(folder, ".wav")) clips.insert(path.stem().string());
        for (const auto& sound : sounds_) {
            names.insert(sound.name);
            if (!clips.count(sound.clip))
                Add(kSoundFile, sound.name, "clip",
                    "sound file " + Quoted(sound.clip + ".wav") + " not found");
        }
        // An empty hurtSound is accepted, so a squad member or an enemy may go without one.
        auto named = [&](const engine::AssetRecord& rec, const std::string& sound) {
            if (!sound.empty() && !names.count(sound))
                Add(rec.file, rec.name, "hurtSound",
                    "sound " + Quoted(sound) + " is not in " + kSoundFile);
        };
        for (std::size_t i = 0; i < Raw("squad").size(); ++i)
            named(Raw("squad")[i], lists_.SquadDataList[i]->hurtSound);
        for (std::size_t i = 0; i < Raw("enemy").size(); ++i)
            named(Raw("enemy")[i], lists_.EnemyDataList[i]->hurtSound);
    }

    void ReadPictures() {
        // Names are kept without ".png", the way the records write them.
        for (const auto& path : engine::ListFiles(sources_.pictures, ".png"))
            pictures_.insert(path.stem().string());
        if (pictures_.empty()) Add(sources_.pictures.string(), "", "", "holds no picture (.png)");
    }

    // An empty name passes. The picture fields of skills, enhancers, squads and enemies are in
    // kRequired and reported there, while eventImage is not, so an event may have no picture.
    void Picture(const engine::AssetRecord& rec, const char* field, const std::string& name) {
        // With no picture at all, one finding says so instead of one per record.
        if (pictures_.empty() || name.empty() || pictures_.count(name)) return;
        Add(rec.file, rec.name, field, "picture " + Quoted(name) + " not found");
    }

    // The picture field `member` of every record of `label`, parsed into `list`.
    template <class List, class Member>
    void Pictures(const char* label, const List& list, const char* field, Member member) {
        // Pairs raw record i with parsed element i and stops at the shorter of the two lists.
        // `member` is a pointer to the text field to read.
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
        // ReadPictures has already reported an empty folder; going on would add a finding for each
        // name in kDrawnPictures.
        if (pictures_.empty()) return;
        // No record names these pictures, so the finding carries the folder's name as its file and
        // the picture's name as its record.
        for (const std::string_view name : kDrawnPictures)
            if (!pictures_.count(std::string(name)))
                Add(sources_.pictures.filename().string(), std::string(name), "",
                    "picture " + Quoted(std::string(name) + ".png") +
                        ", which the screens draw, not found");
    }

    // Every level that some battle of some map draws from needs an enemy;
    // otherwise that battle starts with nobody to fight.
    void CheckEnemyLevels() {
        if (Raw("enemy").empty()) return;  // reported as a kind without records
        std::set<int> levels;
        for (const auto& e : lists_.EnemyDataList) levels.insert(e->level);
        // Keeps each pair of battle kind and level to one finding, which names the first map where
        // the gap shows. The same level absent for another kind is reported separately.
        std::set<std::pair<std::string, int>> reported;
        const std::array<const char*, 3> kinds = {
            BattleData::BATTLE_NORMAL, BattleData::BATTLE_ELITE, BattleData::BATTLE_BOSS};
        // Asks the game's own difficulty and level functions for every combination of kind, map
        // and wins, so a change in those functions is followed here. Maps count from 0 in the code
        // and from 1 in the message.
        for (const char* kind : kinds)
            for (int run = 0; run < kMapsPerRun; ++run)
                for (int won = 0; won <= 2; ++won)  // normal battles ease in over the first two
                    for (int level : BattleEnemyLevels(kind, BattleDifficulty(kind, run, won)))
                        if (!levels.count(level) && reported.emplace(kind, level).second)
                            Add(FileOf("enemy"), "", "level",
                                "no enemy of level " + std::to_string(level) + ", which the " +
                                    kind + " of map " + std::to_string(run + 1) + " draws from");
    }

    // A reference, so the sources must outlive the checker.
    const ContentSources& sources_;
    std::vector<ContentFinding> findings_;
    std::map<std::string, std::vector<engine::AssetRecord>> byLabel_;  // in delivery order
    Catalogue lists_;  // parsed, unsorted: element i is byLabel_[label][i]
    std::vector<Language> languages_;
    std::vector<SoundManager::Sound> sounds_;
    // Tells a table that was read but is empty from one that could not be read.
    bool soundsRead_ = false;
    std::set<std::string> pictures_;
};

}  // namespace

std::string FormatFinding(const ContentFinding& f) {
    // File "a.json", record "x", field "y" and the message "missing" give: a.json: record "x":
    // field "y": missing. Without record and field, just the file and the message remain.
    std::string line = f.file;
    if (!f.record.empty()) line += ": record " + Quoted(f.record);
    if (!f.field.empty()) line += ": field " + Quoted(f.field);
    return line + ": " + f.message;
}

std::vector<ContentFinding> CheckContent(const ContentSources& sources) {
    // The checker lives for this one statement, so its reference to `sources` does not outlast the
    // call.
    return Checker(sources).Run();
}
