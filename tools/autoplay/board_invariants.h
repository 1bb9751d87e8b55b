#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object.h"

class Dice;

namespace autoplay {

// The rules the battle board keeps between any two frames: health within its
// bar, no icon below zero, every die in exactly one place, one leader a side.
// Each rule broken is reported once per object until Reset.
class BoardInvariants {
public:
    // Frames a die may be in neither the row nor a slot: a die the row lets go
    // of shrinks away in place before it is destroyed.
    static constexpr int kLooseDieFrames = 30;

    // Looks at the board as it stands and returns the rules newly broken.
    std::vector<std::string> Check();
    // A new battle: forgets what was reported and the dice it followed.
    void Reset();

private:
    void Report(std::vector<std::string>& out, const engine::Object& object,
                const std::string& rule, const std::string& message);

    // By the object's life token: held here, it is never reused for another object.
    std::set<std::pair<std::shared_ptr<engine::LifeToken>, std::string>> reported_;
    struct Followed {
        engine::Ref<Dice> die;
        int looseFrames = 0;  // in neither place, in a row
    };
    std::map<const Dice*, Followed> dice_;  // every die seen since Reset that is still in play
};

}  // namespace autoplay
