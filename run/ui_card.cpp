/*
 * Keeps one card's view in step with its record and decides what a pointer may do with it. Init
 * fills the pictures and texts, and must run before the card can be taken. The two preview paths
 * share one flip, guarded by isUpgradedView, so an open preview isn't opened again. A drag lifts
 * the card to the root and OnEndDrag puts it under originalParent, which MovedTo may have changed
 * meanwhile. A click goes through SelectCard, which makes its checks before it pays, stores the
 * card and starts the flight.
 */
#include "run/ui_card.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/card_face.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/run_state.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/inventory_manager.h"
#include "run/inventory_slot.h"
#include "run/map_canvas.h"
#include "run/rewards_manager.h"
#include "run/shop_manager.h"
#include "ui/refusal_notice.h"
#include "ui/rotate_move_scale.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void UICard::Awake() {
    // The resting scale is read once, before any hover tween can alter it; ScaleTo's callers and
    // ResetToZero work from this value.
    originalScale = transform().localScale();
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = &gameObject().AddComponent<engine::CanvasGroup>();
}

void UICard::Init(CardDataPtr data) {
    // The modifier can turn the flag on but nothing here turns it off, so a caller that set
    // upgraded before Init keeps the upgraded texts.
    if (RunState::Has(RunState::Modifier::AllCardsUpgraded)) upgraded = true;
    cardData = std::move(data);
    // A view filled again with another card can be taken again.
    selected = false;
    InitColor();
    WriteTexts(upgraded);
    if (placeholderLocked) placeholderLocked->SetActive(false);
}

void UICard::InitColor() {
    // The colour index picks from the arrays below, so they must stay in the order red, blue,
    // green, yellow, purple: index 2 gives cardBgGreen and cardEnergyGreen. A view without a
    // record is drawn red.
    slotColorIndex = cardData ? CardFace::ColorIndex(*cardData) : CardFace::kColorRed;
    const std::string* const bgs[] = {&cardBgRed, &cardBgBlue, &cardBgGreen, &cardBgYellow,
                                      &cardBgPurple};
    const std::string* const energies[] = {&cardEnergyRed, &cardEnergyBlue, &cardEnergyGreen,
                                           &cardEnergyYellow, &cardEnergyPurple};
    // Attack is the fallback, used for a missing record as well as for a type that is neither
    // Defence nor Skill.
    const std::string* icon = &iconAttack;
    if (cardData && cardData->cardType == CardData::CardType::Defence) icon = &iconDefence;
    if (cardData && cardData->cardType == CardData::CardType::Skill) icon = &iconSkill;
    const auto index = static_cast<size_t>(slotColorIndex);
    if (cardImage) cardImage->SetSprite(*bgs[index]);
    if (cardEnergyImage) cardEnergyImage->SetSprite(*energies[index]);
    if (cardTypeIcon) cardTypeIcon->SetSprite(*icon);
    // slotColors is filled by the scene and may be shorter than the colour range; the slot
    // pictures then stay as they are.
    if (index < slotColors.size())
        for (const auto& img : {slot1Img, slot2Img})
            if (img) img->SetSprite(slotColors[index]);
}

void UICard::WriteTexts(bool upgradedForm) {
    if (!cardData) return;
    const CardData& d = *cardData;
    if (titleText) titleText->SetText(CardFace::Title(d, upgradedForm));
    if (descTxt) descTxt->SetText(CardFace::Description(d, upgradedForm));
    if (energyTxt) energyTxt->SetText(std::to_string(CardFace::Energy(d, upgradedForm)));
    if (slot1Txt) slot1Txt->SetText(CardFace::SlotText(CardFace::RuleOf(d, upgradedForm, 1), "?"));
    // A card with one slot hides the whole second slot object, so its old text can stay unwritten.
    if (slot2) slot2->SetActive(d.hasTwoSlots);
    if (slot2Txt && d.hasTwoSlots)
        slot2Txt->SetText(CardFace::SlotText(CardFace::RuleOf(d, upgradedForm, 2), "?"));
}

void UICard::ResetToZero() {
    auto& rt = engine::RectTransform::Of(gameObject());
    // Anchors at the parent's corners with zero offsets make the rect equal to the parent's. This
    // undoes the centred anchors and fixed size that OnBeginDrag sets.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = hoverPivot;
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    transform().SetLocalRotation(0);
    transform().SetLocalScale(originalScale);
}

// ---- Preview ----

void UICard::ShowUpgradedPreview() {
    // heldPreview_ stays false on this path, which is how Update knows to leave the preview open
    // until HideUpgradedPreview is called.
    if (upgraded || isUpgradedView) return;
    isUpgradedView = true;
    FlipToUpgraded();
}

void UICard::HideUpgradedPreview() {
    if (!isUpgradedView) return;
    isUpgradedView = false;
    heldPreview_ = false;
    FlipBack();
}

void UICard::Update() {
    // An upgraded card has no further form to show.
    if (!isPointerOver || upgraded) return;
    if (engine::Input::GetMouseButton(1)) {
        if (isStatic) return;
        // The time adds up over frames while the button is down: at 0.125 s a frame, the fourth
        // frame reaches 0.5 and flips. The isUpgradedView test keeps later frames of the same hold
        // from starting the flip again.
        holdTimer += engine::Time::deltaTime();
        if (holdTimer >= HoldThreshold && !isUpgradedView) {
            isUpgradedView = true;
            heldPreview_ = true;
            FlipToUpgraded();
        }
        return;
    }
    // Only the button's own preview closes here; a smith token's lasts while it is over the card.
    if (isUpgradedView && heldPreview_) {
        isUpgradedView = false;
        FlipBack();
    }
    heldPreview_ = false;
    holdTimer = 0;
}

void UICard::SetYRotation(float degrees) {
    yRotation = degrees;
    if (face) face->transform().SetLocalScale({engine::TurnedWidth(degrees), 1, 1});
}

void UICard::Turn(float endDegrees, std::function<void()> onDone) {
    // The getter starts the tween from the present angle, so a turn begun halfway goes on from
    // there without a jump. Both lambdas hold a bare this, hence the link to the card.
    auto tween = engine::Tweens::To([this] { return yRotation; },
                                    [this](float v) { SetYRotation(v); }, endDegrees, animDuration);
    tween.SetEase(engine::Ease::InOutQuad).SetLink(*this);
    // An empty onDone marks the second half of a flip, which has nothing to follow it.
    if (onDone) tween.OnComplete(std::move(onDone));
}

void UICard::FlipToUpgraded() {
    // The texts are swapped at 90 degrees, when the face is edge-on and the change can't be seen,
    // and the face then turns back to 0. With animDuration at 0.2 the whole flip takes 0.4 s.
    Turn(90, [this] {
        // The texts that change pulse; the description takes part in none.
        std::vector<engine::Text*> watched = {titleText.Get(), energyTxt.Get(), slot1Txt.Get()};
        if (slot2 && slot2->activeSelf()) watched.push_back(slot2Txt.Get());
        std::vector<std::pair<engine::Text*, std::string>> before;
        // The old strings are copied before WriteTexts overwrites them. If the energy goes from
        // "2" to "1" and the title stays the same, the energy pulses and the title doesn't.
        for (engine::Text* t : watched)
            if (t) before.emplace_back(t, t->text);
        WriteTexts(true);
        changedGraphics.clear();
        for (const auto& [t, old] : before)
            if (t->text != old) changedGraphics.emplace_back(t);
        for (const auto& t : changedGraphics)
            if (t) Pulse(*t);
        Turn(0, {});
    });
}

void UICard::FlipBack() {
    // Both ways of opening a preview refuse an upgraded card, so the form to go back to is the
    // plain one.
    Turn(90, [this] {
        WriteTexts(false);
        changedGraphics.clear();
        Turn(0, {});
    });
}

void UICard::Pulse(engine::Text& text) {
    auto& t = text.transform();
    // Two Yoyo loops go up to scaleUpAmount and back again, 0.2 s each way by default. The lambdas
    // keep a reference to the text's transform, so the tween is linked to the text and not to the
    // card.
    engine::Tweens::To([&t] { return t.localScale(); },
                       [&t](engine::Vec3 v) { t.SetLocalScale(v); },
                       engine::Vec3{scaleUpAmount, scaleUpAmount, scaleUpAmount}, animDuration)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetLink(text);
    engine::Ref<engine::Text> label(text);
    engine::UiTweens::Color(text, highlightColor, animDuration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetLink(text)
        .OnComplete([label] {
            // White is set outright, not the colour found at the start: a pulse that begins while
            // an earlier one still tints the text would otherwise leave it tinted.
            if (label) label->color = kWhite;
        });
}

// ---- Hover and drag ----

void UICard::ScaleTo(engine::Vec3 scale) {
    // Two tweens on one scale would pull against each other when the pointer goes in and out
    // quickly, so the running one ends first and the new one starts from the scale it reached.
    hoverTween_.Kill();
    auto& t = transform();
    hoverTween_ =
        engine::Tweens::To([&t] { return t.localScale(); },
                           [&t](engine::Vec3 v) { t.SetLocalScale(v); }, scale, kHoverSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(*this);
}

void UICard::OnPointerEnter(engine::PointerEventData&) {
    isPointerOver = true;
    // The target is taken from originalScale, not from the present scale. Entering again at 1.1
    // still aims at 1.2 and doesn't build up to 1.32.
    if (isDraggable && !selected) ScaleTo(originalScale * kHoverScale);
}

void UICard::OnPointerExit(engine::PointerEventData&) {
    isPointerOver = false;
    // A taken card flying out from under the pointer keeps shrinking with its flight.
    if (!selected) ScaleTo(originalScale);
}

void UICard::OnBeginDrag(engine::PointerEventData&) {
    // A previewed card can't be lifted. OnDrag and OnEndDrag test dragging_, so a drag refused
    // here has no effect there either.
    if (!isDraggable || isUpgradedView) return;
    dragging_ = true;
    auto& rt = engine::RectTransform::Of(gameObject());
    // Size, parent and sibling index are read before SetParent: the stretched rect takes its size
    // from the parent, and the other two are lost with the move.
    const engine::Vec2 size = rt.size();
    originalParent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    liftedFrom_ = transform().GetSiblingIndex();
    transform().SetParent(transform().root());
    transform().SetAsLastSibling();
    // Out of its slot it keeps its size rather than filling the screen.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    // The card follows the pointer, so it must let raycasts through for the slot beneath it to
    // receive the drop.
    if (group_) group_->blocksRaycasts = false;
}

void UICard::OnDrag(engine::PointerEventData& e) {
    if (!dragging_) return;
    transform().SetPosition({e.position.x, e.position.y, 0});
}

void UICard::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (originalParent) {
        transform().SetParent(&originalParent->transform());
        // A refused or missed drop: back in its own place among the spare cards.
        if (liftedFrom_ >= 0) transform().SetSiblingIndex(liftedFrom_);
    }
    liftedFrom_ = -1;
    ResetToZero();
    if (group_) group_->blocksRaycasts = true;
}

// Must be called while the drag is still running, since OnEndDrag is what reads both values and
// does the actual move.
void UICard::MovedTo(engine::GameObject& holder) {
    originalParent = &holder;
    liftedFrom_ = -1;
}

// ---- Taking the card ----

void UICard::OnPointerClick(engine::PointerEventData& e) {
    // Button 0 is the left one; the right one belongs to the preview. A draggable card is moved by
    // dragging and is never taken by a click.
    if (e.button != 0 || isStatic || isDraggable) return;
    SelectCard();
}

std::optional<std::string> UICard::Destination(const std::string& cardId) {
    // Inactive slots are included, so the answer doesn't depend on the inventory being on screen.
    auto slots = engine::FindObjectsOfType<InventorySlot>(/*includeInactive=*/true);
    // Names compare as text, so "10" would sort before "2". The stable sort keeps slots of equal
    // name in the order they were found.
    std::stable_sort(
        slots.begin(), slots.end(),
        [](const InventorySlot* a, const InventorySlot* b) { return a->slotName < b->slotName; });
    auto holds = [&cardId](const std::string& list) {
        const auto ids = InventorySlot::GetCardIds(list);
        return std::find(ids.begin(), ids.end(), cardId) != ids.end();
    };
    for (InventorySlot* s : slots) {
        // A free slot is one that is open, belongs to a named deck and is empty. If the first
        // member has two free slots but already owns the card, both are passed over and the next
        // member's slot is tried.
        if (s->isLocked || s->IsSpare() || s->slotName.empty() || s->HasCard()) continue;
        // A deck never holds a card twice: a member that has it gives the place on.
        if (!holds(s->slotName)) return s->slotName;
    }
    if (!holds(InventorySlot::kSpareSlot)) return std::string(InventorySlot::kSpareSlot);
    return std::nullopt;
}

void UICard::SelectCard() {
    if (selected || !cardData) return;
    // A reward counts only while the screen offers its cards, and only once.
    if (isReward && !(RewardsManager::Instance && RewardsManager::Instance->TakesCard())) return;
    CoinsNeeded* tag = CoinsNeeded::Of(gameObject());
    // No tag means the card is free, and the payment steps below are skipped.
    const int price = tag ? tag->coinsNeeded : 0;
    if (tag && !RunState::CanPay(price)) {
        engine::Log::Info("Not enough coins");
        // selected is still false here, so the card can be clicked again once there are enough
        // coins.
        RefusalNotice::Refuse(&gameObject(), "notice_not_enough_coins");
        return;
    }
    // Nothing is paid for a card that cannot be delivered.
    auto* flight = gameObject().GetComponent<RotateMoveScale>();
    if (!flight) {
        engine::Log::Warning("Card view without a flight: " + cardData->cardId + " is not taken");
        return;
    }
    // Destination judges the slots by what they hold, so the inventory is set up before it is
    // asked.
    if (InventoryManager::Instance) InventoryManager::Instance->Init(false);
    const std::string cardId = cardData->cardId;
    const std::optional<std::string> list = Destination(cardId);
    if (!list) {
        engine::Log::Warning("No place for the card " + cardId +
                             ": every deck slot is full or locked and it is already among the "
                             "spare cards");
        if (isReward && RewardsManager::Instance)
            RewardsManager::Instance->CardRefused();
        else
            RefusalNotice::Refuse(&gameObject(), "rewards_card_no_room");
        return;
    }
    // Set before anything is paid, so a second click is turned away at the top, and OnPointerExit
    // starts no hover tween that would disturb the flight.
    selected = true;
    {
        // The payment and the card's new place are kept together or not at all.
        RunState::Transaction tx;
        if (tag) {
            if (auto* shop = engine::FindObjectOfType<ShopManager>()) shop->CountSpent(price);
            // CanPay was asked for this same price above, before anything was changed.
            RunState::TryPay(price);
        }
        InventorySlot::AddCard(*list, cardId);
        if (GameInstance::Instance)
            GameInstance::Instance->AddToCollection(ConstKeys::COLLECTION_CARDS, cardId);
        // The card's place and the end of what it answers are one commit.
        if (isReward && RewardsManager::Instance) RewardsManager::Instance->FinishCards();
        if (tag && ShopManager::Instance) ShopManager::Instance->CardSold(*this);
    }
    if (tag) {
        // The tag goes with the card it priced.
        tag->gameObject().SetActive(false);
        // Both refreshes come after the payment so that they work from the reduced coins: 100
        // coins less a price of 30 shows 70.
        if (MapCanvas::Instance) MapCanvas::Instance->UpdateCoins(RunState::Coins());
        CoinsNeeded::UpdateAll();
    }
    flight->TriggerAnimation();
    if (isReward && RewardsManager::Instance) RewardsManager::Instance->SelectCard(this);
}
