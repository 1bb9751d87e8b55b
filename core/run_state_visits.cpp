/*
 * Keeps at most one open visit, as a JSON record under a single key, so saving a visit replaces
 * the one before. Finishing a visit or marking a sale reads the record afresh, checks its kind,
 * and then deletes it or writes it back whole.
 */
#include "core/run_state_visits.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/const_keys.h"
#include "core/run_state_record.h"

namespace RunState {

bool Visit::Sold(const std::string& place) const {
    return std::find(sold.begin(), sold.end(), place) != sold.end();
}

std::optional<Visit> UnfinishedVisit() {
    return detail::ReadRecord<Visit>(
        ConstKeys::UNFINISHED_VISIT, "The unfinished visit", [](const nlohmann::json& j) {
            Visit v;
            const int kind = j.at("kind").get<int>();
            // Checked before the cast, with Event as the last kind: 0 to 2 pass, 3 does not.
            // Throwing a json exception hands the record to ReadRecord's catch, which logs and
            // deletes it like any unreadable one.
            if (kind < 0 || kind > static_cast<int>(Visit::Kind::Event))
                throw nlohmann::json::other_error::create(501, "unknown kind", nullptr);
            v.kind = static_cast<Visit::Kind>(kind);
            v.layer = j.at("layer").get<int>();
            v.node = j.at("node").get<int>();
            v.drawn = j.at("drawn").get<bool>();
            v.cards = j.at("cards").get<engine::StringList>();
            v.enhancers = j.at("enhancers").get<std::vector<int>>();
            v.sold = j.at("sold").get<engine::StringList>();
            v.event = j.at("event").get<int>();
            return v;
        });
}

std::optional<Visit> UnfinishedVisit(Visit::Kind kind) {
    std::optional<Visit> v = UnfinishedVisit();
    // Only the returned copy is emptied; a visit of another kind stays in the store.
    if (v && v->kind != kind) v.reset();
    return v;
}

void SaveVisit(const Visit& v) {
    // The kind is stored as its number, so reordering Visit::Kind would change what saved visits
    // mean.
    engine::SaveStore::Default().SaveJson(ConstKeys::UNFINISHED_VISIT,
                                          {{"kind", static_cast<int>(v.kind)},
                                           {"layer", v.layer},
                                           {"node", v.node},
                                           {"drawn", v.drawn},
                                           {"cards", v.cards},
                                           {"enhancers", v.enhancers},
                                           {"sold", v.sold},
                                           {"event", v.event}});
}

void ClearVisit() {
    engine::SaveStore::Default().DeleteKey(ConstKeys::UNFINISHED_VISIT);
}

void FinishVisit(Visit::Kind kind) {
    if (UnfinishedVisit(kind)) ClearVisit();
}

void MarkVisitSold(const std::string& place) {
    std::optional<Visit> v = UnfinishedVisit(Visit::Kind::Shop);
    // A place already sold is not added twice, and nothing is written.
    if (!v || v->Sold(place)) return;
    v->sold.push_back(place);
    SaveVisit(*v);
}

}  // namespace RunState
