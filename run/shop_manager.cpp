/*
 * Runs a shop visit on the map, from laying out the offers to taking the coins and noting what was
 * sold. ShowShop opens the overlay and PlaceOffers fills the widgets, either from the saved visit
 * or from a new draw written into it. Services go through Buy, which pays, delivers and records
 * the sale in one transaction; PurchaseEnhancer does the same for enhancers, and CardSold only
 * records a card's sale. Sales are kept by place name, so the name tables and the widget arrays
 * must stay in the same order.
 */
#include "run/shop_manager.h"

#include <algorithm>
#include <string>

#include "core/achievement_helper.h"
#include "core/card_id_rule.h"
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
#include "ui/refusal_notice.h"
#include "ui/scale_move_to_target.h"

void ShopManager::Start() {
    // The panel is settled before the base class starts; ShowShop repeats the check, so it does
    // not depend on Start having run.
    if (!panel) panel = shopObj;
    MapOverlay::Start();
    FillSquad();
}

void ShopManager::FillSquad() {
    squadProfileList = RunState::CurrentSquadMembers();
}

namespace {

CardDataPtr CardById(const std::string& id) {
    return GameInstance::Instance ? FindCard(id, GameInstance::Instance->CardDataList) : nullptr;
}

// The first record of the kind wins and null records are passed over. Null means the kind was not
// found, and its place in the shop is then hidden.
EnhancerDataPtr EnhancerOfKind(int kind) {
    if (!GameInstance::Instance) return nullptr;
    for (const EnhancerDataPtr& e : GameInstance::Instance->EnhancerDataList)
        if (e && static_cast<int>(e->enhancerItem) == kind) return e;
    return nullptr;
}

}  // namespace

void ShopManager::ShowShop() {
    if (!panel) panel = shopObj;
    Open();
    usedCoin = 0;
    if (squadProfileList.empty()) FillSquad();
    // New widgets have to be in the fields before PlaceOffers fills them, or the offers would go
    // into the old ones.
    if (makeOffers) makeOffers(*this);
    std::optional<RunState::Visit> visit;
    // With no open store or no unfinished shop visit, a null pointer is passed on: the offers are
    // drawn and shown but not kept.
    if (RunState::StoreOpen()) visit = RunState::UnfinishedVisit(RunState::Visit::Kind::Shop);
    PlaceOffers(visit ? &*visit : nullptr);
    CoinsNeeded::UpdateAll();
}

void ShopManager::PlaceOffers(RunState::Visit* visit) {
    std::vector<CardDataPtr> cards;
    std::vector<EnhancerDataPtr> enhancers;
    // SquadController::RecordVisit saves the visit on arrival before any offers exist, so a visit
    // can be there and still need its draw.
    if (visit && visit->drawn) {
        for (const std::string& id : visit->cards) cards.push_back(CardById(id));
        // A negative kind holds a gap open: kinds 4, -1, 2 leave Enhancer2 empty and keep the last
        // offer at Enhancer3.
        for (int kind : visit->enhancers) enhancers.push_back(kind < 0 ? nullptr : EnhancerOfKind(kind));
    } else {
        auto draw = [&](int count, CardData::CardRarity rarity) {
            auto drawn = RewardsManager::Instance
                             ? RewardsManager::Instance->GetRandomCardsByRarity(count, rarity)
                             : std::vector<CardDataPtr>{};
            drawn.resize(static_cast<size_t>(count));  // a place the draw left empty stays so
            cards.insert(cards.end(), drawn.begin(), drawn.end());
        };
        // Three common cards, one rare and one epic fill indexes 0 to 4, the order of kCardPlaces
        // and of the views below.
        draw(3, CardData::CardRarity::Common);
        draw(1, CardData::CardRarity::Rare);
        draw(1, CardData::CardRarity::Epic);
        enhancers = GetRandomEnhancers(3);
        // A short draw is padded with nulls: two enhancers drawn give two offers and one hidden
        // place.
        enhancers.resize(3);
        if (visit) {
            // Kept as drawn, so a closed app reopens this very shop.
            visit->drawn = true;
            visit->cards.clear();
            // Empty places are written too, because a card's index in the record decides its place
            // on reopening.
            for (const auto& card : cards) visit->cards.push_back(card ? card->cardId : "");
            visit->enhancers.clear();
            for (const auto& e : enhancers)
                visit->enhancers.push_back(e ? static_cast<int>(e->enhancerItem) : -1);
            RunState::SaveVisit(*visit);
        }
    }
    // The loops below index five cards and three enhancers, so a record of another length is
    // brought to size first.
    cards.resize(5);
    enhancers.resize(3);
    // Set before the loops below, since PlaceSold reads it. Without a visit it is emptied, so
    // sales from an earlier opening do not hide offers in this one.
    soldOnOpening_ = visit ? visit->sold : engine::StringList{};

    // A place the draw left empty is hidden, its price tag with it; so is one sold.
    engine::Ref<UICard>* views[] = {&commonCard1UI, &commonCard2UI, &commonCard3UI, &rareCardUI,
                                    &epicCardUI};
    for (size_t i = 0; i < 5; ++i) {
        auto& view = *views[i];
        if (!view) continue;
        // With "Card4" in the sold list, index 3 is not filled and the rare card's view is hidden,
        // even though its card is known.
        const bool filled = cards[i] && !PlaceSold(kCardPlaces[i]);
        view->gameObject().SetActive(filled);
        if (filled) view->Init(cards[i]);
    }
    engine::Ref<Enhancer>* widgets[] = {&enhancer1, &enhancer2, &enhancer3};
    for (size_t i = 0; i < 3; ++i) {
        auto& widget = *widgets[i];
        if (!widget) continue;
        const bool filled = enhancers[i] && !PlaceSold(kEnhancerPlaces[i]);
        widget->gameObject().SetActive(filled);
        if (filled) widget->Init(enhancers[i], true);
    }
    const engine::Ref<engine::GameObject> services[] = {healthButton, smithButton, keyButton};
    for (size_t i = 0; i < 3; ++i) {
        // A sold service stays on screen with the sold look, unlike cards and enhancers, which
        // disappear.
        if (services[i] && PlaceSold(kServicePlaces[i])) CoinsNeeded::ShowSold(*services[i]);
    }
}

bool ShopManager::PlaceSold(const std::string& place) const {
    return std::find(soldOnOpening_.begin(), soldOnOpening_.end(), place) != soldOnOpening_.end();
}

void ShopManager::Leave() {
    Close();
    if (RunState::StoreOpen()) RunState::FinishVisit(RunState::Visit::Kind::Shop);
}

// Matches by object address against the widgets now in the fields, so a widget that makeOffers has
// since replaced belongs to no place.
std::string ShopManager::PlaceOf(const engine::GameObject* offer) const {
    if (!offer) return {};
    const engine::Ref<UICard> views[] = {commonCard1UI, commonCard2UI, commonCard3UI, rareCardUI,
                                         epicCardUI};
    for (size_t i = 0; i < 5; ++i)
        if (views[i] && &views[i]->gameObject() == offer) return kCardPlaces[i];
    const engine::Ref<Enhancer> widgets[] = {enhancer1, enhancer2, enhancer3};
    for (size_t i = 0; i < 3; ++i)
        if (widgets[i] && &widgets[i]->gameObject() == offer) return kEnhancerPlaces[i];
    const engine::Ref<engine::GameObject> services[] = {healthButton, smithButton, keyButton};
    for (size_t i = 0; i < 3; ++i)
        if (services[i] && services[i].Get() == offer) return kServicePlaces[i];
    return {};
}

void ShopManager::CardSold(const UICard& card) {
    RecordSale(&card.gameObject());
}

void ShopManager::RecordSale(const engine::GameObject* offer) {
    const std::string place = PlaceOf(offer);
    if (!place.empty() && RunState::StoreOpen()) RunState::MarkVisitSold(place);
}

std::vector<EnhancerDataPtr> ShopManager::GetRandomEnhancers(int count) {
    if (!GameInstance::Instance) return {};
    return DrawEnhancers(GameInstance::Instance->EnhancerDataList, RunState::OwnedEnhancerKinds(),
                         count, DrawSource::Rules());
}

// Collects one record per kind, leaving out owned kinds, then shuffles and cuts to count. With
// kinds 1, 1, 2, 3 in the catalogue and 2 owned, the candidates are 1 and 3. The result can be
// shorter than count.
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
    // When the run owns every kind, owned ones are offered again rather than nothing.
    if (candidates.empty()) candidates = kinds(false);
    // Shuffles from the back: n items take n - 1 random numbers, whatever count is, so four
    // candidates take three. k must stay below n before the decrement, as it is used as an index.
    for (int n = static_cast<int>(candidates.size()); n > 1;) {
        const int k = rng.range(0, n);
        --n;
        std::swap(candidates[static_cast<size_t>(n)], candidates[static_cast<size_t>(k)]);
    }
    // A negative count skips the cut and returns all candidates.
    if (count >= 0 && static_cast<int>(candidates.size()) > count)
        candidates.resize(static_cast<size_t>(count));
    return candidates;
}

bool ShopManager::TryDeductCoins(engine::GameObject* clickedObj) {
    CoinsNeeded* tag = clickedObj ? CoinsNeeded::Of(*clickedObj) : nullptr;
    // A control without a tag costs 0, which is why Buy turns away sold controls before it gets
    // here.
    const int price = tag ? tag->coinsNeeded : 0;
    if (!RunState::TryPay(price)) {
        engine::Log::Info("Not enough coins");
        RefusalNotice::Refuse(clickedObj, "notice_not_enough_coins");
        return false;
    }
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CountSpent(price);
    CoinsNeeded::UpdateAll();
    return true;
}

// Payments add up over one opening, as ShowShop resets the sum: 70 spent and then 30 reaches 100
// and triggers the achievement. Later payments in that visit trigger it again. The sum saturates
// instead of overflowing.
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
        // A refused payment leaves before anything is delivered or recorded.
        if (!TryDeductCoins(clickedButton)) return;
        deliver();
        RecordSale(clickedButton);
    }
    // The sold look comes after the transaction's block has closed, so it is not shown for a
    // purchase still being saved.
    MarkSold(clickedButton);
}

void ShopManager::MarkSold(engine::GameObject* clickedButton) {
    if (!clickedButton) return;
    if (auto* flight = clickedButton->GetComponent<RotateMoveScale>()) flight->TriggerAnimation();
    // The same look as a place sold before a restart, however many coins are left.
    CoinsNeeded::ShowSold(*clickedButton);
}

bool ShopManager::SquadCanGainHealth() {
    if (squadProfileList.empty()) FillSquad();
    // Null members are skipped, and an empty squad gives false, so healing is then refused.
    return std::any_of(squadProfileList.begin(), squadProfileList.end(),
                       [](const SquadProfilePtr& m) {
                           return m && RunState::SquadHealth(*m) < m->health;
                       });
}

void ShopManager::UseHealthItem(engine::GameObject* clickedButton) {
    // 30 coins for nothing otherwise.
    if (!SquadCanGainHealth()) {
        engine::Log::Info("The squad is at full health");
        RefusalNotice::Refuse(clickedButton, "notice_full_health");
        return;
    }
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

// Grants a token without payment or a sale record, unlike PurchaseSmith.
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
    // The squad is loaded on demand, so health can change without the shop having been opened. A
    // filled list is kept as it is.
    if (squadProfileList.empty()) FillSquad();
    RunState::ChangeSquadHealth(squadProfileList, change);
}

// Everything that can refuse the purchase is checked before the transaction opens; inside it the
// payment, the enhancer and the sale record belong together.
void ShopManager::PurchaseEnhancer(Enhancer& widget) {
    CoinsNeeded* tag = CoinsNeeded::Of(widget.gameObject());
    if (!tag || !widget.enhancerData) return;
    if (!RunState::CanPay(tag->coinsNeeded)) {
        engine::Log::Info("Not enough coins");
        RefusalNotice::Refuse(&widget.gameObject(), "notice_not_enough_coins");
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
        RecordSale(&widget.gameObject());
    }
    tag->gameObject().SetActive(false);
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
    CoinsNeeded::UpdateAll();
}
