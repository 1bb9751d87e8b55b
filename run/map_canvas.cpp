/*
 * Drives the map screen's own displays and opens the screens that lie over it. Starting up
 * switches the music, makes a widget for each owned enhancer and begins the coin count. A new coin
 * target replaces a count in progress, and every step is written to the main text and its copies.
 * The openers for inventory, shop, events and rewards look up their manager at each call and skip
 * it when it is absent. Whether a screen is open is read from the objects themselves, so no
 * separate flag has to be kept in step.
 */
#include "run/map_canvas.h"

#include <algorithm>
#include <charconv>

#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "engine/render/line_renderer.h"
#include "engine/time.h"
#include "engine/world.h"
#include "run/enhancer.h"
#include "run/event_manager.h"
#include "run/inventory_manager.h"
#include "run/map_generator.h"
#include "run/rewards_manager.h"
#include "run/shop_manager.h"

namespace {

constexpr float kCoinCountSeconds = 0.5f;

// The whole number a text shows; 0 when it shows none.
int ShownNumber(const std::string& text) {
    // The number must fill the whole text: "12" gives 12, while "12x", " 12" or a number too large
    // for an int gives 0.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void MapCanvas::OnRegistered() {
    squadProfileList = RunState::CurrentSquadMembers();
}

void MapCanvas::Start() {
    if (auto* sound = SoundManager::Instance) {
        for (const char* music : {"BossMusic", "EliteMusic", "NormalMusic"}) sound->Stop(music);
        sound->Play("TitleMusic");
    }
    if (enhancerObj && enhancerParent) {
        for (const auto& record : RunState::OwnedEnhancers()) {
            auto& widget = engine::Instantiate(enhancerObj, &enhancerParent->transform());
            if (auto* e = widget.GetComponent<Enhancer>()) e->Init(record, false);
            widget.transform().SetLocalScale(engine::Vec3::One());
        }
    }
    UpdateCoins(RunState::Coins());
    if (restCanvasObj) restCanvasObj->SetActive(false);
}

void MapCanvas::UpdateCoins(int targetCoins) {
    // Two counts running at once would overwrite each other's text. The new one starts from the
    // number shown at that moment, so an interrupted count goes on without a jump back.
    if (coinUpdateRoutine.IsRunning()) StopRoutine(coinUpdateRoutine);
    coinUpdateRoutine = StartRoutine(UpdateCoinsRoutine(targetCoins));
}

engine::Routine MapCanvas::UpdateCoinsRoutine(int targetCoins) {
    if (!coinText) co_return;
    const int start = ShownNumber(coinText->text);
    float elapsed = 0;
    while (elapsed < kCoinCountSeconds) {
        // Halfway through, at 0.25 s, a count from 100 to 200 shows 150.
        const float t = engine::Clamp01(elapsed / kCoinCountSeconds);
        // In double: the step between two far counts would wrap as an int.
        ShowCoinCount(static_cast<int>(
            static_cast<double>(start) +
            (static_cast<double>(targetCoins) - static_cast<double>(start)) * t));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without having shown t = 1, so the exact target is written here.
    ShowCoinCount(targetCoins);
}

void MapCanvas::ShowCoinCount(int coins) {
    const std::string shown = std::to_string(coins);
    if (coinText) coinText->SetText(shown);
    for (auto& copy : coinCopies)
        if (copy) copy->SetText(shown);
}

void MapCanvas::UpdateColors() {
    const int r = RunState::CurrentRun();
    // The title key counts runs from 1 and the description key from 0: run 0 asks for "run1" and
    // "run_0_title".
    if (runTitleTxt)
        runTitleTxt->SetText(LocalizationHelper::GetLocalizedText("run" + std::to_string(r + 1)));
    if (runDescriptionTxt)
        runDescriptionTxt->SetText(
            LocalizationHelper::GetLocalizedText("run_" + std::to_string(r) + "_title"));
    // A run without a colour of its own still gets its texts, but the map keeps the colours it
    // has.
    if (r < 0 || r >= static_cast<int>(mapColors.size())) return;
    const engine::Color c = mapColors[static_cast<size_t>(r)];
    if (mapSpriteRenderer) mapSpriteRenderer->color = c;
    if (!mapGenerator) return;
    // Reaches just the objects that exist now; sprites and lines made later need another call.
    for (auto* sprite : mapGenerator->GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->color = c;
    // Our lines have no material: the run's colour tints their own colour.
    const auto* gen = mapGenerator->GetComponent<MapGenerator>();
    // The tint starts from the generator's colour, not from the line's current one, so a repeated
    // call gives the same result instead of darkening the lines further.
    const engine::Color ink = gen ? gen->lineColor : engine::Color{1, 1, 1, 1};
    for (auto* line : mapGenerator->GetComponentsInChildren<engine::LineRenderer>())
        line->color = {ink.r * c.r, ink.g * c.g, ink.b * c.b, ink.a * c.a};
}

void MapCanvas::ShowRest() {
    if (restCanvasObj) restCanvasObj->SetActive(true);
}

void MapCanvas::ShowInventory() {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot("InventoryOpen");
    if (InventoryManager::Instance) InventoryManager::Instance->Init(true);
}

void MapCanvas::ShowShop() {
    if (auto* shop = engine::FindObjectOfType<ShopManager>()) shop->ShowShop();
}

void MapCanvas::ShowUnknown() {
    if (auto* events = engine::FindObjectOfType<EventManager>()) events->ShowEventScreen();
}

void MapCanvas::ShowRewards() {
    if (RewardsManager::Instance) RewardsManager::Instance->ShowRewards();
}

bool MapCanvas::IsOverlayOpen() const {
    // A panel under an inactive parent counts as closed, since the test is on the hierarchy and
    // not on the panel's own switch.
    if (restCanvasObj && restCanvasObj->activeInHierarchy()) return true;
    if (placeHolderImage && placeHolderImage->activeInHierarchy()) return true;
    return std::any_of(overlays.begin(), overlays.end(),
                       [](const auto& o) { return o && o->activeInHierarchy(); });
}
