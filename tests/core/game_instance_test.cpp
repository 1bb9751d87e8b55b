// The content holder: six labels loaded in turn behind the loading screen, all
// at its creation, sorted lists, a later copy removing itself, and the kept
// collections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_instance.h"
#include "engine/asset_catalogue.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "engine/time.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

class GameInstanceTest : public testing_support::AppFixture {
protected:
    // A content root holding a copy of the shipped records, minus some files.
    void UseContentWithout(const std::vector<std::string>& leaveOut) {
        // Held by the fixture and not by this function, because the catalogue still points at this
        // path after the return.
        content = std::make_unique<testing_support::TempDir>();
        fs::create_directories(content->path() / "data/records");
        for (auto& e : fs::directory_iterator(fs::path(DICESQUAD_CONTENT_DIR) / "data/records")) {
            auto name = e.path().filename().string();
            // Names are compared whole, extension included, as in "events.json". A name that
            // matches no file leaves nothing out.
            if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
            fs::copy_file(e.path(), content->path() / "data/records" / name);
        }
        // This has to come before Spawn, since a holder loads its lists while it is being created.
        engine::AssetCatalogue::Instance().SetRoot(content->path());
    }

    // The first scene's set-up: the holder with its loading screen and slider.
    // The slider's values land in `sliderSteps`, the screen's state at each
    // step in `screenShownAtStep`.
    GameInstance& Spawn(const std::string& name = "GameInstance") {
        // Awake waits for the end of this scope, which is the return. The screen, the slider and
        // the listener must be in place by then, or the load would run without them.
        engine::BuildScope scope;
        auto& screen = GameObject::Create(name + "-LoadingScreen");
        auto& slider = GameObject::Create(name + "-Slider", &screen.transform()).AddComponent<engine::Slider>();
        auto& gi = GameObject::Create(name).AddComponent<GameInstance>();
        gi.loadingScreen = &screen;
        gi.loadingSlider = &slider;
        // Starting hidden lets the recorded states show that the load itself brings the screen up.
        screen.SetActive(false);
        // The listener holds the fixture and the screen by reference, so both must outlive the
        // slider's last change. Steps of every holder built in one test go into the same two
        // vectors.
        slider.onValueChanged.AddListener([this, &screen](float v) {
            sliderSteps.push_back(v);
            screenShownAtStep.push_back(screen.activeSelf());
        });
        // The caller gets the reference with Awake already done. For a later copy it is good only
        // until the next frame, when the object is removed.
        return gi;
    }

    // The lists as the catalogue's per-label loads give them, sorted.
    static Catalogue LoadedOneLabelAtATime() {
        // Fills a catalogue without any holder, to have something independent to compare the
        // holder's lists with.
        Catalogue lists;
        for (const char* label : kCatalogueLabels) {
            auto load = engine::AssetCatalogue::Instance().LoadByLabel(label);
            lists.Store(label, load->Records());
        }
        lists.SortAll();
        return lists;
    }

    // These two grow together: entry i of one belongs to entry i of the other.
    std::vector<float> sliderSteps;
    std::vector<bool> screenShownAtStep;
    std::unique_ptr<testing_support::TempDir> content;
};

// Turns a list of pointers into one text per record. Two lists loaded separately hold different
// objects, so they are compared by these texts and their order instead of by pointer.
template <typename List, typename Key>
std::vector<std::string> Keys(const List& list, Key key) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(key(*p));
    return out;
}

TEST_F(GameInstanceTest, LoadsTheSixLabelsInTurnAtItsCreationAndSortsAtTheEnd) {
    const long frame = engine::Time::frameCount();
    GameInstance& gi = Spawn();
    EXPECT_EQ(GameInstance::Instance, &gi);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // No frame ran: the lists are in and the first scene is not covered.
    EXPECT_EQ(engine::Time::frameCount(), frame);
    ASSERT_TRUE(gi.IsDataLoaded);
    EXPECT_FALSE(gi.loadingScreen->activeSelf());
    // One step per label: step n puts the slider at n/6, so the first gives about 0.167 and the
    // sixth 1.
    EXPECT_EQ(gi.currentStep(), 6);
    // The slider still moved one label at a time, under the shown screen.
    const std::vector<float> steps = {1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f};
    // Fatal on a mismatch, because the loop below uses this size to index the recorded values.
    ASSERT_EQ(sliderSteps.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(sliderSteps[i], steps[i]) << i;
        EXPECT_TRUE(screenShownAtStep[i]) << i;
    }
    // Exactly one line per label: a count of 2 would mean that a label was loaded twice.
    for (const char* label : {"card", "skill", "enhancer", "squad", "event", "enemy"})
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, std::string("records with label: ") + label), 1)
            << label;
}

TEST_F(GameInstanceTest, HoldsTheRecordsThePerLabelLoadsGive) {
    GameInstance& gi = Spawn();
    ASSERT_TRUE(gi.IsDataLoaded);
    const Catalogue expected = LoadedOneLabelAtATime();
    // The comparison covers this one text of each record and its place in the list.
    auto card = [](const CardData& c) { return c.cardId; };
    auto skill = [](const SkillData& s) { return s.skillName; };
    auto enhancer = [](const EnhancerData& e) { return e.desc; };
    auto squad = [](const SquadProfile& s) { return s.squadId; };
    auto event = [](const GameEventSO& e) { return e.eventTitle; };
    auto enemy = [](const EnemyProfile& e) { return e.enemyAnimator; };
    // Two empty lists would compare equal, so at least one list must be shown to hold something.
    EXPECT_FALSE(gi.CardDataList.empty());
    EXPECT_EQ(Keys(gi.CardDataList, card), Keys(expected.CardDataList, card));
    EXPECT_EQ(Keys(gi.SkillDataList, skill), Keys(expected.SkillDataList, skill));
    EXPECT_EQ(Keys(gi.EnhancerDataList, enhancer), Keys(expected.EnhancerDataList, enhancer));
    EXPECT_EQ(Keys(gi.SquadDataList, squad), Keys(expected.SquadDataList, squad));
    EXPECT_EQ(Keys(gi.EventDataList, event), Keys(expected.EventDataList, event));
    EXPECT_EQ(Keys(gi.EnemyDataList, enemy), Keys(expected.EnemyDataList, enemy));
    // Squad records come in groups of three: 9 would pass, 10 would leave a remainder of 1.
    EXPECT_EQ(gi.SquadDataList.size() % 3, 0u);
}

TEST_F(GameInstanceTest, AFailedLabelLeavesItsListEmptyAndLoadingGoesOn) {
    UseContentWithout({"events.json"});
    GameInstance& gi = Spawn();
    ASSERT_TRUE(gi.IsDataLoaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to load assets with label: event"), 1);
    EXPECT_TRUE(gi.EventDataList.empty());
    // The list of another label still fills, so the failure stays with its own label.
    EXPECT_FALSE(gi.EnemyDataList.empty());
    EXPECT_FALSE(gi.loadingScreen->activeSelf());
    // A failed label counts as a step too; otherwise the slider would stop at 5/6.
    EXPECT_EQ(gi.currentStep(), 6);
    EXPECT_FLOAT_EQ(gi.loadingSlider->value(), 1.0f);
}

TEST_F(GameInstanceTest, ALaterCopyHidesItsLoadingScreenAndRemovesItself) {
    GameInstance& first = Spawn("first");
    RunFrames(30);
    ASSERT_TRUE(first.IsDataLoaded);
    // Holds the same record pointers as the first holder, so the comparison at the end fails if
    // the lists were loaded anew, even with equal contents.
    auto cards = first.CardDataList;
    // Any rate other than 60 would do: the check below then shows that a later copy sets the rate
    // before it goes.
    engine::Time::SetTargetFrameRate(30);
    GameInstance& second = Spawn("second");
    // A Ref turns false once its object is removed, where the plain reference `second` would
    // dangle after the next frame.
    engine::Ref<GameObject> secondObject(second.gameObject());
    engine::Ref<GameObject> secondScreen = second.loadingScreen;
    secondScreen->SetActive(true);
    // Awake ran at the end of the build: hide then remove.
    Spawn("third").loadingScreen->SetActive(true);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    RunFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameInstance::Instance, &first);
    EXPECT_EQ(first.CardDataList, cards);
    EXPECT_TRUE(first.IsDataLoaded);
}

TEST_F(GameInstanceTest, SecondCopyHidesTheLoadingScreenItWasGiven) {
    Spawn("first");
    RunFrames(1);
    // Made with new so that the test picks the moment the scope ends and can still look at the
    // screen afterwards. Spawn would not serve here: it hides the screen itself, and the check
    // would pass even if Awake did nothing.
    engine::BuildScope* scope = new engine::BuildScope;
    auto& screen = GameObject::Create("screen");
    auto& gi = GameObject::Create("copy").AddComponent<GameInstance>();
    gi.loadingScreen = &screen;
    delete scope;  // Awake runs here
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(GameInstanceTest, AddToCollectionKeepsEachTextOnce) {
    GameInstance& gi = Spawn();
    // Repeats are dropped both within the given list and against what is already saved, and the
    // order of first appearance stays.
    gi.AddToCollection("CollectionCards", std::vector<std::string>{"strike", "guard", "strike"});
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard"}));
    gi.AddToCollection("CollectionCards", std::string("guard"));
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard"}));
    gi.AddToCollection("CollectionCards", std::string("zap"));
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard", "zap"}));

    // An empty list still saves the (unchanged or new, empty) list.
    gi.AddToCollection("CollectionEnhancers", std::vector<std::string>{});
    // An empty list alone could also mean that nothing was saved; the key tells the two apart.
    EXPECT_TRUE(store().HasKey("CollectionEnhancers"));
    EXPECT_TRUE(store().LoadStringList("CollectionEnhancers").empty());

    // A default-made item counts as neither a text nor a list, so it brings a warning and leaves
    // the key unwritten.
    gi.AddToCollection("Other", CollectionItem{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Invalid type passed to AddToCollection. Use string or List<string>."),
              1);
    EXPECT_FALSE(store().HasKey("Other"));
}

}  // namespace
