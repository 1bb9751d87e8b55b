#include "run/shop_manager.h"

#include <algorithm>
#include <string>

#include "core/achievement_helper.h"
#include "core/economy_rules.h"
#include "core/game_instance.h"
#include "core/run_state.h"
#include "core/saturating.h"
#include "core/store_achievements.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/map_canvas.h"
#include "run/rewards_manager.h"
#include "run/ui_card.h"
#include "ui/rotate_move_scale.h"
#include "ui/scale_move_to_target.h"

void ShopManager::Start() {
    if (!panel) panel = shopObj;
    MapOverlay::Start();
    FillSquad();
}

void ShopManager::FillSquad() {
    squadProfileList = RunState::CurrentSquadMembers();
}

void ShopManager::ShowShop() {
    if (!panel) panel = shopObj;
    Open();
    usedCoin = 0;
    if (squadProfileList.empty()) FillSquad();
    if (makeOffers) makeOffers(*this);

    auto draw = [](int count, CardData::CardRarity rarity) {
        return RewardsManager::Instance
                   ? RewardsManager::Instance->GetRandomCardsByRarity(count, rarity)
                   : std::vector<CardDataPtr>{};
    };
    const auto commons = draw(3, CardData::CardRarity::Common);
    const auto rares = draw(1, CardData::CardRarity::Rare);
    const auto epics = draw(1, CardData::CardRarity::Epic);
    // A place the draw left empty is hidden, its price tag with it.
    auto place = [](engine::Ref<UICard>& view, const std::vector<CardDataPtr>& cards, size_t i) {
        if (!view) return;
        const bool filled = i < cards.size() && cards[i];
        view->gameObject().SetActive(filled);
        if (filled) view->Init(cards[i]);
    };
    place(commonCard1UI, commons, 0);
    place(commonCard2UI, commons, 1);
    place(commonCard3UI, commons, 2);
    place(rareCardUI, rares, 0);
    place(epicCardUI, epics, 0);

    const auto enhancers = GetRandomEnhancers(3);
    engine::Ref<Enhancer>* widgets[] = {&enhancer1, &enhancer2, &enhancer3};
    for (size_t i = 0; i < 3; ++i) {
        auto& widget = *widgets[i];
        if (!widget) continue;
        const bool filled = i < enhancers.size() && enhancers[i];
        widget->gameObject().SetActive(filled);
        if (filled) widget->Init(enhancers[i], true);
    }
    CoinsNeeded::UpdateAll();
}

std::vector<EnhancerDataPtr> ShopManager::GetRandomEnhancers(int count) {
    if (!GameInstance::Instance) return {};
    return DrawEnhancers(GameInstance::Instance->EnhancerDataList, RunState::OwnedEnhancerKinds(),
                         count, DrawSource::Rules());
}

std::vector<EnhancerDataPtr> ShopManager::DrawEnhancers(
    const std::vector<EnhancerDataPtr>& catalogue, const std::vector<int>& owned, int count,
    const DrawSource& rng) {
    auto kinds = [&](bool skipOwned) {
        std::vector<EnhancerDataPtr> out;
        for (const auto& record : catalogue) {
            if (!record) continue;
            const int kind = static_cast<int>(record->enhancerItem);
            if (skipOwned && std::find(owned.begin(), owned.end(), kind) != owned.end()) continue;
            const bool seen = std::any_of(out.begin(), out.end(), [&](const EnhancerDataPtr& r) {
                return r->enhancerItem == record->enhancerItem;
            });
            if (!seen) out.push_back(record);
        }
        return out;
    };
    auto candidates = kinds(true);
    if (candidates.empty()) candidates = kinds(false);
    for (int n = static_cast<int>(candidates.size()); n > 1;) {
        const int k = rng.range(0, n);
        --n;
        std::swap(candidates[static_cast<size_t>(n)], candidates[static_cast<size_t>(k)]);
    }
    if (count >= 0 && static_cast<int>(candidates.size()) > count)
        candidates.resize(static_cast<size_t>(count));
    return candidates;
}

bool ShopManager::TryDeductCoins(engine::GameObject* clickedObj) {
    CoinsNeeded* tag = clickedObj ? CoinsNeeded::Of(*clickedObj) : nullptr;
    const int price = tag ? tag->coinsNeeded : 0;
    if (!RunState::TryPay(price)) {
        engine::Log::Info("Not enough coins");
        return false;
    }
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CountSpent(price);
    CoinsNeeded::UpdateAll();
    return true;
}

void ShopManager::CountSpent(int price) {
    if (!IsOpen()) return;
    usedCoin = saturating::Add(usedCoin, price);
    if (usedCoin >= kBigSpenderCoins)
        AchievementHelper::Trigger(StoreAchievements::ACH_BIG_SPENDER);
}

void ShopManager::Buy(engine::GameObject* clickedButton, const std::function<void()>& deliver) {
    // A sold control has lost its tag: without this it would sell again for nothing.
    if (clickedButton && clickedButton->GetComponentInChildren<CoinsNeeded>(true) &&
        !CoinsNeeded::Of(*clickedButton))
        return;
    {
        // The payment and what it buys are kept together or not at all.
        RunState::Transaction tx;
        if (!TryDeductCoins(clickedButton)) return;
        deliver();
    }
    MarkSold(clickedButton);
}

void ShopManager::MarkSold(engine::GameObject* clickedButton) {
    if (!clickedButton) return;
    if (auto* flight = clickedButton->GetComponent<RotateMoveScale>()) flight->TriggerAnimation();
    if (auto* button = clickedButton->GetComponent<engine::Button>()) button->interactable = false;
    // Its tag goes, so no later refresh makes the sold control buyable again.
    if (CoinsNeeded* tag = CoinsNeeded::Of(*clickedButton)) tag->gameObject().SetActive(false);
}

void ShopManager::UseHealthItem(engine::GameObject* clickedButton) {
    Buy(clickedButton, [this] { AddHealth(kEconomy.healAmount); });
}

void ShopManager::PurchaseItem(RunState::Item item, engine::GameObject* clickedButton) {
    Buy(clickedButton, [item] { RunState::GainItem(item); });
}

void ShopManager::PurchaseSmith(engine::GameObject* clickedObject) {
    PurchaseItem(RunState::Item::SmithToken, clickedObject);
}

void ShopManager::PurchaseKey(engine::GameObject* clickedObject) {
    PurchaseItem(RunState::Item::UnlockKey, clickedObject);
}

void ShopManager::GetSmith() {
    RunState::GainItem(RunState::Item::SmithToken);
}

void ShopManager::AddHealth(int addedHealth) {
    ChangeSquadHealth(addedHealth);
}

void ShopManager::ReduceHealth(int reducedHealth) {
    ChangeSquadHealth(reducedHealth);
}

void ShopManager::ChangeSquadHealth(int change) {
    if (squadProfileList.empty()) FillSquad();
    RunState::ChangeSquadHealth(squadProfileList, change);
}

void ShopManager::PurchaseEnhancer(Enhancer& widget) {
    CoinsNeeded* tag = CoinsNeeded::Of(widget.gameObject());
    if (!tag || !widget.enhancerData) return;
    if (!RunState::CanPay(tag->coinsNeeded)) {
        engine::Log::Info("Not enough coins");
        return;
    }
    // Nothing is paid for an enhancer that cannot fly into the run's row.
    if (!widget.gameObject().GetComponent<ScaleMoveToTarget>()) {
        engine::Log::Warning("ScaleMoveToTarget component not found on Enhancer.");
        return;
    }
    {
        RunState::Transaction tx;
        RunState::TryPay(tag->coinsNeeded);
        widget.AddToInventory();
    }
    tag->gameObject().SetActive(false);
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CoinsNeeded::UpdateAll();
}
