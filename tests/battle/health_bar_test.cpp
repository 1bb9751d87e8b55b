// Hits through block, Persistent Block and health with their feedback, the
// bar's own operations, and the death branch.
#include <gtest/gtest.h>

#include <string>

#include "battle/game_manager.h"
#include "battle/screen_shake_manager.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/store_achievements.h"
#include "engine/haptics.h"
#include "support/app_fixture.h"

namespace {

using namespace combatant_kit;
using engine::HapticPreset;
using AudioKind = engine::AudioEvent::Kind;

// Adds a shake manager and a game manager to the app fixture, because a hit that reaches health
// also shakes the screen and a member's death ends the game. Both pointers are set again for each
// test in SetUp.
class HealthBarHits : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Sounds();
        engine::BuildScope scope;
        shake = &GameObject::Create("Shake").AddComponent<ScreenShakeManager>();
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    // Goes through the shake's player, which is null once SetPlayer(std::nullopt) has run, so a
    // test that takes the player away must not call this.
    int Shakes() { return shake->player()->playCount(); }
    // Empties the three recorders together, so that counts taken afterwards belong to the next hit
    // and not to building the combatants. The shake's play count is not among them and has to be
    // compared with an earlier reading.
    void ClearFeedback() {
        audio.ClearEvents();
        haptics.Clear();
        log.Clear();
    }
    ScreenShakeManager* shake = nullptr;
    GameManager* game = nullptr;
};

// Each row builds a fresh combatant, deals one hit and compares every outcome with the row. Damage
// is taken from block first, then from Persistent Block, then from health, unless the hit cannot
// be blocked.
TEST_F(HealthBarHits, HitTable) {
    struct Hit {
        const char* name;
        bool squad;
        int health, block, persistent, damage;
        bool cannotBlock;
        // The three numbers are what remains after the hit. A status that is used up is removed,
        // not left at 0, hence the -1.
        int blockLeft, healthLeft, persistentLeft;  // -1: status gone
        // The two texts are apart: damageShown is what reached health, blockShown what was
        // absorbed. An empty string means the text shows nothing.
        const char* damageShown;
        const char* blockShown;
        const char* sound;  // played from its group; "" for none
        bool dies;
        int counted;  // toward the run's damage totals
    };
    // Take "block then persistent": a hit of 3 meets block 2, the remaining 1 meets the status at
    // 2 and leaves it at 1, and health stays 20. The block text reads "1", the status's share, not
    // the 3 absorbed in all. In "enemy overkilled" a hit of 8 loses 1 to block and shows and
    // counts 7, though only 5 health was there to lose.
    const Hit hits[] = {
        {"block takes part", false, 20, 5, 0, 8, false, 0, 17, -1, "3", "5", "Hit1", false, 3},
        {"block takes all", false, 20, 10, 0, 4, false, 6, 20, -1, "", "4", "", false, 0},
        {"block then persistent", false, 20, 2, 2, 3, false, 0, 20, 1, "", "1", "", false, 0},
        {"persistent used up", false, 20, 0, 3, 5, false, 0, 18, -1, "2", "3", "Hit1", false, 2},
        {"unblockable", false, 20, 10, 4, 4, true, 10, 16, 4, "4", "", "Hit1", false, 4},
        {"member hurt", true, 20, 0, 0, 6, false, 0, 14, -1, "6", "", "Hurt1", false, 6},
        {"member fully blocked", true, 20, 10, 0, 4, false, 6, 20, -1, "", "4", "", false, 0},
        {"member overkilled", true, 5, 0, 0, 7, false, 0, 0, -1, "7", "", "", true, 7},
        {"enemy overkilled", false, 5, 1, 0, 8, false, 0, 0, -1, "7", "1", "", true, 7},
        {"zero hit", false, 20, 3, 0, 0, false, 3, 20, -1, "", "", "", false, 0},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.name);
        // The casts give both branches the common type Character&, which the conditional operator
        // needs here. Which class is made decides the hurt sound, the total that grows and whether
        // the achievement flags are touched.
        Character& c = h.squad ? static_cast<Character&>(Make<Player>("Member"))
                               : static_cast<Character&>(Make<Enemy>("Enemy"));
        HealthBar& bar = *c.healthBar;
        bar.Init(h.health, 20);
        // Zero is skipped because AddBlock(0) would still switch the block badge on, and the badge
        // check below expects it off when no block is left.
        if (h.block) bar.AddBlock(h.block);
        if (h.persistent) c.AddStatusEffect(Record(Kind::PersistentBlock), h.persistent);
        // Both flags start as true so that a hit which clears them can be told from one which
        // leaves them alone.
        store().Save(StoreAchievements::ACH_ON_A_ROLL, true);
        store().Save(StoreAchievements::ACH_UNTOUCHABLE, true);
        // The totals are static and outlive a row, so without the reset each row would also see
        // the damage of the rows before it.
        BattleData::Reset();
        ClearFeedback();
        // The shake manager is shared by all rows and its count keeps growing, so the check below
        // uses the difference.
        const int shakesBefore = Shakes();

        bar.TakeDamage(h.damage, h.cannotBlock);

        EXPECT_EQ(bar.block, h.blockLeft);
        EXPECT_EQ(bar.blockObj->activeSelf(), h.blockLeft > 0);
        EXPECT_EQ(bar.currentHealth, h.healthLeft);
        EXPECT_EQ(bar.healthText->text, std::to_string(h.healthLeft) + "/20");
        Skill* pb = c.GetStatusEffectSkill(Record(Kind::PersistentBlock));
        // A missing skill is turned into -1 to match the table's mark for a status that is gone.
        EXPECT_EQ(pb ? pb->value : -1, h.persistentLeft);
        EXPECT_EQ(Shown(bar.floatingText), h.damageShown);
        EXPECT_EQ(Shown(bar.floatingTextBlock), h.blockShown);
        // The shake goes with the damage text: a hit that is fully absorbed, or a hit of 0, gives
        // neither.
        EXPECT_EQ(Shakes() - shakesBefore, std::string(h.damageShown).empty() ? 0 : 1);

        // This is health really lost, which stops at what the bar held: the overkill of 7 on 5
        // health gives 5 here, while the totals count 7.
        const int healthLost = h.health - h.healthLeft;
        EXPECT_EQ(haptics.Count(HapticPreset::LightImpact), healthLost > 0 ? 1 : 0);
        // A killing blow has an empty sound in the table: the hurt sound is replaced by the
        // one-shot "Dead".
        EXPECT_EQ(audio.Count(AudioKind::Play, "Hit1"), std::string(h.sound) == "Hit1" ? 1 : 0);
        EXPECT_EQ(audio.Count(AudioKind::Play, "Hurt1"), std::string(h.sound) == "Hurt1" ? 1 : 0);
        EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Dead"), h.dies ? 1 : 0);
        EXPECT_EQ(c.isDead, h.dies);
        // Every hit that reaches health counts, the killing blow included.
        EXPECT_EQ(BattleData::totalDamageTaken, h.squad ? h.counted : 0);
        EXPECT_EQ(BattleData::totalDamageDealt, h.squad ? 0 : h.counted);
        // Only a squad member who loses health clears the flags. A fully blocked hit on a member,
        // or any hit on an enemy, keeps them.
        const bool flagsCleared = h.squad && healthLost > 0;
        // The default is true, so a cleared flag has to be stored as false. Deleting the key would
        // read as true and fail here.
        EXPECT_EQ(store().LoadBool(StoreAchievements::ACH_ON_A_ROLL, true), !flagsCleared);
        EXPECT_EQ(store().LoadBool(StoreAchievements::ACH_UNTOUCHABLE, true), !flagsCleared);
        // The red fill, the "Hurt" trigger and the blood splash are checked only for a hit that
        // was survived, since death takes another branch.
        if (healthLost > 0 && !h.dies) {
            EXPECT_EQ(bar.fillRenderer->spriteName, "BarRed");
            EXPECT_EQ(c.animator->firedTriggers().back(), "Hurt");
            EXPECT_TRUE(bar.fxBloodSplash->isAlive());
        }
        if (h.persistent && !h.cannotBlock) {
            // The status's effect plays on the combatant, even when the icon went.
            RunFor(0.6f);
            EXPECT_EQ(c.fxApplySkill->spriteName, "PersistentBlockIcon");
            EXPECT_TRUE(c.fxApplySkill->isAlive());
        }
    }
}

// Follows the timed side of a hit: the avatar's tint, the red fill and the sliding bar each run on
// their own clock, and a second hit arrives while the first is still playing.
TEST_F(HealthBarHits, FlashesRestartAndTheBarSlides) {
    RunFrames(1);
    Enemy& e = Make<Enemy>("Enemy");
    HealthBar& bar = *e.healthBar;
    bar.Init(20, 20);
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarGreen");
    bar.TakeDamage(4, false);
    EXPECT_EQ(e.avatar->color, (engine::Color{1, 0, 0, 1}));
    RunFor(0.15f);
    // The avatar has left pure red by 0.15 s, sooner than the fill does.
    EXPECT_EQ(e.avatar->color, (engine::Color{0.9f, 0.9f, 0.9f, 1}));
    // The bar is on its way from 20/20 to 16/20, so its scale has to lie strictly between 1 and
    // 0.8. An instant jump would fail.
    const float sliding = bar.healthBar->transform().localScale().x;
    EXPECT_LT(sliding, 1);
    EXPECT_GT(sliding, 0.8f);

    // Comes 0.15 s after the first hit. The fill is still red 0.15 s later and green 0.35 s after
    // this hit, so the flash counts from the latest hit.
    bar.TakeDamage(4, false);
    RunFor(0.15f);  // past the first flash's end: a restarted one still shows red
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarRed");
    RunFor(0.2f);
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarGreen");
    RunFor(0.5f);
    // Two hits of 4 leave 12 of 20, and the slide has to end exactly there although the second
    // began before the first was over.
    EXPECT_FLOAT_EQ(bar.healthBar->transform().localScale().x, 12.0f / 20.0f);
    EXPECT_EQ(bar.healthBar->transform().localScale().y, 1);

    // With block up the flash ends on the blue fill.
    bar.AddBlock(2);
    // Block 2 absorbs part of the 5 and is gone, so health drops by 3, from 12 to 9.
    bar.TakeDamage(5, false);
    RunFor(0.3f);
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarGreen");  // the block went with the hit
    bar.AddBlock(3);
    // Unblockable, so the block of 3 stays up and the flash has to return to blue.
    bar.TakeDamage(2, true);
    RunFor(0.3f);
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarBlue");
}

// Calls the bar's own operations without any hit, to show that they clamp, redraw text and fill at
// once, and trigger neither sound nor death.
TEST_F(HealthBarHits, HealBlockAndInit) {
    Player& p = Make<Player>("Member");
    HealthBar& bar = *p.healthBar;
    bar.Init(95, 100);
    EXPECT_EQ(bar.healthText->text, "95/100");
    // Init sets the scale directly, with no slide: no time has passed since the call.
    EXPECT_FLOAT_EQ(bar.healthBar->transform().localScale().x, 0.95f);
    // 95 + 10 would be 105, so the heal is capped at the maximum of 100.
    bar.Heal(10);
    EXPECT_EQ(bar.currentHealth, 100);
    EXPECT_EQ(bar.healthText->text, "100/100");
    // A negative heal is accepted and stops at 0, the lower bound.
    bar.Heal(-300);
    EXPECT_EQ(bar.currentHealth, 0);
    EXPECT_FALSE(p.isDead);  // only a hit kills
    EXPECT_EQ(audio.events().size(), 0u);

    // Even 0 block raises the badge, shows "0" and turns the fill blue. Callers who want no badge
    // must not make the call.
    bar.AddBlock(0);
    EXPECT_TRUE(bar.blockObj->activeSelf());
    EXPECT_EQ(bar.blockText->text, "0");
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarBlue");
    // The combatant's own block methods end in the same bar. Removing block also empties the text,
    // where adding 0 would print "0".
    p.AddBlock(4);
    EXPECT_EQ(bar.blockText->text, "4");
    p.RemoveBlock();
    EXPECT_EQ(bar.block, 0);
    EXPECT_FALSE(bar.blockObj->activeSelf());
    EXPECT_EQ(bar.blockText->text, "");
    EXPECT_EQ(bar.fillRenderer->spriteName, "BarGreen");

    bar.AddBlock(6);
    bar.Init(10, 30);  // clears the block, leaves the badge to the caller
    EXPECT_EQ(bar.block, 0);
    EXPECT_EQ(bar.maxHealth, 30);
    EXPECT_EQ(bar.healthText->text, "10/30");
}

// Kills one member, keeps hitting the body by each damage route, then kills a second. What belongs
// to a death may happen once per member, and what belongs to the defeat once in all.
TEST_F(HealthBarHits, DeathHappensOnceAndTheDeadTakeNoMoreHits) {
    RunFrames(1);
    Player& first = Make<Player>("First");
    Player& second = Make<Player>("Second");
    first.healthBar->Init(3, 20);
    second.healthBar->Init(3, 20);
    // A status and an intent are given beforehand so that their removal by the death can be seen.
    first.AddStatusEffect(Record(Kind::Poison), 2);
    first.AddIntent(Record(Kind::Attack), 5);
    ClearFeedback();

    // Exactly the health left: reaching 0 is enough to die, no overkill is needed.
    first.healthBar->TakeDamage(3, false);
    EXPECT_TRUE(first.isDead);
    EXPECT_TRUE(first.animator->GetBool("Dead"));
    EXPECT_TRUE(game->gameover());
    EXPECT_FALSE(first.HasStatusEffect(Record(Kind::Poison)));
    EXPECT_EQ(first.GetIntentSkill(Record(Kind::Attack)), nullptr);
    EXPECT_FALSE(first.healthBar->gameObject().activeSelf());  // the dissolve began
    EXPECT_FALSE(first.shadowObj->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Game over"), 1);
    EXPECT_EQ(haptics.Count(HapticPreset::Failure), 1);
    // Read with a default of true, so the defeat must have stored false.
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    // The run's totals are kept with the killing blow in them.
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED), 3);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_NORMAL_FINISHED), 1);

    // Long enough for the dissolve to finish. The later check for 1 would notice if another hit
    // started it again from the beginning.
    RunFor(2.1f);
    EXPECT_FLOAT_EQ(first.avatar->dissolveAmount, 1);
    const int takenBefore = BattleData::totalDamageTaken;
    // A dead member can still be given block. The value then proves that the next hit returns
    // before it spends any: the 9 would have used up all 5.
    first.healthBar->AddBlock(5);
    first.healthBar->TakeDamage(9, false);
    first.healthBar->TakeDamage(9, true);
    first.healthBar->TakeDamageIgnoreBlock(9);
    RunFor(0.5f);
    EXPECT_EQ(first.healthBar->block, 5);
    EXPECT_EQ(first.healthBar->currentHealth, 0);
    EXPECT_EQ(Shown(first.healthBar->floatingText), "3");  // still the killing blow's
    EXPECT_EQ(Shown(first.healthBar->floatingTextBlock), "");
    EXPECT_EQ(BattleData::totalDamageTaken, takenBefore);
    EXPECT_FLOAT_EQ(first.avatar->dissolveAmount, 1);  // no second dissolve
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Dead"), 1);
    // The one light impact is that of the killing blow.
    EXPECT_EQ(haptics.Count(HapticPreset::LightImpact), 1);

    // Another member falling is the same defeat: no second game over.
    second.healthBar->TakeDamage(5, false);
    EXPECT_TRUE(second.isDead);
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Dead"), 2);
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Gameover"), 1);
    EXPECT_EQ(haptics.Count(HapticPreset::Failure), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Game over"), 1);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_NORMAL_FINISHED), 1);
}

// With no player there is nothing to shake, yet the rest of the hit has to go through: 20 - 3
// leaves 17 and the text is shown.
TEST_F(HealthBarHits, ShakeWithoutPlayerDoesNothing) {
    Enemy& e = Make<Enemy>("Enemy");
    shake->SetPlayer(std::nullopt);
    e.healthBar->Init(20, 20);
    e.healthBar->TakeDamage(3, false);
    EXPECT_EQ(shake->player(), nullptr);
    EXPECT_EQ(e.healthBar->currentHealth, 17);
    EXPECT_EQ(Shown(e.healthBar->floatingText), "3");
}

}  // namespace
