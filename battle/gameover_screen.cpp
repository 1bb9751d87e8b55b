/*
 * Turns the run's figures into text and hands each one to its own label. GameManager::Gameover
 * calls Init before it activates the panel.
 */
#include "battle/gameover_screen.h"

#include <utility>

namespace {

// Takes the string by value, so the temporaries from to_string and the moved play time pass
// through without a copy here.
void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void GameoverScreen::Init(std::string timePlayed, int level, int enemiesKilled, int damageDealt,
                          int damageReceived, int cardsCollected, int diceUsed,
                          int coinsCollected) {
    Show(timePlayedTxt, std::move(timePlayed));
    Show(ascensionTxt, std::to_string(level));
    Show(enemiesKilledTxt, std::to_string(enemiesKilled));
    Show(damageDealtTxt, std::to_string(damageDealt));
    Show(damageReceivedTxt, std::to_string(damageReceived));
    Show(cardsCollectedTxt, std::to_string(cardsCollected));
    Show(diceUsedTxt, std::to_string(diceUsed));
    Show(coinsCollectedTxt, std::to_string(coinsCollected));
}
