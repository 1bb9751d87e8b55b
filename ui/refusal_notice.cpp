#include "ui/refusal_notice.h"

#include "core/localization_helper.h"
#include "engine/time.h"
#include "engine/transform_tweens.h"

void RefusalNotice::Refuse(engine::GameObject* refused, const std::string& term) {
    if (Instance) Instance->Show(refused, term);
}

bool RefusalNotice::IsShowing() const {
    return panel && panel->activeSelf();
}

void RefusalNotice::Start() {
    if (panel) panel->SetActive(false);
}

void RefusalNotice::Show(engine::GameObject* refused, const std::string& term) {
    if (line) line->SetText(LocalizationHelper::GetLocalizedText(term));
    if (panel) panel->SetActive(true);
    left_ = kShowSeconds;
    // A shake still running ends at its start first, so repeated refusals never walk it away.
    if (shake_.IsActive()) shake_.Complete();
    if (refused)
        shake_ = engine::TransformTweens::PunchPosition(refused->transform(), {kShakeWidth, 0, 0},
                                                        kShakeSeconds, 12, 0.5f);
}

void RefusalNotice::Update() {
    if (left_ <= 0) return;
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->SetActive(false);
}
