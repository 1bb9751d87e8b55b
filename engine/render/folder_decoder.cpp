/*
 * Loads a list of images on one worker thread and hands the results to the owner. A job moves from
 * jobs_ through inHand_ to decoded_, each move under lock_, while the load itself runs unlocked.
 * Only Take and the destructor wait for a load to end.
 */
#include "engine/render/folder_decoder.h"

#include <algorithm>

namespace engine {

FolderDecoder::FolderDecoder(ImageLoader loader, std::vector<Job> jobs)
    : jobs_(std::move(jobs)), skip_(jobs_.size(), false) {
    // Started in the body, when every member the thread uses has been built.
    worker_ = std::async(std::launch::async, [this, loader = std::move(loader)] { Work(loader); });
}

FolderDecoder::~FolderDecoder() {
    {
        std::lock_guard held(lock_);
        stop_ = true;
    }
    worker_.wait();
}

void FolderDecoder::Work(ImageLoader loader) {
    for (;;) {
        std::size_t job = 0;
        {
            std::lock_guard held(lock_);
            while (next_ < jobs_.size() && skip_[next_]) ++next_;
            if (stop_ || next_ == jobs_.size()) break;
            job = next_++;
            inHand_ = jobs_[job].name;
        }
        Image image = loader ? loader(jobs_[job].path).value_or(Image{}) : Image{};
        {
            std::lock_guard held(lock_);
            // Storing the image and clearing inHand_ under one lock keeps Take from finding a
            // finished picture in neither place.
            decoded_.emplace_back(jobs_[job].name, std::move(image));
            inHand_.clear();
        }
        decodedOne_.notify_all();
    }
    {
        std::lock_guard held(lock_);
        finished_ = true;
        inHand_.clear();
    }
    decodedOne_.notify_all();
}

std::vector<FolderDecoder::Decoded> FolderDecoder::TakeDecoded() {
    std::lock_guard held(lock_);
    return std::exchange(decoded_, {});
}

std::optional<Image> FolderDecoder::Take(const std::string& name) {
    std::unique_lock held(lock_);
    decodedOne_.wait(held, [&] { return inHand_ != name; });
    auto done = std::find_if(decoded_.begin(), decoded_.end(),
                             [&](const Decoded& d) { return d.first == name; });
    if (done != decoded_.end()) {
        Image image = std::move(done->second);
        decoded_.erase(done);
        return image;
    }
    // Jobs before next_ have been started already, so only later ones can still be skipped.
    for (std::size_t i = next_; i < jobs_.size(); ++i)
        if (jobs_[i].name == name) skip_[i] = true;
    return std::nullopt;
}

bool FolderDecoder::Done() {
    std::lock_guard held(lock_);
    return finished_ && decoded_.empty();
}

}  // namespace engine
