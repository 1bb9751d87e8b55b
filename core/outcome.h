#pragma once
#include <string>
#include <vector>

// What a choice of a map event does; 0 means no effect. Positive values are
// gains, negative ones costs (health, coins) or the avoided elite battle.
struct Outcome {
    int health = 0;
    int coins = 0;
    int enhancer = 0;
    int smith = 0;
    int eliteBattle = 0;

    // The summary under the choice, in the player's language: the phrases
    // joined by ", " with a closing ".", or the "leave_event" text alone.
    std::string GetOutcomeText() const;

    // Adds "<gain or lose> <|value|> <thing>" unless `value` is 0.
    static void AddOutcomePhrase(std::vector<std::string>& outcomes, int value,
                                 const char* localizationKey, const char* positiveTextKey);
};
