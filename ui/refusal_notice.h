#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Says on screen, for a moment, why the game refused what the player tried:
// the refused element gives a short shake and a line of text shows over the
// screen. The log keeps its own line; this is for the player.
class RefusalNotice : public engine::SceneSingleton<RefusalNotice> {
public:
    static constexpr float kShowSeconds = 1.6f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeWidth = 14;

    // Set in the scene; the panel starts hidden.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> line;
    // A screen with no free room for the panel's own spot names a label the
    // line takes the place of while that screen is open; the label is hidden
    // meanwhile. The first open screen of the list is the one used.
    struct Place {
        engine::Ref<engine::GameObject> screen;
        engine::Ref<engine::GameObject> label;
    };
    std::vector<Place> places;

    // Shakes `refused` (when given) and shows the text of `term`, through the
    // scene's notice; without one, nothing shows.
    static void Refuse(engine::GameObject* refused, const std::string& term);

    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(engine::GameObject* refused, const std::string& term);
    void Hide();
    // Over the open screen's label, or back at its own spot.
    void Place();
    float left_ = 0;
    engine::Ref<engine::GameObject> covered_;
    // The panel's own spot, taken at the first frame.
    engine::Transform* homeParent_ = nullptr;
    engine::Vec2 homeAnchorMin_, homeAnchorMax_, homePivot_, homeSize_, homePosition_;
    engine::Tween shake_;
};
