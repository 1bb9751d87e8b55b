#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/outcome.h"

struct Choice {
    std::string choiceText;  // text term of the button
    Outcome outcome;
};

// One map event (label "event"). Read-only once loaded. Sorted by `eventTitle`.
struct GameEventSO {
    std::string name;  // the record's object name

    std::string eventTitle;       // text term
    std::string description;      // text term
    std::string eventImage;       // sprite name
    std::vector<Choice> choices;  // the screen uses the first three
};

using GameEventSOPtr = std::shared_ptr<const GameEventSO>;
