// The start of the first scene: its first frame decodes the pictures it draws
// and no others (not the hidden loading screens', not the rest of the folder).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "scenes/title_scene.h"
#include "support/app_fixture.h"

namespace {

class TitleStart : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& sprites = engine::SpriteLibrary::Instance();
        sprites.Clear();
        sprites.SetSearchPath("");
        // Any name decodes to a small picture; the names asked for are kept.
        // Called from the thread decoding the folder too.
        sprites.SetImageLoader([this](const std::string& path) -> std::optional<engine::Image> {
            std::lock_guard held(lock);
            ++decodes;
            decoded.insert(path.substr(0, path.size() - 4));  // without ".png"
            engine::Image image;
            image.width = image.height = 4;
            image.rgba.assign(4 * 4 * 4, 255);
            return image;
        });
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::SpriteLibrary::Instance().SetImageLoader(nullptr);
        engine::SpriteLibrary::Instance().Clear();
    }
    std::mutex lock;
    std::set<std::string> decoded;
    int decodes = 0;
};

TEST_F(TitleStart, TheFirstFrameDecodesOnlyThePicturesItDraws) {
    RegisterGameScenes();
    LoadScene("Title");
    engine::DrawList frame;
    engine::RenderWorld::Instance().BuildFrame(frame);

    std::set<int> drawn;
    for (const auto& command : frame.commands)
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command.item))
            drawn.insert(quad->texture);
    EXPECT_TRUE(decoded.count("background_title"));
    // The start decodes these ahead: the list is the first frame's.
    const std::vector<std::string> ahead = scenes::TitleFirstPictures();
    EXPECT_EQ(decoded, std::set<std::string>(ahead.begin(), ahead.end()));
    for (const std::string& name : decoded) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Instance().Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(drawn.count(sprite->texture)) << name << " was decoded but is not on screen";
    }
    EXPECT_FALSE(decoded.count("slider_back"));  // the hidden loading screens' bar
}

TEST_F(TitleStart, AfterTheFirstFrameEveryPictureIsDecodedOnceAndNoneAgain) {
    testing_support::TempDir folder;
    for (const char* file :
         {"background_title.png", "event_forge.png", "squad_5.png", "notes.txt", "app_icon.png"})
        std::ofstream(folder.path() / file) << "x";
    const std::string dir = folder.path().string();
    engine::SpriteLibrary::Instance().SetSearchPath(dir);
    RegisterGameScenes();
    LoadScene("Title");
    RunFrames(1);
    // Decoded on another thread, in the frames' own time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::SpriteLibrary::Instance().HasQueued() &&
           std::chrono::steady_clock::now() < giveUp)
        RunFrames(1);
    ASSERT_FALSE(engine::SpriteLibrary::Instance().HasQueued());

    // The pictures no screen has shown yet are held too; a file of another
    // kind is no picture, and the window's icon is for the window alone.
    for (const char* name : {"background_title", "event_forge", "squad_5"})
        EXPECT_TRUE(decoded.count(dir + "/" + name)) << name;
    EXPECT_FALSE(decoded.count(dir + "/notes"));
    EXPECT_FALSE(decoded.count(dir + "/app_icon"));
    // Each once: later frames, and asking for them by name, decode nothing.
    const int once = decodes;
    RunFrames(120);
    for (const char* name : {"background_title", "event_forge", "squad_5"})
        engine::SpriteLibrary::Instance().Get(name);
    EXPECT_EQ(decodes, once);
    engine::SpriteLibrary::Instance().SetSearchPath("");
}

}  // namespace
