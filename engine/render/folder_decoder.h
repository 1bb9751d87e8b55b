#pragma once
#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Decodes a list of pictures in order on a thread of its own, so neither a
// window's frames nor a headless run wait for the pictures they do not yet
// show. The owner takes what is done when it likes; one it needs at once is
// handed over (waited for if the thread has it in hand) or left to the owner.
class FolderDecoder {
public:
    struct Job {
        std::string name, path;
    };
    // One picture the thread is done with: an empty image where it could not
    // be read.
    using Decoded = std::pair<std::string, Image>;

    FolderDecoder(ImageLoader loader, std::vector<Job> jobs);
    // Stops after the picture in hand.
    ~FolderDecoder();
    FolderDecoder(const FolderDecoder&) = delete;
    FolderDecoder& operator=(const FolderDecoder&) = delete;

    // What the thread decoded since the last call, in the list's order.
    std::vector<Decoded> TakeDecoded();
    // `name` as the thread decoded it, waited for if it is being decoded
    // now; nothing when it is not on the list or not reached yet, and then
    // the thread leaves it to the caller.
    std::optional<Image> Take(const std::string& name);
    // Every picture of the list decoded and taken.
    bool Done();

private:
    void Work(ImageLoader loader);

    std::mutex lock_;
    std::condition_variable decodedOne_;
    std::vector<Job> jobs_;
    std::vector<bool> skip_;    // taken by the owner before the thread got to it
    std::size_t next_ = 0;      // the next job the thread starts
    std::string inHand_;        // the name being decoded, empty between two
    std::vector<Decoded> decoded_;
    bool stop_ = false, finished_ = false;
    std::future<void> worker_;
};

}  // namespace engine
