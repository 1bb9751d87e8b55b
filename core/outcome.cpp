/*
 * Builds the line that tells the player what a choice brings: one phrase per non-zero field, in a
 * fixed order, each made from translated terms.
 */
#include "core/outcome.h"

#include <cstdlib>

#include "core/localization_helper.h"

std::string Outcome::GetOutcomeText() const {
    std::vector<std::string> outcomes;
    AddOutcomePhrase(outcomes, health, "ph_health", "ph_gain");
    AddOutcomePhrase(outcomes, coins, "ph_coins", "ph_gain");
    AddOutcomePhrase(outcomes, enhancer, "ph_enhancer", "ph_obtain");
    AddOutcomePhrase(outcomes, smith, "ph_smith", "ph_gain");
    // Only the sign counts here: 1 and 3 both announce an elite battle, and -1 an avoided one.
    if (eliteBattle != 0)
        outcomes.push_back(LocalizationHelper::GetLocalizedText(
            eliteBattle > 0 ? "face_elite_battle" : "avoid_elite_battle"));
    if (outcomes.empty()) return LocalizationHelper::GetLocalizedText("leave_event");
    std::string text;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (i > 0) text += ", ";
        text += outcomes[i];
    }
    return text + ".";
}

void Outcome::AddOutcomePhrase(std::vector<std::string>& outcomes, int value,
                               const char* localizationKey, const char* positiveTextKey) {
    if (value == 0) return;
    // Widened first: the magnitude of the smallest int does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    // A health of -5 gives the text of ph_lose, then 5, then the text of ph_health; the sign shows
    // in the verb alone.
    outcomes.push_back(
        LocalizationHelper::GetLocalizedText(value > 0 ? positiveTextKey : "ph_lose") + " " +
        std::to_string(magnitude) + " " + LocalizationHelper::GetLocalizedText(localizationKey));
}
