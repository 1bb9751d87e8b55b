// The thread that decodes the sprite folder: in order, each picture once,
// handing one over at once to the owner who needs it.
#include "engine/render/folder_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::FolderDecoder;
using engine::Image;

// A loader that records what it was asked for; the picture named `held`
// waits until released.
class Loader {
public:
    explicit Loader(std::string held = {}) : held_(std::move(held)), release_(gate_.get_future()) {}
    engine::ImageLoader Function() {
        return [this](const std::string& path) -> std::optional<Image> {
            {
                std::lock_guard hold(lock_);
                asked_.push_back(path);
            }
            if (path == held_) release_.wait();
            if (path == "missing") return std::nullopt;
            Image image;
            image.width = static_cast<int>(path.size());
            image.height = 1;
            image.rgba.assign(static_cast<size_t>(image.width) * 4, 255);
            return image;
        };
    }
    void Release() { gate_.set_value(); }
    std::vector<std::string> asked() {
        std::lock_guard hold(lock_);
        return asked_;
    }

private:
    std::string held_;
    std::promise<void> gate_;
    std::shared_future<void> release_;
    std::mutex lock_;
    std::vector<std::string> asked_;
};

// Every picture the decoder hands over, until it is done (bounded).
std::vector<FolderDecoder::Decoded> DrainAll(FolderDecoder& decoder) {
    std::vector<FolderDecoder::Decoded> all;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!decoder.Done() && std::chrono::steady_clock::now() < giveUp) {
        for (auto& d : decoder.TakeDecoded()) all.push_back(std::move(d));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto& d : decoder.TakeDecoded()) all.push_back(std::move(d));
    return all;
}

TEST(FolderDecoder, DecodesInOrderOnceEachAndAnUnreadableOneIsEmpty) {
    Loader loader;
    FolderDecoder decoder(loader.Function(), {{"a", "a.png"}, {"b", "missing"}, {"c", "cc.png"}});
    const auto all = DrainAll(decoder);
    ASSERT_TRUE(decoder.Done());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(all[0].second.width, 5);
    EXPECT_EQ(all[1].first, "b");
    EXPECT_TRUE(all[1].second.empty());
    EXPECT_EQ(all[2].first, "c");
    EXPECT_EQ(loader.asked(), (std::vector<std::string>{"a.png", "missing", "cc.png"}));
}

// While the thread is held on the first picture: one it has not reached is
// left to the owner (and never decoded by the thread), the one in hand is
// waited for and handed over, and what is off the list is not its business.
TEST(FolderDecoder, TakingOneNowLeavesItOrWaitsForIt) {
    Loader loader("first.png");
    FolderDecoder decoder(loader.Function(),
                          {{"first", "first.png"}, {"second", "second.png"}, {"third", "third.png"}});
    while (loader.asked().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(decoder.Take("third").has_value());
    EXPECT_FALSE(decoder.Take("elsewhere").has_value());
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        loader.Release();
    });
    const std::optional<Image> first = decoder.Take("first");
    releaser.join();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->width, static_cast<int>(std::string("first.png").size()));

    const auto rest = DrainAll(decoder);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].first, "second");
    EXPECT_EQ(loader.asked(), (std::vector<std::string>{"first.png", "second.png"}));
}

TEST(FolderDecoder, GoingAwayStopsAfterThePictureInHand) {
    Loader loader("first.png");
    std::thread releaser;
    {
        FolderDecoder decoder(loader.Function(), {{"first", "first.png"}, {"second", "second.png"}});
        while (loader.asked().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            loader.Release();
        });
    }
    releaser.join();
    EXPECT_EQ(loader.asked(), (std::vector<std::string>{"first.png"}));
}

}  // namespace
