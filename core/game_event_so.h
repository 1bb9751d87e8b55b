#pragma once
#include <memory>
#include <string>
#include <vector>

// What a choice of a map event does; 0 means no effect.
struct Outcome {
    int health = 0;
    int coins = 0;
    int enhancer = 0;
    int smith = 0;
    int eliteBattle = 0;
};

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
