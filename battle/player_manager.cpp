/*
 * Spawns the squad, gives the lead to the first member and lets the player swap two members by
 * dragging from one to the other. Update drives the drag: a press sets firstObject and shows the
 * line, a release over another member sets secondObject and calls StartSwap. SwapSquad then moves
 * both along arcs over several frames, passes on the lead and takes one from swapCount. Running
 * swaps are listed in swaps_, which holds back their share of the budget and keeps a member out of
 * a second swap. PrepareLine, called by Init, finds the line a drag needs.
 */
#include "battle/player_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/card_manager.h"
#include "battle/character.h"
#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "engine/collider2d.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/transform_tweens.h"
#include "engine/tween.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

namespace {

constexpr int kBaseSwaps = 4;
constexpr int kSquadSize = 3;
constexpr int kStartPoison = 3;
const std::string kPlayerTag = "Player";
constexpr engine::Color kCounterColor{1, 1, 1, 1};
constexpr engine::Color kGainColor{0, 1, 0, 1};
constexpr engine::Color kLossColor{1, 0, 0, 1};
constexpr float kArcHeight = 2.0f;

// Quadratic Bezier from a to b bent towards c.
engine::Vec3 Bezier(float t, engine::Vec3 a, engine::Vec3 c, engine::Vec3 b) {
    // At t = 0.5 this is a/4 + c/2 + b/4, so the curve goes only halfway to c: with kArcHeight 2 a
    // member strays 1 unit from the straight path.
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

// Drops z, so the line and pointer positions lie in the plane z = 0.
engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, v.y, 0};
}

}  // namespace

void PlayerManager::Init() {
    const int group = RunState::CurrentSquad();
    const bool poisoned = RunState::Has(RunState::Modifier::StartWithPoison);
    const std::vector<SquadProfilePtr> squad = RunState::CurrentSquadMembers();

    // Forgets the former members; it does not destroy their objects.
    players.clear();
    if (!playerTemplate) {
        engine::Log::Error("Player template is not assigned.");
    } else {
        for (int i = 0; i < kSquadSize; ++i) {
            const size_t place = static_cast<size_t>(i);
            if (place >= squad.size() || !squad[place]) {
                // The number counts across groups: with squads of 3, group 2 and place 1 it is 7.
                engine::Log::Warning("No squad member " + std::to_string(kSquadSize * group + i) +
                                     " to spawn.");
                continue;
            }
            Player* member = engine::Instantiate<Player>(playerTemplate);
            if (!member) {
                engine::Log::Error("Player template has no Player.");
                continue;
            }
            if (place < spawnPositions.size() && spawnPositions[place])
                member->transform().SetPosition(spawnPositions[place]->transform().position());
            else
                engine::Log::Warning("Squad spawn position " + std::to_string(i) +
                                     " is not assigned.");
            member->transform().SetLocalRotation(0);
            member->Init(CharacterData{squad[place]});
            member->defaultCardPos = i;
            if (poisoned)
                member->AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Poison),
                                        kStartPoison);
            players.emplace_back(member);
        }
    }

    if (!players.empty()) {
        players.front()->isLeader = true;
        if (GameManager::Instance) GameManager::Instance->Init(*players.front());
        if (CardManager::Instance) {
            // Indices past the end give null, so a squad of two passes null for the third.
            auto at = [this](size_t i) { return i < players.size() ? players[i].Get() : nullptr; };
            CardManager::Instance->Init(at(0), at(1), at(2));
        }
    }
    PrepareLine();
    // Passing the current value refreshes the text and tints even when the count has not changed.
    SetSwapCount(swapCount);
}

Player* PlayerManager::GetLeader() const {
    for (const auto& p : players)
        if (p && p->isLeader) return p.Get();
    return nullptr;
}

std::vector<Player*> PlayerManager::GetAllSquad() const {
    std::vector<Player*> living;
    for (const auto& p : players)
        if (p && !p->isDead) living.push_back(p.Get());
    return living;
}

void PlayerManager::SavePlayerHealth() {
    // Open until the method returns, so it spans the writes for the whole squad.
    RunState::Transaction tx;
    for (const auto& p : players) {
        if (!p || !p->squadProfile || !p->healthBar) continue;
        RunState::SetSquadHealth(*p->squadProfile, p->healthBar->currentHealth);
    }
}

void PlayerManager::PrepareLine() {
    mainCamera = engine::Camera::main();
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    if (!lineRenderer) {
        engine::Log::Error("LineRenderer is not assigned.");
        return;
    }
    // A drag writes to points 0 and 1, so both exist from the start.
    lineRenderer->SetPoints({engine::Vec3{}, engine::Vec3{}});
    lineRenderer->SetEnabled(false);
}

void PlayerManager::ResetSwapCount() {
    // Cut towards zero in single precision: 1.25 gives 5, 0.25 gives 1.
    swapCount = static_cast<int>(nextSwapCount * static_cast<float>(kBaseSwaps));
    SetSwapCount(swapCount);
    // The factor holds for one reset; the next one gives the base of 4 again unless it is set
    // anew.
    nextSwapCount = 1.0f;
}

void PlayerManager::AddSwapCount() {
    SetSwapCount(swapCount + 1);
}

void PlayerManager::SetSwapCount(int count) {
    // Measured against previousSwapCount, since ResetSwapCount and SwapSquad have already changed
    // swapCount by now. When a swap lands on a count of 4, change is 3 - 4 = -1 and the label
    // shows a red -1.
    const int change = count - previousSwapCount;
    swapCount = count;
    previousSwapCount = count;
    if (swapText) {
        swapText->text = std::to_string(count);
        swapText->color = count != 0 ? kCounterColor : zeroColor;
    }
    if (swapIcon) {
        const engine::Color tint = count != 0 ? normalColor : zeroColor;
        // The icon may be a UI image or a scene sprite; the image is tried first.
        if (auto* image = swapIcon->GetComponent<engine::UiImage>())
            image->color = tint;
        else if (auto* sprite = swapIcon->GetComponent<engine::SpriteRenderer>())
            sprite->color = tint;
    }
    if (change != 0) AnimateCounter(change);
}

void PlayerManager::AnimateCounter(int change) {
    if (swapIcon) {
        // A spin still under way ends first, so the punch never starts from a
        // swollen scale and the turns stay whole.
        iconSequence_.Kill(true);
        engine::Transform& icon = swapIcon->transform();
        // Drops whole turns, so the angle does not grow with each spin: 360 becomes 0.
        icon.SetLocalRotation(std::fmod(icon.localRotation(), 360.0f));
        iconSequence_ = engine::Tweens::NewSequence();
        iconSequence_
            .Append(engine::TransformTweens::Rotate(icon, icon.localRotation() + 360.0f,
                                                    kIconSpinDuration)
                        .SetEase(engine::Ease::Linear))
            .Join(engine::TransformTweens::PunchScale(icon, {0.2f, 0.2f, 0.2f}, kIconPunchDuration,
                                                      10, 1))
            .SetLink(*swapIcon);
    }
    if (animatedText) {
        // The old run may stop anywhere, so text, colour, position and active state are all set
        // again below.
        labelSequence_.Kill();
        engine::Text& label = *animatedText;
        label.text = std::to_string(change);
        // std::to_string writes a minus but no plus.
        if (change > 0) label.text.insert(label.text.begin(), '+');
        label.color = change > 0 ? kGainColor : kLossColor;
        label.color.a = 1;
        label.gameObject().SetActive(true);
        engine::Transform& t = label.transform();
        t.SetLocalPosition({0, 0, 0});
        engine::Ref<engine::Text> labelRef = animatedText;
        labelSequence_ = engine::Tweens::NewSequence();
        labelSequence_
            .Append(engine::TransformTweens::MoveLocal(t, {0, kLabelRise, 0}, kLabelRiseDuration))
            .Join(engine::UiTweens::Fade(label, 0, kLabelFadeDuration))
            .OnComplete([labelRef] {
                // The callback holds a Ref, not the reference label, because the text may be gone
                // by the time it runs.
                if (!labelRef) return;
                labelRef->gameObject().SetActive(false);
                labelRef->color.a = 1;
            })
            .SetLink(label.gameObject());
    }
}

engine::Vec3 PlayerManager::PointerWorld() const {
    // Falls back to the current main camera when the stored one is unset or gone. With no camera
    // at all the result is the origin.
    const engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!cam) return {};
    return Flat(cam->ScreenToWorldPoint(engine::Input::mousePosition()));
}

engine::GameObject* PlayerManager::ObjectUnderPointer() const {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(PointerWorld().xy());
    if (!hit) return nullptr;
    // The body's collider sits on a child of the member; the member moves.
    engine::GameObject& obj = hit->gameObject();
    if (auto* owner = obj.GetComponentInParent<Character>()) return &owner->gameObject();
    return &obj;
}

bool PlayerManager::LineShown() const {
    return lineRenderer && lineRenderer->enabled();
}

bool PlayerManager::IsSwapping(const engine::GameObject* obj) const {
    if (!obj) return false;
    // Finished swaps stay in the list until the next StartSwap, so each handle is asked whether it
    // still runs.
    for (const auto& s : swaps_)
        if (s.handle.IsRunning() && (s.first == obj || s.second == obj)) return true;
    return false;
}

int PlayerManager::SwapsInFlight() const {
    return static_cast<int>(std::count_if(
        swaps_.begin(), swaps_.end(), [](const RunningSwap& s) { return s.handle.IsRunning(); }));
}

void PlayerManager::Update() {
    // A long press on a member opened its info panel: that press picks nobody.
    if (firstObject && engine::EventSystem::Instance().PressConsumed()) {
        isDragging = false;
        firstObject = nullptr;
        // With the line hidden, the release returns early and this press starts no swap.
        if (LineShown()) lineRenderer->SetEnabled(false);
    }
    // A swap on its way is charged only when it lands; until then it holds
    // back its share of the budget.
    if (engine::Input::GetMouseButtonDown(0) && swapCount - SwapsInFlight() > 0) {
        // Reached only with a swap to spare: 2 left and 2 under way leaves none.
        engine::GameObject* obj = ObjectUnderPointer();
        if (obj && obj->CompareTag(kPlayerTag) && !firstObject && !IsSwapping(obj)) {
            const Player* member = obj->GetComponent<Player>();
            if (!member || !member->immobile) {
                firstObject = obj;
                if (lineRenderer) {
                    lineRenderer->SetEnabled(true);
                    // Indexing points needs both entries, here and in the drag step below.
                    if (lineRenderer->points.size() < 2) lineRenderer->points.resize(2);
                    lineRenderer->points[0] = Flat(obj->transform().position());
                }
                isDragging = true;
            }
        }
    }

    if (isDragging && LineShown()) lineRenderer->points[1] = PointerWorld();

    if (engine::Input::GetMouseButtonUp(0)) {
        isDragging = false;
        if (!LineShown()) return;  // without a line the pick is never cleared
        lineRenderer->SetEnabled(false);
        engine::GameObject* obj = ObjectUnderPointer();
        // A drop on empty space, on something without the player tag or on the picked member
        // itself costs nothing.
        if (obj && obj->CompareTag(kPlayerTag) && obj != firstObject.Get()) {
            secondObject = obj;
            StartSwap();
        }
        // Cleared even though a swap may be running, as SwapSquad has its own copies of both
        // references.
        firstObject = nullptr;
    }
}

void PlayerManager::StartSwap() {
    if (!firstObject || !secondObject) return;
    // A member never rides two swaps at once; dropping onto one still moving is no swap.
    if (IsSwapping(firstObject.Get()) || IsSwapping(secondObject.Get())) return;
    if (!isActiveAndEnabled()) return;
    // Finished entries go before a new one is added, so the list does not grow with every swap.
    std::erase_if(swaps_, [](const RunningSwap& s) { return !s.handle.IsRunning(); });
    RunningSwap swap{firstObject, secondObject, {}};
    swap.handle = StartRoutine(SwapSquad(firstObject, secondObject));
    swaps_.push_back(std::move(swap));
}

// Nothing is charged or handed over until the arcs are done, so a swap cut short by a destroyed
// member costs nothing.
engine::Routine PlayerManager::SwapSquad(engine::Ref<engine::GameObject> first,
                                         engine::Ref<engine::GameObject> second) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot("Swap");
    if (!first || !second) co_return;

    const engine::Vec3 p1 = first->transform().position();
    const engine::Vec3 p2 = second->transform().position();
    const engine::Vec3 middle = (p1 + p2) / 2;
    // The first goes over the top, the second underneath.
    const engine::Vec3 over = middle + engine::Vec3{0, kArcHeight, 0};
    const engine::Vec3 under = middle - engine::Vec3{0, kArcHeight, 0};
    float t = 0;
    while (t < 1) {
        // With a duration of 0.5 s and frames of 0.1 s, t grows by 0.2 and the move takes about
        // five steps; a duration of 0 or less finishes in one.
        t += animationDuration > 0 ? engine::Time::deltaTime() / animationDuration : 1;
        const float s = std::min(t, 1.0f);
        first->transform().SetPosition(Bezier(s, p1, over, p2));
        second->transform().SetPosition(Bezier(s, p2, under, p1));
        co_await engine::NextFrame();
        if (!first || !second) co_return;
    }
    first->transform().SetPosition(p2);
    second->transform().SetPosition(p1);

    Player* a = first->GetComponent<Player>();
    Player* b = second->GetComponent<Player>();
    if (a && b && (a->isLeader || b->isLeader)) {
        // Trading the flags moves the lead: if a led, b leads now and leader is b. CardManager is
        // then told to swap the two card positions. Between two followers neither happens.
        std::swap(a->isLeader, b->isLeader);
        Player* leader = a->isLeader ? a : b;
        Player* other = leader == a ? b : a;
        if (CardManager::Instance)
            CardManager::Instance->Swap(leader->defaultCardPos, other->defaultCardPos);
    }

    // Another drag may have set a new target since; that one must stay.
    if (secondObject == second.Get()) secondObject = nullptr;
    // Immobile or a card may have cut the budget while the swap ran.
    swapCount = std::max(0, swapCount - 1);
    // The argument tells whether the budget is now at 0.
    if (EnhancerActions::Instance)
        StartRoutine(EnhancerActions::Instance->UpdateTotalSwapCount(swapCount == 0));
    SetSwapCount(swapCount);
}
