#pragma once
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

// The game-over panel: the run's statistics after a defeat. The captions are
// the scene's; this fills in the values only.
class GameoverScreen : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> timePlayedTxt;
    engine::Ref<engine::Text> ascensionTxt;
    engine::Ref<engine::Text> enemiesKilledTxt;
    engine::Ref<engine::Text> damageDealtTxt;
    engine::Ref<engine::Text> damageReceivedTxt;
    engine::Ref<engine::Text> cardsCollectedTxt;
    engine::Ref<engine::Text> diceUsedTxt;
    engine::Ref<engine::Text> coinsCollectedTxt;

    // Each value goes unchanged into its label, the numbers in decimal. A label
    // the scene left unset is skipped.
    void Init(std::string timePlayed, int level, int enemiesKilled, int damageDealt,
              int damageReceived, int cardsCollected, int diceUsed, int coinsCollected);
};
