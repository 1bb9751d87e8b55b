// The summary under an event's choice, in each shipped language and without
// any translation: the order of the phrases, the signs, and the closing stop.
#include "core/outcome.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/localization.h"
#include "engine/save_store.h"

namespace {

// The shipped tables, with no store (the language is held in memory).
class OutcomeText : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::SaveStore::HasDefault() ? &engine::SaveStore::Default() : nullptr;
        engine::SaveStore::SetDefault(nullptr);
        auto& service = engine::Localization::Instance();
        service.Reset();
        service.SetRoot(DICESQUAD_CONTENT_DIR);
        service.LoadSources();
    }
    void TearDown() override {
        engine::Localization::Instance().Reset();
        engine::SaveStore::SetDefault(previousStore_);
    }
    engine::SaveStore* previousStore_ = nullptr;
};

Outcome Of(int health, int coins, int enhancer, int smith, int eliteBattle) {
    return Outcome{health, coins, enhancer, smith, eliteBattle};
}

TEST_F(OutcomeText, SummariesInEnglishGermanAndUntranslated) {
    struct Case {
        Outcome outcome;
        const char* en;
        const char* de;
        const char* untranslated;
    };
    const Case cases[] = {
        {Of(-5, 20, 0, 0, 0), "Lose 5 health, Gain 20 coins.",
         "Verliere 5 Leben, Erhalte 20 Münzen.", "ph_lose 5 ph_health, ph_gain 20 ph_coins."},
        {Of(0, 0, 0, 0, 1), "Face an elite battle.", "Stelle dich einem Elitekampf.",
         "face_elite_battle."},
        // The leave text alone: no stop of the summary's own after it.
        {Of(0, 0, 0, 0, 0), "Move on.", "Weiterziehen.", "leave_event"},
        {Of(-3, 0, 0, 0, -1), "Lose 3 health, Avoid an elite battle.",
         "Verliere 3 Leben, Weiche einem Elitekampf aus.",
         "ph_lose 3 ph_health, avoid_elite_battle."},
        {Of(10, -20, 1, 1, 1),
         "Gain 10 health, Lose 20 coins, Obtain 1 enhancer, Gain 1 smith token, Face an elite "
         "battle.",
         "Erhalte 10 Leben, Verliere 20 Münzen, Bekomme 1 Verstärker, Erhalte 1 Schmiedemarke, "
         "Stelle dich einem Elitekampf.",
         "ph_gain 10 ph_health, ph_lose 20 ph_coins, ph_obtain 1 ph_enhancer, ph_gain 1 ph_smith, "
         "face_elite_battle."},
        // Values beyond 1 and below 0 show as they are.
        {Of(0, 0, -1, 0, 0), "Lose 1 enhancer.", "Verliere 1 Verstärker.",
         "ph_lose 1 ph_enhancer."},
        {Of(0, 0, 2, 0, 0), "Obtain 2 enhancer.", "Bekomme 2 Verstärker.",
         "ph_obtain 2 ph_enhancer."},
        {Of(0, 0, 0, -2, 0), "Lose 2 smith token.", "Verliere 2 Schmiedemarke.",
         "ph_lose 2 ph_smith."},
        {Of(0, 0, 0, 3, 0), "Gain 3 smith token.", "Erhalte 3 Schmiedemarke.",
         "ph_gain 3 ph_smith."},
        {Of(0, INT_MIN, 0, 0, 0), "Lose 2147483648 coins.", "Verliere 2147483648 Münzen.",
         "ph_lose 2147483648 ph_coins."},
    };
    auto& service = engine::Localization::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        service.SetCurrentLanguage("en");
        EXPECT_EQ(c.outcome.GetOutcomeText(), c.en);
        service.SetCurrentLanguage("de");
        EXPECT_EQ(c.outcome.GetOutcomeText(), c.de);
        service.SetCurrentLanguage("xx");  // no table: the terms themselves
        EXPECT_EQ(c.outcome.GetOutcomeText(), c.untranslated);
    }
}

}  // namespace
