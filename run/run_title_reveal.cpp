/*
 * Each enable writes the title of the current run and starts a routine that fades the group in,
 * holds, fades it out and deactivates the object.
 */
#include "run/run_title_reveal.h"

#include <algorithm>
#include <string>

#include "core/localization_helper.h"
#include "core/run_state.h"
#include "engine/game_object.h"
#include "engine/time.h"

void RunTitleReveal::OnEnable() {
    const int r = RunState::CurrentRun();
    if (text)
        text->SetText(LocalizationHelper::GetLocalizedText("run" + std::to_string(r + 1)) + "\n" +
                      LocalizationHelper::GetLocalizedText("run_" + std::to_string(r) + "_title"));
    StartRoutine(Play());
}

engine::Routine RunTitleReveal::Play() {
    for (float t = 0; t < fadeSeconds; t += engine::Time::deltaTime()) {
        if (group) group->alpha = std::clamp(t / fadeSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    // The loop ends with alpha still short of 1, and a fadeSeconds of 0 skips it together with its
    // division.
    if (group) group->alpha = 1;
    co_await engine::Wait(holdSeconds);
    for (float t = 0; t < fadeSeconds; t += engine::Time::deltaTime()) {
        if (group) group->alpha = 1 - std::clamp(t / fadeSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
}
