#pragma once
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/tween.h"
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

    // Shakes `refused` (when given) and shows the text of `term`, through the
    // scene's notice; without one, nothing shows.
    static void Refuse(engine::GameObject* refused, const std::string& term);

    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(engine::GameObject* refused, const std::string& term);
    float left_ = 0;
    engine::Tween shake_;
};
