// Whole runs through the pointer: the title, the selection, the map node by
// node with its battles, rewards, shops, rests, treasures and inventory, and
// the run's end back to the title. The policy plays as a sensible player:
// it rests when hurt, shops when rich, buys what helps and upgrades its cards.
#include <algorithm>
#include <cstdio>
#include <random>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/gameover_screen.h"
#include "battle/health_bar.h"
#include "core/card_data.h"
#include "core/dialog_box.h"
#include "core/game_event_so.h"
#include "core/outcome.h"
#include "core/time_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/difficulty_icon.h"
#include "run/enhancer.h"
#include "run/event_manager.h"
#include "run/inventory_manager.h"
#include "run/inventory_slot.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_node.h"
#include "run/rewards_manager.h"
#include "run/run_finished_canvas.h"
#include "run/selection_manager.h"
#include "run/shop_manager.h"
#include "run/squad_controller.h"
#include "run/ui_card.h"
#include "tools/autoplay/autoplayer_impl.h"

namespace autoplay {

namespace {

// Simulated minutes a whole run may take before it counts as stuck.
constexpr float kRunSeconds = 3 * 60 * 60;
// End Turn clicks a battle of a run may take.
constexpr int kRunTurnCap = 100;
constexpr int kItemDragSteps = 12;
constexpr size_t kSquadSize = 3;

std::string Scene() {
    return engine::SceneManager::Instance().ActiveSceneName();
}
bool Loading() {
    return LevelManager::Instance && LevelManager::Instance->IsLoading();
}
// True only when the parents are switched on as well, so a panel inside a hidden canvas counts as
// closed.
bool Active(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
}

// The first object named `name` under `root`, itself included, active or not.
engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    // Searches depth first: an object is tested before its children, and one child's whole subtree
    // before the next child. Hidden objects are found too, so a caller that wants to click has to
    // test for visibility.
    if (root.name() == name) return &root;
    for (engine::Transform* t : root.transform().children())
        if (engine::GameObject* g = Child(t->gameObject(), name)) return g;
    return nullptr;
}

// Clicks aim here. A rectangle at x 100, y 20 that is 40 wide and 10 high gives the point 120, 25.
// It is worked out anew for each call because panels and cards move.
engine::Vec2 Centre(engine::GameObject& g) {
    const engine::Rect r = engine::RectTransform::Of(g).GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

engine::SaveStore& Store() {
    return engine::SaveStore::Default();
}

std::vector<SquadProfilePtr> Squad() {
    std::vector<SquadProfilePtr> members;
    if (!GameInstance::Instance) return members;
    const int group = Store().LoadInt(ConstKeys::CURRENT_SQUAD, 0);
    const auto& all = GameInstance::Instance->SquadDataList;
    for (size_t i = 0; i < kSquadSize; ++i) {
        // The same blocks of three as in the run's rules: group 1 covers entries 3, 4 and 5.
        const size_t at = static_cast<size_t>(group) * kSquadSize + i;
        if (at < all.size() && all[at]) members.push_back(all[at]);
    }
    return members;
}

// The lowest share of its maximum health any member has on the map.
float LowestHealthShare() {
    // Starts at 1, so an empty squad counts as healthy, as does a member without saved health. A
    // member at 12 of 40 gives 0.3. The maximum is taken as at least 1 so that the division is
    // defined.
    float lowest = 1;
    for (const auto& m : Squad())
        lowest = std::min(
            lowest, static_cast<float>(Store().LoadInt(SquadHealthKey(m->squadId), m->health)) /
                        static_cast<float>(std::max(1, m->health)));
    return lowest;
}

int Coins() {
    return Store().LoadInt(ConstKeys::COINS, 0);
}

// The squad's holdings as the store has them: coins, tokens, keys, the spare
// cards' count, then each member's saved health (-1 for full) and deck size.
std::string Holding() {
    engine::SaveStore& store = Store();
    std::string out = "coins " + std::to_string(store.LoadInt(ConstKeys::COINS, 0)) + " tokens " +
                      std::to_string(store.LoadInt(ConstKeys::SMITH_KEY, 0)) + " keys " +
                      std::to_string(store.LoadInt(ConstKeys::UNLOCK_KEY, 0)) + " spare " +
                      std::to_string(store.LoadStringList(ConstKeys::INVENTORY).size());
    for (const auto& m : Squad())
        out += " | " + m->squadId + " " +
               std::to_string(store.LoadInt(SquadHealthKey(m->squadId), -1)) + " " +
               std::to_string(store.LoadStringList(SquadDeckKey(m->squadId)).size());
    return out;
}

// The screen the player faces: a battle, the rewards, a campfire, a shop, an
// event or the bare map.
std::string Showing() {
    // A map that is still loading is reported as a battle too. The screens are then asked in the
    // same order as in OnMap, so the name printed matches what the player deals with next.
    if (Scene() == "Main" || (Scene() == "Map" && Loading())) return "battle";
    if (Scene() != "Map") return Scene();
    if (RewardsManager::Instance && Active(RewardsManager::Instance->rewardsCanvas))
        return "rewards";
    if (ShopManager::Instance && Active(ShopManager::Instance->shopObj)) return "shop";
    if (MapCanvas::Instance && Active(MapCanvas::Instance->restCanvasObj)) return "rest";
    if (EventManager::Instance && EventManager::Instance->IsOpen()) return "event";
    return "map";
}

int RarityRank(const CardData& card) {
    // Uses the enum's own order as the ranking, so the rarities must be declared from the least to
    // the most rare.
    return static_cast<int>(card.cardRarity);
}

}  // namespace

// Lives for one run, so the rules, the policy's random stream and the inventory counter start
// fresh each time. What outlasts a run, such as the frame count, the totals and the scene left
// open, belongs to the shared player p_.
class RunPlayer {
public:
    explicit RunPlayer(Autoplayer::Impl& p) : p_(p) {}

    RunResult Play() {
        RunResult result;
        // The number of runs already counted is added to the base seed: with 100 the runs use 100,
        // 101 and 102. Count raises that number at the end of Play.
        result.seed = p_.config.seed + static_cast<unsigned long long>(p_.runTotals.runs);
        p_.seed = result.seed;
        p_.where = "run seed " + std::to_string(result.seed);
        policy_.seed(result.seed);
        // Frames and battles are counted on the shared player, so the run's own share is the
        // difference from these starting values.
        const long startFrame = p_.frames;
        const int battlesBefore = p_.totals.battles;
        // The run's policy and turn cap hold for this run only: a battle played
        // on the same player afterwards plays by its own settings.
        const bool policyBefore = p_.runPolicy;
        const int turnCapBefore = p_.config.turnCap;
        p_.runPolicy = true;
        // Lets the shared player reach this run's rules while it steps through frames; the pointer
        // is taken back before Play returns.
        p_.runRules = &rules_;
        p_.config.turnCap = kRunTurnCap;
        if (p_.contentReady || p_.OpenContent()) {
            // Seeded after the content is open, so that whatever opening it may draw does not
            // shift the numbers of the first run against the later ones.
            engine::Random::Seed(result.seed);
            PlayFromTitle(result);
        }
        // Has to come before End, which empties the list of announcements.
        for (std::string& f : rules_.Unfulfilled()) p_.Fault(f);
        rules_.End();
        // rules_ ends with this object, so the player must not keep pointing at it.
        p_.runRules = nullptr;
        p_.runPolicy = policyBefore;
        p_.config.turnCap = turnCapBefore;
        if (p_.config.checkStore) CompareReopenedStore();
        result.frames = p_.frames - startFrame;
        result.battles = p_.totals.battles - battlesBefore;
        // Comes last because it adds up the frames and battles set just above.
        Count(result);
        return result;
    }

private:
    Autoplayer::Impl& p_;
    RunInvariants rules_;
    std::mt19937_64 policy_;  // the policy's own choices, apart from the game's streams

    // Goes to stderr, which keeps the summary on stdout a single line.
    void Trace(const std::string& what) const {
        if (p_.config.trace)
            std::fprintf(stderr, "[run %llu frame %ld] %s\n", p_.seed, p_.frames, what.c_str());
    }

    bool WaitLoaded(const std::string& scene) {
        // Waits for the name and for the load to finish, as the scene may carry its new name
        // before it is ready. The fault is logged here, so callers simply return.
        const bool ok =
            p_.RunUntil([&] { return Scene() == scene && !Loading(); }, kSceneWaitSeconds);
        if (!ok) p_.Fault("the scene " + scene + " did not open");
        return ok;
    }

    // The object by name under the active scene's roots, when it shows.
    engine::GameObject* Shown(const std::string& name, engine::GameObject* under = nullptr) {
        // The name is looked up in the whole world or, when the same name may occur on several
        // screens, below one panel. A hidden object comes back as null.
        engine::GameObject* g = under ? Child(*under, name) : engine::World::Instance().Find(name);
        return g && g->activeInHierarchy() ? g : nullptr;
    }

    // A button that does not show is a fault and gives false, so calls can be chained with &&.
    // True means that the click was made, not that the game acted on it.
    bool Press(const std::string& name, engine::GameObject* under = nullptr) {
        engine::GameObject* g = Shown(name, under);
        if (!g) {
            p_.Fault(name + " is not on screen in " + Scene());
            return false;
        }
        Trace("press " + name);
        p_.Click(Centre(*g));
        return true;
    }

    void PlayFromTitle(RunResult& result) {
        // A title left open by the run before is used as it is.
        if (Scene() != "Title" && !p_.Load("Title")) return;
        p_.Run(Frames(0.3f));
        // Without a run to continue the button does not show, and the run starts as a new game.
        if (p_.config.continueRun && Shown("ContinueButton")) {
            // Where the run was saved: what came before is not this player's to count.
            rules_.Begin(engine::Time::unscaledTime(), /*resumed=*/true);
            if (!Press("ContinueButton")) return;
            // Where the map puts the squad, as soon as it stands there.
            SquadController* squad = nullptr;
            p_.RunUntil(
                [&] {
                    // Written through the reference on each try, so after the wait it holds the
                    // last search's result. The squad has to exist and stand on a node; either
                    // alone is not enough to read its place.
                    squad =
                        Scene() == "Map" ? engine::FindObjectOfType<SquadController>() : nullptr;
                    return squad && squad->currentNode;
                },
                kSceneWaitSeconds);
            if (!squad || !squad->currentNode) {
                p_.Fault("Continue opened no map with the squad on it");
                return;
            }
            MapGenerator* map = engine::FindObjectOfType<MapGenerator>();
            // Stays -1 without a map or when the node is not part of it; the loop that looks for
            // the node's position is then skipped.
            const int layer = map ? map->GetLayerIndex(squad->currentNode.Get()) : -1;
            int node = -1;
            if (map && layer >= 0) {
                const auto& nodes = map->mapLayers[static_cast<size_t>(layer)];
                for (size_t i = 0; i < nodes.size(); ++i)
                    if (nodes[i].Get() == squad->currentNode.Get()) node = static_cast<int>(i);
            }
            std::fprintf(stderr, "continued on map %d at layer %d node %d\n",
                         Store().LoadInt(ConstKeys::CURRENT_RUN, 0), layer, node);
            // What the squad holds as the run comes back, and what the map
            // reopens for it once its first frames are through.
            std::fprintf(stderr, "continued holding %s\n", Holding().c_str());
            p_.Run(Frames(1.0f));
            std::fprintf(stderr, "continued showing %s\n", Showing().c_str());
            PlayMaps(result);
            return;
        }
        // The run's clock starts at the click, so the time is taken before it. Begin itself waits
        // for the map, because the squad chosen on the way decides which cards the baseline holds.
        const double startedAt = engine::Time::unscaledTime();
        if (!Press("NewGameButton")) return;
        // A run under way asks first; the policy gives it up.
        if (DialogBox::Instance && Active(DialogBox::Instance->dialogObj)) {
            p_.Run(Frames(0.5f));
            // Searched below the dialog, so a button of the same name elsewhere is not pressed.
            if (!Press("PositiveButton", DialogBox::Instance->dialogObj.Get())) return;
        }
        if (!WaitLoaded("Selection")) return;
        if (!ChooseSquad(result)) return;
        if (!WaitLoaded("Map")) return;
        rules_.Begin(startedAt, /*resumed=*/false);
        PlayMaps(result);
    }

    // A squad and a level among the unlocked ones, by the run's seed.
    bool ChooseSquad(RunResult& result) {
        p_.Run(Frames(0.8f));  // the level tiles flip
        auto* manager = engine::FindObjectOfType<SelectionManager>();
        if (!manager) {
            p_.Fault("the selection has no manager");
            return false;
        }
        // Gathers the unlocked pairs of squad and level from the three by three grid.
        std::vector<std::pair<int, int>> open;
        for (int g = 0; g < 3; ++g)
            for (int l = 0; l < 3; ++l)
                if (manager->IsUnlocked(g, l)) open.emplace_back(g, l);
        if (open.empty()) {
            p_.Fault("no level is unlocked");
            return false;
        }
        // The draw is folded onto the list: with 4 open pairs a draw of 10 takes index 2. The same
        // seed makes the same choice as long as the same levels are unlocked.
        const auto [group, level] = open[policy_() % open.size()];
        result.squad = group;
        result.level = level;
        // Turns the carousel to the right at most three times, so a carousel that does not react
        // ends in the fault below and not in an endless loop.
        for (int turns = 0; manager->currentIndex != group && turns < 3; ++turns) {
            p_.Click(Centre(manager->rightButton->gameObject()));
            p_.Run(Frames(0.8f));
        }
        if (manager->currentIndex != group) {
            p_.Fault("the carousel did not reach squad " + std::to_string(group));
            return false;
        }
        p_.Click(Centre(manager->difficultyIcons.at(static_cast<size_t>(level))->gameObject()));
        p_.Run(Frames(0.3f));
        // Checked before the click on start: a level that was not taken would otherwise show up
        // only as a long wait for the map.
        if (manager->selectedDifficultyIndex != level || !manager->startButton->interactable) {
            p_.Fault("level " + std::to_string(level) + " of squad " + std::to_string(group) +
                     " could not be chosen");
            return false;
        }
        p_.Click(Centre(manager->startButton->gameObject()));
        return true;
    }

    void PlayMaps(RunResult& result) {
        // The limit is counted in simulated frames, so a slow machine does not make a run count as
        // stuck.
        const long deadline = p_.frames + Frames(kRunSeconds);
        while (p_.frames < deadline) {
            // Scene and objects may be half replaced during a load, so nothing is decided until it
            // is over.
            if (Loading()) {
                p_.Step();
                continue;
            }
            const std::string scene = Scene();
            if (scene == "Main") {
                // False means that the run ended in or after the battle, with the result already
                // filled in there.
                if (!PlayRunBattle(result)) return;
                continue;
            }
            if (scene != "Map") {
                p_.Fault("a run went to " + scene);
                result.stuck = true;
                return;
            }
            // One call makes one move; the loop then looks at the scene afresh, because the move
            // may have opened a battle, a shop or another screen.
            if (!OnMap(result)) {
                result.stuck = true;
                return;
            }
        }
        p_.Fault("the run took longer than its time");
        result.stuck = true;
    }

    // One step on the map: what is open is dealt with, else the squad walks on.
    bool OnMap(RunResult& result) {
        MapCanvas* canvas = MapCanvas::Instance;
        SquadController* squad = engine::FindObjectOfType<SquadController>();
        if (!canvas || !squad) {
            p_.Fault("the map has no canvas or squad");
            return false;
        }
        result.map = Store().LoadInt(ConstKeys::CURRENT_RUN, 0);
        // While the squad walks or a picked reward is still being handled, a click could land on
        // something about to change, so time just passes.
        if (squad->IsWalking() ||
            (RewardsManager::Instance && RewardsManager::Instance->IsSelecting())) {
            p_.Step();
            return true;
        }
        if (RewardsManager::Instance && Active(RewardsManager::Instance->rewardsCanvas))
            return TakeRewards();
        if (ShopManager::Instance && Active(ShopManager::Instance->shopObj)) return Shop();
        if (Active(canvas->restCanvasObj)) {
            p_.Run(Frames(0.5f));
            return Press("RestButton", canvas->restCanvasObj.Get()) && Settled();
        }
        if (EventManager::Instance && EventManager::Instance->IsOpen()) return ChooseEvent();
        // EditInventory closes the inventory itself, so one found open here was left over and is
        // closed before going on.
        if (InventoryManager::Instance && Active(InventoryManager::Instance->inventoryObj))
            return Press("CloseButton", InventoryManager::Instance->inventoryObj.Get()) &&
                   Settled();
        // Screens that need an answer were handled above. What still covers the map has to pass by
        // itself, and the run's deadline limits the wait.
        if (canvas->IsOverlayOpen()) {
            p_.Step();  // the battle cover, a fade
            return true;
        }
        // Keys, tokens and spare cards are used before the next step, so that they already help in
        // the battle it may open.
        if (InventoryWorth()) return EditInventory();
        return WalkOn(*squad);
    }

    // A few frames for a screen to close or open.
    bool Settled() {
        // Returns true so that it can close a chain of && after a button press.
        p_.Run(Frames(0.5f));
        return true;
    }

    // The next node by what the squad needs: rest when hurt, the shop when
    // rich, elites when healthy; the policy's seed breaks ties.
    bool WalkOn(SquadController& squad) {
        MapNode* here = squad.currentNode.Get();
        if (!here || here->connectedNodes.empty()) {
            p_.Fault("the squad has nowhere to go");
            return false;
        }
        const float health = LowestHealthShare();
        const int coins = Coins();
        // The scores shift with the squad's state. At a lowest health of 0.45 with 120 coins a
        // rest is worth 60, a shop 50, a treasure 25, an elite 1 and other nodes 20, so the squad
        // rests if a campfire is linked.
        auto score = [&](NodeType t) {
            switch (t) {
                case NodeType::Rest:
                    return health < 0.5f ? 60 : 5;
                case NodeType::Shop:
                    return coins >= 100 ? 50 : (coins >= 60 && health < 0.6f ? 40 : 8);
                case NodeType::EliteEnemy:
                    return health > 0.8f ? 30 : (health > 0.6f ? 12 : 1);
                case NodeType::Treasure:
                    return 25;
                default:
                    return health > 0.4f ? 20 : 10;
            }
        };
        MapNode* best = nullptr;
        int bestScore = -1;
        for (const auto& n : here->connectedNodes) {
            if (!n) continue;
            // Four times the score leaves room for a draw from 0 to 3 that cannot outweigh a
            // single point: scores of 8 and 5 become 32 to 35 and 20 to 23. Only equal scores are
            // decided by the draw.
            const int s = score(n->nodeType) * 4 + static_cast<int>(policy_() % 4);
            if (s > bestScore) {
                best = n.Get();
                bestScore = s;
            }
        }
        if (!best) return false;
        engine::Ref<MapNode> target(best);
        // A node off the screen is dragged into view first.
        engine::Vec2 at = ScreenOf(target->transform());
        for (int i = 0;
             i < 4 && (at.x < 80 || at.x > static_cast<float>(engine::Screen::width()) - 80); ++i) {
            // Moves the node towards the middle by at most 500 pixels a drag. On a screen 1920
            // wide a node at 2300 asks for -1340 and gets -500; if the map follows the pointer it
            // then stands at 1800, within the margin of 80.
            const float dx = std::clamp(static_cast<float>(engine::Screen::width()) / 2.0f - at.x,
                                        -500.0f, 500.0f);
            const engine::Vec2 from{static_cast<float>(engine::Screen::width()) / 2.0f,
                                    static_cast<float>(engine::Screen::height()) * 0.85f};
            p_.Drag(from, {from.x + dx, from.y});
            p_.Run(Frames(0.3f));
            // Measured again after each drag, since the map may have stopped at its edge or moved
            // less than the pointer.
            at = ScreenOf(target->transform());
        }
        Trace("walk to a node of kind " + std::to_string(static_cast<int>(target->nodeType)) +
              " at coins " + std::to_string(coins) + ", lowest health " + std::to_string(health));
        p_.Click(at);
        const bool moved = p_.RunUntil(
            [&] {
                // Starting a load also counts as arriving, because a battle node leaves the map.
                // It is tested first, so the squad is not looked at once the load has begun.
                return Loading() || (squad.currentNode.Get() == target.Get() && !squad.IsWalking());
            },
            kSceneWaitSeconds);
        if (!moved) {
            p_.Fault("a click on a linked node did not move the squad");
            return false;
        }
        // The new node may bring new keys, tokens or cards, so the inventory may be tried again.
        inventoryTries_ = 0;
        p_.Run(Frames(0.5f));
        return true;
    }

    // The squad's health on the battle's board, a fallen member's as 0.
    static int SquadHealthInBattle() {
        int sum = 0;
        if (PlayerManager::Instance)
            for (const auto& p : PlayerManager::Instance->players)
                if (p && p->healthBar) sum += std::max(p->healthBar->currentHealth, 0);
        return sum;
    }

    // The battle the map opened, to its end; false when the run is over.
    bool PlayRunBattle(RunResult& result) {
        p_.invariants.Reset();
        p_.Run(Frames(0.2f));
        // Kind and map are noted before the first turn, because the reports below need them after
        // the battle, when the game may have moved on.
        const std::string kind = BattleData::currentBattle;
        const int map = Store().LoadInt(ConstKeys::CURRENT_RUN, 0);
        // The first battle of a player opens the tutorial pages over the board.
        p_.RunUntil(
            [] {
                // Whichever comes first ends the wait: a battle already over, a turn that can be
                // played, or the tutorial.
                return BattleOver() || PlayableEndTurn() ||
                       (GameManager::Instance && GameManager::Instance->TutorialOpen());
            },
            kSceneWaitSeconds);
        // The open pages would take the clicks meant for the board, so they are closed before the
        // first turn.
        if (GameManager::Instance && GameManager::Instance->TutorialOpen()) {
            p_.Run(Frames(0.5f));
            Press("CloseButton", GameManager::Instance->tutorialCanvas.Get());
        }
        BattleResult battle;
        battle.seed = p_.seed;
        const long startFrame = p_.frames;
        // Read once the board is up and before the first turn, as the base for the health lost.
        const int healthBefore = SquadHealthInBattle();
        Trace(kind + " on map " + std::to_string(map + 1));
        p_.PlayTurns(battle);
        Trace("after " + std::to_string(battle.turns) + " turns: " +
              (GameManager::Instance && GameManager::Instance->gameWon() ? "won" : "not won"));
        // Has to be booked before EndScreen, which compares the dice the game shows with this
        // count.
        rules_.AddDiceUsed(battle.dicePlaced);
        result.turns += battle.turns;
        GameManager* game = GameManager::Instance;
        // Read from the game's own flags, with defeat looked at last so that it wins if both are
        // up. When neither is up, the outcome keeps what it already held.
        if (game && game->gameWon()) battle.outcome = Outcome::Victory;
        if (game && game->gameover()) battle.outcome = Outcome::Defeat;
        p_.Finish(battle, startFrame);
        // The statistics for balance cover the first map alone, and battles fought with the
        // ArcReactor get a line of their own so that the two groups can be compared.
        if (map == 0) {
            const std::vector<int> owned =
                Store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
            const bool reactor =
                std::count(owned.begin(), owned.end(),
                           static_cast<int>(EnhancerData::EnhancerItem::ArcReactor)) > 0;
            auto& count = p_.runTotals.firstMap[kind + (reactor ? " with ArcReactor" : "")];
            ++count.played;
            if (battle.outcome == Outcome::Victory) ++count.won;
            count.turns += battle.turns;
            // Taken before the wait for the next scene, while the board still stands. From 60 to
            // 52 adds 8; a squad that ends healthier than it began lowers the sum.
            count.healthLost += healthBefore - SquadHealthInBattle();
        }
        if (battle.outcome == Outcome::Stuck) {
            std::string enemies;
            if (EnemyManager::Instance)
                for (const auto& e : EnemyManager::Instance->enemies)
                    if (e && e->enemyProfile && e->healthBar)
                        // A fallen one is named so, not read as one standing at 0.
                        enemies += " " + e->enemyProfile->enemyId +
                                   (e->isDead ? std::string(" fallen")
                                              : " at " + std::to_string(e->healthBar->currentHealth));
            p_.Fault(kind + " on map " + std::to_string(map + 1) +
                     " reached the turn cap:" + enemies);
            result.stuck = true;
            result.map = map;
            // Opens the title directly, so the next run finds the place it starts from.
            LeaveToTitle();
            return false;
        }
        if (battle.outcome == Outcome::Defeat) {
            result.map = map;
            result.lostIn = kind;
            // Without a game manager the screen is null, which EndScreen reports as a missing
            // panel.
            EndScreen(game ? game->gameoverScreen.Get() : nullptr, false);
            return false;
        }
        // The third boss ends the run on its own screen; any other victory returns to the map.
        p_.RunUntil(
            [&] {
                return (Scene() == "Map" && !Loading()) ||
                       (GameManager::Instance && Active(GameManager::Instance->runFinishedCanvas));
            },
            kSceneWaitSeconds);
        // The wait above also ends when the time runs out, so both ways on are tested again: first
        // the run's end, then the return to the map.
        if (Scene() == "Main" && GameManager::Instance &&
            Active(GameManager::Instance->runFinishedCanvas)) {
            result.won = true;
            result.map = map;
            EndScreen(GameManager::Instance->runFinishedCanvas.Get(), true);
            return false;
        }
        if (Scene() != "Map") {
            p_.Fault("the victory did not return to the map");
            result.stuck = true;
            return false;
        }
        return true;
    }

    // The run-end screen or the game-over panel: its statistics against the
    // run's, then its button back to the title.
    void EndScreen(engine::GameObject* screen, bool won) {
        p_.Run(Frames(1.5f));
        if (!screen || !screen->activeInHierarchy()) {
            p_.Fault(won ? "the run's end shows no run-end screen"
                         : "the defeat shows no game-over panel");
            LeaveToTitle();
            return;
        }
        // Starts with -1 in each count, so a figure that cannot be read stands out in the
        // comparison and does not pass as a 0.
        ShownStatistics shown;
        if (won) {
            // The victory screen keeps its figures in one text that has to be taken apart by
            // lines; the defeat panel has a field for each.
            auto* finished = screen->GetComponent<RunFinishedCanvas>();
            if (finished && finished->statsText)
                shown = RunInvariants::ParseStatistics(finished->statsText->text);
        } else if (auto* panel = screen->GetComponent<GameoverScreen>()) {
            auto number = [](const engine::Ref<engine::Text>& t) {
                // A missing field gives -1, while a text that does not begin with a number gives
                // 0.
                return t ? std::atoi(t->text.c_str()) : -1;
            };
            shown.timePlayed = panel->timePlayedTxt ? panel->timePlayedTxt->text : "";
            shown.enemiesKilled = number(panel->enemiesKilledTxt);
            shown.damageDealt = number(panel->damageDealtTxt);
            shown.damageReceived = number(panel->damageReceivedTxt);
            shown.cardsCollected = number(panel->cardsCollectedTxt);
            shown.diceUsed = number(panel->diceUsedTxt);
            shown.coinsCollected = number(panel->coinsCollectedTxt);
        }
        // A continued run has a record that starts at the continue, while the screen counts from
        // the run's beginning, so the two cannot be compared.
        if (!rules_.record().resumed)
            for (const std::string& wrong : rules_.CompareStatistics(shown))
                p_.Fault(std::string(won ? "run-end screen: " : "game-over panel: ") + wrong);
        // Ends the rules before the button is pressed, so what happens to the saved cards on the
        // way to the title is not taken for a broken rule.
        rules_.End();
        if (Press("MainMenuButton", screen)) WaitLoaded("Title");
    }

    void LeaveToTitle() {
        // Ended first for the same reason as in EndScreen: loading the title is not a move of the
        // run.
        rules_.End();
        if (Scene() != "Title") p_.Load("Title");
    }

    // ---- Events ----

    // What a choice is worth to the squad as it stands: health when hurt, an
    // enhancer always, a fight only when healthy.
    int Worth(const ::Outcome& o) const {
        // The parameter is the game's global Outcome, what an event's choice brings. Without the
        // colons the name would mean autoplay::Outcome, how a battle ended.
        const float health = LowestHealthShare();
        // One enhancer is worth 40, a smith token 20 and 30 coins 15. Costs come in as negative
        // coins, so paying 50 takes 25 off.
        int worth = o.enhancer * 40 + o.smith * 20 + o.coins / 2;
        // Health weighs four times as much for a hurt squad: losing 10 costs 40 points at a share
        // of 0.5 and 10 points at 0.9.
        worth += o.health * (health < 0.6f ? 4 : 1);
        if (o.eliteBattle > 0) worth += health > 0.8f ? 25 : -60;
        if (o.eliteBattle < 0) worth += 10;
        return worth;
    }

    // The best choice the screen lets the squad take.
    bool ChooseEvent() {
        EventManager& events = *EventManager::Instance;
        p_.Run(Frames(0.6f));
        const auto& list = GameInstance::Instance->EventDataList;
        // Checked before the index is used, as the list is read without a bounds check.
        if (events.currentEventIndex < 0 ||
            events.currentEventIndex >= static_cast<int>(list.size())) {
            p_.Fault("the events screen shows no event");
            return false;
        }
        const GameEventSO& event = *list[static_cast<size_t>(events.currentEventIndex)];
        // Button and choice belong together by position: the first button takes choices[0].
        const engine::Ref<engine::Button> buttons[] = {events.choiceButton1, events.choiceButton2,
                                                       events.choiceButton3};
        int best = -1, bestWorth = 0;
        for (size_t i = 0; i < 3 && i < event.choices.size(); ++i) {
            const engine::Button* b = buttons[i].Get();
            if (!b || !b->interactable || !b->gameObject().activeInHierarchy()) continue;
            const int worth = Worth(event.choices[i].outcome);
            // The first choice that can be taken is accepted whatever its worth, so an event with
            // only bad choices still gets an answer. On a tie the earlier choice stays.
            if (best < 0 || worth > bestWorth) {
                best = static_cast<int>(i);
                bestWorth = worth;
            }
        }
        if (best < 0) {
            p_.Fault("the events screen offers no choice it lets the squad take");
            return false;
        }
        Trace("event choice " + std::to_string(best + 1));
        // A choice with -30 coins gives a cost of 30. For a gain the value is negative and nothing
        // is booked here, because Check sees the coins rise on the map.
        const int cost = -event.choices[static_cast<size_t>(best)].outcome.coins;
        if (cost > 0) rules_.AddEventCost(cost);
        p_.Click(Centre(buttons[best]->gameObject()));
        p_.Run(Frames(0.5f));
        // A screen still open means that the click had no effect. Stopping here keeps OnMap from
        // making the same choice over and over.
        if (events.IsOpen()) {
            p_.Fault("an enabled event choice did not close the screen");
            return false;
        }
        return Settled();
    }

    // ---- Rewards ----

    bool TakeRewards() {
        RewardsManager& rewards = *RewardsManager::Instance;
        if (rewards.TakesCard()) {
            p_.Run(Frames(1.2f));  // the cards turn over
            UICard* best = nullptr;
            bool rerolled = false;
            // Runs at most twice, as rerolled lets one reroll through. The best card is searched
            // anew in the second pass because the offer has changed.
            for (;;) {
                best = nullptr;
                for (const auto& c : {rewards.uiCard1, rewards.uiCard2, rewards.uiCard3}) {
                    if (!c || !c->cardData || !c->gameObject().activeInHierarchy()) continue;
                    // A card without a destination has no place to go, so it is left out of the
                    // choice.
                    if (!UICard::Destination(c->cardData->cardId)) continue;
                    if (!best || RarityRank(*c->cardData) > RarityRank(*best->cardData))
                        best = c.Get();
                }
                // A rich squad offered only common cards tries once more.
                const bool common =
                    !best || best->cardData->cardRarity == CardData::CardRarity::Common;
                // The first offer stands unless it holds nothing above common, the squad has 80
                // coins or more and the button is there.
                if (rerolled || !common || Coins() < 80 || !Active(rewards.rerollButton)) break;
                rerolled = true;
                p_.Click(Centre(*rewards.rerollButton));
                p_.Run(Frames(1.5f));
            }
            if (best && NeedsCards()) {
                Trace("take the reward " + best->cardData->cardId);
                // Announced before the click, because the cards may change in the very frames the
                // click takes and Check would report a gain it was not told of.
                rules_.ExpectCard(best->cardData->cardId);
                p_.Click(Centre(best->gameObject()));
            } else if (!Press("SkipButton", rewards.rewardsCanvas.Get())) {
                return false;
            }
            p_.Run(Frames(0.5f));
            // The pick may take a while to finish; leaving earlier could have the next step click
            // into it.
            p_.RunUntil([&] { return !rewards.IsSelecting(); }, kSceneWaitSeconds);
            p_.Run(Frames(0.5f));
            return true;
        }
        // The extras, each taken with a click, until the screen fades.
        if (Active(rewards.otherRewardsObj)) {
            // Takes the first extra still showing and returns; the next call finds the one after
            // it.
            engine::GameObject* row = Child(*rewards.otherRewardsObj, "Row");
            if (row)
                for (engine::Transform* t : row->transform().children())
                    if (t->gameObject().activeInHierarchy()) {
                        p_.Click(Centre(t->gameObject()));
                        p_.Run(Frames(0.6f));
                        return true;
                    }
        }
        // Nothing is left to click, so a frame passes while the screen goes away.
        p_.Step();
        return true;
    }

    // A card is worth taking while a deck has room or the spare cards are few.
    bool NeedsCards() const {
        int room = 0;
        for (const auto& m : Squad()) {
            const int open = OpenSlotCount(*m);
            // Cut off at zero so that an overfull deck does not hide room in another: three cards
            // in 2 slots and one card in 2 slots give 0 + 1 = 1.
            room += std::max(0, open - static_cast<int>(DeckOf(*m).size()));
        }
        return room > 0 || Store().LoadStringList(ConstKeys::INVENTORY, {}).size() < 4;
    }

    static engine::StringList DeckOf(const SquadProfile& m) {
        engine::StringList saved = Store().LoadStringList(m.squadId, {});
        // An empty list stands for a deck not saved yet, so the starting cards are used.
        return saved.empty() ? m.cardIds : saved;
    }
    static bool SlotLocked(const SquadProfile& m, int i) {
        const std::string key = m.squadId + std::to_string(i);
        const int open = Store().LoadInt(ConstKeys::DEFAULT_UNLOCKED_SLOT, 2);
        // A lock saved for the slot decides; otherwise the run's default does, so with 2 open
        // slots index 2 is locked.
        return Store().HasKey(key) ? Store().LoadBool(key, false) : !(i < open);
    }
    static int OpenSlotCount(const SquadProfile& m) {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += SlotLocked(m, i) ? 0 : 1;
        return n;
    }

    // ---- Shop ----

    static int PriceOf(engine::GameObject& offer) {
        CoinsNeeded* tag = CoinsNeeded::Of(offer);
        // -1 means that no price shows, which Buy takes as not for sale. A price of 0 stays a
        // valid offer.
        return tag && tag->gameObject().activeInHierarchy() ? tag->coinsNeeded : -1;
    }

    // Buys the offer when the coins allow; whether it was bought.
    bool Buy(engine::GameObject& offer, const std::string& cardId = "") {
        const int price = PriceOf(offer);
        const int coins = Coins();
        if (price < 0 || coins < price) return false;
        Trace("buy " + offer.name() + " " + cardId + " for " + std::to_string(price));
        // Announced before the click for the same reason as a reward.
        if (!cardId.empty()) rules_.ExpectCard(cardId);
        p_.Click(Centre(offer));
        p_.Run(Frames(0.4f));
        // The coins must fall by exactly the price: 120 less 45 has to leave 75. This catches both
        // a click without effect and a wrong charge.
        if (Coins() != coins - price) {
            p_.Fault("a purchase of " + std::to_string(price) + " took the coins from " +
                     std::to_string(coins) + " to " + std::to_string(Coins()));
            return false;
        }
        return true;
    }

    bool Shop() {
        ShopManager& shop = *ShopManager::Instance;
        p_.Run(Frames(1.0f));  // the offers come in
        // The order of the purchases is the order of need, since each one leaves fewer coins for
        // the next: health for a hurt squad, one enhancer, one card, a key and a smith token.
        if (LowestHealthShare() < 0.7f && shop.healthButton) Buy(*shop.healthButton);
        // Stops after the first one bought, so a visit takes at most one enhancer and leaves coins
        // for the rest.
        for (const auto& e : {shop.enhancer1, shop.enhancer2, shop.enhancer3})
            if (e && e->gameObject().activeInHierarchy() && Buy(e->gameObject())) break;
        // The best card that has a place, while a deck has room.
        for (const auto& c : {shop.epicCardUI, shop.rareCardUI, shop.commonCard1UI}) {
            // Asked again for each offer, because the store decides whether the squad still needs
            // cards. The list runs from epic to common, so the best card that can be paid for is
            // bought.
            if (!c || !c->cardData || c->selected || !NeedsCards()) continue;
            if (!UICard::Destination(c->cardData->cardId)) continue;
            if (Buy(c->gameObject(), c->cardData->cardId)) break;
        }
        // A key is bought only if there is a lock it could usefully open, and below a token only
        // if a card could take it.
        if (shop.keyButton && LockedSlotOpenable()) Buy(*shop.keyButton);
        if (shop.smithButton && UpgradeTarget() &&
            !Store().LoadBool(ConstKeys::CANNOT_UNLOCK_SMITH, false))
            Buy(*shop.smithButton);
        p_.Run(Frames(1.0f));  // bought cards fly to the inventory
        return Press("CloseButton", shop.shopObj.Get()) && Settled();
    }

    // ---- Inventory ----

    bool LockedSlotOpenable() const {
        // With this flag set the third slot cannot be opened. A slot also has to lie beyond the
        // deck's cards: with two cards slot 2 qualifies, with three it already holds one.
        const bool lastLocked = Store().LoadBool(ConstKeys::LAST_SLOT_LOCKED, false);
        for (const auto& m : Squad())
            for (int i = 0; i < 3; ++i)
                if (SlotLocked(*m, i) && !(i == 2 && lastLocked) &&
                    i >= static_cast<int>(DeckOf(*m).size()))
                    return true;
        return false;
    }

    // A deck card a smith token should go on: the rarest not yet upgraded.
    std::optional<std::string> UpgradeTarget() const {
        std::optional<std::string> best;
        // Starts below the lowest rank, so a card missing from the card list, which ranks 0, can
        // still be chosen. On equal ranks the first in squad and deck order stays.
        int rank = -1;
        for (const auto& m : Squad())
            for (const std::string& entry : DeckOf(*m)) {
                if (entry.ends_with("_upgraded") || !GameInstance::Instance) continue;
                const auto& all = GameInstance::Instance->CardDataList;
                auto card = std::find_if(all.begin(), all.end(), [&](const CardDataPtr& c) {
                    return c && c->cardId == entry;
                });
                const int r = card != all.end() ? RarityRank(**card) : 0;
                if (r > rank) {
                    best = entry;
                    rank = r;
                }
            }
        return best;
    }

    bool SpareCardPlaceable() const {
        // Compares numbers only and does not ask whether the deck already holds the spare card. It
        // can therefore stay true with nothing to place, and the limit in InventoryWorth ends the
        // attempts.
        const auto spare = Store().LoadStringList(ConstKeys::INVENTORY, {});
        if (spare.empty()) return false;
        for (const auto& m : Squad())
            if (static_cast<int>(DeckOf(*m).size()) < OpenSlotCount(*m)) return true;
        return false;
    }

    bool InventoryWorth() {
        // Allows three visits for each node. Without the limit a wish that cannot be met would
        // open and close the inventory until the run's time is up.
        if (inventoryTries_ > 2) return false;  // what could not be done stays undone
        const bool key = Store().LoadInt(ConstKeys::UNLOCK_KEY, 0) > 0 && LockedSlotOpenable();
        const bool smith = Store().LoadInt(ConstKeys::SMITH_KEY, 0) > 0 &&
                           !Store().LoadBool(ConstKeys::CANNOT_UNLOCK_SMITH, false) &&
                           UpgradeTarget();
        return key || smith || SpareCardPlaceable();
    }

    static InventorySlot* SlotOf(const engine::Ref<engine::GameObject>& g) {
        return g ? g->GetComponent<InventorySlot>() : nullptr;
    }

    static UICard* CardIn(engine::GameObject& holder) {
        for (engine::Transform* child : holder.transform().children()) {
            auto& g = child->gameObject();
            // A card marked for destruction may still be listed under its slot; taking it would
            // aim the drag at something about to vanish.
            if (g.IsPendingDestroy()) continue;
            if (auto* card = g.GetComponent<UICard>()) return card;
        }
        return nullptr;
    }

    void DragItem(engine::Vec2 from, engine::Vec2 to, const std::string& what) {
        Trace("inventory: " + what);
        // QueueDrag hands back a number of frames and Run plays them, so the drag is through
        // before the short wait for the drop begins.
        p_.Run(p_.platform.QueueDrag(from, to, kItemDragSteps));
        p_.Run(Frames(0.4f));
    }

    bool EditInventory() {
        // Counted before anything can fail, so a failed visit uses up a try as well.
        ++inventoryTries_;
        if (!Press("InventoryButton", &MapCanvas::Instance->gameObject())) return false;
        p_.Run(Frames(0.5f));
        InventoryManager& inv = *InventoryManager::Instance;
        const std::vector<engine::Ref<engine::GameObject>>* members[] = {
            &inv.squad1_cardObj, &inv.squad2_cardObj, &inv.squad3_cardObj};
        // Keys on locks.
        const bool lastLocked = Store().LoadBool(ConstKeys::LAST_SLOT_LOCKED, false);
        for (auto* slots : members)
            for (size_t i = 0; i < slots->size(); ++i) {
                InventorySlot* slot = SlotOf((*slots)[i]);
                // A lock over a card already held opens nothing new.
                if (!slot || !slot->isLocked || (i == 2 && lastLocked) || slot->HasCard()) continue;
                // The number of keys is read again for each lock, because each drop that works
                // uses one up.
                if (Store().LoadInt(ConstKeys::UNLOCK_KEY, 0) < 1 || !Active(inv.keyObj)) break;
                DragItem(Centre(*inv.keyObj), Centre(slot->gameObject()),
                         "a key on " + slot->slotName);
            }
        // Spare cards into free open slots of a deck that lacks them.
        for (auto* slots : members)
            for (const auto& s : *slots) {
                InventorySlot* slot = SlotOf(s);
                if (!slot || slot->isLocked || slot->HasCard() || !inv.inventoryParent) continue;
                // Read from the store for each slot, so a card placed a moment ago already counts
                // as part of the deck.
                const auto deck = InventorySlot::GetCardIds(slot->slotName);
                for (engine::Transform* t : inv.inventoryParent->transform().children()) {
                    auto* card = t->gameObject().GetComponent<UICard>();
                    if (!card || !card->cardData || t->gameObject().IsPendingDestroy()) continue;
                    const std::string id = card->cardData->cardId;
                    // A deck does not get a second copy of a card, whether the one it holds is
                    // bare or upgraded.
                    if (std::any_of(deck.begin(), deck.end(), [&](const std::string& e) {
                            return e == id || e == id + "_upgraded";
                        }))
                        continue;
                    DragItem(Centre(card->gameObject()), Centre(slot->gameObject()),
                             id + " to " + slot->slotName);
                    // The slot is filled now, and the drop may have changed the list of children
                    // being walked, so the search for this slot ends.
                    break;
                }
            }
        // Smith tokens on the rarest cards not yet upgraded.
        for (int uses = 0; uses < 6; ++uses) {
            if (Store().LoadInt(ConstKeys::SMITH_KEY, 0) < 1 || !Active(inv.smithObj)) break;
            // Chosen anew for each token, as the last target now carries the upgraded suffix and
            // drops out.
            const auto target = UpgradeTarget();
            if (!target) break;
            UICard* card = nullptr;
            for (auto* slots : members)
                for (const auto& s : *slots)
                    if (s)
                        if (UICard* c = CardIn(*s); c && c->cardData && !c->upgraded &&
                                                    c->cardData->cardId == *target && !card)
                            card = c;
            if (!card) break;
            // Announced before the drag, so that Check can explain the bare card turning into the
            // upgraded one.
            rules_.ExpectUpgrade(*target);
            const int before = Store().LoadInt(ConstKeys::SMITH_KEY, 0);
            DragItem(Centre(*inv.smithObj), Centre(card->gameObject()),
                     "a smith token on " + *target);
            // An unchanged count means that the drop did not take. The same card would be the
            // target again, so the loop stops instead of repeating the drag.
            if (Store().LoadInt(ConstKeys::SMITH_KEY, 0) == before) {
                p_.Fault("a smith token dropped on " + *target + " was not used");
                break;
            }
        }
        return Press("CloseButton", inv.inventoryObj.Get()) && Settled();
    }

    // ---- The run's end ----

    void CompareReopenedStore() {
        // The game's values are taken first; a second store is then opened on the same file while
        // the first is still in use. A difference means that something the game holds is not in
        // the file.
        const auto live = Store().Snapshot();
        engine::SaveStore reopened(p_.dir / "save.db");
        if (reopened.Snapshot() != live)
            p_.Fault("the store opened again differs from the one the game holds");
    }

    void Count(const RunResult& r) {
        RunTotals& t = p_.runTotals;
        ++t.runs;
        t.battles += r.battles;
        t.turns += r.turns;
        t.frames += r.frames;
        // Stuck is asked first, so such a run counts as neither a victory nor a defeat.
        if (r.stuck) {
            ++t.stuck;
        } else if (r.won) {
            ++t.victories;
        } else {
            ++t.defeats;
            // Maps are counted from 0 but named from 1: a boss that ends a run on map 0 is listed
            // as "map 1 BossBattle".
            ++t.defeatsBy["map " + std::to_string(r.map + 1) + " " + r.lostIn];
        }
        if (r.level == 0) {
            // The pair holds the runs first and the victories second; a stuck run adds to the
            // first alone.
            auto& squad = t.lowestLevel[r.squad];
            ++squad.first;
            if (r.won) ++squad.second;
        }
    }

    int inventoryTries_ = 0;
};

RunResult Autoplayer::PlayRun() {
    // The temporary RunPlayer lasts until Play has returned, so nothing but the shared player's
    // state carries over to the next run.
    return RunPlayer(*impl_).Play();
}

}  // namespace autoplay
