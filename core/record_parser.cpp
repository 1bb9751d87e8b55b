/*
 * Turns raw asset records into the game's typed, shared data objects. Each public parser hands
 * ParseAll a function that names the fields of its type; ParseAll makes one object per record and
 * runs that function with a FieldReader over the record's JSON. A bad field is reported with its
 * path and the record still yields an object, so one mistake costs one value and not the whole
 * list. Enemies refer to skills by name, so the skill records have to be parsed first and passed
 * in.
 */
#include "core/record_parser.h"

#include <limits>
#include <memory>
#include <string>

#include "core/enum_names.h"
#include "engine/log.h"

namespace {

using nlohmann::json;

// Reads the fields of one record (or of an object nested in it), logging each
// bad field against the record and leaving the target at its default.
class FieldReader {
  public:
    // Borrows the record and the sink by address, so a reader must not outlive them; ParseAll
    // makes one for a single call of the fill function.
    FieldReader(const engine::AssetRecord& record, const RecordProblemSink& report)
        : file_(&record.file), record_(&record.name), object_(&record.fields), report_(&report) {}

    // For an object inside the record; `path` is e.g. "choices[0].outcome".
    FieldReader Nested(const json& object, const std::string& path) const {
        // Same record and sink, other object. The path replaces the old prefix and does not extend
        // it, so callers pass it in full: with "choices[0].outcome" the field "health" is reported
        // as "choices[0].outcome.health".
        FieldReader r = *this;
        r.object_ = &object;
        r.prefix_ = path + ".";
        return r;
    }

    std::string Path(std::string_view field) const { return prefix_ + std::string(field); }

    // Takes the complete path and adds no prefix; callers build it with Path or from the path
    // ObjectList gives them. With a sink set, the problem goes there and is not logged as well.
    void Error(const std::string& path, const std::string& problem) const {
        if (*report_) {
            (*report_)(*file_, *record_, path, problem);
            return;
        }
        engine::Log::Error("Record \"" + *record_ + "\" in " + *file_ + ": field \"" + path +
                           "\": " + problem);
    }

    // The value, or null when the field is absent or null (defaults stay).
    const json* Find(std::string_view field) const {
        // Fields that are not a JSON object count as having no members: optional fields keep their
        // defaults and key fields are reported missing.
        if (!object_->is_object()) return nullptr;
        auto it = object_->find(field);
        return (it == object_->end() || it->is_null()) ? nullptr : &*it;
    }

    void Int(std::string_view field, int& out) const { ReadInt(Find(field), Path(field), out); }

    void Bool(std::string_view field, bool& out) const {
        const json* v = Find(field);
        if (!v) return;
        // Only JSON booleans are taken; 0, 1 and the text "true" are reported.
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            Error(Path(field), "expected true or false, got " + Shown(*v));
        }
    }

    // Returns whether a text was read.
    bool Text(std::string_view field, std::string& out) const {
        return ReadText(Find(field), Path(field), out);
    }

    // A key text: absent, null or empty logs "missing".
    void KeyText(std::string_view field, std::string& out) const {
        const json* v = Find(field);
        // A key of another type, such as a number, passes this test and is reported by ReadText
        // instead. In both cases the record stays in the list.
        if (!v || (v->is_string() && v->get_ref<const std::string&>().empty())) {
            Error(Path(field), "missing");
            return;
        }
        ReadText(v, Path(field), out);
    }

    // Accepts the name or the number of a value. For EnhancerType, "Skill" and 1 both give Skill,
    // while "skill" and 2 are unknown; 1.0 is refused because JSON reads it as a floating-point
    // number.
    template <class E>
    void Enum(std::string_view field, E& out) const {
        const json* v = Find(field);
        if (!v) return;
        std::optional<E> value;
        if (v->is_string()) {
            value = EnumFromName<E>(v->get_ref<const std::string&>());
        } else if (v->is_number_integer()) {
            // An unsigned number too large for long long comes out negative here, so
            // EnumFromNumber refuses it as well.
            value = EnumFromNumber<E>(v->get<long long>());
        } else {
            Error(Path(field), "expected a name or number, got " + Shown(*v));
            return;
        }
        if (value) {
            out = *value;
        } else {
            Error(Path(field), "unknown value " + Shown(*v));
        }
    }

    void TextList(std::string_view field, std::vector<std::string>& out) const {
        const json* list = List(field);
        if (!list) return;
        // Collected aside and then put in place as a whole, so an empty list clears the target
        // while an absent field leaves it alone. A bad element is skipped and later ones move up:
        // ["a", 5, "b"] gives "a" and "b" and a report for index 1.
        std::vector<std::string> values;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].is_string()) {
                values.push_back((*list)[i].get<std::string>());
            } else {
                Error(Path(field) + "[" + std::to_string(i) + "]",
                      "expected a text, got " + Shown((*list)[i]));
            }
        }
        out = std::move(values);
    }

    // Calls each(reader, path) for every element that is an object.
    template <class Each>
    void ObjectList(std::string_view field, Each each) const {
        const json* list = List(field);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The index is the place in the record's list. After a skipped element it is higher
            // than the place in the result.
            const std::string path = Path(field) + "[" + std::to_string(i) + "]";
            if ((*list)[i].is_object()) {
                each(Nested((*list)[i], path), path);
            } else {
                Error(path, "expected an object, got " + Shown((*list)[i]));
            }
        }
    }

    // The nested object, or null (logged when of the wrong type).
    const json* Object(std::string_view field) const {
        const json* v = Find(field);
        // An absent or null object gives null without a report, since it is optional.
        if (v && !v->is_object()) {
            Error(Path(field), "expected an object, got " + Shown(*v));
            return nullptr;
        }
        return v;
    }

  private:
    // Long values are cut so one bad field can't flood the log.
    static std::string Shown(const json& v) {
        // Written as JSON, a text keeps its quotes, so a report tells "5" from 5.
        std::string s = v.dump();
        constexpr std::size_t kMax = 60;
        if (s.size() > kMax) s = s.substr(0, kMax) + "...";
        return s;
    }

    void ReadInt(const json* v, const std::string& path, int& out) const {
        if (!v) return;
        // Unsigned comes first because is_number_integer is true for unsigned numbers too. Read as
        // long long, 18446744073709551615 would turn into -1 and pass the range test below.
        if (v->is_number_unsigned()) {
            const auto n = v->get<unsigned long long>();
            if (n <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(n);
                return;
            }
        } else if (v->is_number_integer()) {
            const auto n = v->get<long long>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(n);
                return;
            }
        }
        // Reached by whole numbers out of range, such as 2147483648, and by anything that is not a
        // whole number, such as 2.5 or "3". The target has not been touched.
        Error(path, "expected a 32-bit integer, got " + Shown(*v));
    }

    bool ReadText(const json* v, const std::string& path, std::string& out) const {
        if (!v) return false;
        if (!v->is_string()) {
            Error(path, "expected a text, got " + Shown(*v));
            return false;
        }
        // An empty text is a value like any other here and counts as read; KeyText is the one that
        // refuses it.
        out = v->get<std::string>();
        return true;
    }

    const json* List(std::string_view field) const {
        const json* v = Find(field);
        if (v && !v->is_array()) {
            Error(Path(field), "expected a list, got " + Shown(*v));
            return nullptr;
        }
        return v;
    }

    const std::string* file_;
    const std::string* record_;
    const json* object_;
    const RecordProblemSink* report_;
    std::string prefix_;
};

// The slot name is the front part of five field names: "slot1" reads "slot1DiceType" to
// "slot1SingleValue", and "slot1Upgraded" reads "slot1UpgradedDiceType" and so on. The four
// numbers are all int references, so arguments in the wrong order still compile; keep them in the
// order of this list.
void ReadSlotRule(const FieldReader& f, const std::string& slot, CardData::DiceType& type,
                  int& minRange, int& maxRange, int& addedNumber, int& singleValue) {
    f.Enum(slot + "DiceType", type);
    f.Int(slot + "MinRange", minRange);
    f.Int(slot + "MaxRange", maxRange);
    f.Int(slot + "AddedNumber", addedNumber);
    f.Int(slot + "SingleValue", singleValue);
}

// The result has as many entries as there are records, in the same order, and none of them is
// null. An object can be changed only until it goes into the list, where it is held as const, so
// fill has to do all the writing.
template <class T, class Fill>
std::vector<std::shared_ptr<const T>> ParseAll(const std::vector<engine::AssetRecord>& records,
                                               const RecordProblemSink& report, Fill fill) {
    std::vector<std::shared_ptr<const T>> out;
    out.reserve(records.size());
    for (const auto& record : records) {
        auto data = std::make_shared<T>();
        data->name = record.name;
        fill(FieldReader(record, report), *data);
        out.push_back(std::move(data));
    }
    return out;
}

}  // namespace

std::vector<CardDataPtr> ParseCardRecords(const std::vector<engine::AssetRecord>& records,
                                          const RecordProblemSink& report) {
    return ParseAll<CardData>(records, report, [](const FieldReader& f, CardData& c) {
        f.Enum("cardType", c.cardType);
        f.Enum("cardRef", c.cardRef);
        f.Enum("cardRarity", c.cardRarity);
        f.KeyText("cardId", c.cardId);
        f.Text("cardName", c.cardName);
        f.Text("cardDescription", c.cardDescription);
        f.Int("energyCount", c.energyCount);
        f.Int("energyCountUpgraded", c.energyCountUpgraded);
        f.Int("effectAmount", c.effectAmount);
        f.Bool("hasTwoSlots", c.hasTwoSlots);
        ReadSlotRule(f, "slot1", c.slot1DiceType, c.slot1MinRange, c.slot1MaxRange,
                     c.slot1AddedNumber, c.slot1SingleValue);
        // Read whatever hasTwoSlots says; the flag does not decide which fields are parsed.
        ReadSlotRule(f, "slot2", c.slot2DiceType, c.slot2MinRange, c.slot2MaxRange,
                     c.slot2AddedNumber, c.slot2SingleValue);
        // Upgraded rules do not inherit from the plain ones: an absent "slot1UpgradedMinRange"
        // keeps the default of CardData, not the value of slot1MinRange.
        ReadSlotRule(f, "slot1Upgraded", c.slot1UpgradedDiceType, c.slot1UpgradedMinRange,
                     c.slot1UpgradedMaxRange, c.slot1UpgradedAddedNumber,
                     c.slot1UpgradedSingleValue);
        ReadSlotRule(f, "slot2Upgraded", c.slot2UpgradedDiceType, c.slot2UpgradedMinRange,
                     c.slot2UpgradedMaxRange, c.slot2UpgradedAddedNumber,
                     c.slot2UpgradedSingleValue);
    });
}

// Enemy records look a skill up by its record name, which ParseAll fills in, and not by the
// skillName read here.
std::vector<SkillDataPtr> ParseSkillRecords(const std::vector<engine::AssetRecord>& records,
                                            const RecordProblemSink& report) {
    return ParseAll<SkillData>(records, report, [](const FieldReader& f, SkillData& s) {
        f.Text("icon", s.icon);
        f.Enum("skillItem", s.skillItem);
        f.Enum("skillType", s.skillType);
        f.KeyText("skillName", s.skillName);
        f.Text("desc", s.desc);
        f.Text("fx", s.fx);
    });
}

std::vector<EnhancerDataPtr> ParseEnhancerRecords(const std::vector<engine::AssetRecord>& records,
                                                  const RecordProblemSink& report) {
    return ParseAll<EnhancerData>(records, report, [](const FieldReader& f, EnhancerData& e) {
        f.Enum("enhancerItem", e.enhancerItem);
        f.Text("enhancerIcon", e.enhancerIcon);
        f.Text("enhancerName", e.enhancerName);
        // The sort key and identity of an enhancer, hence a key text, while enhancerName may be
        // absent without a report.
        f.KeyText("desc", e.desc);
        f.Int("count", e.count);
        f.Enum("enhancerType", e.enhancerType);
    });
}

std::vector<SquadProfilePtr> ParseSquadRecords(const std::vector<engine::AssetRecord>& records,
                                               const RecordProblemSink& report) {
    return ParseAll<SquadProfile>(records, report, [](const FieldReader& f, SquadProfile& s) {
        f.KeyText("squadId", s.squadId);
        f.Text("squadSprite", s.squadSprite);
        f.Text("squadAnimator", s.squadAnimator);
        f.Int("health", s.health);
        // The ids stay plain texts; unlike an enemy's skills they are not looked up here.
        f.TextList("cardIds", s.cardIds);
        f.Text("hurtSound", s.hurtSound);
    });
}

std::vector<GameEventSOPtr> ParseEventRecords(const std::vector<engine::AssetRecord>& records,
                                              const RecordProblemSink& report) {
    return ParseAll<GameEventSO>(records, report, [](const FieldReader& f, GameEventSO& e) {
        f.KeyText("eventTitle", e.eventTitle);
        f.Text("description", e.description);
        f.Text("eventImage", e.eventImage);
        f.ObjectList("choices", [&e](const FieldReader& c, const std::string& path) {
            // Each element that is an object becomes a choice, even without a text or an outcome.
            // Outcome numbers that are absent stay 0, which means no effect.
            Choice choice;
            c.Text("choiceText", choice.choiceText);
            if (const auto* outcome = c.Object("outcome")) {
                const FieldReader o = c.Nested(*outcome, path + ".outcome");
                o.Int("health", choice.outcome.health);
                o.Int("coins", choice.outcome.coins);
                o.Int("enhancer", choice.outcome.enhancer);
                o.Int("smith", choice.outcome.smith);
                o.Int("eliteBattle", choice.outcome.eliteBattle);
            }
            e.choices.push_back(std::move(choice));
        });
    });
}

std::vector<EnemyProfilePtr> ParseEnemyRecords(const std::vector<engine::AssetRecord>& records,
                                               const std::vector<SkillDataPtr>& skills,
                                               const RecordProblemSink& report) {
    // Holds skills by reference, which is enough because ParseAll has run it for the last record
    // before this function returns.
    const auto fill = [&skills](const FieldReader& f, EnemyProfile& e) {
        f.KeyText("enemyId", e.enemyId);
        f.Text("enemySprite", e.enemySprite);
        f.Text("enemyAnimator", e.enemyAnimator);
        f.Int("health", e.health);
        f.Int("level", e.level);
        f.Int("minAttack", e.minAttack);
        f.Int("maxAttack", e.maxAttack);
        f.Int("minBlock", e.minBlock);
        f.Int("maxBlock", e.maxBlock);
        f.ObjectList("skillEntries", [&](const FieldReader& s, const std::string& path) {
            std::string skillName;
            if (!s.Text("skillData", skillName)) {
                // Text has already reported a value of the wrong type but says nothing about an
                // absent or null one, so only that case is reported here.
                if (!s.Find("skillData")) s.Error(path + ".skillData", "missing");
                return;
            }
            EnemyProfile::SkillEntry entry;
            for (const auto& skill : skills) {
                // Compares the record's object name. The first match wins if two skills share a
                // name, and the entry then shares ownership of that skill object.
                if (skill && skill->name == skillName) {
                    entry.skillData = skill;
                    break;
                }
            }
            // An entry is dropped whole when its skill cannot be found, unlike a bad number, which
            // just keeps its default. Every entry that reaches the list therefore has a skill.
            if (!entry.skillData) {
                s.Error(path + ".skillData", "unknown skill \"" + skillName + "\"");
                return;
            }
            s.Int("minSkillValue", entry.minSkillValue);
            s.Int("maxSkillValue", entry.maxSkillValue);
            e.skillEntries.push_back(std::move(entry));
        });
        f.Text("hurtSound", e.hurtSound);
    };
    return ParseAll<EnemyProfile>(records, report, fill);
}
