// Dice play through the pointer on a small board: a dice row under one card,
// seen by a camera. Placement, the card's play, refusals that send the die
// back to its place, the burned-die cost and Added cards.
#include "battle/drag_dice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/card_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "card_kit.h"
#include "combatant_kit.h"
#include "core/const_keys.h"
#include "dice_kit.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/event_system.h"
#include "engine/headless/audio_event.h"
#include "engine/input.h"
#include "scenes/board_templates.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using card_kit::DiceType;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

constexpr int kDiceLayer = 8;
constexpr int kSlotLayer = 9;
const Vec3 kCardAt{0, 1, 0};
const Vec3 kRowAt{0, -3, 0};
const Vec3 kEmptyGround{5, 1, 0};

// A screen rectangle that takes raycasts, as an interface element would.
class ScreenPanel : public engine::Component, public engine::UiRaycaster {
public:
    engine::Rect rect;
    void OnEnable() override { engine::EventSystem::Instance().AddRaycaster(this); }
    void OnDisable() override { engine::EventSystem::Instance().RemoveRaycaster(this); }
    void Raycast(Vec2 p, std::vector<GameObject*>& hits) override {
        if (rect.Contains(p)) hits.push_back(&gameObject());
    }
};

engine::Template DragDiceTemplate() {
    return [](Transform* parent) -> GameObject& {
        GameObject& root = dice_kit::DiceTemplate(0.1f)(parent);
        root.SetLayer(kDiceLayer);
        root.AddComponent<engine::Collider2D>();
        root.AddComponent<DragDice>().slotLayer = 1 << kSlotLayer;
        return root;
    };
}

engine::Template SlotOnLayer() {
    return [](Transform* parent) -> GameObject& {
        GameObject& root = card_kit::SlotTemplate()(parent);
        root.SetLayer(kSlotLayer);
        return root;
    };
}

class DiceDrag : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::BuildScope scope;
        camera = &testing_support::AddMainCamera(5);
        GameObject::Create("CardAction").AddComponent<CardAction>();
        auto& sounds = GameObject::Create("SoundManager").AddComponent<SoundManager>();
        for (const char* n : {"DragDice", "PlaceDice", "RollDice"}) {
            SoundManager::Sound s;
            s.name = s.clip = n;
            sounds.sounds.push_back(s);
        }
        leader = &combatant_kit::Make<Player>("Leader", {-5, 3, 0});
        leader->isLeader = true;
        GameObject::Create("PlayerManager")
            .AddComponent<PlayerManager>()
            .players.emplace_back(leader);

        dm = &dice_kit::Manager();
        dm->diceObj = DragDiceTemplate();
        dm->row()->spacing = 1.5f;
        dm->transform().SetPosition(kRowAt);
    }

    // A card on the board with slot rules; built at the next frame.
    Card& MakeCard(DiceType slot1, int energy = 1, bool twoSlots = false, int addedNumber = 0) {
        auto d = card_kit::Record();
        d->energyCount = d->energyCountUpgraded = energy;
        d->hasTwoSlots = twoSlots;
        card_kit::SetRule(*d, 1, false, {slot1, 1, 6, addedNumber, 0});
        card_kit::SetRule(*d, 2, false, {DiceType::All, 1, 6, 0, 0});
        Card& c = card_kit::Make(d);
        c.slot = SlotOnLayer();
        c.slotLayoutManager->spacing = 2;
        c.transform().SetPosition(kCardAt);
        return c;
    }

    // The row's dice as "face" texts; they and the card start at the next frame.
    void Roll(const std::vector<std::string>& dice) {
        dice_kit::Fill(*dm, dice);
        RunFrames(2);
    }
    Dice& DieAt(int index) { return *dm->GetDice().at(static_cast<size_t>(index)); }

    Vec2 ScreenOf(Vec3 world) const { return camera->WorldToScreenPoint(world); }
    Vec2 SlotPoint(const Card& c, int slotNumber) const {
        return ScreenOf(c.slots.at(static_cast<size_t>(slotNumber - 1))->transform().position());
    }
    void DragDie(Dice& d, Vec2 to) { Drag(ScreenOf(d.transform().position()), to); }

    // The pointer held down, moved, and let go, one frame each.
    void PressAt(Vec2 p) {
        platform.Queue({engine::InputEvent::Type::Button, p, 0, true});
        RunFrames(1);
    }
    void ReleaseAt(Vec2 p) {
        platform.Queue({engine::InputEvent::Type::Button, p, 0, false});
        RunFrames(1);
    }

    // Every play spends one energy.
    static int Plays(const Card& c) { return c.Energy() - c.currentEnergy; }
    bool Consumed(const engine::Ref<Dice>& d) const { return !d || !d->isDraggable; }

    engine::Camera* camera = nullptr;
    DiceManager* dm = nullptr;
    Player* leader = nullptr;
};

TEST_F(DiceDrag, AcceptedDieIsPlacedAndPlaysTheCard) {
    Card& card = MakeCard(DiceType::Even);
    Roll({"3", "4"});
    engine::Ref<Dice> four = &DieAt(1);

    // The face shows on the card over an accepting slot, and "X" again off it.
    PressAt(ScreenOf(four->transform().position()));
    MoveTo(SlotPoint(card, 1));
    EXPECT_EQ(card.x, "4");
    MoveTo(ScreenOf(kEmptyGround));
    EXPECT_EQ(card.x, "X");
    MoveTo(SlotPoint(card, 1));
    ReleaseAt(SlotPoint(card, 1));

    EXPECT_EQ(Plays(card), 1);
    EXPECT_EQ(card.currentEnergy, 0);
    EXPECT_FALSE(card.hasEnergy);
    EXPECT_EQ(card.x, "X");
    ASSERT_TRUE(four);
    EXPECT_FALSE(four->isDraggable);
    EXPECT_EQ(four->transform().parent(), &card.slots[0]->transform());
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"3"}));
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::PlayOneShot, "DragDice"), 1);
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::Play, "PlaceDice"), 1);
    RunFor(0.3f);
    EXPECT_FALSE(four);  // shrunk away
}

// Every refusal: no play, and the middle die back at its place in the row.
TEST_F(DiceDrag, RefusedDieGoesBackToItsPlaceInTheRow) {
    struct Case {
        const char* name;
        DiceType rule;
        std::string face;  // the middle die
        std::function<void(Card&)> prepare;
        bool ontoSlot;
        bool shocked;
    };
    auto nothing = [](Card&) {};
    const std::vector<Case> cases = {
        {"refused face", DiceType::Even, "3", nothing, true, false},
        {"muted card", DiceType::All, "3", [](Card& c) { c.MuteCard(true); }, true, false},
        {"spent card", DiceType::All, "3", [](Card& c) { c.UpdateCardEnergy(); }, true, false},
        {"occupied slot", DiceType::All, "3", [](Card& c) { card_kit::Place(c, 1, 2); }, true,
         false},
        {"shocked die", DiceType::All, "3s", nothing, true, true},
        {"empty ground", DiceType::All, "3", nothing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Card& card = MakeCard(c.rule);
        Roll({"1", c.face, "5"});
        c.prepare(card);
        Dice& die = DieAt(1);
        const Vec3 home = die.transform().position();
        const int energy = card.currentEnergy;
        log.Clear();
        DragDie(die, c.ontoSlot ? SlotPoint(card, 1) : ScreenOf(kEmptyGround));

        EXPECT_EQ(card.currentEnergy, energy);
        EXPECT_EQ(dm->GetDice().size(), 3u);
        EXPECT_EQ(&DieAt(1), &die);
        EXPECT_EQ(die.transform().position(), home);
        EXPECT_TRUE(die.isDraggable);
        EXPECT_NE(card.slots[0]->dice, &die);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cannot play shocked dice"), c.shocked ? 1 : 0);
        engine::Destroy(&card.gameObject());
        dm->RemoveAllDice(false);
        RunFrames(1);
    }
}

TEST_F(DiceDrag, DieReleasedOverTheInterfaceGoesBack) {
    Card& card = MakeCard(DiceType::All);
    Roll({"1", "3", "5"});
    const Vec2 slot = SlotPoint(card, 1);
    auto& panel = GameObject::Create("Panel").AddComponent<ScreenPanel>();
    panel.rect = {slot.x - 20, slot.y - 20, 40, 40};
    Dice& die = DieAt(1);
    const Vec3 home = die.transform().position();
    RunFrames(1);

    DragDie(die, slot);
    EXPECT_EQ(Plays(card), 0);
    EXPECT_EQ(&DieAt(1), &die);
    EXPECT_EQ(die.transform().position(), home);
    EXPECT_EQ(card.slots[0]->dice, nullptr);

    // Pressing through the interface picks nothing up.
    panel.rect = {0, 0, 1280, 720};
    RunFrames(1);
    Drag(ScreenOf(home), ScreenOf(kEmptyGround));
    EXPECT_EQ(die.transform().position(), home);
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::PlayOneShot, "DragDice"), 1);
}

TEST_F(DiceDrag, TwoSlotCardPlaysWhenBothSlotsHoldADie) {
    Card& card = MakeCard(DiceType::All, 2, true);
    Roll({"2", "6", "4"});
    engine::Ref<Dice> first = &DieAt(0), second = &DieAt(1);

    DragDie(*first, SlotPoint(card, 1));
    EXPECT_EQ(Plays(card), 0);
    EXPECT_EQ(card.slots[0]->dice, first.Get());
    EXPECT_TRUE(first->isDraggable);
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"6", "4"}));

    DragDie(*second, SlotPoint(card, 2));
    EXPECT_EQ(Plays(card), 1);
    EXPECT_EQ(card.currentEnergy, 1);
    EXPECT_TRUE(Consumed(first));
    EXPECT_TRUE(Consumed(second));
    EXPECT_EQ(card.slots[0]->dice, nullptr);
    EXPECT_EQ(card.slots[1]->dice, nullptr);
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"4"}));
}

TEST_F(DiceDrag, DieTakenFromAWaitingSlotIsNeverLeftOutside) {
    Card& card = MakeCard(DiceType::All, 1, true);
    Roll({"2", "6", "4"});
    Dice& waiting = DieAt(0);
    DragDie(waiting, SlotPoint(card, 1));
    ASSERT_EQ(card.slots[0]->dice, &waiting);

    // Refused elsewhere: to the end of the row, the slot empty.
    DragDie(waiting, ScreenOf(kEmptyGround));
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"6", "4", "2"}));
    EXPECT_EQ(card.slots[0]->dice, nullptr);
    EXPECT_EQ(waiting.transform().parent(), &dm->transform());

    // Held out of its slot when the next turn rolls: cleared with the row.
    engine::Ref<Dice> held = &DieAt(2);
    DragDie(*held, SlotPoint(card, 1));
    ASSERT_EQ(card.slots[0]->dice, held.Get());
    PressAt(ScreenOf(held->transform().position()));
    MoveTo(ScreenOf(kEmptyGround));
    EXPECT_EQ(card.slots[0]->dice, nullptr);
    dm->RollAllDiceAgain();
    ReleaseAt(ScreenOf(kEmptyGround));
    RunFrames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(dm->GetDice().size(), 3u);
}

// The board's row keeps its places: a placed die leaves the others under the
// pointer, lies within its socket, and taken back out it returns to its own
// place at its own size.
TEST_F(DiceDrag, APlacedDieLeavesTheOthersWhereTheyLie) {
    dm->row()->keepsPlaces = true;
    Card& card = MakeCard(DiceType::All, 1, true);
    Roll({"2", "6", "4"});
    Dice& first = DieAt(0);
    Dice& middle = DieAt(1);
    Dice& last = DieAt(2);
    const Vec3 firstAt = first.transform().position(), middleAt = middle.transform().position(),
               lastAt = last.transform().position();
    first.gameObject().GetComponent<DragDice>()->placedScale = 0.6f;
    DragDie(first, SlotPoint(card, 1));
    ASSERT_EQ(card.slots[0]->dice, &first);
    EXPECT_EQ(first.transform().localScale(), (Vec3{0.6f, 0.6f, 1}));  // within the socket
    EXPECT_EQ(middle.transform().position(), middleAt);
    EXPECT_EQ(last.transform().position(), lastAt);

    DragDie(first, ScreenOf(kEmptyGround));
    EXPECT_EQ(card.slots[0]->dice, nullptr);
    EXPECT_EQ(first.transform().position(), firstAt);
    EXPECT_EQ(first.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(middle.transform().position(), middleAt);
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"2", "6", "4"}));

    // The next die grabbed where it lies, not in a gap left by the first.
    DragDie(last, SlotPoint(card, 1));
    DragDie(middle, SlotPoint(card, 2));
    EXPECT_EQ(card.slots[0]->dice, nullptr) << "the card played with both";
    EXPECT_EQ(Plays(card), 1);
    EXPECT_EQ(first.transform().position(), firstAt);
}

TEST_F(DiceDrag, BurnedDieCostsTheLeaderTwoWhenItCompletesACard) {
    Card& card = MakeCard(DiceType::All, 2, true);
    Roll({"2b", "3", "4", "5b"});
    leader->healthBar->AddBlock(1);

    // Burned first, clean second: the waiting burned die costs nothing.
    DragDie(DieAt(0), SlotPoint(card, 1));
    DragDie(DieAt(0), SlotPoint(card, 2));
    EXPECT_EQ(Plays(card), 1);
    EXPECT_EQ(leader->healthBar->currentHealth, 100);
    EXPECT_EQ(leader->healthBar->block, 1);

    // Clean first, burned second: 2 damage, block first.
    DragDie(DieAt(0), SlotPoint(card, 1));
    engine::Ref<Dice> burned = &DieAt(0);
    DragDie(*burned, SlotPoint(card, 2));
    EXPECT_EQ(Plays(card), 2);
    EXPECT_EQ(leader->healthBar->block, 0);
    EXPECT_EQ(leader->healthBar->currentHealth, 99);
    ASSERT_TRUE(burned);
    EXPECT_FALSE(burned->isBurned);
}

TEST_F(DiceDrag, AddedCardCountsEveryDieAndChargesEachBurnedOne) {
    Card& card = MakeCard(DiceType::Added, 2, false, 7);
    Roll({"3b", "2", "5", "6"});
    std::vector<engine::Ref<Dice>> dice;
    for (Dice* d : dm->GetDice()) dice.emplace_back(d);

    DragDie(*dice[0], SlotPoint(card, 1));  // the total is short, the burn costs anyway
    EXPECT_EQ(card_kit::SlotText(card, 1), "4*");
    EXPECT_EQ(leader->healthBar->currentHealth, 98);
    EXPECT_EQ(Plays(card), 0);
    DragDie(*dice[1], SlotPoint(card, 1));
    EXPECT_EQ(card_kit::SlotText(card, 1), "2*");
    EXPECT_EQ(Plays(card), 0);
    DragDie(*dice[2], SlotPoint(card, 1));  // 5 over the 2 needed: the rest is lost
    EXPECT_EQ(Plays(card), 1);
    EXPECT_EQ(card_kit::SlotText(card, 1), "7*");
    EXPECT_EQ(card.currentEnergy, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Consumed(dice[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(dice_kit::Row(*dm), (std::vector<std::string>{"6"}));

    // The next die counts from the full number again.
    card.RestoreEnergy();
    DragDie(*dice[3], SlotPoint(card, 1));
    EXPECT_EQ(card_kit::SlotText(card, 1), "1*");
    EXPECT_TRUE(Consumed(dice[3]));
}

// The battle scene's own board: its camera, card and slot colliders and layers.
class DiceDragOnTheBoard : public testing_support::AppFixture {};

TEST_F(DiceDragOnTheBoard, ADieDraggedOntoALeaderCardPlaysIt) {
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the board free from the start
    OpenGameScene("Main");
    RunFor(2.5f);  // the first roll ends
    ASSERT_NE(DiceManager::Instance, nullptr);
    ASSERT_NE(CardManager::Instance, nullptr);
    auto dice = DiceManager::Instance->GetDice();
    ASSERT_FALSE(dice.empty());
    for (Dice* d : dice)
        if (!d->gameObject().GetComponent<DragDice>())
            d->gameObject().AddComponent<DragDice>().slotLayer = 1 << board_templates::kSlotLayer;

    // A one-slot card of the leader's row, and a face its slot takes.
    HorizontalLayoutManager& row = *CardManager::Instance->cardLayouts[0];
    Card* card = nullptr;
    for (int i = 0; i < row.Count() && !card; ++i) {
        Card* c = row.GetObjectAt(i)->GetComponent<Card>();
        if (c && !c->HasTwoSlots() && !c->slots.empty()) card = c;
    }
    ASSERT_NE(card, nullptr);
    engine::Ref<Dice> die = dice.front();
    for (int face = 1; face <= 6; ++face)
        if (card->IsAddedCard() || Card::RuleAccepts(card->RuleOf(1), face)) die->value = face;
    const int energy = card->currentEnergy;
    const int added = card->currentAddedNumber;
    RunFrames(1);

    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Drag(cam->WorldToScreenPoint(die->transform().position()),
         cam->WorldToScreenPoint(card->slots[0]->transform().position()));
    ASSERT_TRUE(die);
    EXPECT_FALSE(die->isDraggable);
    EXPECT_EQ(DiceManager::Instance->GetDice().size(), dice.size() - 1);
    if (card->IsAddedCard() && die->value < added)
        EXPECT_EQ(card->currentAddedNumber, added - die->value);
    else
        EXPECT_EQ(card->currentEnergy, energy - 1);
}

// While a die is held, the free slots of the leader's cards that would take
// it are lit, and only those; letting go puts every light out.
TEST_F(DiceDragOnTheBoard, TheSlotsThatTakeAHeldDieAreLitWhileItIsHeld) {
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    OpenGameScene("Main");
    RunFor(2.5f);
    Dice& die = *DiceManager::Instance->GetDice().front();
    die.value = 1;  // odd, low: some slots take it, an Even one would not
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 from = cam->WorldToScreenPoint(die.transform().position());
    platform.Queue({engine::InputEvent::Type::Button, from, 0, true});
    RunFrames(1);
    MoveTo(from + engine::Vec2{0, 40});

    HorizontalLayoutManager& row = *CardManager::Instance->cardLayouts[0];
    int lit = 0, slots = 0;
    for (int i = 0; i < row.Count(); ++i) {
        Card* c = row.GetObjectAt(i)->GetComponent<Card>();
        for (auto& slot : c->slots) {
            ++slots;
            const bool takes = c->IsAddedCard() || Card::RuleAccepts(c->RuleOf(slot->slotNumber), 1);
            ASSERT_TRUE(slot->acceptMark);
            EXPECT_EQ(slot->acceptMark->activeSelf(), takes) << c->gameObject().name();
            lit += takes;
        }
    }
    EXPECT_GT(lit, 0);
    platform.Queue({engine::InputEvent::Type::Button, from, 0, false});
    RunFrames(2);
    for (Slot* slot : engine::FindObjectsOfType<Slot>())
        EXPECT_FALSE(slot->acceptMark->activeSelf());
    EXPECT_GT(slots, 0);
}

}  // namespace
