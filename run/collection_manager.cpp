/*
 * Fills and pages through the collection screen. Open() builds the widgets the first time, then
 * has Init() refill all three pages from the catalogue and the stored collections before the panel
 * appears. The arrows only change currentIndex and call ShowPage(), which switches lists without
 * reading the store again. Records and widgets are matched by position, so both lists must keep
 * the same order.
 */
#include "run/collection_manager.h"

#include <algorithm>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/run_state.h"

namespace {

// Compares the exact text, so case and suffixes count.
bool Holds(const engine::StringList& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

void CollectionManager::Open() {
    // buildWidgets has to be set before the first Open(): the flag below is raised either way, and
    // later calls skip this step.
    if (!widgetsBuilt_ && buildWidgets) buildWidgets(*this);
    widgetsBuilt_ = true;
    Init();
    if (panel) panel->SetActive(true);
}

void CollectionManager::Close() {
    if (panel) panel->SetActive(false);
}

void CollectionManager::Init() {
    // Init() runs at each opening; binding again would make one click step several pages.
    if (!arrowsBound_) {
        arrowsBound_ = true;
        // The handlers hold a Ref and test it at click time, so a click after this component is
        // gone does nothing.
        engine::Ref<CollectionManager> self(this);
        if (leftButton)
            leftButton->onClick.AddListener([self] {
                if (self) self->OnLeftButtonClick();
            });
        if (rightButton)
            rightButton->onClick.AddListener([self] {
                if (self) self->OnRightButtonClick();
            });
    }
    ShowPage();
    InitCardData();
    // Shows the first squad in colour and the others as silhouettes.
    InitSquadData(1);
    InitEnhancerData();
}

// currentIndex picks the title directly, so it must stay within 0 to 2; the two arrow handlers
// keep it there by wrapping.
void CollectionManager::ShowPage() {
    if (titleTxt)
        titleTxt->SetText(
            LocalizationHelper::GetLocalizedText(titles[static_cast<size_t>(currentIndex)]));
    if (cardsList) cardsList->SetActive(currentIndex == 0);
    if (squadsList) squadsList->SetActive(currentIndex == 1);
    if (enhancerList) enhancerList->SetActive(currentIndex == 2);
}

void CollectionManager::OnRightButtonClick() {
    currentIndex = (currentIndex + 1) % static_cast<int>(titles.size());
    ShowPage();
}

void CollectionManager::OnLeftButtonClick() {
    const int n = static_cast<int>(titles.size());
    // Adding n first keeps the remainder from going negative: from page 0, (0 + 3 - 1) % 3 is 2,
    // whereas -1 % 3 would be -1 and fall outside titles.
    currentIndex = (currentIndex + n - 1) % n;
    ShowPage();
}

void CollectionManager::InitCardData() {
    if (!GameInstance::Instance) return;
    const auto collected = RunState::Collection(ConstKeys::COLLECTION_CARDS);
    const auto& cards = GameInstance::Instance->CardDataList;
    // Widgets beyond the records stay as the scene left them; records beyond
    // the widgets are not shown.
    const size_t n = std::min(cards.size(), cardWidgets.size());
    for (size_t i = 0; i < n; ++i) {
        UICard* widget = cardWidgets[i].Get();
        if (!widget || !cards[i]) continue;
        widget->Init(cards[i]);
        // Set both ways, so a card collected since the last opening loses its lock.
        if (widget->placeholderLocked)
            widget->placeholderLocked->SetActive(!Holds(collected, cards[i]->cardId));
    }
}

void CollectionManager::InitSquadData(int value) {
    for (size_t i = 0; i < squadImages.size(); ++i) {
        if (!squadImages[i]) continue;
        // Beyond `value` a squad shows as a black silhouette.
        squadImages[i]->color =
            static_cast<int>(i) < value ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    }
}

void CollectionManager::InitEnhancerData() {
    if (!GameInstance::Instance) return;
    const auto obtained = RunState::Collection(ConstKeys::COLLECTION_ENHANCERS);
    const auto& enhancers = GameInstance::Instance->EnhancerDataList;
    const size_t n = std::min(enhancers.size(), collectionEnhancers.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* cell = collectionEnhancers[i].Get();
        if (!cell || !enhancers[i]) continue;
        // Enhancers are known to the store by their desc, which is also their text key.
        const bool got = Holds(obtained, enhancers[i]->desc);
        auto* image = cell->GetComponent<engine::UiImage>();
        // The cell's own image comes first; the search below it includes inactive children.
        if (!image) image = cell->GetComponentInChildren<engine::UiImage>(true);
        if (image) image->SetSprite(got ? enhancers[i]->enhancerIcon : enhancerPlaceholderIcon);
        auto* label = cell->GetComponentInChildren<engine::Text>(true);
        if (label)
            label->SetText(got ? LocalizationHelper::GetLocalizedText(enhancers[i]->desc + "_title")
                               : "???");
    }
}
