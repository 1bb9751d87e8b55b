#pragma once
#include <memory>
#include <string>

#include "core/battle_data.h"
#include "engine/save_store.h"
#include "support/app_fixture.h"

// The headless game with the real fonts, opened at a window size and in a
// language, for looking at what its screens show.
class ScreenFixture : public testing_support::AppFixture {
public:
    void Open(const std::string& scene) { OpenGameScene(scene); }
    // A scene that needs no loaded content (the content error screen).
    void OpenBare(const std::string& scene) {
        RegisterGameScenes();
        LoadScene(scene);
    }
    void Run(float seconds) { RunFor(seconds); }
    // A drag by the pointer, as a player's finger moves the map.
    void DragAcross(engine::Vec2 from, engine::Vec2 to) { Drag(from, to, 20); }
    // The mouse moved to `p` (pixels), and the first finger put down or lifted there.
    void Hover(engine::Vec2 p) { MoveTo(p); }
    void Touch(engine::Vec2 p, bool down) {
        platform.Queue({engine::InputEvent::Type::Touch, p, 0, down}, 0);
        RunFrames(1);
    }
    engine::SaveStore& Store() { return store(); }
    // The screen as it stands after one more frame, written as `file` into the
    // folder DICESQUAD_SCREENSHOT_DIR names (nothing when it is unset).
    void ShotForDocs(const std::string& file);
    // Before anything opens.
    void Prepare(int width, int height, const std::string& language);
    // The window given a new size by the player, whatever is open.
    void Resize(int width, int height);
    // A run with figures on every counter, as a player has after a while.
    void SeedRunTotals();
    // The map back from a won battle of `kind`, its rewards screen offering
    // its cards (or, with `extras`, skipped on to the extras).
    void OpenRewards(const std::string& kind, bool extras = false);
    // A reward card held: its upgraded form, turned and at rest.
    void OpenCardPreview();
    // The shop of a fresh run with some offers within reach and some not.
    void OpenShop();
    // The map's inventory in mid-run: cards in the decks and the spare area, items held.
    void OpenInventory();
    // The battle at rest after its first roll, without the first-battle tutorial.
    void OpenBattle(bool tutorial = false);
    // The battle with every enhancer kind in the bar, counters counting, at
    // rest after the turn start.
    void OpenBattleWithEveryEnhancer();
    // The game on a store whose folder is a file, as a player whose saves
    // cannot be written meets it.
    void UseUnwritableStore();
    engine::Vec2 Window() const { return window_; }
    // Every fault the screen check finds on the current frame, one a line,
    // each after `where`.
    std::string Faults(const std::string& where);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<engine::SaveStore> unwritable_;
    std::string battleKind_;
    engine::Vec2 window_{1280, 720};
};
