#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

// Lines up its members along its local x axis, a fixed spacing apart: the dice
// row, a card's slots, the card rows and a combatant's intent and status icons.
// It knows nothing of what it holds; after every change it places all members
// again. Children put under the row by other means are left alone.
class HorizontalLayoutManager : public engine::Component {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    // Scene values.
    Alignment alignment = Alignment::Center;
    float spacing = 1.0f;  // between neighbouring centres, in local units
    // A member taken out leaves its place empty, so the others stay where the
    // pointer found them (the dice row); it gets its place back when it
    // returns, and a new member takes the first empty one. Count() and
    // GetObjectAt() include the empty places (null).
    bool keepsPlaces = false;

    // Creates a copy of the template as a child of the row, appends it and returns it.
    engine::GameObject& AddObject(const engine::Template& prefab);
    // Appends an object the caller has already made a child of the row and that
    // is not a member yet (neither is checked).
    void AddExistingObject(engine::GameObject& obj);
    // Takes the first occurrence out of the row; neither destroyed nor re-parented.
    void RemoveObject(const engine::GameObject& obj);
    // Destroys every member (at once, or after shrinking away in place) and empties the row.
    void RemoveAllChildren(bool shrink);
    void RemoveLastObject();
    void SetSpacing(float newSpacing);
    int Count() const { return static_cast<int>(objects.size()); }
    // Throws std::out_of_range outside 0 .. Count() - 1. Null for a member destroyed
    // behind the row's back.
    engine::GameObject* GetObjectAt(int index) const;

    // Seconds a removed member takes to shrink to nothing before it is destroyed.
    static constexpr float kShrinkDuration = 0.25f;

private:
    void UpdateLayout();
    // Puts `obj` into its former place, else the first empty one, else at the end.
    void Place(engine::GameObject& obj);
    engine::Routine ShrinkAndDestroy(engine::Ref<engine::GameObject> obj);

    std::vector<engine::Ref<engine::GameObject>> objects;
    // With keepsPlaces: who left each empty place.
    std::vector<engine::Ref<engine::GameObject>> leftBy_;
};
