#pragma once
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

// A screen of the map that opens over it (shop, event, rewards, inventory):
// its panel is set in the scene, hidden at the first frame, shown by its
// opener and hidden by its close button. The screens fill in their contents.
class MapOverlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

    void Open();
    void Close();
    bool IsOpen() const;

protected:
    void Start() override;
};
