#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "core/economy_rules.h"
#include "core/run_state_rewards.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "run/draw_source.h"

class UICard;

// The rewards screen over the map after a won battle: three cards drawn by
// rarity to take or skip, a reroll for coins, then the extras of the
// battle's kind (coins always; a key and a smith token after elite and boss
// battles; healing after a boss battle). It also owns the run's card draws.
// What it offers comes from the store's pending rewards, so a closed app
// reopens the same offer and each part is paid once.
class RewardsManager : public engine::SceneSingleton<RewardsManager> {
public:
    enum class OtherRewards { Health = 0, Smith = 1, Key = 2 };

    // Set in the scene.
    engine::Ref<engine::GameObject> rewardsCanvas;
    engine::Ref<engine::GameObject> cardsRewards;
    engine::Ref<engine::GameObject> chooseRewardText;
    engine::Ref<engine::GameObject> rerollButton;
    engine::Ref<engine::Button> rerollRewardsBtn;
    // Skips the cards, then the extras: it moves from its cards' place to
    // `skipExtrasPosition`, so a double click on the first skips nothing more.
    engine::Ref<engine::GameObject> skipButton;
    engine::Vec2 skipExtrasPosition{0, 0};
    // Lays out the extras shown; held still once they show, so a taken one
    // leaves the others where the pointer found them.
    engine::Ref<engine::LayoutGroup> extrasLayout;
    engine::Ref<UICard> uiCard1, uiCard2, uiCard3;
    engine::Ref<engine::GameObject> otherRewardsObj;
    engine::Ref<engine::GameObject> otherCoin, otherHealth, otherKey, otherSmith;
    engine::Ref<engine::Text> otherCoinText;
    // Shown in place of the prompt when a taken card finds no place.
    engine::Ref<engine::Text> noticeText;
    // The lowest coin reward of each battle kind; a reward is one of the
    // economy's coinSpread amounts from there.
    int normalBattleCoins = kEconomy.normalBattleCoins;
    int eliteBattleCoins = kEconomy.eliteBattleCoins;
    int bossBattleCoins = kEconomy.bossBattleCoins;

    bool cardsPurchased = false;
    int coinsAfterBattle = 0;
    int healthToBeAdded = 0;
    int totalRewardsGiven = 0;
    int rewardsCollectedCount = 0;
    engine::Ref<engine::CanvasGroup> rewardsCanvasGroup;
    std::vector<OtherRewards> otherRewardsList;

    // A fresh draw of three cards for the owed rewards (a victory's own when
    // none are owed), shown in the cards phase.
    void ShowRewards();
    // The screen as the owed rewards stand: their cards, or the extras left.
    void Resume(const RunState::OwedRewards& owed);
    // The cards phase is over (a card taken or the cards skipped); called in
    // the commit that delivers the card.
    void FinishCards();
    // What the screen still owes, if it is open for some.
    const std::optional<RunState::OwedRewards>& Owed() const { return owed_; }
    void ReRollRewards();
    std::vector<CardDataPtr> GetRandomCards(int num);
    std::vector<CardDataPtr> GetRandomCardsByRarity(int count, CardData::CardRarity rarity);
    // The selection sequence, for a taken card or none (skipped).
    void SelectCard(UICard* selectedCard);
    void CloseCardRewards(UICard* card) { SelectCard(card); }
    void CollectCoins();
    void AddHealth();
    void SelectSmith();
    void SelectUnlockKey();
    void OnRewardCollected();
    void SkipButton();

    // Whether a reward card may be taken now: in the cards phase, once.
    bool TakesCard() const;
    // A taken card found no place: the player is told, the cards stay.
    void CardRefused();
    // The coin reward for a battle kind, drawn from `rng`, a quarter off when reduced.
    int RollCoins(const std::string& battleKind, bool reduced, const DrawSource& rng) const;
    // The selection sequence is waiting between its steps.
    bool IsSelecting() const { return selecting_; }

protected:
    void OnRegistered() override;
    void Start() override;

private:
    engine::Routine Reveal(std::vector<engine::Ref<UICard>> cards);
    engine::Routine SelectCardSequence(engine::Ref<UICard> selectedCard);
    void ShowCards();
    void ShowExtras();
    void DrawCards();
    // Gives one part and saves the record without it, in one commit.
    void Deliver(const std::function<void()>& give,
                 const std::function<void(RunState::OwedRewards&)>& remove);
    std::string Kind() const;
    engine::Routine Fade();
    void Close();
    void ShowTitleRevealAfterBoss();

    engine::RoutineHandle reveal_;
    engine::RoutineHandle fade_;
    bool selecting_ = false;
    bool closing_ = false;
    engine::Vec2 skipCardsPosition_{0, 0};
    std::optional<RunState::OwedRewards> owed_;
};
