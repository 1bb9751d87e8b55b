#pragma once
#include <optional>
#include <vector>

#include "engine/save_store.h"

// A campfire, a shop or an event reached and not finished, kept from the
// arrival's own commit until the rest is taken, the shop left or a choice
// made, so Continue on that node reopens it as it was.
namespace RunState {

struct Visit {
    enum class Kind { Rest, Shop, Event };
    Kind kind = Kind::Rest;
    // The map node it belongs to.
    int layer = -1;
    int node = -1;
    // The shop's offers or the event, drawn once at the first opening.
    bool drawn = false;
    // Shop: card ids by place ("" for a place left empty), enhancer kinds by
    // place (-1 for none), and the places sold (their names).
    engine::StringList cards;
    std::vector<int> enhancers;
    engine::StringList sold;
    // Event: its index in the catalogue's events.
    int event = -1;

    bool Sold(const std::string& place) const;
};

std::optional<Visit> UnfinishedVisit();
// The open visit when it is of `kind`; none otherwise.
std::optional<Visit> UnfinishedVisit(Visit::Kind kind);
void SaveVisit(const Visit& visit);
void ClearVisit();
// Ends the open visit when it is of `kind` (the rest taken, the shop left, a choice made).
void FinishVisit(Visit::Kind kind);
// Adds `place` to the open visit's sold places (nothing without a shop visit).
void MarkVisitSold(const std::string& place);

}  // namespace RunState
