#pragma once
// The battle autoplayer's engine, clock, pointer and checks, shared by the
// battle player and the run player.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_session.h"
#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/slot.h"
#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "engine/application.h"
#include "engine/asset_catalogue.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scene_registry.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/board_invariants.h"
#include "tools/autoplay/run_invariants.h"

namespace autoplay {

namespace fs = std::filesystem;

namespace detail {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
// Simulated seconds any one wait may take before the battle counts as stuck.
inline constexpr float kTurnWaitSeconds = 60.0f;
inline constexpr float kSceneWaitSeconds = 10.0f;
// Pointer moves of one drag, and the time a placed die gives the card to play.
inline constexpr int kDragSteps = 8;
inline constexpr float kSettleSeconds = 0.3f;
// More drops than any turn's dice could need: a turn that keeps making dice stops here.
inline constexpr int kMaxDropsPerTurn = 30;
// World units a target may move in a frame and still count as still.
inline constexpr float kStillDistance = 1e-4f;
inline constexpr float kStillWaitSeconds = 3.0f;

inline int Frames(float seconds) {
    return static_cast<int>(seconds / kFrameSeconds + 0.5f);
}

inline fs::path MakeTempDir() {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() / ("dicesquad-autoplay-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline engine::Vec2 ScreenOf(const engine::Transform& t) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(t.position()) : engine::Vec2{};
}

inline bool BattleOver() {
    return !GameManager::Instance || GameManager::Instance->gameWon() ||
           GameManager::Instance->gameover();
}

// The End Turn button while the player may press it.
inline engine::Button* PlayableEndTurn() {
    FlowManager* flow = FlowManager::Instance;
    if (!flow || flow->performingTurns()) return nullptr;
    engine::Button* button = flow->endTurnButton.Get();
    return button && button->gameObject().activeInHierarchy() ? button : nullptr;
}

// How much a die on `slot` of `card` is worth to the run's policy: a die that
// fills a card's last slot plays it now, and a one-slot card plays at once.
inline int SlotScore(const Card& card, const Slot& slot) {
    int free = 0;
    for (const auto& s : card.slots)
        if (s && !s->dice) ++free;
    if (free == 1 && card.slots.size() > 1) return 3;
    if (card.slots.size() == 1) return 2;
    return &slot == card.slots.front().Get() ? 1 : 0;
}

// An empty slot of the leader's cards that the die would be accepted on: the
// first one, or with `best` the one SlotScore rates highest; its score in `score`.
inline Slot* SlotFor(const Dice& die, bool best = false, int* score = nullptr) {
    Player* leader = PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
    if (!leader) return nullptr;
    Slot* chosen = nullptr;
    int chosenScore = -1;
    for (const auto& ref : leader->cards) {
        Card* card = ref.Get();
        if (!card || !card->hasEnergy || card->isMute) continue;
        for (const auto& s : card->slots) {
            Slot* slot = s.Get();
            if (!slot || slot->dice) continue;
            if (!card->IsAddedCard() && !card->ValidateDiceValue(die.value, slot->slotNumber))
                continue;
            if (!best) return slot;
            const int value = SlotScore(*card, *slot);
            if (value > chosenScore) {
                chosen = slot;
                chosenScore = value;
            }
        }
    }
    if (score) *score = chosenScore;
    return chosen;
}

inline bool InRow(const Dice* die) {
    if (!die || !DiceManager::Instance) return false;
    for (Dice* d : DiceManager::Instance->GetDice())
        if (d == die) return true;
    return false;
}

}  // namespace detail

using namespace detail;

struct Autoplayer::Impl {
    explicit Impl(AutoplayConfig c) : config(std::move(c)) {}

    AutoplayConfig config;
    // First in, last out: it sees everything the engine logs while the player lives.
    engine::LogCapture log;
    fs::path dir;
    bool ownsDir = false;
    engine::HeadlessPlatform platform{kFrameSeconds};
    engine::AudioRecorder audio{/*keepEvents=*/false};
    engine::HapticsRecorder haptics;
    std::unique_ptr<engine::SaveStore> store;
    std::unique_ptr<engine::Application> app;
    BoardInvariants invariants;
    Totals totals;
    std::vector<std::string> faults;
    std::map<std::string, int> warnings;
    unsigned long long seed = 0;  // of the battle or run being played
    // What a fault names first: the battle's or the run's seed.
    std::string where;
    // Checked after every frame while a run is played.
    RunInvariants* runRules = nullptr;
    RunTotals runTotals;
    // Runs play smarter than the battle soak: the best slot for each die, and
    // a hurt leader swapped out.
    bool runPolicy = false;
    long swaps = 0;  // swaps the policy dragged
    long frames = 0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    bool contentReady = false;

    void Fault(const std::string& what) {
        faults.push_back(where + ": " + what);
        // A player killed from outside never gets to print its faults at the end.
        if (config.trace) std::fprintf(stderr, "fault: %s\n", faults.back().c_str());
    }

    // One frame, then the board's rules and the log.
    void Step() {
        app->Frame();
        ++frames;
        if (config.checkInvariants && engine::SceneManager::Instance().ActiveSceneName() == "Main")
            for (std::string& broken : invariants.Check()) Fault(std::move(broken));
        if (runRules)
            for (std::string& broken : runRules->Check()) Fault(std::move(broken));
        for (const engine::LogEntry& e : log.Entries())
            if (e.level == engine::LogLevel::Error)
                Fault("error logged: " + e.message);
            else if (e.level == engine::LogLevel::Warning)
                ++warnings[e.message];
        log.Clear();
        haptics.Clear();
        if (config.timeScale > 0) {
            const auto due = wallStart + std::chrono::duration<double>(frames * kFrameSeconds /
                                                                       config.timeScale);
            std::this_thread::sleep_until(due);
        }
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Steps until `done` holds, at most `seconds`; whether it came.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = Frames(seconds); i > 0; --i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    void Drag(engine::Vec2 from, engine::Vec2 to) { Run(platform.QueueDrag(from, to, kDragSteps)); }
    void Click(engine::Vec2 p) { Run(platform.QueueClick(p)); }
    // A tap on the middle of a screen object.
    void Click(engine::GameObject& g) {
        const engine::Rect r = engine::RectTransform::Of(g).GetScreenRect();
        Click({r.x + r.w / 2, r.y + r.h / 2});
    }

    bool OpenContent() {
        scenes::RegisterScenes();
        engine::SceneManager::Instance().LoadScene(scenes::kBootScene);
        contentReady = RunUntil([] { return scenes::ContentReady(); }, kSceneWaitSeconds);
        if (!contentReady) Fault("the content did not load");
        return contentReady;
    }

    // Through the loader, as the map and the victory change scenes.
    bool Load(const std::string& scene) {
        if (!LevelManager::Instance) {
            Fault("no loader to open " + scene);
            return false;
        }
        LevelManager::Instance->LoadScene(scene, "CrossFade", 0);
        const bool opened = RunUntil(
            [&] {
                return engine::SceneManager::Instance().ActiveSceneName() == scene &&
                       LevelManager::Instance && !LevelManager::Instance->IsLoading();
            },
            kSceneWaitSeconds);
        if (!opened) Fault("the scene " + scene + " did not open");
        return opened;
    }

    // Each battle starts from the same squad and run: full health, no enemies
    // met, the first map; the finished counters and run totals carry on.
    void PrepareStore() {
        engine::SaveStore& s = *store;
        // The tool's own set-up: the battle's first commit syncs it along.
        engine::SaveStore::LazySync lazy(s);
        s.BeginBatch();
        s.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        if (config.enhancers.empty())
            s.DeleteKey(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
        else
            s.SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, config.enhancers);
        for (const char* key : {ConstKeys::CURRENT_BATTLE_ENEMIES, ConstKeys::USED_ENEMIES,
                                ConstKeys::CURRENT_RUN, ConstKeys::MAP_SAVE_DATA})
            s.DeleteKey(key);
        if (GameInstance::Instance)
            for (const auto& member : GameInstance::Instance->SquadDataList)
                if (member) s.DeleteKey(SquadHealthKey(member->squadId));
        s.CommitBatch();
        BattleData::Reset();
        BattleData::currentBattle = config.kind;
        BattleData::battleStarted = true;
        AchievementHelper::ClearReported();
    }

    // Steps until neither object moved in the last frame; false if either went.
    bool WaitStill(const engine::Ref<Dice>& die, const engine::Ref<Slot>& slot) {
        auto where = [&] {
            return std::pair{die->transform().position(), slot->transform().position()};
        };
        for (int i = 0; i < Frames(kStillWaitSeconds) && die && slot; ++i) {
            const auto before = where();
            Step();
            if (!die || !slot) break;
            const auto after = where();
            if ((before.first - after.first).Length() < kStillDistance &&
                (before.second - after.second).Length() < kStillDistance)
                return true;
        }
        return die && slot;
    }

    // Attack cards a member plays from the lead.
    static int AttackCards(const Player& p) {
        int n = 0;
        for (const auto& c : p.cards)
            if (c && c->cardData && c->cardData->cardType == CardData::CardType::Attack) ++n;
        return n;
    }

    // The enemies hit the leader, and any member falling loses the run: a
    // leader well below another member's share of health hands it the lead.
    // A battle whose enemies have lost no health for a few turns goes to the
    // member with the most attack cards.
    void SwapWhenHurt(bool stalled) {
        PlayerManager* squad = PlayerManager::Instance;
        Player* leader = squad ? squad->GetLeader() : nullptr;
        if (!leader || !leader->healthBar || squad->swapCount < 1) return;
        auto share = [](const Player& p) {
            return static_cast<float>(p.healthBar->currentHealth) /
                   static_cast<float>(std::max(1, p.healthBar->maxHealth));
        };
        Player* best = nullptr;
        for (Player* p : squad->GetAllSquad()) {
            if (p == leader || !p->healthBar) continue;
            if (stalled) {
                if (AttackCards(*p) > AttackCards(best ? *best : *leader)) best = p;
            } else if (share(*p) > share(*leader) + 0.2f && (!best || share(*p) > share(*best))) {
                best = p;
            }
        }
        if (!best) return;
        engine::Ref<Player> from(leader), to(best);
        Drag(ScreenOf(from->transform()), ScreenOf(to->transform()));
        RunUntil(
            [&] {
                return BattleOver() || !from || !to ||
                       (!squad->IsSwapping(&from->gameObject()) && PlayableEndTurn());
            },
            kStillWaitSeconds);
        ++swaps;
    }

    // Every die that some slot takes goes there through the pointer; returns
    // how many the game accepted.
    int PlaceDice() {
        int placed = 0;
        std::set<const Dice*> refused;
        for (int drops = 0; drops < kMaxDropsPerTurn && !BattleOver(); ++drops) {
            Dice* die = nullptr;
            Slot* slot = nullptr;
            int bestScore = -1;
            if (DiceManager::Instance)
                for (Dice* d : DiceManager::Instance->GetDice()) {
                    if (!d->isDraggable || d->isShocked || refused.count(d)) continue;
                    int score = 0;
                    Slot* s = SlotFor(*d, runPolicy, &score);
                    if (!s || (runPolicy && score <= bestScore)) continue;
                    die = d;
                    slot = s;
                    bestScore = score;
                    if (!runPolicy) break;
                }
            if (!die) break;
            engine::Ref<Dice> held(die);
            engine::Ref<Slot> target(slot);
            // Aim at still things: the card row slides in and dice settle after a roll.
            if (!WaitStill(held, target) || BattleOver()) break;
            Drag(ScreenOf(held->transform()), ScreenOf(target->transform()));
            Run(Frames(kSettleSeconds));
            if (held && InRow(held.Get())) {
                // The rules said yes and the drop said no: the pointer missed or the game
                // disagrees.
                Fault("a die of " + std::to_string(held->value) + " was refused by a free slot");
                refused.insert(held.Get());
            } else {
                ++placed;
            }
        }
        return placed;
    }

    // Turns through the pointer until the battle ends or the turn cap: each
    // turn the swap the squad needs, the dice on the leader's cards, End Turn.
    // The enemies' health left, all together.
    static int EnemyHealth() {
        int total = 0;
        if (EnemyManager::Instance)
            for (const auto& e : EnemyManager::Instance->enemies)
                if (e && e->healthBar) total += e->healthBar->currentHealth;
        return total;
    }

    void PlayTurns(BattleResult& result) {
        int lastEnemyHealth = EnemyHealth();
        int stalledTurns = 0;
        while (!BattleOver()) {
            if (!RunUntil([] { return BattleOver() || PlayableEndTurn(); }, kTurnWaitSeconds)) {
                Fault("the turn never became playable");
                break;
            }
            if (BattleOver()) break;
            if (result.turns >= config.turnCap) break;
            if (runPolicy) {
                const int health = EnemyHealth();
                stalledTurns = health < lastEnemyHealth ? 0 : stalledTurns + 1;
                lastEnemyHealth = health;
                // A leader without an attack card hands the lead on from the first turn.
                Player* leader =
                    PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
                SwapWhenHurt(stalledTurns >= 3 || (leader && AttackCards(*leader) == 0));
            }
            result.dicePlaced += PlaceDice();
            if (BattleOver()) break;
            engine::Button* endTurn = PlayableEndTurn();
            if (!endTurn) continue;
            engine::Rect r = engine::RectTransform::Of(endTurn->gameObject()).GetScreenRect();
            Click({r.x + r.w / 2, r.y + r.h / 2});
            ++result.turns;
            if (PlayableEndTurn()) {
                Fault("End Turn did not take the click");
                break;
            }
        }
    }

    BattleResult PlayBattle() {
        BattleResult result;
        seed = config.seed + static_cast<unsigned long long>(totals.battles);
        result.seed = seed;
        where = "battle seed " + std::to_string(seed);
        const long startFrame = frames;
        invariants.Reset();
        if (!contentReady && !OpenContent()) return Finish(result, startFrame);
        // The store is set while no battle is open, so nothing of the last one overwrites it.
        if (engine::SceneManager::Instance().ActiveSceneName() == "Main" && !Load("Map"))
            return Finish(result, startFrame);
        PrepareStore();
        engine::Random::Seed(seed);
        if (!Load("Main")) return Finish(result, startFrame);

        PlayTurns(result);

        if (GameManager::Instance && GameManager::Instance->gameWon()) {
            result.outcome = Outcome::Victory;
            // The victory returns to the map by itself.
            if (!RunUntil(
                    [] {
                        return engine::SceneManager::Instance().ActiveSceneName() == "Map" &&
                               LevelManager::Instance && !LevelManager::Instance->IsLoading();
                    },
                    kSceneWaitSeconds))
                Fault("the victory did not return to the map");
        } else if (GameManager::Instance && GameManager::Instance->gameover()) {
            result.outcome = Outcome::Defeat;
            Run(Frames(1.0f));  // the chain that was running goes on to its end
            engine::GameObject* panel =
                GameManager::Instance ? GameManager::Instance->gameoverScreen.Get() : nullptr;
            if (!panel || !panel->activeInHierarchy()) Fault("the defeat shows no game-over panel");
        }
        return Finish(result, startFrame);
    }

    BattleResult Finish(BattleResult& result, long startFrame) {
        result.frames = frames - startFrame;
        ++totals.battles;
        totals.turns += result.turns;
        totals.frames += result.frames;
        switch (result.outcome) {
            case Outcome::Victory:
                ++totals.victories;
                break;
            case Outcome::Defeat:
                ++totals.defeats;
                break;
            case Outcome::Stuck:
                ++totals.stuck;
                break;
        }
        return result;
    }
};

}  // namespace autoplay
