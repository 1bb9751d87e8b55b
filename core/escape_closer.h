#pragma once
#include <functional>
#include <vector>

#include "engine/component.h"

// Marks an overlay that Escape closes (help pages, inventory, info panel,
// dialog, menu). Of the open ones, only the last opened closes on a press:
// it lies over the others. It acts after every Update, so a screen that gives
// Escape a meaning of its own asks AnyOpen() in its Update and leaves the
// press to the overlay; whoever acts on a press takes it (Input::UseKeyDown).
class EscapeCloser : public engine::Component {
public:
    // What closing means for this overlay; empty hides the object.
    std::function<void()> onEscape;

    // An overlay that Escape would close is open.
    static bool AnyOpen() { return Topmost() != nullptr; }
    // The one that the next press closes, if any.
    static EscapeCloser* Topmost();
    // Closes it, as the press would.
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Forget();

    static inline std::vector<EscapeCloser*> open_;
    static inline long openings_ = 0;
    long opened_ = 0;  // order of opening; the highest lies on top
};
