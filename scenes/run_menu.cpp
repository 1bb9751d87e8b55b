/*
 * Builds a run's menu button and settings panel and wires both to one RunMenu component. The
 * button leads to Open and the panel's resume to Resume, each through a Ref tested first, so a
 * click after the menu has gone does nothing.
 */
#include "scenes/run_menu.h"

#include "core/style.h"
#include "engine/game_object.h"
#include "run/run_menu.h"
#include "run/settings_menu.h"
#include "scenes/settings_panel.h"

namespace scenes {

using namespace ui_builder;

RunMenu& AddRunMenu(engine::Transform& canvasRoot, RunMenuUse use) {
    // The button first, so the panel it opens lies over it.
    auto& button = MakeButton(canvasRoot, "MenuButton", use.button, Term("btn_menu"));
    auto& holder = MakeRect(canvasRoot, "RunMenu", Fill());
    auto& menu = holder.AddComponent<RunMenu>();
    engine::Ref<RunMenu> target(menu);
    button.onClick.AddListener([target] {
        if (target) target->Open();
    });
    SettingsPanelUse panelUse;
    panelUse.onResume = [target] {
        if (target) target->Resume();
    };
    panelUse.languageFixed = use.inBattle;
    menu.settings = &AddSettingsPanel(holder.transform(), panelUse);
    menu.escapeOpens = !use.inBattle;
    menu.stopsTime = use.inBattle;
    // Moved out last, since `use` is not read again below.
    menu.screenOpen = std::move(use.screenOpen);
    return menu;
}

}  // namespace scenes
