/*
 * Runs the rewards screen as two phases over one record, owed_. Start resumes a stored record and
 * ShowRewards makes a new draw; both lead to ShowCards, and taking or skipping a card leads
 * through SelectCardSequence to ShowExtras. Each change to what is owed is saved as it happens,
 * and Deliver pairs a payment with its removal from the record. cardsPurchased marks the end of
 * the cards phase, selecting_ the wait between the phases, and closing_ a fade already begun. The
 * screen ends by Fade once enough extras are collected, or by Close when the rest are skipped.
 */
#include "run/rewards_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/card_id_rule.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "core/store_achievements.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/transform_tweens.h"
#include "engine/tween.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "run/card_draws.h"
#include "run/coins_needed.h"
#include "run/map_canvas.h"
#include "run/ui_card.h"

namespace {

constexpr float kRevealSeconds = 0.3f;
constexpr float kRevealGap = 0.2f;
constexpr float kShrinkSeconds = 0.3f;
// Longer than kShrinkSeconds, so the cards have finished shrinking before ShowExtras hides their
// parent.
constexpr float kExtrasAfter = 1.0f;
constexpr float kFadeSeconds = 0.5f;
// Compared with a strict "greater than", so 777 is the first total that triggers the achievement.
constexpr int kCoinRushTotal = 776;

// Only scales: the object stays active at zero size, and ShowCards has to give it its size back.
void Shrink(engine::GameObject* g) {
    if (!g) return;
    engine::TransformTweens::Scale(g->transform(), engine::Vec3{0, 0, 0}, kShrinkSeconds)
        .SetEase(engine::Ease::InOutBack);
}

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// Shrinks away and goes, so the pointer finds nothing there to grow or press.
void ShrinkAway(const engine::Ref<engine::GameObject>& g) {
    if (!g) return;
    // The callback keeps a plain pointer, so the tween is linked to the very object it will
    // deactivate.
    engine::GameObject* shrinking = g.Get();
    engine::TransformTweens::Scale(g->transform(), engine::Vec3{0, 0, 0}, kShrinkSeconds)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([shrinking] { shrinking->SetActive(false); })
        .SetLink(*shrinking);
}

void PlaceSkip(const engine::Ref<engine::GameObject>& skip, engine::Vec2 at) {
    if (skip) engine::RectTransform::Of(*skip).SetAnchoredPosition(at);
}

}  // namespace

void RewardsManager::OnRegistered() {
    otherRewardsList.clear();
}

void RewardsManager::Start() {
    if (rewardsCanvas) {
        rewardsCanvasGroup = rewardsCanvas->GetComponent<engine::CanvasGroup>();
        // Fade and ShowCards work through the group's alpha, so one is added when the scene has
        // none.
        if (!rewardsCanvasGroup)
            rewardsCanvasGroup = &rewardsCanvas->AddComponent<engine::CanvasGroup>();
        rewardsCanvas->SetActive(false);
    }
    // Read before Resume can run, because ShowExtras moves the button and ShowCards needs the
    // original place to put it back.
    if (skipButton) skipCardsPosition_ = engine::RectTransform::Of(*skipButton).anchoredPosition();
    if (rerollRewardsBtn) {
        // The listener holds a reference it can test, not a bare this, so a click after the
        // manager is gone does nothing.
        engine::Ref<RewardsManager> self(*this);
        rerollRewardsBtn->onClick.AddListener([self] {
            if (self) self->ReRollRewards();
        });
    }
    engine::GameObject* reveal =
        MapCanvas::Instance ? MapCanvas::Instance->titleReveal.Get() : nullptr;
    // Owed only by a won battle: a battle resumed by the map shows nothing here.
    std::optional<RunState::OwedRewards> owed;
    // The store is asked whether it is open before anything is read from it.
    if (RunState::StoreOpen() && RunState::BattleWon()) owed = RunState::PendingRewards();
    if (owed) {
        // The title reveal waits while rewards are owed; after a boss battle it is shown when the
        // screen closes.
        if (reveal) reveal->SetActive(false);
        Resume(*owed);
    } else if (reveal) {
        reveal->SetActive(true);
    }
}

// Picks up the record at one of three points: not drawn yet, cards still to choose, or only extras
// left. The first draws and saves, then goes on like the others.
void RewardsManager::Resume(const RunState::OwedRewards& owed) {
    owed_ = owed;
    if (!owed_->drawn) {
        // Drawn once: every later showing offers what this one offered.
        DrawCards();
        RunState::SavePendingRewards(*owed_);
    }
    coinsAfterBattle = owed_->coins;
    if (owed_->cardsPending) {
        ShowCards();
        return;
    }
    // The cards were dealt with before the app closed: the extras that are left.
    cardsPurchased = true;
    Show(rewardsCanvas, true);
    if (rewardsCanvasGroup) rewardsCanvasGroup->alpha = 1;
    Show(rerollButton, false);
    Show(chooseRewardText, false);
    if (noticeText) noticeText->gameObject().SetActive(false);
    closing_ = false;
    ShowExtras();
}

// Needs owed_ to be set. A null card is left out, so fewer than three ids may be stored.
void RewardsManager::DrawCards() {
    owed_->cards.clear();
    for (const CardDataPtr& card : GetRandomCards(3))
        if (card) owed_->cards.push_back(card->cardId);
    // The coins with the first cards; a reroll draws only cards.
    if (!owed_->drawn)
        owed_->coins = RollCoins(owed_->battleKind, RunState::Has(RunState::Modifier::ReduceCoins),
                                 DrawSource::Rules());
    // Set after the coin roll, which tests it: set earlier, the first draw would leave the coins
    // unrolled.
    owed_->drawn = true;
}

// Falls back to the current battle when no record was taken up.
std::string RewardsManager::Kind() const {
    return owed_ ? owed_->battleKind : BattleData::currentBattle;
}

void RewardsManager::ShowRewards() {
    // A reroll arrives here with a record already present, so its extras, coins and reroll count
    // carry over and only the cards change.
    if (!owed_)
        owed_ = RunState::OwedRewards::ForVictory(
            BattleData::currentBattle, RunState::Has(RunState::Modifier::CannotUnlockSmith),
            kEconomy.bossRewardHealth);
    DrawCards();
    owed_->cardsPending = true;
    coinsAfterBattle = owed_->coins;
    // Saved before anything is shown, so a restart offers these same cards.
    RunState::SavePendingRewards(*owed_);
    ShowCards();
}

void RewardsManager::ShowCards() {
    otherRewardsList.clear();
    std::vector<CardDataPtr> cards;
    if (GameInstance::Instance)
        for (const std::string& id : owed_->cards)
            if (CardDataPtr card = FindCard(id, GameInstance::Instance->CardDataList))
                cards.push_back(std::move(card));
    const engine::Ref<UICard> views[] = {uiCard1, uiCard2, uiCard3};
    std::vector<engine::Ref<UICard>> shown;
    for (size_t i = 0; i < 3; ++i) {
        if (!views[i]) continue;
        // A place without a card stays empty.
        views[i]->gameObject().SetActive(i < cards.size());
        if (i >= cards.size()) continue;
        views[i]->Init(cards[i]);
        // A card that flew off at the last take comes back to its place.
        views[i]->ResetToZero();
        // Starts at zero size, from which Reveal grows it.
        views[i]->transform().SetLocalScale({0, 0, 0});
        shown.push_back(views[i]);
    }
    Show(rewardsCanvas, true);
    Show(cardsRewards, true);
    Show(otherRewardsObj, false);
    // A screen shown again is whole and visible, whatever the last one left.
    if (rewardsCanvasGroup) rewardsCanvasGroup->alpha = 1;
    for (const auto& g : {rerollButton, chooseRewardText, skipButton}) {
        if (g) g->transform().SetLocalScale({1, 1, 1});
        Show(g, true);
    }
    PlaceSkip(skipButton, skipCardsPosition_);
    // ShowExtras switches the layout off after placing the extras, so it must be on again before
    // the next showing.
    if (extrasLayout) extrasLayout->SetEnabled(true);
    if (noticeText) noticeText->gameObject().SetActive(false);
    cardsPurchased = false;
    closing_ = false;
    // A reroll can come during the last reveal; left running, it would go on scaling cards and
    // playing sounds beside the new one.
    if (reveal_.IsRunning()) StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal(std::move(shown)));
}

// Takes the list by value because the routine outlives the call that started it. The cards start
// about 0, 0.2 and 0.4 seconds in; each grows for 0.3, so neighbours overlap and the last is full
// size after about 0.7.
engine::Routine RewardsManager::Reveal(std::vector<engine::Ref<UICard>> cards) {
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) co_await engine::Wait(kRevealGap);
        if (!cards[i]) continue;
        engine::TransformTweens::Scale(cards[i]->transform(), engine::Vec3{1, 1, 1}, kRevealSeconds)
            .SetEase(engine::Ease::OutBack);
        if (SoundManager::Instance) SoundManager::Instance->Play("Whoosh");
    }
}

void RewardsManager::ReRollRewards() {
    // Only the cards phase rerolls: once a card is taken or skipped the draw is final.
    if (cardsPurchased || selecting_ || !rerollRewardsBtn) return;
    CoinsNeeded* tag = CoinsNeeded::Of(rerollRewardsBtn->gameObject());
    if (!tag) return;
    // Checked before the transaction opens, so a player who cannot pay changes neither the record
    // nor the cards.
    if (!RunState::CanPay(tag->coinsNeeded)) return;
    {
        // The price and the new cards are kept together or not at all.
        RunState::Transaction tx;
        RunState::TryPay(tag->coinsNeeded);
        // Counted before ShowRewards, which saves the record, so the new count is stored with the
        // new cards.
        if (owed_) ++owed_->rerolls;
        ShowRewards();
    }
    // The displays are refreshed after the block ends, once the transaction is over.
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CoinsNeeded::UpdateAll();
}

std::vector<CardDataPtr> RewardsManager::GetRandomCards(int num) {
    // Without a game instance there is no card list to draw from, and the result is empty.
    if (!GameInstance::Instance) return {};
    return CardDraws::Random(GameInstance::Instance->CardDataList, RunState::SpareCards(), num,
                             DrawSource::Rules());
}

std::vector<CardDataPtr> RewardsManager::GetRandomCardsByRarity(int count,
                                                                CardData::CardRarity rarity) {
    if (!GameInstance::Instance) return {};
    return CardDraws::ByRarity(GameInstance::Instance->CardDataList, RunState::SpareCards(), count,
                               rarity, DrawSource::Rules());
}

bool RewardsManager::TakesCard() const {
    return rewardsCanvas && rewardsCanvas->activeInHierarchy() && !cardsPurchased;
}

// Leaves cardsPurchased as it is, so another card can still be taken or the cards skipped.
void RewardsManager::CardRefused() {
    if (!noticeText) return;
    noticeText->SetText(LocalizationHelper::GetLocalizedText("rewards_card_no_room"));
    noticeText->gameObject().SetActive(true);
    Show(chooseRewardText, false);
}

void RewardsManager::FinishCards() {
    // A repeated call returns here without saving, which lets both the card's delivery and
    // SelectCard call it.
    if (!owed_ || !owed_->cardsPending) return;
    owed_->cardsPending = false;
    RunState::SavePendingRewards(*owed_);
}

void RewardsManager::SelectCard(UICard* selectedCard) {
    // One selection per screen: a second card or a second skip changes nothing.
    if (cardsPurchased) return;
    // A taken card finished them in its own commit already.
    FinishCards();
    StartRoutine(SelectCardSequence(engine::Ref<UICard>(selectedCard)));
}

engine::Routine RewardsManager::SelectCardSequence(engine::Ref<UICard> selectedCard) {
    cardsPurchased = true;
    selecting_ = true;
    ShrinkAway(rerollButton);
    // Back in the extras' place once they show.
    Show(skipButton, false);
    Shrink(chooseRewardText.Get());
    if (noticeText) Shrink(&noticeText->gameObject());
    // Empty for a skip, and then all three cards shrink.
    const std::string taken =
        selectedCard && selectedCard->cardData ? selectedCard->cardData->cardId : std::string();
    for (const auto& view : {uiCard1, uiCard2, uiCard3}) {
        if (!view) continue;
        const bool isTaken = !taken.empty() && view->cardData && view->cardData->cardId == taken;
        // The taken card is left to its flight.
        if (!isTaken) Shrink(&view->gameObject());
    }

    co_await engine::Wait(kExtrasAfter);
    ShowExtras();
    // Cleared only after the extras show, so a skip pressed during the wait cannot forfeit them.
    selecting_ = false;
}

void RewardsManager::ShowExtras() {
    Show(cardsRewards, false);
    Show(otherHealth, false);
    Show(otherKey, false);
    Show(otherSmith, false);
    otherRewardsList.clear();
    if (!owed_) return;
    // Only what is still owed: a part taken before the app closed is not offered again.
    const RunState::OwedRewards& owed = *owed_;
    // Coins have no entry in otherRewardsList, but they do count towards the number shown.
    Show(otherCoin, owed.coinsPending);
    int shown = owed.coinsPending ? 1 : 0;
    if (owed.health > 0) {
        Show(otherHealth, true);
        otherRewardsList.push_back(OtherRewards::Health);
        healthToBeAdded = owed.health;
        ++shown;
    }
    if (owed.key) {
        Show(otherKey, true);
        otherRewardsList.push_back(OtherRewards::Key);
        ++shown;
    }
    if (owed.smith) {
        Show(otherSmith, true);
        otherRewardsList.push_back(OtherRewards::Smith);
        ++shown;
    }
    if (otherCoinText) otherCoinText->SetText(std::to_string(coinsAfterBattle));
    Show(otherRewardsObj, true);
    PlaceSkip(skipButton, skipExtrasPosition);
    Show(skipButton, true);
    // The number of collections that closes the screen. With coins and a key owed it is 2, so the
    // second OnRewardCollected starts the fade.
    totalRewardsGiven = shown;
    rewardsCollectedCount = 0;
    if (extrasLayout) {
        // The layout is forced now because it is disabled on the next line; otherwise the extras
        // could stay where an earlier set left them.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            engine::RectTransform::Of(extrasLayout->gameObject()));
        extrasLayout->SetEnabled(false);
    }
}

// The upper bound is left out of the draw, so a spread of 10 from 20 gives 20 to 29. The reduced
// amount is rounded down: at a share of 0.75, 25 coins become 18.75 and pay 18.
int RewardsManager::RollCoins(const std::string& battleKind, bool reduced,
                              const DrawSource& rng) const {
    int lowest = normalBattleCoins;
    if (battleKind == BattleData::BATTLE_ELITE) lowest = eliteBattleCoins;
    if (battleKind == BattleData::BATTLE_BOSS) lowest = bossBattleCoins;
    const int coins = rng.range(lowest, lowest + kEconomy.coinSpread);
    return reduced ? static_cast<int>(
                         std::floor(static_cast<float>(coins) * kEconomy.reducedCoinsShare))
                   : coins;
}

void RewardsManager::Deliver(const std::function<void()>& give,
                             const std::function<void(RunState::OwedRewards&)>& remove) {
    // What is given and its removal from the record commit together.
    RunState::Transaction tx;
    give();
    // With no record the part is still given; there is just nothing to strike off.
    if (!owed_) return;
    remove(*owed_);
    RunState::SavePendingRewards(*owed_);
}

void RewardsManager::CollectCoins() {
    // Coins already paid are not paid twice, however often the button reports.
    if (owed_ && !owed_->coinsPending) return;
    int total = 0;
    Deliver([&] { total = RunState::CollectBattleCoins(coinsAfterBattle); },
            [](RunState::OwedRewards& o) { o.coinsPending = false; });
    if (total > kCoinRushTotal) AchievementHelper::Trigger(StoreAchievements::ACH_COIN_RUSH);
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CoinsNeeded::UpdateAll();
}

void RewardsManager::AddHealth() {
    // The squad to heal is listed on the map canvas. Without one the method returns before
    // Deliver, so the healing stays owed.
    if (!MapCanvas::Instance || (owed_ && owed_->health <= 0)) return;
    Deliver(
        [&] { RunState::ChangeSquadHealth(MapCanvas::Instance->squadProfileList, healthToBeAdded); },
        [](RunState::OwedRewards& o) { o.health = 0; });
}

void RewardsManager::SelectSmith() {
    // The flag is cleared by the delivery below, so a second press gives no second token.
    if (owed_ && !owed_->smith) return;
    Deliver([] { RunState::GainItem(RunState::Item::SmithToken); },
            [](RunState::OwedRewards& o) { o.smith = false; });
}

void RewardsManager::SelectUnlockKey() {
    if (owed_ && !owed_->key) return;
    Deliver([] { RunState::GainItem(RunState::Item::UnlockKey); },
            [](RunState::OwedRewards& o) { o.key = false; });
}

void RewardsManager::OnRewardCollected() {
    ++rewardsCollectedCount;
    // closing_ keeps a further collection from starting a second fade.
    if (rewardsCollectedCount < totalRewardsGiven || closing_) return;
    closing_ = true;
    fade_ = StartRoutine(Fade());
}

engine::Routine RewardsManager::Fade() {
    // Starts from the alpha as it stands, so the fade does not jump if the canvas was already
    // partly transparent.
    const float start = rewardsCanvasGroup ? rewardsCanvasGroup->alpha : 1.0f;
    float elapsed = 0;
    while (elapsed < kFadeSeconds) {
        elapsed += engine::Time::deltaTime();
        if (rewardsCanvasGroup)
            rewardsCanvasGroup->alpha = start * (1 - std::min(1.0f, elapsed / kFadeSeconds));
        co_await engine::NextFrame();
    }
    if (rewardsCanvasGroup) rewardsCanvasGroup->alpha = 0;
    Show(rewardsCanvas, false);
    ShowTitleRevealAfterBoss();
}

// One button, three cases: in the cards phase it skips the cards, during the wait it does nothing,
// and over the extras it closes the screen.
void RewardsManager::SkipButton() {
    if (!cardsPurchased) {
        SelectCard(nullptr);
        return;
    }
    // While the selection sequence waits, the screen is already on its way to the extras.
    if (selecting_) return;
    Close();
}

void RewardsManager::Close() {
    // A fade left running would hide the canvas and bring up the title reveal a second time.
    if (fade_.IsRunning()) StopRoutine(fade_);
    // The extras not taken are forfeited.
    if (owed_) RunState::ClearPendingRewards();
    Show(rewardsCanvas, false);
    ShowTitleRevealAfterBoss();
}

void RewardsManager::ShowTitleRevealAfterBoss() {
    // Only a boss battle leads to the title reveal; after other kinds it is left as it is.
    if (Kind() != BattleData::BATTLE_BOSS || !MapCanvas::Instance) return;
    if (MapCanvas::Instance->titleReveal) MapCanvas::Instance->titleReveal->SetActive(true);
}
