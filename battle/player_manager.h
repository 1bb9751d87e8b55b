#pragma once
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/tween_sequence.h"
#include "engine/ui/text.h"

class Player;

// The squad's line-up: the three members, the leader, and the swaps the player
// makes by dragging one member onto another, within the turn's swap budget
// shown by the counter. The leader's card row follows the lead.
class PlayerManager : public engine::SceneSingleton<PlayerManager> {
public:
    // Scene values.
    engine::Template playerTemplate;
    std::vector<engine::Ref<engine::GameObject>> spawnPositions;  // places 0 to 2
    float animationDuration = 1.0f;                               // seconds a swap takes
    engine::Ref<engine::Text> swapText;                           // the counter
    engine::Ref<engine::Text> animatedText;                       // the rising signed change
    // Beside the counter; tinted through its UiImage, else its SpriteRenderer.
    engine::Ref<engine::GameObject> swapIcon;

    // In spawn order; the member at index i has defaultCardPos i.
    std::vector<engine::Ref<Player>> players;
    int swapCount = 4;           // swaps left in this turn
    float nextSwapCount = 1.0f;  // factor of the next turn's budget
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color zeroColor{0.5f, 0.5f, 0.5f, 1};

    // Spawns the squad group under "CurrentSquad": members 3s, 3s+1, 3s+2 of the
    // catalogue's squad list on places 0 to 2, the first leading, with Poison 3
    // each under the run modifier "StartWithPoison"; then the card rows, the
    // drag line and the counter.
    void Init();

    // The first member that leads, or null.
    Player* GetLeader() const;
    // The living members, in spawn order.
    std::vector<Player*> GetAllSquad() const;
    // Sets the budget and shows it; a change spins the icon and raises the label.
    void SetSwapCount(int count);
    // The turn's budget: trunc(4 x nextSwapCount); the factor goes back to 1.
    void ResetSwapCount();
    void AddSwapCount();
    // Every member's health, dead or alive, under squadId + "Health".
    void SavePlayerHealth();

    // The end of the squad's spawn: finds the camera and the drag line on this
    // object (logs "LineRenderer is not assigned." without one) and hides the line.
    void PrepareLine();

    // Seconds: the icon's spin and punch, the label's rise and fade.
    static constexpr float kIconSpinDuration = 0.25f;
    static constexpr float kIconPunchDuration = 0.3f;
    static constexpr float kLabelRiseDuration = 2.5f;
    static constexpr float kLabelFadeDuration = 1.5f;
    static constexpr float kLabelRise = 50.0f;

    // Whether either object is being moved by a swap now.
    bool IsSwapping(const engine::GameObject* obj) const;

protected:
    void Update() override;

private:
    // The object under the pointer: the one carrying the Character that owns
    // the hit collider, else the collider's own object.
    engine::GameObject* ObjectUnderPointer() const;
    engine::Vec3 PointerWorld() const;
    bool LineShown() const;
    void StartSwap();
    engine::Routine SwapSquad(engine::Ref<engine::GameObject> first,
                              engine::Ref<engine::GameObject> second);
    void AnimateCounter(int change);

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> firstObject, secondObject;
    engine::Ref<engine::Camera> mainCamera;
    bool isDragging = false;
    int previousSwapCount = 4;

    // Swaps started and not yet charged. Each holds back one swap of the budget,
    // so overlapping swaps never spend more than is left.
    struct RunningSwap {
        engine::Ref<engine::GameObject> first, second;
        engine::RoutineHandle handle;
    };
    int SwapsInFlight() const;
    std::vector<RunningSwap> swaps_;
    engine::Sequence iconSequence_;
    engine::Sequence labelSequence_;
};
