// The content holder: six labels loaded in turn behind the loading screen,
// sorted lists, a later copy removing itself, and the kept collections.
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
        content = std::make_unique<testing_support::TempDir>();
        fs::create_directories(content->path() / "data/records");
        for (auto& e : fs::directory_iterator(fs::path(DICESQUAD_CONTENT_DIR) / "data/records")) {
            auto name = e.path().filename().string();
            if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
            fs::copy_file(e.path(), content->path() / "data/records" / name);
        }
        engine::AssetCatalogue::Instance().SetRoot(content->path());
    }

    // The first scene's set-up: the holder with its loading screen and slider.
    GameInstance& Spawn(const std::string& name = "GameInstance") {
        engine::BuildScope scope;
        auto& screen = GameObject::Create(name + "-LoadingScreen");
        auto& slider = GameObject::Create(name + "-Slider", &screen.transform()).AddComponent<engine::Slider>();
        auto& gi = GameObject::Create(name).AddComponent<GameInstance>();
        gi.loadingScreen = &screen;
        gi.loadingSlider = &slider;
        screen.SetActive(false);
        return gi;
    }

    std::unique_ptr<testing_support::TempDir> content;
};

TEST_F(GameInstanceTest, LoadsSixLabelsInTurnAndSortsOnlyAtTheEnd) {
    GameInstance& gi = Spawn();
    EXPECT_EQ(GameInstance::Instance, &gi);
    EXPECT_TRUE(gi.loadingScreen->activeSelf());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    std::vector<float> sliderSteps;
    for (int i = 0; i < 60 && !gi.IsDataLoaded; ++i) {
        RunFrames(1);
        float v = gi.loadingSlider->value();
        if (sliderSteps.empty() || sliderSteps.back() != v) sliderSteps.push_back(v);
        if (!gi.IsDataLoaded) {
            EXPECT_TRUE(gi.loadingScreen->activeSelf());
        }
    }
    ASSERT_TRUE(gi.IsDataLoaded);
    EXPECT_FALSE(gi.loadingScreen->activeSelf());
    ASSERT_EQ(sliderSteps.size(), 6u);  // one step per label, never two labels at once
    EXPECT_FLOAT_EQ(sliderSteps.front(), 1.0f / 6);
    EXPECT_FLOAT_EQ(sliderSteps.back(), 1.0f);
    EXPECT_FALSE(gi.CardDataList.empty());
    EXPECT_FALSE(gi.EnemyDataList.empty());
    EXPECT_EQ(gi.SquadDataList.size() % 3, 0u);
    for (size_t i = 1; i < gi.SquadDataList.size(); ++i)
        EXPECT_LE(gi.SquadDataList[i - 1]->squadId, gi.SquadDataList[i]->squadId);
    for (const char* label : {"card", "skill", "enhancer", "squad", "event", "enemy"})
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, std::string("records with label: ") + label), 1)
            << label;
}

TEST_F(GameInstanceTest, AFailedLabelLeavesItsListEmptyAndLoadingGoesOn) {
    UseContentWithout({"events.json"});
    GameInstance& gi = Spawn();
    RunFrames(30);
    ASSERT_TRUE(gi.IsDataLoaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to load assets with label: event"), 1);
    EXPECT_TRUE(gi.EventDataList.empty());
    EXPECT_FALSE(gi.EnemyDataList.empty());
    EXPECT_FALSE(gi.loadingScreen->activeSelf());
    EXPECT_EQ(gi.currentStep(), 6);
}

TEST_F(GameInstanceTest, ALaterCopyHidesItsLoadingScreenAndRemovesItself) {
    GameInstance& first = Spawn("first");
    RunFrames(30);
    ASSERT_TRUE(first.IsDataLoaded);
    auto cards = first.CardDataList;
    engine::Time::SetTargetFrameRate(30);
    GameInstance& second = Spawn("second");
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
    engine::BuildScope* scope = new engine::BuildScope;
    auto& screen = GameObject::Create("screen");
    auto& gi = GameObject::Create("copy").AddComponent<GameInstance>();
    gi.loadingScreen = &screen;
    delete scope;  // Awake runs here
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(GameInstanceTest, AddToCollectionKeepsEachTextOnce) {
    GameInstance& gi = Spawn();
    gi.AddToCollection("CollectionCards", std::vector<std::string>{"strike", "guard", "strike"});
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard"}));
    gi.AddToCollection("CollectionCards", std::string("guard"));
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard"}));
    gi.AddToCollection("CollectionCards", std::string("zap"));
    EXPECT_EQ(store().LoadStringList("CollectionCards"), (engine::StringList{"strike", "guard", "zap"}));

    // An empty list still saves the (unchanged or new, empty) list.
    gi.AddToCollection("CollectionEnhancers", std::vector<std::string>{});
    EXPECT_TRUE(store().HasKey("CollectionEnhancers"));
    EXPECT_TRUE(store().LoadStringList("CollectionEnhancers").empty());

    gi.AddToCollection("Other", CollectionItem{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Invalid type passed to AddToCollection. Use string or List<string>."),
              1);
    EXPECT_FALSE(store().HasKey("Other"));
}

}  // namespace
