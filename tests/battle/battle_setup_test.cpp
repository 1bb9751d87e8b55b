// The battle's set-up: the level of a battle, the choice of its enemies with
// the fallbacks when the run has used them up, the saved choice a restarted
// battle meets again, and the squad and enemy spawns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_manager.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/store_achievements.h"
#include "dice_kit.h"
#include "engine/headless/audio_event.h"
#include "engine/random.h"
#include "engine/render/line_renderer.h"
#include "engine/scene_manager.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

using namespace combatant_kit;
using AudioKind = engine::AudioEvent::Kind;
using engine::Vec3;
using Profiles = std::vector<EnemyProfilePtr>;

// Each record has 10 health, so the tests tell foes apart by name and level. The id is the name
// plus "Id": Rat is saved as RatId in a battle's choice but as Rat in the used set.
EnemyProfilePtr Foe(const std::string& name, int level) {
    auto p = std::make_shared<EnemyProfile>();
    p->name = name;
    p->enemyId = name + "Id";  // the object name and the id differ on purpose
    p->level = level;
    p->health = 10;
    return p;
}

std::vector<std::string> Names(const Profiles& list) {
    std::vector<std::string> names;
    for (const auto& p : list) names.push_back(p ? p->name : "<none>");
    return names;
}

// Makes a template that builds a new T at each call and ignores the parent it is handed. The
// lambda keeps the pointer and not a copy of the text, so name must outlive the template; string
// literals do.
template <class T>
engine::Template Spawnable(const char* name) {
    return [name](engine::Transform*) -> GameObject& { return Make<T>(name).gameObject(); };
}

// A content holder that loads nothing, with a small enemy catalogue in
// catalogue order, six squad members (two groups) and the Poison record.
class BattleSetup : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        engine::BuildScope scope;
        content = &testing_support::InertContent(true);
        // The levels are picked for the tests. Two records share level 1, so a first battle can
        // draw a pair. Levels 2, 3, 6, 7, 8 and 10 have one record each, so choices there need no
        // seed. Levels 4, 5 and 9 are empty, which lets the tests ask for a battle with no match.
        // Adding a record to a level changes the expected line-ups.
        content->EnemyDataList = {Foe("Rat", 1),  Foe("Bat", 1),    Foe("Wolf", 2),
                                  Foe("Boar", 3), Foe("Ogre", 6),   Foe("Troll", 7),
                                  Foe("Lich", 8), Foe("Dragon", 10)};
        // Squad groups are runs of three in this list: group 0 is Member0 to Member2, group 1 is
        // Member3 to Member5, and group 2 would start at index 6, just past the end.
        for (int i = 0; i < 6; ++i) {
            auto s = std::make_shared<SquadProfile>();
            s->name = s->squadId = "Member" + std::to_string(i);
            s->health = 20 + i;
            content->SquadDataList.push_back(s);
        }
        // The catalogue and the fixture share this one record, so the tests can ask a player for
        // the status with it.
        poison = Record(Kind::Poison);
        content->SkillDataList = {Record(Kind::Attack), poison};
    }
    void TearDown() override {
        GameInstance::Instance = nullptr;  // never awoken, so nothing else clears it
        AppFixture::TearDown();
    }

    // Returns null for a name that is not in the catalogue.
    EnemyProfilePtr Catalogued(const std::string& name) const {
        for (const auto& p : content->EnemyDataList)
            if (p->name == name) return p;
        return nullptr;
    }
    // The used set is saved by name, unlike the current battle's choice, which is saved by id.
    // Call this before Chooser or OpenBattle, which read the saved set.
    void MarkUsed(const std::vector<std::string>& names) {
        store().Save(ConstKeys::USED_ENEMIES, engine::StringList(names));
    }
    // A battle manager that has not run its set-up, with the saved used set.
    BattleManager& Chooser() {
        engine::BuildScope scope;
        auto& bm = GameObject::Create("BattleManager").AddComponent<BattleManager>();
        // Set-up does not run here, so the saved used set has to be read by hand before the
        // manager can choose.
        bm.LoadUsedEnemies();
        return bm;
    }

    // The battle scene's line-ups and set-up, with the title and battle music.
    void RegisterBattle(bool withTurnFlow = false) {
        // The lambda runs when the scene is loaded, after this function has returned, so the flag
        // is captured by value. It runs again at each opening and builds new line-ups.
        engine::SceneManager::Instance().Register("Battle", [withTurnFlow] {
            // Some tests open the battle several times, so the sound manager is built just when
            // none exists yet.
            if (!SoundManager::Instance) {
                auto& sm = GameObject::Create("SoundManager").AddComponent<SoundManager>();
                for (const char* n : {"TitleMusic", "NormalMusic", "EliteMusic", "BossMusic"}) {
                    SoundManager::Sound s;
                    // The clip carries the sound's own name, so audio events can be counted by
                    // that name.
                    s.name = s.clip = n;
                    s.soundType = SoundManager::SoundType::Music;
                    sm.sounds.push_back(s);
                }
            }
            auto& squad = GameObject::Create("PlayerManager");
            squad.AddComponent<engine::LineRenderer>();
            auto& pm = squad.AddComponent<PlayerManager>();
            pm.playerTemplate = Spawnable<Player>("Member");
            for (int i = 0; i < 3; ++i) {
                auto& place = GameObject::Create("SquadPlace", &squad.transform());
                // Squad places run to the left at x = -2, -5 and -8.
                place.transform().SetLocalPosition({-2.0f - 3.0f * i, 1, 0});
                pm.spawnPositions.emplace_back(place);
            }
            auto& foes = GameObject::Create("EnemyManager");
            auto& em = foes.AddComponent<EnemyManager>();
            em.enemyTemplate = Spawnable<Enemy>("Enemy");
            for (int i = 0; i < 4; ++i) {
                auto& place = GameObject::Create("EnemyPlace", &foes.transform());
                // Enemy places run to the right at x = 2, 5, 8 and 11. There are four for at most
                // three enemies, because a pair stands on the first and the last.
                place.transform().SetLocalPosition({2.0f + 3.0f * i, 1, 0});
                em.spawnPositions.emplace_back(place);
            }
            // Without the turn flow and the dice the enemies still spawn, which keeps the other
            // tests to the line-ups alone.
            if (withTurnFlow) {
                GameObject::Create("FlowManager").AddComponent<FlowManager>();
                dice_kit::Manager();
            }
            GameObject::Create("GameManager").AddComponent<GameManager>();
            GameObject::Create("BattleManager").AddComponent<BattleManager>();
        });
    }
    void OpenBattle() { LoadScene("Battle"); }

    // Names come in spawn order, so the first one is the leader.
    static std::vector<std::string> SpawnedEnemies() {
        std::vector<std::string> names;
        for (const auto& e : EnemyManager::Instance->enemies)
            names.push_back(e->enemyProfile->name);
        return names;
    }
    static Vec3 At(const Character& c) { return c.transform().position(); }

    GameInstance* content = nullptr;
    SkillDataPtr poison;
};

// For a normal battle, no victory gives level 1 and one gives level 2 in run 2. From two victories
// on the run counts: 2 + 1 = 3 in run 1, and run 5 stops at 4. Elite battles start at 5 and stop
// at 7, boss battles start at 8 and stop at 10. Negative runs do not go below the kind's lowest
// level, and an unknown or empty kind gives level 1.
TEST_F(BattleSetup, DifficultyByKindRunAndNormalVictories) {
    const struct {
        const char* kind;
        int run;
        int normalWon;
        int level;
    } cases[] = {
        {BattleData::BATTLE_NORMAL, 0, 0, 1},
        {BattleData::BATTLE_NORMAL, 2, 0, 1},
        {BattleData::BATTLE_NORMAL, 2, 1, 2},
        {BattleData::BATTLE_NORMAL, 0, 2, 2},
        {BattleData::BATTLE_NORMAL, 1, 2, 3},
        {BattleData::BATTLE_NORMAL, 2, 7, 4},
        {BattleData::BATTLE_NORMAL, 5, 2, 4},
        {BattleData::BATTLE_NORMAL, -4, 2, 1},
        {BattleData::BATTLE_ELITE, 0, 0, 5},
        {BattleData::BATTLE_ELITE, 2, 9, 7},
        {BattleData::BATTLE_ELITE, 4, 0, 7},
        {BattleData::BATTLE_ELITE, -2, 0, 5},
        {BattleData::BATTLE_BOSS, 0, 0, 8},
        {BattleData::BATTLE_BOSS, 2, 0, 10},
        {BattleData::BATTLE_BOSS, 6, 0, 10},
        {BattleData::BATTLE_BOSS, -1, 0, 8},
        {"Shop", 2, 3, 1},
        {"", 0, 0, 1},
    };
    for (const auto& c : cases) {
        // The kind and the run are arguments, but the victories are read from the store, so they
        // must be saved before each call.
        store().Save(ConstKeys::BATTLE_NORMAL_FINISHED, c.normalWon);
        EXPECT_EQ(BattleManager::GetDifficulty(c.kind, c.run), c.level)
            << c.kind << " run " << c.run << " after " << c.normalWon << " normal victories";
    }
}

TEST_F(BattleSetup, NormalAndEliteBattlesMeetALeaderOneLevelBelowAndOneAtTheLevel) {
    BattleManager& bm = Chooser();
    Profiles first = bm.GetEnemyProfiles(1);  // both from level 1, never one record twice
    ASSERT_EQ(first.size(), 2u);
    // Compared as a set, because either level-1 record may be drawn first.
    EXPECT_EQ((std::set<std::string>{first[0]->name, first[1]->name}),
              (std::set<std::string>{"Rat", "Bat"}));
    EXPECT_EQ(bm.usedEnemyProfileNames(), (std::set<std::string>{"Rat", "Bat"}));

    // Clears the set in memory as well as the saved one: Rat and Bat are missing from the used
    // names at the end of this test.
    bm.ResetUsedEnemies();
    EXPECT_EQ(store().LoadStringList(ConstKeys::USED_ENEMIES), engine::StringList{});
    // Level 3 takes its leader from level 2, Wolf, and its second from level 3, Boar. Level 1 has
    // nothing below it, so both came from level 1 above.
    Profiles second = bm.GetEnemyProfiles(3);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"Wolf", "Boar"}));

    BattleData::currentBattle = BattleData::BATTLE_ELITE;
    Profiles elite = bm.GetEnemyProfiles(7);
    EXPECT_EQ(Names(elite), (std::vector<std::string>{"Ogre", "Troll"}));
    EXPECT_EQ(bm.usedEnemyProfileNames(), (std::set<std::string>{"Wolf", "Boar", "Ogre", "Troll"}));
}

TEST_F(BattleSetup, UsedUpLevelsFallBackToTheWholeCatalogueWithoutMarking) {
    // Every level-1 record met: the first normal battle repeats them, two when
    // the second draw differs from the first, one when it hits the same record.
    MarkUsed({"Rat", "Bat"});
    std::set<size_t> sizes;
    for (int seed = 0; seed < 24; ++seed) {
        // Fixed seeds make the draws repeatable. With two records to draw from, 24 seeds are
        // enough to meet both outcomes, a pair and a single enemy.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        BattleManager& bm = Chooser();
        Profiles got = bm.GetEnemyProfiles(1);
        ASSERT_FALSE(got.empty());
        sizes.insert(got.size());
        if (got.size() == 2) {
            EXPECT_NE(got[0], got[1]);
        }
        for (const auto& p : got) EXPECT_EQ(p->level, 1);
        // A repeat adds nothing to the used set, so it stays as it was saved.
        EXPECT_EQ(bm.usedEnemyProfileNames(), (std::set<std::string>{"Rat", "Bat"}));
        engine::Destroy(&bm.gameObject());
    }
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2}));

    // Leader's level used up, the second's free: the fresh one comes alone,
    // as the repeat of its level would be itself.
    MarkUsed({"Rat", "Bat"});
    BattleManager& second = Chooser();
    EXPECT_EQ(Names(second.GetEnemyProfiles(2)), (std::vector<std::string>{"Wolf"}));
    EXPECT_TRUE(second.usedEnemyProfileNames().contains("Wolf"));

    // Second's level used up: the leader is fresh, the second a repeat.
    MarkUsed({"Boar"});
    BattleManager& third = Chooser();
    // Wolf is still free at level 2 and leads. Boar is met already, but it is the one record of
    // level 3, so it comes back as the second.
    EXPECT_EQ(Names(third.GetEnemyProfiles(3)), (std::vector<std::string>{"Wolf", "Boar"}));
    EXPECT_EQ(third.usedEnemyProfileNames(), (std::set<std::string>{"Boar", "Wolf"}));

    // No record of either level anywhere: no enemy at all.
    BattleManager& fourth = Chooser();
    // Level 5 would need records of level 4 or 5, and the choice does not reach out to Boar at 3
    // or Ogre at 6.
    EXPECT_TRUE(fourth.GetEnemyProfiles(5).empty());
}

TEST_F(BattleSetup, BossBattleMeetsOneBossRepeatingAMetOneOnlyWhenNeeded) {
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    BattleManager& bm = Chooser();
    EXPECT_EQ(Names(bm.GetEnemyProfiles(8)), (std::vector<std::string>{"Lich"}));
    EXPECT_EQ(bm.usedEnemyProfileNames(), (std::set<std::string>{"Lich"}));

    // Lich is used by now but is the one boss of level 8, so it returns instead of leaving the
    // battle empty.
    EXPECT_EQ(Names(bm.GetEnemyProfiles(8)), (std::vector<std::string>{"Lich"}));
    EXPECT_EQ(bm.usedEnemyProfileNames(), (std::set<std::string>{"Lich"}));
    // Level 9 has no record, and neither Lich at 8 nor Dragon at 10 stands in.
    EXPECT_TRUE(bm.GetEnemyProfiles(9).empty());
}

TEST_F(BattleSetup, SavedChoiceComesBackInCatalogueOrderDroppingUnknownIds) {
    EXPECT_TRUE(BattleManager::LoadCurrentBattleEnemies().empty()) << "nothing saved";
    // An empty choice writes no key, so it cannot be taken later for a saved battle.
    BattleManager::SaveCurrentBattleEnemies({});
    EXPECT_FALSE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));

    BattleManager::SaveCurrentBattleEnemies({Catalogued("Boar"), Catalogued("Rat")});
    EXPECT_EQ(store().LoadStringList(ConstKeys::CURRENT_BATTLE_ENEMIES),
              (engine::StringList{"BoarId", "RatId"}));
    // Gone matches no record, and Rat is a name where an id is expected. The other two come back
    // in catalogue order, Rat before Boar, though they were saved the other way round.
    store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES,
                 engine::StringList{"BoarId", "Gone", "RatId", "Rat"});
    EXPECT_EQ(Names(BattleManager::LoadCurrentBattleEnemies()),
              (std::vector<std::string>{"Rat", "Boar"}));
}

TEST_F(BattleSetup, FreshSaveOpensALevelOneNormalBattleForSquadGroupZero) {
    // The status and the achievement flag are saved as the opposite of what opening the battle
    // should leave, so the checks below prove that both were written.
    store().Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
    store().Save(StoreAchievements::ACH_ON_A_ROLL, false);
    store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 41);
    store().Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 17);
    store().Save(ConstKeys::BATTLE_DATA_DICE_USED, 9);
    RegisterBattle();
    OpenBattle();

    PlayerManager& pm = *PlayerManager::Instance;
    ASSERT_EQ(pm.players.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Player& p = *pm.players[i];
        EXPECT_EQ(p.squadProfile, content->SquadDataList[i]);
        EXPECT_EQ(p.defaultCardPos, static_cast<int>(i));
        EXPECT_EQ(p.isLeader, i == 0);
        EXPECT_EQ(At(p), pm.spawnPositions[i]->transform().position());
        EXPECT_FALSE(p.HasStatusEffect(poison));
    }

    const std::vector<std::string> enemies = SpawnedEnemies();
    EXPECT_EQ((std::set<std::string>(enemies.begin(), enemies.end())),
              (std::set<std::string>{"Rat", "Bat"}));
    EnemyManager& em = *EnemyManager::Instance;
    EXPECT_TRUE(em.enemies[0]->isLeader);
    EXPECT_FALSE(em.enemies[1]->isLeader);
    // A pair takes places 0 and 3, the two ends of the row, and leaves the middle free.
    EXPECT_EQ(At(*em.enemies[0]), em.spawnPositions[0]->transform().position());
    EXPECT_EQ(At(*em.enemies[1]), em.spawnPositions[3]->transform().position());

    // The choice is saved as ids in spawn order, leader first.
    EXPECT_EQ(store().LoadStringList(ConstKeys::CURRENT_BATTLE_ENEMIES),
              (engine::StringList{enemies[0] + "Id", enemies[1] + "Id"}));
    // The used names are saved in alphabetical order, whichever enemy was drawn first.
    EXPECT_EQ(store().LoadStringList(ConstKeys::USED_ENEMIES), (engine::StringList{"Bat", "Rat"}));
    // The default is the opposite of the expected value here and on the next line, so a missing
    // key fails the check too.
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true));
    EXPECT_TRUE(store().LoadBool(StoreAchievements::ACH_ON_A_ROLL, false));
    EXPECT_EQ(BattleData::totalDamageDealt, 41);
    EXPECT_EQ(BattleData::totalDamageTaken, 17);
    EXPECT_EQ(BattleData::diceUsed, 9);
    EXPECT_EQ(audio.Count(AudioKind::Stop, "TitleMusic"), 1);
    EXPECT_EQ(audio.Count(AudioKind::Play, "NormalMusic"), 1);
}

TEST_F(BattleSetup, MusicAndLineUpFollowTheBattleKind) {
    const struct {
        const char* kind;
        const char* music;
        std::vector<std::string> enemies;
    } cases[] = {
        {BattleData::BATTLE_ELITE, "EliteMusic", {"Ogre", "Troll"}},
        {BattleData::BATTLE_BOSS, "BossMusic", {"Dragon"}},
    };
    RegisterBattle();
    // In run 2 an elite battle has level 5 + 2 = 7, so Ogre of level 6 leads Troll of level 7. A
    // boss battle has level 8 + 2 = 10, which is Dragon.
    store().Save(ConstKeys::CURRENT_RUN, 2);
    for (const auto& c : cases) {
        // Opening a battle saves its choice, and a saved choice wins over a new one. Without this
        // the boss battle would meet the elite pair's leader again.
        store().DeleteKey(ConstKeys::CURRENT_BATTLE_ENEMIES);
        BattleData::currentBattle = c.kind;
        // Cleared for each kind, so the counts below cover this opening alone.
        audio.ClearEvents();
        OpenBattle();
        EXPECT_EQ(SpawnedEnemies(), c.enemies) << c.kind;
        EXPECT_EQ(At(*EnemyManager::Instance->enemies[0]),
                  EnemyManager::Instance->spawnPositions[0]->transform().position());
        for (const char* music : {"NormalMusic", "EliteMusic", "BossMusic"})
            EXPECT_EQ(audio.Count(AudioKind::Play, music), music == std::string(c.music) ? 1 : 0)
                << c.kind << " " << music;
    }
}

TEST_F(BattleSetup, RestartedBattleMeetsTheSavedEnemiesEvenWhenAllAreUsed) {
    store().Save(ConstKeys::BATTLE_NORMAL_FINISHED, 2);
    store().Save(ConstKeys::CURRENT_RUN, 1);  // level 3: Wolf leads, Boar follows
    RegisterBattle();
    OpenBattle();
    EXPECT_EQ(SpawnedEnemies(), (std::vector<std::string>{"Wolf", "Boar"}));

    // The app closes mid-battle; the saved choice wins over a new one, and the
    // battle kind no longer matters.
    ReopenStore();
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    OpenBattle();
    // The saved pair is Wolf and Boar, but a boss battle fields just the first of them. Wolf has
    // level 2, far below any boss level, so it can only come from the save.
    EXPECT_EQ(SpawnedEnemies(), (std::vector<std::string>{"Wolf"}));
    store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES, engine::StringList{"BoarId", "RatId"});
    BattleData::currentBattle = BattleData::BATTLE_NORMAL;
    OpenBattle();
    EXPECT_EQ(SpawnedEnemies(), (std::vector<std::string>{"Rat", "Boar"}));  // catalogue order
    // Meeting a saved choice again does not rewrite it: the list keeps its own order although the
    // enemies spawn in catalogue order.
    EXPECT_EQ(store().LoadStringList(ConstKeys::CURRENT_BATTLE_ENEMIES),
              (engine::StringList{"BoarId", "RatId"}));

    // Ids that match nothing count as no choice: a new one is made and saved.
    store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES, engine::StringList{"Gone"});
    store().Save(ConstKeys::USED_ENEMIES, engine::StringList{"Wolf"});
    OpenBattle();
    EXPECT_EQ(SpawnedEnemies(), (std::vector<std::string>{"Boar"}));  // Wolf used, Boar repeats
    EXPECT_EQ(store().LoadStringList(ConstKeys::CURRENT_BATTLE_ENEMIES),
              (engine::StringList{"BoarId"}));
}

TEST_F(BattleSetup, SquadGroupOneWithStartingPoison) {
    store().Save(ConstKeys::CURRENT_SQUAD, 1);
    store().Save(ConstKeys::STARTWITHPOISON, true);
    RegisterBattle();
    OpenBattle();
    PlayerManager& pm = *PlayerManager::Instance;
    ASSERT_EQ(pm.players.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Player& p = *pm.players[i];
        // Group 1 starts at index 1 * 3 = 3, so its leader is Member3.
        EXPECT_EQ(p.squadProfile, content->SquadDataList[3 + i]);
        EXPECT_EQ(At(p), pm.spawnPositions[i]->transform().position());
        EXPECT_EQ(p.isLeader, i == 0);
        ASSERT_TRUE(p.HasStatusEffect(poison));
        EXPECT_EQ(p.statusEffects[0]->value, 3);
    }

    // A group beyond the catalogue spawns nobody and says so.
    store().Save(ConstKeys::CURRENT_SQUAD, 2);
    OpenBattle();
    EXPECT_TRUE(PlayerManager::Instance->players.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No squad member 6 to spawn."), 1);
}

TEST_F(BattleSetup, EnemyPlacesByCountAndTheTestBattlesOwnPair) {
    RegisterBattle();
    OpenBattle();
    EnemyManager& em = *EnemyManager::Instance;
    auto place = [&em](size_t i) { return em.spawnPositions[i]->transform().position(); };
    const EnemyProfilePtr a = Catalogued("Rat"), b = Catalogued("Wolf"), c = Catalogued("Boar");
    // Null profiles are skipped before places are given out, so the count of real enemies decides
    // the places. Rat, null, Boar is a pair and takes 0 and 3; a lone third profile moves up to
    // place 0 and leads.
    const struct {
        EnemyProfilePtr p1, p2, p3;
        std::vector<size_t> places;
    } cases[] = {
        {a, b, c, {0, 1, 2}},
        {a, nullptr, c, {0, 3}},
        {nullptr, nullptr, c, {0}},
        {nullptr, nullptr, nullptr, {}},
    };
    for (const auto& k : cases) {
        // Each call replaces the enemies of the call before, and three nulls leave the list empty.
        em.Init(k.p1, k.p2, k.p3);
        ASSERT_EQ(em.enemies.size(), k.places.size());
        for (size_t i = 0; i < k.places.size(); ++i) {
            EXPECT_EQ(At(*em.enemies[i]), place(k.places[i])) << k.places.size() << " enemies";
            EXPECT_EQ(em.enemies[i]->isLeader, i == 0);
        }
    }

    // In test mode Init ignores its arguments and takes the first two test profiles, so neither
    // the Rat passed in nor the one third in the list appears.
    em.isTest = true;
    em.testEnemyProfile = {b, c, a};
    em.Init(a, nullptr, nullptr);
    EXPECT_EQ(SpawnedEnemies(), (std::vector<std::string>{"Wolf", "Boar"}));
    EXPECT_EQ(At(*em.enemies[1]), place(3));
}

TEST_F(BattleSetup, EnemySpawnStartsTheFirstTurn) {
    // The spawn at scene load is enough to begin turn 1 with three dice; the test calls nothing on
    // the flow manager itself.
    RegisterBattle(/*withTurnFlow=*/true);
    OpenBattle();
    ASSERT_NE(FlowManager::Instance, nullptr);
    EXPECT_EQ(FlowManager::Instance->TurnCount, 1);
    EXPECT_EQ(DiceManager::Instance->GetDice().size(), 3u);
}

}  // namespace
