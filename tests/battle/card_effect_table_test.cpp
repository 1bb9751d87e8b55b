// Every entry of the card effect table, base and upgraded, played through
// PerformAction on a small board: each case compares the whole board after the
// play with the board before it plus the changes the card's text promises, so an
// effect that does too much fails as surely as one that does too little.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/card_action.h"
#include "battle/enemy_manager.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/store_achievements.h"
#include "dice_kit.h"
#include "support/app_fixture.h"

namespace {

using combatant_kit::Kind;
using combatant_kit::Make;
using combatant_kit::Record;
using engine::GameObject;
using C = CardRef;
using Values = std::map<Kind, int>;

// Read walks the kinds from 0 to this bound, so Hex has to stay the highest enumerator; a kind
// numbered above it would never be read and its changes would pass unnoticed.
constexpr int kKindCount = static_cast<int>(Kind::Hex) + 1;
// Ten points above the start value, so the heals in the cases (at most 20 to 24) stay below the
// ceiling and show their full amount.
constexpr int kMaxHealth = 30;
constexpr int kStartHealth = 20;
// Three different faces, so the row shows which die a play took: "4,5,?" means the 2 left and a
// new die came in at the end.
const std::vector<std::string> kStartRow{"4", "2", "5"};

// The kinds that Build gives a skill record by default. The missing-record test passes a copy of
// this list without Poison.
const std::vector<Kind>& TableKinds() {
    static const std::vector<Kind> k{Kind::Attack,          Kind::Grow,     Kind::Poison,
                                     Kind::PersistentBlock, Kind::Immobile, Kind::Power,
                                     Kind::Weaken,          Kind::Reflect,  Kind::Frenzy,
                                     Kind::Regenerate,      Kind::Stealth};
    return k;
}

std::string KindName(Kind k) {
    return std::string(EnumName(k));
}

// What a play can change, read back from the board.
struct Board {
    // Intents and statuses are kept as separate maps because the same Kind can be looked up in
    // either. A kind that is absent has no entry, which is not the same as an entry with value 0.
    struct Side {
        Values intents, statuses;
        int block = 0, health = 0;
    };
    Side leader, enemy;
    // Held as finished text because no change key can address these combatants: whatever a play
    // does to one of them makes the strings differ and the case fail.
    std::string bystanders;         // the members and enemies that do not lead
    std::vector<std::string> dice;  // in an expectation "?" is any face 1..6, unmarked
    int swapCount = 0;
    // Compared with ==, which works because the factors in the cases (0, 0.25, 0.5, 1.25) are
    // exact in binary. A factor such as 0.1 would need care about float against double.
    float nextSwapCount = 0;
    bool smoothOperator = true;
};

// The map is ordered, so equal contents give equal text, for example "{Poison:2 Reflect:4}". The
// size test puts a space before each entry but the first.
std::string Describe(const Values& v) {
    std::string out = "{";
    for (const auto& [k, n] : v)
        out += (out.size() > 1 ? " " : "") + KindName(k) + ":" + std::to_string(n);
    return out + "}";
}

// Also produces the bystanders text that Matches compares, so this is more than failure output: a
// field dropped here would no longer be checked for the combatants that do not lead.
std::string Describe(const Board::Side& s) {
    return "intents" + Describe(s.intents) + " blk=" + std::to_string(s.block) +
           " hp=" + std::to_string(s.health) + " st" + Describe(s.statuses);
}

std::string Describe(const Board& b) {
    std::ostringstream out;
    out << "leader " << Describe(b.leader) << "\n  enemy " << Describe(b.enemy) << "\n  dice [";
    for (size_t i = 0; i < b.dice.size(); ++i) out << (i ? " " : "") << b.dice[i];
    out << "] swaps=" << b.swapCount << " next=" << b.nextSwapCount
        << " smooth=" << b.smoothOperator << "\n  others " << b.bystanders;
    return out.str();
}

// The wildcard takes exactly one character from 1 to 6, so a marked die such as "4b" does not
// match "?" and has to be spelled out in the expectation.
bool DieMatches(const std::string& expected, const std::string& actual) {
    if (expected != "?") return expected == actual;
    return actual.size() == 1 && actual[0] >= '1' && actual[0] <= '6';
}

// Map equality compares keys as well as values, so "Stealth=0" demands that the status exists with
// value 0, and an absent status fails.
bool Same(const Board::Side& a, const Board::Side& b) {
    return a.intents == b.intents && a.statuses == b.statuses && a.block == b.block &&
           a.health == b.health;
}

// The size check comes first because the loop indexes both rows with the same i. Dice are matched
// by position, so the order of the row counts too.
bool Matches(const Board& expected, const Board& actual) {
    if (expected.dice.size() != actual.dice.size()) return false;
    for (size_t i = 0; i < expected.dice.size(); ++i)
        if (!DieMatches(expected.dice[i], actual.dice[i])) return false;
    return Same(expected.leader, actual.leader) && Same(expected.enemy, actual.enemy) &&
           expected.bystanders == actual.bystanders && expected.swapCount == actual.swapCount &&
           expected.nextSwapCount == actual.nextSwapCount &&
           expected.smoothOperator == actual.smoothOperator;
}

// One change of a board as the cases write it: "[e.]key=value". Keys: atk (the
// Attack intent), blk, hp, a status kind by name ("-" for absent), and for the
// board dice (comma-separated dice as dice_kit writes them), swaps, next, smooth.
struct Change {
    // Without the "e." prefix a change belongs to the leader. Board-wide keys such as dice ignore
    // this flag.
    bool enemy = false;
    std::string key, value;
};

// Splits at whitespace, so a value may not contain spaces. "e.Poison=2 dice=4,5" gives {enemy,
// Poison, 2} and {leader, dice, "4,5"}; an empty text gives no changes.
std::vector<Change> Parse(const std::string& text) {
    std::vector<Change> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        Change c;
        // rfind with start position 0 can match only at the front, which makes this a prefix test.
        if (token.rfind("e.", 0) == 0) {
            c.enemy = true;
            token = token.substr(2);
        }
        const auto eq = token.find('=');
        if (eq == std::string::npos) {
            // Records a failure without leaving the function, so a mistyped token fails the test
            // rather than quietly checking less, and the remaining tokens are still read.
            ADD_FAILURE() << "bad token: " << token;
            continue;
        }
        c.key = token.substr(0, eq);
        c.value = token.substr(eq + 1);
        out.push_back(c);
    }
    return out;
}

// An empty list gives no elements, since getline fails at once on an empty stream. This is how
// "dice=" comes to mean an empty row.
std::vector<std::string> Faces(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string die;
    while (std::getline(in, die, ',')) out.push_back(die);
    return out;
}

// Writes kind only when the name is known; otherwise the caller's value stays and false lets it
// report the unknown key.
bool IsKind(const std::string& name, Kind& kind) {
    const auto k = EnumFromName<Kind>(name);
    if (k) kind = *k;
    return k.has_value();
}

// The board with its changes applied, as an expectation.
Board Apply(Board b, const std::string& changes) {
    // Values are final results, not amounts to add: Card1 played with a 2 on top of "atk=5" is
    // written "atk=7". The board is a copy, so the caller's snapshot stays as it was, and a key
    // given twice keeps the last value.
    for (const Change& c : Parse(changes)) {
        Board::Side& side = c.enemy ? b.enemy : b.leader;
        Kind kind{};
        if (c.key == "atk") {
            // Attack is the one intent the cases can name. An intent of another kind that appears
            // during a play has no counterpart in the expectation and fails the comparison.
            side.intents[Kind::Attack] = std::stoi(c.value);
        } else if (c.key == "blk") {
            side.block = std::stoi(c.value);
        } else if (c.key == "hp") {
            side.health = std::stoi(c.value);
        } else if (c.key == "dice") {
            // Replaces the whole row, so a case lists the dice that stay as well as the new ones.
            b.dice = Faces(c.value);
        } else if (c.key == "swaps") {
            b.swapCount = std::stoi(c.value);
        } else if (c.key == "next") {
            b.nextSwapCount = std::stof(c.value);
        } else if (c.key == "smooth") {
            b.smoothOperator = c.value == "1";
        } else if (IsKind(c.key, kind)) {
            // "-" takes the entry out of the map, as a cured status must be absent and not 0.
            // Other values go through stoi, which throws if the text does not start with a number.
            if (c.value == "-")
                side.statuses.erase(kind);
            else
                side.statuses[kind] = std::stoi(c.value);
        } else {
            ADD_FAILURE() << "unknown key: " << c.key;
        }
    }
    return b;
}

// A board of one battle turn: the squad of three led by its second member, two
// enemies led by the second, the dice row showing 4 2 5, the full swap budget,
// and the effect table with one record of each kind it uses.
class CardEffectTable : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
    }

    // Makes the whole board from nothing and appends to roots, squad and enemies. A test that
    // calls it again must call TearDownBoard first, or the indexes used below would reach
    // combatants of the earlier board.
    void Build(const std::vector<Kind>& kinds = TableKinds()) {
        {
            engine::BuildScope scope;
            Root(dice_kit::Sounds().gameObject());
            flow = &dice_kit::Flow();
            Root(flow->gameObject());
            dm = &dice_kit::Manager();
            Root(dm->gameObject());
            pm = &Root(GameObject::Create("PlayerManager")).AddComponent<PlayerManager>();
            em = &Root(GameObject::Create("EnemyManager")).AddComponent<EnemyManager>();
        }
        // Each member goes into the manager's list and into squad in the same order, so squad[i]
        // and players[i] are the same combatant. The enemies below follow the same scheme.
        for (int i = 0; i < 3; ++i) {
            Player& p = Make<Player>("member" + std::to_string(i));
            Root(p.gameObject());
            p.defaultCardPos = i;
            p.healthBar->Init(kStartHealth, kMaxHealth);
            pm->players.emplace_back(&p);
            squad.push_back(&p);
        }
        for (int i = 0; i < 2; ++i) {
            Enemy& e = Make<Enemy>("enemy" + std::to_string(i), {5.0f + 3 * i, 0, 0});
            Root(e.gameObject());
            e.healthBar->Init(kStartHealth, kMaxHealth);
            em->enemies.emplace_back(&e);
            enemies.push_back(&e);
        }
        // The leaders are deliberately not the first of their lists here: an effect that reached
        // for the first entry instead of the leader would change a bystander and fail. ReadBoard
        // relies on these two indexes.
        leader = squad[1];
        leader->isLeader = true;
        enemy = enemies[1];
        enemy->isLeader = true;
        {
            engine::BuildScope scope;
            table = &Root(GameObject::Create("CardAction")).AddComponent<CardAction>();
            // Effects look up their skill by kind in this list. A kind left out of it leads to the
            // "No skillData record" warning.
            for (Kind k : kinds) table->skillData.push_back(Record(k));
        }
        RunFrames(1);
        dice_kit::Fill(*dm, kStartRow);
        // Written on every Build because TearDownBoard does not touch the store: a case that ended
        // with smooth=0 would otherwise hand its cleared flag to the next one.
        store().Save(StoreAchievements::ACH_SMOOTH_OPERATOR, true);
    }

    // Destroys the board, so the next one starts with fresh singletons.
    void TearDownBoard() {
        // The pointers flow, dm, pm, em, table, leader and enemy are not reset here. They refer to
        // destroyed objects until the next Build assigns them, so the board must not be read in
        // between.
        for (GameObject* g : roots) engine::Destroy(g);
        roots.clear();
        // Must be emptied along with the objects: Build appends and then takes squad[1] and
        // enemies[1] as leaders, which would otherwise still be those of the old board.
        squad.clear();
        enemies.clear();
        RunFrames(2);
    }

    // Registers a top-level object for TearDownBoard and hands it back, so it can wrap a creation
    // call. An object made in Build without passing through here would survive into the next case.
    GameObject& Root(GameObject& g) {
        roots.push_back(&g);
        return g;
    }

    // Works through the game's own calls, where Apply merely edits a snapshot. It takes fewer
    // keys: hp, next and smooth are reported as unknown, and "-" is no use for a status because
    // stoi throws on it.
    void SetUpState(const std::string& changes) {
        for (const Change& c : Parse(changes)) {
            // The cast gives both branches a common type; Player and Enemy have no conversion to
            // each other, so the conditional would not compile without it.
            Character& who = c.enemy ? static_cast<Character&>(*enemy) : *leader;
            Kind kind{};
            if (c.key == "atk") {
                // This adds to what is there instead of setting it. On a newly built board the two
                // are the same, but a key repeated in one set-up text would add up here while
                // Apply would keep the last value.
                who.AddIntent(Record(Kind::Attack), std::stoi(c.value));
            } else if (c.key == "blk") {
                who.healthBar->AddBlock(std::stoi(c.value));
            } else if (c.key == "dice") {
                // The starting row has to go first, or the dice of the case would be laid beside 4
                // 2 5.
                dm->RemoveAllDice(false);
                dice_kit::Fill(*dm, Faces(c.value));
            } else if (c.key == "swaps") {
                pm->SetSwapCount(std::stoi(c.value));
            } else if (IsKind(c.key, kind)) {
                who.AddStatusEffect(Record(kind), std::stoi(c.value));
            } else {
                ADD_FAILURE() << "unknown set-up key: " << c.key;
            }
        }
        RunFrames(1);
    }

    // Asks for every kind up to kKindCount, not just those in the effect table, so an unexpected
    // kind is seen as well. The test is on the pointer and not the value, which keeps a status of
    // value 0 in the result.
    static Values Read(const Character& c, bool intents) {
        Values out;
        for (int i = 0; i < kKindCount; ++i) {
            const auto record = Record(static_cast<Kind>(i));
            if (const Skill* s =
                    intents ? c.GetIntentSkill(record) : c.GetStatusEffectSkill(record))
                out[static_cast<Kind>(i)] = s->value;
        }
        return out;
    }
    // The initialisers follow the member order of Side. Both maps share a type and so do both
    // numbers, so a swapped pair would compile and compare the wrong things.
    static Board::Side ReadSide(const Character& c) {
        return {Read(c, true), Read(c, false), c.healthBar->block, c.healthBar->currentHealth};
    }

    Board ReadBoard() {
        Board b;
        b.leader = ReadSide(*leader);
        b.enemy = ReadSide(*enemy);
        // The indexes complement the leaders chosen in Build (squad[1] and enemies[1]); if those
        // change, this list must change with them or a combatant goes unchecked.
        for (const Character* c :
             {static_cast<const Character*>(squad[0]), static_cast<const Character*>(squad[2]),
              static_cast<const Character*>(enemies[0])})
            b.bystanders += Describe(ReadSide(*c)) + "; ";
        b.dice = dice_kit::Row(*dm);
        b.swapCount = pm->swapCount;
        b.nextSwapCount = pm->nextSwapCount;
        // The default is true, so a flag that is not stored reads as kept; a play has to store
        // false to show up as smooth=0.
        b.smoothOperator = store().LoadBool(StoreAchievements::ACH_SMOOTH_OPERATOR, true);
        return b;
    }

    // EXPECT rather than ASSERT, so a failing case still reaches TearDownBoard and the remaining
    // cases run. Both boards are printed whole because Matches does not say which field differed.
    void ExpectBoard(const Board& expected, const Board& actual) {
        EXPECT_TRUE(Matches(expected, actual))
            << "expected " << Describe(expected) << "\n  actual   " << Describe(actual);
    }

    // Filled by Root alone and emptied by TearDownBoard.
    std::vector<GameObject*> roots;
    FlowManager* flow = nullptr;
    DiceManager* dm = nullptr;
    PlayerManager* pm = nullptr;
    EnemyManager* em = nullptr;
    CardAction* table = nullptr;
    std::vector<Player*> squad;
    std::vector<Enemy*> enemies;
    Player* leader = nullptr;
    Enemy* enemy = nullptr;
};

// Which effect a case plays; Both for an "as base" entry, same result either way.
enum class Which { Base, Upgraded, Both };

// kCases fills this by position, so the order of the members matters. Whatever `after` leaves out
// is checked to be unchanged, and an empty `after` states that the play does nothing to the board.
struct Case {
    CardRef ref;
    Which which;
    // b is 0 where a case plays a single face, so sums still work: Card4 with 2 and 3 gives atk=5,
    // Card6 with 1 and 0 gives atk=1.
    int a, b;            // the faces in the card's two slots
    const char* before;  // set-up, in the words of `after`
    const char* after;   // what changes; everything else stays as it was
};

// Short names that keep each row of the table on one line. The loop over the cases compares
// against B and U to pick the passes.
constexpr Which B = Which::Base, U = Which::Upgraded, Both = Which::Both;

// clang-format off
const Case kCases[] = {
    {C::Card1, B, 1, 3, "", "atk=4"},
    {C::Card1, B, 2, 0, "atk=5", "atk=7"},
    {C::Card1, U, 3, 4, "", "atk=14"},
    {C::Card2, B, 5, 0, "", "blk=5"},
    {C::Card2, B, 2, 1, "blk=3", "blk=6"},
    {C::Card2, U, 6, 0, "", "blk=12"},
    // One quiet random die (a reroll); upgraded, a die one above v, at v = 6 a 6 and a 1.
    {C::Card3, B, 2, 0, "", "dice=4,2,5,? smooth=0"},
    {C::Card3, U, 1, 0, "", "dice=4,2,5,2"},
    {C::Card3, U, 2, 3, "", "dice=4,2,5,6"},
    {C::Card3, U, 6, 0, "", "dice=4,2,5,6,1"},
    {C::Card3, U, 4, 2, "", "dice=4,2,5,6,1"},
    {C::Card4, Both, 2, 3, "", "atk=5"},
    {C::Card5, Both, 6, 6, "", "atk=12"},
    {C::Card6, Both, 1, 0, "", "atk=1"},
    {C::Card7, Both, 4, 3, "", "atk=7"},
    {C::Card8, B, 1, 0, "", "atk=6 Poison=2"},
    {C::Card8, B, 6, 6, "Poison=3", "atk=6 Poison=5"},
    {C::Card8, U, 2, 0, "Poison=3 Reflect=1", "Poison=-"},
    {C::Card8, U, 2, 0, "", ""},
    {C::Card9, B, 3, 0, "", "atk=6 next=0.5"},
    {C::Card9, U, 3, 2, "", "atk=10"},
    {C::Card10, B, 1, 0, "", "atk=1 dice=4b,2,5"},
    {C::Card10, B, 2, 0, "", "atk=2"},
    {C::Card10, B, 1, 0, "dice=4b,2,5", "atk=1"},
    {C::Card10, U, 1, 0, "dice=4,2b,5b", "atk=1 dice=4,2,5b"},
    {C::Card10, U, 2, 0, "dice=4,2b,5b", "atk=2"},
    {C::Card11, Both, 4, 0, "", "atk=3"},
    {C::Card11, Both, 2, 3, "", "atk=3 PersistentBlock=3"},
    {C::Card11, Both, 6, 0, "", "atk=3"},
    {C::Card12, Both, 5, 0, "", "atk=2"},
    {C::Card12, Both, 6, 0, "", "atk=2 dice=4,2,5,1"},
    {C::Card12, Both, 3, 4, "", "atk=2"},
    {C::Card13, B, 3, 0, "", "atk=6 dice=4,5,? smooth=0"},
    {C::Card13, U, 3, 0, "", "atk=6 dice=4,5,6 smooth=0"},
    {C::Card13, U, 1, 1, "dice=2,1,1", "atk=4 dice=2,1,6 smooth=0"},
    {C::Card14, Both, 5, 6, "", "atk=11"},
    {C::Card14, Both, 6, 6, "", "atk=12 Reflect=12"},
    {C::Card15, B, 4, 5, "", "atk=9"},
    {C::Card15, B, 4, 6, "", "atk=10 dice=4,2,5,?"},
    {C::Card15, B, 5, 6, "", "atk=11"},
    {C::Card15, U, 6, 0, "", "atk=6"},
    {C::Card15, U, 3, 4, "", "atk=7 dice=4,2,5,?"},
    {C::Card16, Both, 2, 0, "", "atk=4 swaps=0"},
    {C::Card17, Both, 1, 0, "", "atk=1"},
    {C::Card17, Both, 1, 1, "", "atk=2 dice=4,5,? smooth=0"},
    {C::Card17, Both, 3, 0, "", "atk=3"},
    {C::Card18, Both, 1, 0, "", "atk=3 e.Poison=2"},
    {C::Card18, Both, 5, 5, "e.Poison=1", "atk=3 e.Poison=3"},
    {C::Card19, B, 5, 6, "", "atk=6"},
    {C::Card19, B, 6, 6, "", "atk=6 Regenerate=6"},
    {C::Card19, U, 3, 4, "", "atk=6"},
    {C::Card19, U, 4, 4, "", "atk=6 Regenerate=6"},
    {C::Card20, B, 5, 0, "", "atk=5"},
    {C::Card20, B, 6, 0, "", "atk=5 Reflect=6"},
    {C::Card20, B, 3, 4, "", "atk=5"},
    {C::Card20, U, 3, 4, "", "atk=5 Reflect=7"},
    {C::Card21, Both, 1, 0, "", "atk=12"},
    {C::Card22, Both, 6, 6, "", "atk=10"},
    {C::Card23, B, 2, 0, "", "atk=8"},
    {C::Card23, U, 2, 0, "", "atk=8 dice=4,2,5,?"},
    {C::Card24, Both, 3, 0, "", "atk=3 dice=4,2,5,?"},
    {C::Card25, Both, 5, 0, "", "atk=5"},
    {C::Card25, Both, 6, 0, "", "atk=6 e.Poison=2"},
    {C::Card25, Both, 3, 4, "", "atk=7"},
    {C::Card26, B, 1, 0, "", "atk=1 e.Weaken=5"},
    {C::Card26, B, 2, 0, "", "atk=2"},
    {C::Card26, U, 4, 0, "", "atk=4 e.Weaken=5"},
    {C::Card27, Both, 2, 0, "", "atk=4 next=1.25"},
    {C::Card28, Both, 3, 0, "", "atk=10 swaps=0"},
    {C::Card29, B, 4, 0, "", "atk=1 Reflect=4"},
    {C::Card29, U, 4, 1, "", "atk=6 Reflect=5"},
    {C::Card30, Both, 3, 0, "", "atk=3 e.Immobile=0"},
    {C::Card30, Both, 3, 0, "e.Immobile=2", "atk=3"},
    {C::Card31, B, 3, 0, "", "atk=3 Power=3"},
    {C::Card31, U, 3, 0, "", "atk=6 Power=6"},
    {C::Card32, Both, 5, 0, "", "atk=3"},
    {C::Card32, Both, 6, 0, "", "atk=3 Stealth=0"},
    {C::Card32, Both, 3, 4, "", "atk=3"},
    {C::Card33, B, 3, 0, "", "atk=3 dice=4,5,? smooth=0"},
    {C::Card33, U, 3, 0, "", "atk=3 dice=4,5,6 smooth=0"},
    {C::Card34, Both, 1, 0, "", "atk=7 dice=4,2,5,6"},
    {C::Card35, B, 6, 0, "", "atk=6"},
    {C::Card35, B, 3, 4, "", "atk=7 dice=4,2,5,1,1"},
    {C::Card35, B, 4, 4, "", "atk=8"},
    {C::Card35, U, 6, 0, "", "atk=6"},
    {C::Card35, U, 3, 4, "", "atk=7 dice=4,2,5,6,6"},
    {C::Card35, U, 4, 4, "", "atk=8"},
    {C::Card36, Both, 2, 0, "", "atk=2 swaps=5"},
    {C::Card36, Both, 2, 0, "swaps=0", "atk=2 swaps=1"},
    {C::Card37, B, 1, 0, "", "atk=6"},
    {C::Card37, U, 1, 0, "", "atk=12"},
    {C::Card38, B, 2, 0, "", "atk=4 e.Poison=4"},
    {C::Card38, U, 2, 0, "", "atk=6 e.Poison=6"},
    {C::Card39, Both, 2, 0, "", "atk=10 e.Weaken=4"},
    {C::Card40, Both, 2, 0, "", "atk=20 dice=4,2,5,?"},
    {C::Card41, Both, 2, 5, "", "atk=7 dice=4,2,5,?"},
    {C::Card42, B, 5, 0, "", "atk=5"},
    {C::Card42, B, 6, 0, "", "atk=6 dice=4,2,5,?"},
    {C::Card42, B, 3, 4, "", "atk=7"},
    {C::Card42, U, 5, 0, "", "atk=10"},
    {C::Card42, U, 2, 4, "", "atk=12 dice=4,2,5,?"},
    {C::Card42, U, 3, 4, "", "atk=14"},
    {C::Card43, B, 3, 0, "", "atk=3 blk=3"},
    {C::Card43, U, 3, 0, "", "atk=6 blk=6"},
    {C::Card44, Both, 5, 0, "", "atk=5"},
    {C::Card44, Both, 6, 0, "", "atk=6 dice=4,2,5,?,?"},
    {C::Card44, Both, 3, 4, "", "atk=7"},
    {C::Card45, Both, 2, 0, "", "atk=10 next=0"},
    {C::Card46, Both, 2, 0, "", "atk=6 Stealth=0"},
    {C::Card47, Both, 2, 0, "", "atk=6"},
    {C::Card48, Both, 5, 0, "", "atk=5 Reflect=5"},
    {C::Card49, Both, 2, 0, "", "atk=2 dice=?,?,? smooth=0"},
    {C::Card50, B, 4, 5, "", "atk=8"},
    {C::Card50, B, 4, 6, "", "atk=8 swaps=5"},
    {C::Card50, B, 5, 6, "", "atk=8"},
    {C::Card50, U, 4, 5, "", "atk=15"},
    {C::Card50, U, 4, 6, "", "atk=15 swaps=5"},
    {C::Card50, U, 5, 6, "", "atk=15"},
    {C::Card51, Both, 4, 5, "", "atk=4"},
    {C::Card51, Both, 5, 5, "", "atk=4 blk=10"},
    {C::Card51, Both, 5, 6, "", "atk=4"},
    {C::Card52, Both, 5, 0, "", "e.Poison=5"},
    {C::Card53, Both, 2, 0, "", "atk=7 dice=4,2,5,3,3"},
    {C::Card54, B, 2, 0, "", "atk=10 Poison=2"},
    {C::Card54, U, 2, 0, "", "atk=10"},
    {C::Card55, B, 2, 0, "", "atk=12 dice=4,5,? smooth=0"},
    {C::Card55, U, 2, 0, "", "atk=12 dice=4,2,5,?"},
    {C::Card56, B, 4, 0, "", "blk=4"},
    {C::Card56, U, 4, 0, "", "blk=8"},
    {C::Card57, Both, 5, 0, "", "blk=5"},
    {C::Card57, Both, 6, 0, "", "blk=6 dice=4,2,5,?"},
    {C::Card57, Both, 3, 4, "", "blk=7"},
    {C::Card58, B, 1, 0, "Poison=3", "blk=1 Poison=-"},
    {C::Card58, B, 2, 0, "Poison=3", "blk=2"},
    {C::Card58, U, 4, 0, "Poison=3", "blk=4 Poison=-"},
    {C::Card58, U, 4, 0, "", "blk=4"},
    {C::Card59, Both, 3, 0, "", "blk=6 swaps=0"},
    {C::Card60, Both, 6, 0, "", "blk=3 hp=22"},
    {C::Card61, B, 5, 0, "", "blk=5"},
    {C::Card61, B, 6, 0, "", "blk=6 Reflect=6"},
    {C::Card61, B, 3, 4, "", "blk=7"},
    {C::Card61, U, 2, 0, "", "blk=2 Reflect=6"},
    {C::Card62, Both, 3, 0, "", "blk=3 swaps=5"},
    {C::Card63, Both, 5, 6, "", "blk=8"},
    {C::Card63, Both, 6, 6, "", "blk=8 Frenzy=0"},
    {C::Card64, B, 5, 0, "", "blk=6"},
    {C::Card64, B, 6, 0, "", "blk=6 e.Poison=2"},
    {C::Card64, B, 3, 4, "", "blk=6"},
    {C::Card64, U, 5, 0, "", "blk=6"},
    {C::Card64, U, 6, 0, "", "blk=6 e.Poison=6"},
    {C::Card64, U, 3, 4, "", "blk=6"},
    {C::Card65, B, 1, 0, "dice=4b,2b,5", "blk=2 dice=4,2,5"},
    {C::Card65, U, 1, 0, "dice=4b,2b,5", "blk=4 dice=4,2,5"},
    {C::Card66, Both, 1, 0, "", "blk=5 dice=4,5,? smooth=0"},
    {C::Card67, B, 1, 0, "", "blk=8 next=0.25"},
    {C::Card67, U, 1, 0, "", "blk=8"},
    {C::Card68, Both, 1, 0, "", "PersistentBlock=4"},
    {C::Card69, B, 1, 0, "", "blk=2 dice=4,2,5,?"},
    {C::Card69, U, 1, 0, "", "blk=5 dice=4,2,5,?"},
    {C::Card70, B, 1, 0, "", "blk=6 swaps=0"},
    {C::Card70, U, 1, 0, "", "blk=6"},
    {C::Card71, B, 1, 0, "", "blk=4 e.hp=24"},
    {C::Card71, U, 1, 0, "", "blk=7 e.hp=22"},
    {C::Card72, Both, 1, 0, "", "blk=12 Poison=2"},
    {C::Card73, B, 1, 0, "", "blk=4 hp=24"},
    {C::Card73, U, 1, 0, "", "blk=8 hp=24"},
    {C::Card74, B, 3, 0, "", "blk=3 e.Poison=4"},
    {C::Card74, U, 3, 0, "", "blk=3 e.Poison=3"},
    {C::Card75, B, 4, 0, "", "blk=4"},
    {C::Card75, B, 5, 0, "", "blk=5 dice=4,2,5,?"},
    {C::Card75, B, 6, 0, "", "blk=6"},
    {C::Card75, U, 4, 0, "", "blk=4 dice=4,2,5,?"},
    {C::Card76, Both, 5, 0, "", "PersistentBlock=5"},
    {C::Card77, B, 5, 0, "", "blk=5"},
    {C::Card77, B, 6, 0, "", "blk=6 atk=3"},
    {C::Card77, B, 3, 4, "", "blk=7"},
    {C::Card77, U, 2, 0, "", "blk=2 atk=3"},
    {C::Card78, Both, 3, 0, "swaps=0", "blk=3 swaps=1"},
    {C::Card79, B, 1, 0, "", "blk=8 Grow=4"},
    {C::Card79, U, 1, 0, "", "blk=8"},
    {C::Card80, Both, 3, 4, "", "blk=5"},
    {C::Card80, Both, 4, 4, "", "blk=5 dice=4,2,5,?"},
    {C::Card80, Both, 4, 5, "", "blk=5"},
    {C::Card81, B, 3, 0, "", "blk=6 e.Poison=2"},
    {C::Card81, U, 3, 0, "", "blk=6 e.Poison=3"},
    {C::Card82, Both, 3, 0, "", "blk=5 dice=4,2,5,1,1"},
    {C::Card83, Both, 3, 0, "", "blk=6"},
    {C::Card84, B, 4, 0, "", "blk=3 PersistentBlock=3"},
    {C::Card84, U, 4, 0, "", "blk=4 PersistentBlock=4"},
    {C::Card85, B, 1, 0, "", "blk=1 dice=4,2,5,4"},
    {C::Card85, B, 2, 0, "", "blk=2"},
    {C::Card85, U, 1, 0, "", "blk=1 dice=4,2,5,2,2"},
    {C::Card85, U, 2, 0, "", "blk=2"},
    {C::Card86, Both, 3, 0, "", "PersistentBlock=6"},
    {C::Card87, Both, 3, 0, "dice=4b,2b,5b", "blk=3 dice=4,2,5"},
    {C::Card88, Both, 3, 0, "", "blk=3 hp=23"},
    {C::Card89, B, 3, 0, "", "blk=8 e.Weaken=4"},
    {C::Card89, U, 3, 0, "", "blk=3 e.Weaken=3"},
    {C::Card90, Both, 1, 0, "", "blk=7"},
    {C::Card91, B, 1, 0, "", "dice=4,5,? smooth=0"},
    {C::Card91, B, 1, 0, "dice=", "dice="},  // an empty row: no die, the flag kept
    {C::Card91, U, 1, 0, "", "dice=4,5,?,1 smooth=0"},
    {C::Card92, Both, 1, 0, "", "dice=4,4,5"},
    {C::Card92, Both, 1, 0, "dice=4,6,5", "dice=6,6,5,2"},
    {C::Card92, Both, 1, 0, "dice=5,3", "dice=5,6"},
    {C::Card93, Both, 3, 4, "", "dice=4,2,5,3,4"},
    {C::Card93, Both, 1, 0, "", "dice=4,2,5,1,1"},
    {C::Card94, B, 1, 0, "", "e.Poison=2 dice=4,2,5,?"},
    {C::Card94, U, 1, 0, "", "e.Poison=4 dice=4,2,5,?"},
    {C::Card95, Both, 1, 0, "dice=4b,2,5,1", "dice=?,?,?"},
    {C::Card96, Both, 1, 0, "", "dice=4,2,5,1,1,1"},
    {C::Card97, B, 3, 0, "", "hp=23 dice=4,2,5,?"},
    {C::Card97, U, 3, 0, "", "hp=23 dice=4,2,5,?,?"},
    {C::Card98, Both, 4, 4, "", "dice=4,2,5,?,?,?,?,?,?,?,?"},
    {C::Card98, Both, 1, 0, "", "dice=4,2,5,?"},
    {C::Card99, Both, 1, 0, "", "Grow=12"},
    {C::Card100, Both, 1, 0, "Poison=3 Reflect=2 atk=5 blk=3 e.Poison=2 e.atk=4",
        "Poison=6 Reflect=4 atk=10"},
};
// clang-format on

TEST_F(CardEffectTable, EveryEntryBaseAndUpgraded) {
    // Pairs of card and upgraded flag that have been played. Being a set, it counts a card with
    // several cases for the same effect once.
    std::set<std::pair<CardRef, bool>> covered;
    for (const Case& c : kCases) {
        for (bool upgraded : {false, true}) {
            // A Base case runs in the first pass, an Upgraded case in the second, and a Both case
            // passes this test twice, each time on a new board.
            if ((c.which == B && upgraded) || (c.which == U && !upgraded)) continue;
            covered.insert({c.ref, upgraded});
            // Adds the card, the faces and the set-up to each failure message until the end of
            // this pass; without it a failure among so many rows could not be traced to its case.
            SCOPED_TRACE(std::string(EnumName(c.ref)) + (upgraded ? " upgraded" : " base") +
                         " dice " + std::to_string(c.a) + "+" + std::to_string(c.b) + " [" +
                         c.before + "]");
            Build();
            SetUpState(c.before);
            // The snapshot must follow the set-up and precede the play. For Card100 the set-up's
            // blk=3, e.Poison=2 and e.atk=4 are thus already in it, and `after` names just the
            // doubled values: Poison 3 to 6, Reflect 2 to 4, atk 5 to 10.
            const Board expected = Apply(ReadBoard(), c.after);
            // Drops what building and set-up logged, so the zero counts below speak of the play
            // alone.
            log.Clear();

            table->PerformAction(c.ref, c.a, c.b, upgraded);

            // No frame runs between the play and this reading, so the changes have to be in place
            // when PerformAction returns.
            ExpectBoard(expected, ReadBoard());
            // The flow object is new for each pass, so exactly this one card must be in the set.
            EXPECT_EQ(flow->uniqueCardsPlayed, std::set<CardRef>{c.ref});
            EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
            EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
            TearDownBoard();
        }
    }
    // With 100 cards the set must hold 200 pairs; a Both case supplies two of them. A card added
    // to the enum without a case for each effect fails here.
    EXPECT_EQ(covered.size(), 2u * kCardRefCount) << "every effect needs a case";
}

// The set is keyed by card alone: playing Card1 as base and then upgraded leaves one entry, and
// Card2 makes it two.
TEST_F(CardEffectTable, AnEntryPlayedTwiceInATurnCountsOnce) {
    Build();
    table->PerformAction(C::Card1, 2, 0, false);
    table->PerformAction(C::Card1, 3, 0, true);
    EXPECT_EQ(flow->uniqueCardsPlayed, std::set<CardRef>{C::Card1});
    table->PerformAction(C::Card2, 3, 0, false);
    EXPECT_EQ(flow->uniqueCardsPlayed, (std::set<CardRef>{C::Card1, C::Card2}));
}

TEST_F(CardEffectTable, AnEntryOutsideTheTableWarnsAndChangesNothing) {
    Build();
    const Board before = ReadBoard();
    // The count is one past the last valid card, here 100, which is the number the warnings below
    // spell out.
    const auto outside = static_cast<CardRef>(kCardRefCount);
    table->PerformAction(outside, 3, 4, false);
    table->PerformAction(outside, 3, 4, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No base action assigned for cardRef: 100"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No upgraded action assigned for cardRef: 100"),
              1);
    // The total of two rules out further warnings. The log is not cleared in this test, so a
    // warning raised while building the board would break this count as well.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 2);
    ExpectBoard(before, ReadBoard());
    // The play still counts for the turn.
    EXPECT_EQ(flow->uniqueCardsPlayed, std::set<CardRef>{outside});
}

// Card16 takes the budget of 4 down to 0 and Card36 then adds 1 to what is left. The order
// matters: the other way round the zero would come last.
TEST_F(CardEffectTable, SwapsZeroThenSwapsPlusOneLeavesOne) {
    Build();
    table->PerformAction(C::Card16, 2, 0, false);
    EXPECT_EQ(pm->swapCount, 0);
    table->PerformAction(C::Card36, 2, 0, false);
    EXPECT_EQ(pm->swapCount, 1);
}

TEST_F(CardEffectTable, TheLastNextTurnFactorHoldsForOneTurn) {
    Build();
    table->PerformAction(C::Card9, 1, 0, false);   // 0.5
    table->PerformAction(C::Card27, 1, 0, false);  // 1.25 overwrites it
    // Neither card touches the swaps of the current turn; the factor waits for the next reset.
    EXPECT_EQ(pm->swapCount, 4);
    pm->ResetSwapCount();
    // 4 times 1.25 is 5. The first factor alone would give 2, and both multiplied together 2.5, so
    // 5 shows that the later one replaced the earlier. The second reset returns to 4, since the
    // factor is used up.
    EXPECT_EQ(pm->swapCount, 5);
    pm->ResetSwapCount();
    EXPECT_EQ(pm->swapCount, 4);
}

// Card18 normally gives "atk=3 e.Poison=2". With no Poison record the status is skipped with a
// warning, while the attack part must still arrive.
TEST_F(CardEffectTable, AMissingSkillRecordWarnsAndTheRestOfTheEffectRuns) {
    std::vector<Kind> kinds;
    for (Kind k : TableKinds())
        if (k != Kind::Poison) kinds.push_back(k);
    Build(kinds);
    // Leaves e.Poison out on purpose, so a Poison status on the enemy would fail the comparison.
    const Board expected = Apply(ReadBoard(), "atk=3");
    log.Clear();

    table->PerformAction(C::Card18, 2, 0, false);

    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No skillData record for skill kind: Poison"),
              1);
    // Together with the count above, this shows that the missing record is reported once and that
    // nothing else in the play complains.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    ExpectBoard(expected, ReadBoard());  // no status on anyone
}

}  // namespace
