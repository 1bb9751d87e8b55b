#include "screens/screen_table.h"

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/ingame_canvas.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/slot.h"
#include "engine/camera.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "battle/health_bar.h"
#include "run/collection_manager.h"
#include "run/coins_needed.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "run/settings_menu.h"
#include "run/title_manager.h"
#include "run/ui_card.h"
#include "ui/card_grid.h"
#include "ui/grid_scroller.h"
#include "support/inventory_kit.h"
#include "support/object_lookup.h"
#include "scenes/content_error_scene.h"
#include "scenes/event_kit.h"
#include "screens/tooltip_views.h"
#include "support/inventory_kit.h"
#include "ui/radio_button_group.h"

namespace screen_table {
namespace {

// The collection turned one page on by one of its arrows.
template <typename Arrow>
void OpenCollectionPage(ScreenFixture& f, Arrow CollectionManager::*arrow) {
    f.Open("Title");
    auto* shelf = engine::FindObjectOfType<CollectionManager>();
    shelf->Open();
    (shelf->*arrow)->onClick.Invoke();
    f.Run(0.1f);
}

void PressButton(const char* name) {
    engine::World::Instance().Find(name)->GetComponent<engine::Button>()->onClick.Invoke();
}

// The events screen showing the event titled `title`.
Row EventRow(const char* name, const char* file, const char* title) {
    return {name, file, "MapCanvas/EventCanvas/Window/Title", [title](ScreenFixture& f) {
                f.Open("Map");
                ASSERT_TRUE(event_kit::ShowEvent(title)) << title;
                f.Run(0.1f);
            }};
}

const Row kRows[] = {
    {"Title", "title", "TitleCanvas/TitleName",
     [](ScreenFixture& f) {
         f.Open("Title");
         for (int i = 0; i < 300 && GameInstance::Instance->loadingScreen->activeInHierarchy(); ++i)
             f.Run(1 / 60.0f);
     },
     true},
    // A run under way: Continue, and New Game asks first.
    {"TitleRunUnderWay", "title_run", "TitleCanvas/Buttons/ContinueButton/Caption",
     [](ScreenFixture& f) {
         f.Store().Save(ConstKeys::RUN_STARTED, true);
         f.Open("Title");
     }},
    {"Settings", "settings",
     "TitleCanvas/SettingsMenu/Panel/Window/LanguageRow/LanguageDropdown/Label",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::FindObjectOfType<SettingsMenu>()->Open();
         f.Run(0.1f);
     },
     true},
    // The collection's three pages: the card grid, the squads, the enhancers.
    // Every card collected: a locked card is veiled on purpose.
    {"CollectionCards", "collection_cards",
     "TitleCanvas/CollectionMenu/Panel/Window/CardsList/Viewport/Content/Card0",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::StringList all;
         for (const auto& card : GameInstance::Instance->CardDataList) all.push_back(card->cardId);
         f.Store().Save(ConstKeys::COLLECTION_CARDS, all);
         engine::FindObjectOfType<CollectionManager>()->Open();
         f.Run(0.1f);
     }},
    {"CollectionSquads", "collection_squads",
     "TitleCanvas/CollectionMenu/Panel/Window/SquadsList/Name0",
     [](ScreenFixture& f) { OpenCollectionPage(f, &CollectionManager::rightButton); }},
    {"CollectionEnhancers", "collection_enhancers",
     "TitleCanvas/CollectionMenu/Panel/Window/EnhancerList/Viewport/Content/Enhancer0/Title",
     [](ScreenFixture& f) { OpenCollectionPage(f, &CollectionManager::leftButton); }},
    {"NewGameDialog", "new_game_dialog", "DialogBox/Panel/Window/Message",
     [](ScreenFixture& f) {
         f.Store().Save(ConstKeys::RUN_STARTED, true);
         f.Open("Title");
         engine::FindObjectOfType<TitleManager>()->NewGameDialog();
         f.Run(0.5f);
     }},
    // Broken content: the error screen with a list longer than it shows.
    {"ContentError", "content_error", "ContentErrorCanvas",
     [](ScreenFixture& f) {
         std::vector<ContentFinding> findings;
         for (int i = 0; i < 14; ++i)
             findings.push_back({"enemies.json", "enemy_" + std::to_string(i),
                                 "skillEntries[0].skillData",
                                 "names no skill record \"Fireball\""});
         scenes::SetContentFindings(std::move(findings));
         f.OpenBare(scenes::kContentErrorScene);
     }},
    // Saves that cannot be written: the notice over the title.
    {"SaveNotice", "save_notice", "SaveNotice/",
     [](ScreenFixture& f) {
         f.UseUnwritableStore();
         f.Open("Title");
         f.Run(0.1f);
     }},
    // The first start: one level open; the icons have flipped and the mark is set.
    {"Selection", "selection", "SelectionCanvas/SquadName",
     [](ScreenFixture& f) {
         f.Open("Selection");
         f.Run(0.6f);
     }},
    // Two levels open: the second marked, its perk shown, the third still locked.
    {"SelectionTwoLevels", "selection_two_levels",
     "SelectionCanvas/DifficultyIcons/DifficultyIcon1/Caption",
     [](ScreenFixture& f) {
         engine::BoolTable3x3 open{};
         open[0][0] = open[0][1] = true;
         f.Store().Save(ConstKeys::DIFFICULTY_KEY, open);
         f.Open("Selection");
         f.Run(0.6f);
     }},
    // A squad with nothing open: three padlocks and how to unlock the squad.
    {"SelectionLockedSquad", "selection_locked_squad", "SelectionCanvas/InfoText",
     [](ScreenFixture& f) {
         f.Open("Selection");
         engine::World::Instance()
             .Find("RightButton")
             ->GetComponent<engine::Button>()
             ->onClick.Invoke();
         f.Run(0.6f);
     }},
    // Once the act's title has come and gone: the nodes a click walks to lit.
    {"Map", "map_start", "MapCanvas/TopBar/RunDescription",
     [](ScreenFixture& f) {
         f.Open("Map");
         f.Run(3.0f);
     }},
    // Dragged sideways to look ahead, as far as the map goes.
    {"MapPanned", "map_panned", "MapCanvas/TopBar/RunDescription",
     [](ScreenFixture& f) {
         f.Open("Map");
         const engine::Vec2 w = f.Window();
         for (int i = 0; i < 3; ++i)
             f.DragAcross({w.x * 0.9f, w.y * 0.5f}, {w.x * 0.1f, w.y * 0.5f});
         f.Run(2.5f);  // the act's title has faded
     }},
    // The rest panel over the map, as a Rest node opens it.
    {"MapRest", "map_rest", "MapCanvas/RestCanvas/Window/AmountText",
     [](ScreenFixture& f) {
         f.Open("Map");
         MapCanvas::Instance->ShowRest();
         f.Run(0.1f);
     }},
    // The frames the shop, an event, the rewards and the inventory open in.
    // The coins held show on it, as the map's bar they cover does.
    {"Shop", "shop", "MapCanvas/ShopCanvas/Coins/CoinText", [](ScreenFixture& f) { f.OpenShop(); }},
    // After two purchases: their "Sold" marks, the rest greyed by the coins
    // left, and the line that refuses a click on a card too dear.
    {"ShopSold", "shop_sold", "MapCanvas/RefusalNotice/Text",
     [](ScreenFixture& f) {
         f.OpenShop();
         f.Store().Save(ConstKeys::COINS, 200);
         CoinsNeeded::UpdateAll();
         auto& shop = *ShopManager::Instance;
         auto tap = [&f](engine::GameObject& g) {
             const engine::Vec2 at = testing_support::Centre(g);
             f.Touch(at, true);
             f.Touch(at, false);
         };
         tap(shop.rareCardUI->gameObject());
         tap(*shop.smithButton);
         f.Run(1.5f);  // the card's flight
         tap(shop.epicCardUI->gameObject());
         f.Run(0.4f);  // the shake is over, the line still shows
     }},
    // Today's Treasure node frame; the events screen extends this row.
    // The events screen with each event, as a Treasure node opens it; the
    // chest (a choice too dear for a fresh run's coins) is the docs' picture.
    EventRow("MapEvent", "event", "event_chest"),
    EventRow("EventShrine", "event_shrine", "event_shrine"),
    EventRow("EventAmbush", "event_ambush", "event_ambush"),
    EventRow("EventMerchant", "event_merchant", "event_merchant"),
    EventRow("EventForge", "event_forge", "event_forge"),
    EventRow("EventSpring", "event_spring", "event_spring"),
    EventRow("EventGambler", "event_gambler", "event_gambler"),
    EventRow("EventRuins", "event_ruins", "event_ruins"),
    EventRow("EventBeast", "event_beast", "event_beast"),
    EventRow("EventCampfire", "event_campfire", "event_campfire"),
    EventRow("EventStatue", "event_statue", "event_statue"),
    EventRow("EventBandits", "event_bandits", "event_bandits"),
    // The inventory with cards in the decks and the spare area, and items held.
    {"MapInventory", "inventory", "MapCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) { f.OpenInventory(); }, true},
    // Twelve spare cards, scrolled half way: the rows cut by the area's edge, and its bar.
    {"InventoryScrolled", "inventory_scrolled",
     "MapCanvas/InventoryCanvas/Content/Side/SpareCaption",
     [](ScreenFixture& f) {
         f.OpenInventory();
         engine::StringList ids;
         for (const auto& card : GameInstance::Instance->CardDataList)
             if (ids.size() < 12) ids.push_back(card->cardId);
         f.Store().Save(ConstKeys::INVENTORY, ids);
         MapCanvas::Instance->ShowInventory();
         f.Run(0.2f);
         engine::GameObject& spare = *InventoryManager::Instance->inventoryParent;
         spare.GetComponent<GridScroller>()->ScrollBy(
             spare.GetComponent<CardGrid>()->ScrollRange() / 2);
         f.Run(0.1f);
     }},
    // A level that opens one slot: starting cards lie on locked slots, each
    // with the lock's badge on its corner.
    {"InventoryCoveredLocks", "inventory_covered_locks", "MapCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) {
         f.OpenInventory();
         f.Store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 1);
         MapCanvas::Instance->ShowInventory();
         f.Run(0.2f);
         ASSERT_TRUE(inventory_kit::Slot(0, 1).isLocked);
         ASSERT_NE(inventory_kit::CardIn(inventory_kit::Slot(0, 1)), nullptr);
     }},
    // A spare card dropped on a locked slot: the line that says why it stays.
    {"InventoryRefused", "inventory_refused",
     "MapCanvas/InventoryCanvas/Content/Side/RefusalNotice/Text",
     [](ScreenFixture& f) {
         f.OpenInventory();
         f.DragAcross(testing_support::Centre(inventory_kit::CardIn(inventory_kit::Spare())->gameObject()),
                      testing_support::Centre(inventory_kit::Slot(0, 2).gameObject()));
         f.Run(0.4f);
     }},
    // A card of its lowest row under the pointer, grown: all of it in the window.
    {"InventoryHoverBottom", "inventory_hover_bottom", "MapCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) {
         f.OpenInventory();
         UICard* lowest = nullptr;
         float lowestY = 0;
         for (UICard* card : engine::FindObjectsOfType<UICard>()) {
             const engine::Rect r = engine::RectTransform::Of(card->gameObject()).GetScreenRect();
             if (!lowest || r.y < lowestY) {
                 lowest = card;
                 lowestY = r.y;
             }
         }
         ASSERT_NE(lowest, nullptr);
         const engine::Rect r = engine::RectTransform::Of(lowest->gameObject()).GetScreenRect();
         f.Hover({r.x + r.w / 2, r.y + r.h / 2});
         f.Run(0.4f);
     },
     true},
    // The rewards after a boss battle: the three cards, then every extra.
    {"RewardsCards", "rewards", "MapCanvas/RewardsCanvas/ChooseRewardText",
     [](ScreenFixture& f) { f.OpenRewards(BattleData::BATTLE_BOSS); }},
    {"RewardsExtras", "rewards_extras",
     "MapCanvas/RewardsCanvas/OtherRewards/Row/OtherSmith/Caption",
     [](ScreenFixture& f) { f.OpenRewards(BattleData::BATTLE_BOSS, true); }, true},
    // A reward card held with the right button: its upgraded form.
    {"CardPreview", "card_preview", "MapCanvas/RewardsCanvas/ChooseRewardText",
     [](ScreenFixture& f) { f.OpenCardPreview(); }},
    {"Loading", "loading", "LevelManager/LoadingScreen/Caption",
     [](ScreenFixture& f) {
         f.Open("Title");
         LevelManager::Instance->LoadScene("Selection", "CrossFade", 0);
         for (int i = 0; i < 300 && !LevelManager::Instance->loadingScreen->activeInHierarchy();
              ++i)
             f.Run(1 / 60.0f);
         ASSERT_TRUE(LevelManager::Instance->loadingScreen->activeInHierarchy());
     }},
    {"Battle", "battle", "CardManager/CardRows/CardRow0/Card[0]/Title",
     [](ScreenFixture& f) { f.OpenBattle(); }},
    // A curse on the leader's first card and block on the leader: whose they are at a glance.
    {"BattleStatusBlock", "battle_status_block", "CardManager/CardRows/CardRow0/Card[0]/Title",
     [](ScreenFixture& f) {
         f.OpenBattle();
         Player& leader = *PlayerManager::Instance->GetLeader();
         leader.healthBar->AddBlock(7);
         leader.cards.front()->CursedCard(true);
         f.Run(0.2f);
     },
     true},
    // A die held over a slot that takes it: the slots that would take it lit.
    {"BattleDieHeld", "battle_die_held", "CardManager/CardRows/CardRow0/Card[0]/Title",
     [](ScreenFixture& f) {
         f.OpenBattle();
         Dice& die = *DiceManager::Instance->GetDice().front();
         Slot* target = nullptr;
         for (auto& card : PlayerManager::Instance->GetLeader()->cards)
             for (auto& slot : card->slots)
                 if (!target && Card::RuleAccepts(card->RuleOf(slot->slotNumber), die.value))
                     target = slot.Get();
         ASSERT_NE(target, nullptr);
         const engine::Camera* cam = engine::Camera::main();
         f.Touch(cam->WorldToScreenPoint(die.transform().position()), true);
         f.Touch(cam->WorldToScreenPoint(target->transform().position() + engine::Vec3{0.3f, 0.3f, 0}), true);
         f.Run(0.1f);
     },
     true},
    // The menu during a run, over the map and over the battle.
    {"MapMenu", "map_menu", "MapCanvas/RunMenu/SettingsMenu/Panel/Window/ResumeButton/Caption",
     [](ScreenFixture& f) {
         f.Open("Map");
         PressButton("MenuButton");
         f.Run(0.1f);
     },
     true},
    {"BattleMenu", "battle_menu",
     "MainCanvas/RunMenu/SettingsMenu/Panel/Window/ResumeButton/Caption",
     [](ScreenFixture& f) {
         f.OpenBattle();
         PressButton("MenuButton");
         f.Run(0.1f);
     },
     true},
    // Every enhancer kind in the bar, their counters counting, at rest after the turn start.
    {"BattleEnhancers", "battle_enhancers", "MainCanvas/EnhancerBar/",
     [](ScreenFixture& f) { f.OpenBattleWithEveryEnhancer(); }},
    // The first battle's tutorial on each of its pages, and the same pages
    // as the title's help opens them.
    {"BattleTutorial", "tutorial", "MainCanvas/TutorialCanvas/Window/Pages/Page0/Row0/Text",
     [](ScreenFixture& f) { f.OpenBattle(true); }},
    {"BattleTutorialMap", "tutorial_map", "MainCanvas/TutorialCanvas/Window/Pages/Page1/Row4/Text",
     [](ScreenFixture& f) {
         f.OpenBattle(true);
         engine::FindObjectOfType<RadioButtonGroup>()->SelectNext();
         f.Run(0.3f);
     }},
    {"TitleHelpInventory", "tutorial_help_inventory",
     "TitleCanvas/HelpPages/Window/Pages/Page2/Row3/Text",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::World::Instance()
             .Find("HelpButton")
             ->GetComponent<engine::Button>()
             ->onClick.Invoke();
         f.Run(0.1f);  // its first frame selects the first tab
         engine::FindObjectOfType<RadioButtonGroup>()->SelectPrevious();
         f.Run(0.3f);
     }},
    // The tooltip over an enemy's intent and over an enhancer, and the info panel.
    {"TooltipIntent", "tooltip_intent", "TooltipCanvas/Tooltip/Description",
     tooltip_views::OverIntent},
    {"TooltipEnhancer", "tooltip_enhancer", "TooltipCanvas/Tooltip/Description",
     tooltip_views::OverEnhancer},
    {"TooltipBlock", "tooltip_block", "TooltipCanvas/Tooltip/Description",
     tooltip_views::OverBlock},
    {"InfoPanel", "info_panel",
     "LongClickTooltipManager/Overlay/Frame/StatusEffectPanel/StatusEffectItem",
     tooltip_views::InfoPanel},
    // The same inventory over the battle, read-only.
    {"BattleInventory", "battle_inventory", "MainCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) {
         inventory_kit::SaveMidRun(f.Store());
         f.OpenBattle();
         engine::FindObjectOfType<IngameCanvas>()->InventoryButton();
         f.Run(0.1f);
     },
     true},
    {"GameOver", "gameover", "MainCanvas/GameoverScreen/Window/Title",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.OpenBattle();
         GameManager::Instance->Gameover();
         f.Run(0.5f);
     }},
    {"RunEnd", "runend", "MainCanvas/RunFinishedCanvas/Window/StatsBox/StatsText",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.Store().Save(ConstKeys::CURRENT_RUN, 2);
         using Item = EnhancerData::EnhancerItem;
         f.Store().SaveEnumList(
             ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
             {static_cast<int>(Item::FireflyCharm), static_cast<int>(Item::ThornedRose),
              static_cast<int>(Item::LuckyTrinket)});
         BattleData::currentBattle = BattleData::BATTLE_BOSS;
         f.OpenBattle();
         GameManager::Instance->GameWon();
         f.Run(0.5f);
     }},
};

const WindowSize kSizes[] = {{1280, 720}, {1024, 768}, {960, 1080}, {2560, 1080}};
const std::string kLanguages[] = {"en", "de"};

}  // namespace

std::span<const Row> Rows() {
    return kRows;
}
std::span<const WindowSize> Sizes() {
    return std::span<const WindowSize>(kSizes).first(2);
}
std::span<const WindowSize> SizesOf(const Row& row) {
    return row.everyShape ? std::span<const WindowSize>(kSizes) : Sizes();
}
std::string FileName(const Row& row, const WindowSize& size, const std::string& language) {
    std::string name = row.file;
    if (size.w * 3 == size.h * 4)
        name += "_4x3";
    else if (size.w != kSizes[0].w || size.h != kSizes[0].h)
        name.append("_").append(std::to_string(size.w)).append("x").append(std::to_string(size.h));
    if (language != "en") name.append("_").append(language);
    return name.append(".png");
}
std::span<const std::string> Languages() {
    return kLanguages;
}

}  // namespace screen_table
