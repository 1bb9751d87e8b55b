#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/enhancer_data.h"
#include "core/run_state.h"
#include "core/run_state_visits.h"
#include "core/squad_profile.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui/text.h"
#include "run/draw_source.h"
#include "run/map_overlay.h"

class UICard;
class Enhancer;

// The shop a Shop node opens: five cards and three enhancers the run lacks,
// healing for the squad, smith tokens and keys, all for coins. It also heals,
// hurts and draws enhancers for the events.
class ShopManager : public engine::SceneSingleton<ShopManager, MapOverlay> {
public:
    static constexpr int kBigSpenderCoins = 100;
    // The visit record's names of the offers' places, in the screen's order.
    static constexpr const char* kCardPlaces[] = {"Card1", "Card2", "Card3", "Card4", "Card5"};
    static constexpr const char* kEnhancerPlaces[] = {"Enhancer1", "Enhancer2", "Enhancer3"};
    static constexpr const char* kServicePlaces[] = {"Health", "Smith", "Key"};

    // Set in the scene. The scene's factory makes fresh offer widgets at each
    // opening, so nothing bought on one visit is sold again or lost on the next.
    engine::Ref<engine::GameObject> shopObj;
    std::function<void(ShopManager&)> makeOffers;
    engine::Ref<UICard> commonCard1UI, commonCard2UI, commonCard3UI, rareCardUI, epicCardUI;
    engine::Ref<Enhancer> enhancer1, enhancer2, enhancer3;
    engine::Ref<engine::GameObject> healthButton, smithButton, keyButton;
    engine::Ref<engine::Text> coinText;  // the coins held, shown over the map's bar

    std::vector<SquadProfilePtr> squadProfileList;
    // Coins paid in this shop visit, for the big spender's count.
    int usedCoin = 0;
    // Counts a payment made while the shop is open towards the big spender.
    void CountSpent(int price);

    // Opens the shop with the offers of the visit under way when one holds
    // them (what was sold there stays sold), or a fresh draw kept in it.
    void ShowShop();
    // Sold in the visit record this opening took its offers from: the place
    // shows as sold although nothing was bought from it since.
    bool PlaceSold(const std::string& place) const;
    // Leave pressed: the visit is over.
    void Leave();
    // A card view of this shop sold, in the commit that pays for it.
    void CardSold(const UICard& card);
    std::vector<EnhancerDataPtr> GetRandomEnhancers(int count);
    void UseHealthItem(engine::GameObject* clickedButton);
    // Healing is sold only while some member of the squad is below its maximum.
    bool SquadCanGainHealth();
    void PurchaseSmith(engine::GameObject* clickedObject);
    void PurchaseKey(engine::GameObject* clickedObject);
    void AddHealth(int addedHealth);
    void ReduceHealth(int reducedHealth);
    void GetSmith();
    bool TryDeductCoins(engine::GameObject* clickedObj);
    void PurchaseItem(RunState::Item item, engine::GameObject* clickedButton);
    // A shop enhancer widget clicked: pays and sends it into the run's row.
    void PurchaseEnhancer(Enhancer& widget);

    // The enhancer draw from `rng`, for tests of its order.
    static std::vector<EnhancerDataPtr> DrawEnhancers(const std::vector<EnhancerDataPtr>& catalogue,
                                                      const std::vector<int>& owned, int count,
                                                      const DrawSource& rng);

protected:
    void Start() override;

private:
    // Every member of the squad: saved health + change, within 0 and the maximum.
    void ChangeSquadHealth(int change);
    // Pays for one service and delivers it in one save transaction.
    void Buy(engine::GameObject* clickedButton, const std::function<void()>& deliver);
    void MarkSold(engine::GameObject* clickedButton);
    // The visit record's name of an offer's place; empty when it is none of the shop's.
    std::string PlaceOf(const engine::GameObject* offer) const;
    // The offer's place joins the visit's sold ones, in the caller's commit.
    void RecordSale(const engine::GameObject* offer);
    // Draws the offers anew, or takes them from `visit` when it holds them.
    void PlaceOffers(RunState::Visit* visit);
    void FillSquad();

    engine::StringList soldOnOpening_;
};
