// The squad's line-up: swaps dragged with the pointer from one member onto
// another, the turn's swap budget and its counter, and the card rows that follow
// the lead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/card_manager.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/save_keys.h"
#include "core/squad_profile.h"
#include "dice_kit.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using namespace combatant_kit;
using AudioKind = engine::AudioEvent::Kind;
using engine::Vec2;
using engine::Vec3;

// Home places of the three card rows by index. A row whose member leads stands at the origin
// instead, so these are expected only for the followers' rows.
constexpr Vec3 kHome[3] = {{-8, -4, 0}, {0, -7, 0}, {8, -4, 0}};

// A battle board with the squad, its line-up manager (line, counter, icon) and
// the three card rows at home.
class SquadSwap : public testing_support::AppFixture {
protected:
    // Builds the board piece by piece and keeps pointers to what the tests read. It stops short of
    // the line-up's start, which Spawn does, so that a test can change the board in between.
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        engine::BuildScope scope;
        camera = &testing_support::AddMainCamera(5);

        auto& sounds = GameObject::Create("SoundManager").AddComponent<SoundManager>();
        SoundManager::Sound swap;
        // Name and clip are the same, so Swaps() can count the played clip by that text.
        swap.name = swap.clip = "Swap";
        sounds.sounds.push_back(swap);

        auto& cards = GameObject::Create("CardManager").AddComponent<CardManager>();
        auto& board = GameObject::Create("Rows");
        for (int i = 0; i < 3; ++i) {
            auto& row = GameObject::Create("Row" + std::to_string(i), &board.transform());
            row.transform().SetLocalPosition(kHome[i]);
            cards.cardLayouts[static_cast<size_t>(i)] =
                &row.AddComponent<HorizontalLayoutManager>();
        }
        rows = &cards;

        auto& managerObj = GameObject::Create("PlayerManager");
        // The manager is not handed this line. It sits on the same object, and the test that
        // destroys it shows what happens when none is found.
        line = &managerObj.AddComponent<engine::LineRenderer>();
        manager = &managerObj.AddComponent<PlayerManager>();
        manager->swapText = &GameObject::Create("SwapText").AddComponent<engine::Text>();
        auto& label = GameObject::Create("SwapChange");
        manager->animatedText = &label.AddComponent<engine::Text>();
        // Hidden from the start, so a test can tell whether a change of the counter brought the
        // label up.
        label.SetActive(false);
        auto& icon = GameObject::Create("SwapIcon");
        iconImage = &icon.AddComponent<engine::UiImage>();
        manager->swapIcon = &icon;

        const char* names[] = {"Knight", "Archer", "Monk"};
        for (int i = 0; i < 3; ++i) {
            // The members stand at x = -6, -3.5 and -1. These are the numbers the position checks
            // in the tests refer to.
            Player& p = Make<Player>(names[i], {-6.0f + 2.5f * i, 0, 0});
            p.gameObject().SetTag("Player");
            auto& body = p.avatar->gameObject().AddComponent<engine::Collider2D>();
            // Bodies are 1.5 wide and stand 2.5 apart, which leaves a gap of 1 between them, so a
            // press on one cannot hit its neighbour.
            body.size = {1.5f, 2};
            body.offset = {0, 1};
            // Ties member i to card row i. The row belongs to the member and not to the place on
            // the board, so it follows its owner through a swap.
            p.defaultCardPos = i;
            p.healthBar->Init(20, 20);
            manager->players.emplace_back(&p);
            squad[i] = &p;
        }
        squad[0]->isLeader = true;
    }

    // As the squad's spawn ends: rows laid out, line ready, counter shown.
    void Spawn() {
        // Puts the leader's row at the centre and the others at their homes.
        rows->Init(squad[0], squad[1], squad[2]);
        manager->PrepareLine();
        // Passing the count it already has shows the number without animating a change.
        manager->SetSwapCount(manager->swapCount);
    }

    // Where the pointer presses a combatant's body.
    Vec2 On(const Character& c) const {
        // One unit above the combatant's origin, the middle of the body collider. It is computed
        // from the present position, so for a moving member the point holds only for that moment.
        return camera->WorldToScreenPoint(c.transform().position() + Vec3{0, 1, 0});
    }
    // Moves the pointer one step ahead of the button, so that the press happens where the pointer
    // already is. Two frames are run to take in both events.
    void Press(Vec2 p) {
        platform.Queue({engine::InputEvent::Type::Move, p}, 0);
        platform.Queue({engine::InputEvent::Type::Button, p, 0, true}, 1);
        RunFrames(2);
    }
    // The counterpart of Press: the pointer arrives first, then the button goes up, so the drop is
    // judged at the new place.
    void Release(Vec2 p) {
        platform.Queue({engine::InputEvent::Type::Move, p}, 0);
        platform.Queue({engine::InputEvent::Type::Button, p, 0, false}, 1);
        RunFrames(2);
    }
    static Vec3 At(const Character& c) { return c.transform().position(); }
    Vec3 RowAt(int i) const {
        return rows->cardLayouts[static_cast<size_t>(i)]->transform().localPosition();
    }
    std::string Counter() const { return manager->swapText->text; }
    // One sound is played for each swap that starts, which makes this a count of swaps begun, not
    // of swaps finished.
    int Swaps() const { return audio.Count(AudioKind::PlayOneShot, "Swap"); }

    engine::Camera* camera = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::UiImage* iconImage = nullptr;
    PlayerManager* manager = nullptr;
    CardManager* rows = nullptr;
    Player* squad[3] = {};
};

// Walks through one swap from press to landing and pins down when each effect occurs: the line and
// sound at the drag, the charge and the lead at the landing, the card rows after that.
TEST_F(SquadSwap, DraggingTheLeaderOntoAMemberSwapsThemAlongTheArcsAndHandsOverTheLead) {
    Spawn();
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(Counter(), "4");
    EXPECT_FALSE(manager->animatedText->gameObject().activeSelf());  // shown without animation
    Player& knight = *squad[0];
    Player& monk = *squad[2];
    // Saved now because both members will have changed places by the time the positions are
    // compared.
    const Vec3 knightFrom = At(knight), monkFrom = At(monk);

    Press(On(knight));
    ASSERT_TRUE(line->enabled());
    EXPECT_EQ(line->points[0], knightFrom);
    MoveTo({900, 500});
    const Vec3 pointer = camera->ScreenToWorldPoint({900, 500});
    // The free end follows the pointer in world space, with z set to 0 so that the line stays in
    // the plane of the board.
    EXPECT_EQ(line->points[1], (Vec3{pointer.x, pointer.y, 0}));

    Release(On(monk));
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(Swaps(), 1);
    // A little under half of a move that takes about a second.
    RunFor(0.45f);
    // Half-way: the first over the upper arc, the second under the lower one;
    // nothing charged or handed over yet.
    EXPECT_GT(At(knight).y, 0.9f);  // the arcs peak 1 unit off the line
    EXPECT_LT(At(monk).y, -0.9f);
    EXPECT_GT(At(knight).x, knightFrom.x);
    EXPECT_LT(At(monk).x, monkFrom.x);
    EXPECT_EQ(manager->swapCount, 4);
    EXPECT_TRUE(knight.isLeader);
    EXPECT_EQ(RowAt(0), (Vec3{0, 0, 0}));

    // Together 1.05 s after the drop, just past the landing, when the budget falls from 4 to 3 and
    // the lead changes hands.
    RunFor(0.6f);
    EXPECT_EQ(At(knight), monkFrom);
    EXPECT_EQ(At(monk), knightFrom);
    EXPECT_TRUE(monk.isLeader);
    EXPECT_FALSE(knight.isLeader);
    EXPECT_EQ(manager->GetLeader(), &monk);
    EXPECT_EQ(manager->swapCount, 3);
    EXPECT_EQ(Counter(), "3");
    EXPECT_EQ(manager->animatedText->text, "-1");
    EXPECT_TRUE(manager->animatedText->gameObject().activeSelf());

    // The new leader's row comes to the centre, the old one goes home; the
    // third never moves.
    RunFor(0.1f);
    // The row is already moving 0.1 s later, and half a second more brings both rows to their
    // places.
    EXPECT_NE(RowAt(2), kHome[2]);
    RunFor(0.5f);
    EXPECT_EQ(RowAt(2), (Vec3{0, 0, 0}));
    EXPECT_EQ(RowAt(0), kHome[0]);
    EXPECT_EQ(RowAt(1), kHome[1]);
}

// The second and third members trade x = -3.5 and -1. As the lead is not involved, the card rows
// stay put, with row 0 in the centre as the leader's.
TEST_F(SquadSwap, ASwapOfTwoFollowersCostsOneAndMovesNoRow) {
    Spawn();
    Drag(On(*squad[1]), On(*squad[2]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[1]), (Vec3{-1, 0, 0}));
    EXPECT_EQ(At(*squad[2]), (Vec3{-3.5f, 0, 0}));
    EXPECT_TRUE(squad[0]->isLeader);
    EXPECT_FALSE(squad[1]->isLeader || squad[2]->isLeader);
    EXPECT_EQ(manager->swapCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RowAt(i), i == 0 ? Vec3{} : kHome[i]) << i;
}

// Each drag begins on a member who may swap, so only the place of the drop can be the reason that
// nothing happens.
TEST_F(SquadSwap, ReleasesThatMakeNoSwap) {
    Spawn();
    Enemy& foe = Make<Enemy>("Foe", {5, 0, 0});
    foe.gameObject().SetTag("Enemy");
    // The foe gets the same kind of body as a member, so the drop does find a collider and is
    // refused for whose it is.
    auto& body = foe.avatar->gameObject().AddComponent<engine::Collider2D>();
    body.size = {1.5f, 2};
    body.offset = {0, 1};

    const struct {
        const char* name;
        Vec2 to;
    } releases[] = {
        {"over itself", On(*squad[0])},
        {"over empty ground", camera->WorldToScreenPoint({0, 4, 0})},
        {"over an enemy", On(foe)},
    };
    for (const auto& r : releases) {
        Drag(On(*squad[0]), r.to);
        EXPECT_FALSE(line->enabled()) << r.name;
        // Longer than a whole swap takes, so one that had been started by mistake would have
        // landed and shown up in the positions.
        RunFor(1.2f);
        EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0})) << r.name;
        EXPECT_EQ(At(foe), (Vec3{5, 0, 0})) << r.name;
        EXPECT_EQ(manager->swapCount, 4) << r.name;
        EXPECT_EQ(Swaps(), 0) << r.name;
    }
    // The pick was cleared each time: a real swap still works.
    Drag(On(*squad[0]), On(*squad[1]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-3.5f, 0, 0}));
}

// The two conditions are checked when a drag begins, so with either one the press picks nobody and
// no line appears.
TEST_F(SquadSwap, NoSwapStartsWithoutBudgetOrFromAnImmobileMember) {
    Spawn();
    manager->SetSwapCount(0);
    Drag(On(*squad[0]), On(*squad[1]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0}));
    EXPECT_EQ(Swaps(), 0);

    manager->SetSwapCount(2);
    squad[0]->immobile = true;
    // Press and release are made separately here to look at the line between them.
    Press(On(*squad[0]));
    EXPECT_FALSE(line->enabled());
    Release(On(*squad[1]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0}));
    EXPECT_EQ(manager->swapCount, 2);

    // Only starting a swap is barred: a mobile member may change places with it.
    Drag(On(*squad[1]), On(*squad[0]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-3.5f, 0, 0}));
    EXPECT_TRUE(squad[1]->isLeader);
    // The budget was 2, and the one swap that was allowed took 1.
    EXPECT_EQ(manager->swapCount, 1);
}

// A swap is charged only when it lands, so those still under way have to be set against the budget
// when a new drag starts.
TEST_F(SquadSwap, OverlappingSwapsNeverSpendMoreThanIsLeft) {
    Spawn();
    manager->SetSwapCount(1);
    Drag(On(*squad[1]), On(*squad[2]));
    // The one swap left is on its way: a new drag picks nobody.
    Press(On(*squad[0]));
    EXPECT_FALSE(line->enabled());
    Release(On(*squad[1]));
    RunFor(1.2f);
    EXPECT_EQ(manager->swapCount, 0);
    EXPECT_EQ(Counter(), "0");
    EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0}));
    EXPECT_EQ(Swaps(), 1);

    // With budget to spare, a drop onto a member still moving is no swap.
    manager->SetSwapCount(3);
    // One of three swaps is now moving, which leaves two to spare, so the next press does pick the
    // leader.
    Drag(On(*squad[1]), On(*squad[2]));
    Press(On(*squad[0]));
    EXPECT_TRUE(line->enabled());
    // The monk is in motion, so the point is taken once and then verified. Without the check the
    // drop might fall on empty ground, and the test would pass for the wrong reason.
    const Vec2 onMonk = On(*squad[2]);
    ASSERT_EQ(engine::Physics2D::OverlapPoint(camera->ScreenToWorldPoint(onMonk).xy()),
              squad[2]->avatar->gameObject().GetComponent<engine::Collider2D>());
    Release(onMonk);
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0}));
    // Only the first drag was charged: 3 - 1 = 2. The sound count of 2 is that one and the swap
    // made earlier in the test.
    EXPECT_EQ(manager->swapCount, 2);
    EXPECT_EQ(Swaps(), 2);
}

// The budget is emptied between the start of a swap and its charge. Taking 1 from 0 must not give
// -1.
TEST_F(SquadSwap, ImmobileDuringASwapLeavesTheCountAtZero) {
    Spawn();
    manager->SetSwapCount(1);
    Drag(On(*squad[0]), On(*squad[1]));
    RunFor(0.3f);
    manager->SetSwapCount(0);  // the Immobile status, mid-swap
    RunFor(1.0f);
    EXPECT_TRUE(squad[1]->isLeader);  // the swap itself still lands
    EXPECT_EQ(manager->swapCount, 0);
    EXPECT_EQ(Counter(), "0");
    EXPECT_EQ(manager->swapText->color, manager->zeroColor);
}

TEST_F(SquadSwap, WithoutALineNoSwapCanBeMade) {
    // Has to come before Spawn, which prepares the line, and a frame is run so that the component
    // is really gone by then.
    engine::Destroy(line);
    RunFrames(1);
    Spawn();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LineRenderer is not assigned."), 1);
    // Two drags from different members show that a failed attempt neither swaps anything nor
    // leaves a pick behind that the next one could complete.
    Drag(On(*squad[0]), On(*squad[1]));
    Drag(On(*squad[2]), On(*squad[1]));
    RunFor(1.2f);
    EXPECT_EQ(At(*squad[0]), (Vec3{-6, 0, 0}));
    EXPECT_EQ(At(*squad[1]), (Vec3{-3.5f, 0, 0}));
    EXPECT_EQ(manager->swapCount, 4);
}

// The turn's budget is 4 times the factor: 1.25 gives 5, 0.25 gives 1 and 0 gives none. The factor
// holds for a single turn and goes back to 1 when used.
TEST_F(SquadSwap, TurnBudgetFollowsTheNextTurnFactor) {
    Spawn();
    const struct {
        float factor;
        int swaps;
    } turns[] = {{1.25f, 5}, {0.25f, 1}, {0.5f, 2}, {0, 0}, {1, 4}};
    for (const auto& t : turns) {
        manager->nextSwapCount = t.factor;
        manager->ResetSwapCount();
        EXPECT_EQ(manager->swapCount, t.swaps) << t.factor;
        EXPECT_EQ(Counter(), std::to_string(t.swaps)) << t.factor;
        EXPECT_FLOAT_EQ(manager->nextSwapCount, 1) << t.factor;
        // A second reset without a new factor proves that the first one consumed it.
        manager->ResetSwapCount();  // the turn after has 4 again
        EXPECT_EQ(manager->swapCount, 4) << t.factor;
    }
    // Adds one to the full 4, so the usual budget is no upper limit.
    manager->AddSwapCount();
    EXPECT_EQ(manager->swapCount, 5);
}

// Follows the counter's animation: the label shows the difference to the number before, in red for
// a loss and green for a gain, while the icon spins.
TEST_F(SquadSwap, CounterGreysAtZeroAndShowsEachChange) {
    Spawn();
    engine::Text& label = *manager->animatedText;
    engine::Transform& icon = manager->swapIcon->transform();

    manager->SetSwapCount(4);  // already shown: nothing moves
    RunFrames(3);
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon.localRotation(), 0);

    manager->SetSwapCount(3);
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(label.text, "-1");
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
    RunFor(0.1f);
    EXPECT_GT(icon.localRotation(), 60);
    EXPECT_LT(icon.localRotation(), 360);
    EXPECT_NE(icon.localScale(), Vec3::One());
    RunFor(0.4f);
    // Reduced modulo 360 because the icon may stop at a full turn instead of at 0; both look the
    // same.
    EXPECT_FLOAT_EQ(std::fmod(icon.localRotation(), 360.0f), 0);
    EXPECT_EQ(icon.localScale(), Vec3::One());
    EXPECT_GT(label.transform().localPosition().y, 10);
    EXPECT_LT(label.color.a, 1);

    // From 3 to 5 is "+2". The last label is still rising and fading at this point, so it has to
    // start again from its origin.
    manager->SetSwapCount(5);
    EXPECT_EQ(label.text, "+2");
    EXPECT_EQ(label.color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(label.transform().localPosition(), Vec3{});
    RunFor(2.6f);
    // At the end the label is hidden and its alpha is back at 1, but it stays at the height of 50,
    // so the next change has to put it back.
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(label.color.a, 1);
    EXPECT_NEAR(label.transform().localPosition().y, 50, 1e-3);

    EXPECT_EQ(iconImage->color, manager->normalColor);
    EXPECT_EQ(manager->swapText->color, (engine::Color{1, 1, 1, 1}));
    manager->SetSwapCount(0);
    EXPECT_EQ(iconImage->color, manager->zeroColor);
    EXPECT_EQ(manager->swapText->color, manager->zeroColor);
    // The difference is taken from the 5 shown last.
    EXPECT_EQ(label.text, "-5");
}

// The icon may be a screen image or a sprite in the world. Replacing it with one that has only a
// sprite shows that the tint falls back to that.
TEST_F(SquadSwap, IconWithoutAScreenImageIsTintedThroughItsSprite) {
    auto& icon = GameObject::Create("SpriteIcon");
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    manager->swapIcon = &icon;
    manager->SetSwapCount(0);
    EXPECT_EQ(sprite.color, manager->zeroColor);
    manager->SetSwapCount(1);
    EXPECT_EQ(sprite.color, manager->normalColor);
}

// The lead is a flag on the member and not tied to the first slot, so it is moved to the third
// here. The living squad keeps the order of the slots and leaves out the dead.
TEST_F(SquadSwap, LeaderLivingMembersAndSavedHealth) {
    squad[0]->isLeader = false;
    squad[2]->isLeader = true;
    squad[1]->isDead = true;
    EXPECT_EQ(manager->GetLeader(), squad[2]);
    EXPECT_EQ(manager->GetAllSquad(), (std::vector<Player*>{squad[0], squad[2]}));

    const char* ids[] = {"Knight", "Archer", "Monk"};
    for (int i = 0; i < 3; ++i) {
        auto profile = std::make_shared<SquadProfile>();
        profile->squadId = ids[i];
        squad[i]->squadProfile = profile;
        // Gives 0, 5 and 10, different for each member, so a value saved under the wrong id would
        // show. The default of -1 in the check tells the stored 0 from a missing key.
        squad[i]->healthBar->currentHealth = 5 * i;
    }
    manager->SavePlayerHealth();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store().LoadInt(SquadHealthKey(ids[i]), -1), 5 * i) << ids[i];  // the dead too

    for (auto& p : manager->players) p->isLeader = false;
    // With no flag set there is no leader, and callers have to expect null.
    EXPECT_EQ(manager->GetLeader(), nullptr);
}

// SetUp has already made a manager of each kind. The later ones must leave Instance alone, and
// their whole game objects are destroyed, not just the components.
TEST_F(SquadSwap, EachLineUpKeepsItsFirstManager) {
    engine::Ref<GameObject> second, secondRows;
    {
        engine::BuildScope scope;
        second = &GameObject::Create("PlayerManager2");
        second->AddComponent<PlayerManager>();
        secondRows = &GameObject::Create("CardManager2");
        secondRows->AddComponent<CardManager>();
    }
    RunFrames(1);
    EXPECT_EQ(PlayerManager::Instance, manager);
    EXPECT_EQ(CardManager::Instance, rows);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondRows);
}

// The enemies' own swaps, on the same board.
class EnemySwap : public SquadSwap {};

// Enemies use the same arcs and hand over their lead in the same way, but there is no drag, no
// budget and no swap sound, and the squad's card rows stay where they are.
TEST_F(EnemySwap, EnemiesChangePlacesAlongTheArcsAndCostTheSquadNothing) {
    Spawn();
    EnemyManager* enemies = nullptr;
    {
        engine::BuildScope scope;
        enemies = &GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
    }
    Enemy* foe[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The foes stand at x = 3, 5 and 7, so the first swap is between 3 and 5.
        foe[i] = &Make<Enemy>("Foe" + std::to_string(i), {3.0f + 2 * i, 0, 0});
        foe[i]->healthBar->Init(10, 10);
        enemies->enemies.emplace_back(foe[i]);
    }
    foe[0]->isLeader = true;

    enemies->SwapEnemy(foe[0], foe[1]);
    RunFor(0.5f);
    EXPECT_GT(At(*foe[0]).y, 0.9f);
    EXPECT_LT(At(*foe[1]).y, -0.9f);
    EXPECT_EQ(enemies->GetEnemyLeader(), foe[0]);  // the lead passes when the move ends
    RunFor(0.6f);
    EXPECT_EQ(At(*foe[0]), (Vec3{5, 0, 0}));
    EXPECT_EQ(At(*foe[1]), (Vec3{3, 0, 0}));
    EXPECT_EQ(enemies->GetEnemyLeader(), foe[1]);

    // Two followers: places change, the lead stays.
    enemies->SwapEnemy(foe[0], foe[2]);
    RunFor(1.1f);
    EXPECT_EQ(At(*foe[0]), (Vec3{7, 0, 0}));
    EXPECT_EQ(At(*foe[2]), (Vec3{5, 0, 0}));
    EXPECT_TRUE(foe[1]->isLeader);
    EXPECT_FALSE(foe[0]->isLeader || foe[2]->isLeader);

    EXPECT_EQ(Swaps(), 0);
    EXPECT_EQ(manager->swapCount, 4);
    EXPECT_EQ(Counter(), "4");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RowAt(i), i == 0 ? Vec3{} : kHome[i]) << i;
}

}  // namespace

// ---- The swap enhancers ----

// The line-up with the turn flow's counters and the enhancer routines; the
// Phoenix Feather held, the leader hurt.
class SwapEnhancers : public SquadSwap {
protected:
    // Hurts everyone to 10 of 20, so that a heal has room to show, and already calls Spawn, which
    // the tests based on this class therefore leave out.
    void SetUp() override {
        SquadSwap::SetUp();
        {
            engine::BuildScope scope;
            flow = &GameObject::Create("Flow").AddComponent<FlowManager>();
            actions = &GameObject::Create("EnhancerActions").AddComponent<EnhancerActions>();
            bar = &dice_kit::Enhancers();
        }
        dice_kit::Own(*bar, EnhancerData::EnhancerItem::PhoenixFeather);
        for (Player* p : squad) p->healthBar->Init(10, 20);
        Spawn();
    }
    // Followers swap places, so the leader stays the Knight.
    void SwapFollowers() {
        Drag(On(*squad[1]), On(*squad[2]));
        RunFor(2.2f);  // the swap, then the feather's effect
    }
    FlowManager* flow = nullptr;
    EnhancerActions* actions = nullptr;
    EnhancerManager* bar = nullptr;
};

// Uses up the whole budget and reads the leader's health after each swap. The heal of 1 belongs to
// the swap that brings the budget to 0, not to a fixed number, so one more swap shifts it from the
// fourth to the fifth.
TEST_F(SwapEnhancers, OnlyTheSwapThatLeavesNoneHealsAndOneMoreSwapMovesIt) {
    struct Case {
        const char* name;
        bool reaper;
        int healedAtSwap;
    };
    for (const Case c :
         {Case{"a budget of 4", false, 4}, Case{"with the reaper's one more", true, 5}}) {
        SCOPED_TRACE(c.name);
        // Takes back the heal of the previous pass, so both start at 10.
        squad[0]->healthBar->Init(10, 20);
        if (c.reaper) {
            dice_kit::Own(*bar, EnhancerData::EnhancerItem::MaskoftheReaper);
            // Set before the routine is started, since the extra swap is granted while it runs.
            // The budget then goes from 4 to 5.
            flow->TurnCount = 2;
            actions->StartRoutine(actions->PerformEnhancersOnDiceandCard());
            RunFrames(1);
        }
        const int swaps = manager->swapCount;
        // Stops the test if the budget is not the expected one, because the loop below counts by
        // it.
        ASSERT_EQ(swaps, c.healedAtSwap);
        for (int i = 1; i <= swaps; ++i) {
            SwapFollowers();
            EXPECT_EQ(squad[0]->healthBar->currentHealth, i == c.healedAtSwap ? 11 : 10)
                << "after swap " << i;
        }
        EXPECT_EQ(manager->swapCount, 0);
        // Refills the budget for the next pass, which would otherwise begin at 0.
        manager->SetSwapCount(4);
    }
    // The flow counts swaps across both passes: 4 + 5 = 9. Refilling the budget does not reset it.
    EXPECT_EQ(flow->TotalSwapCount, 9);
}
