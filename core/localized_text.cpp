/*
 * Translates the term anew on each refresh and writes it to the Text on the same object; without a
 * Text nothing happens.
 */
#include "core/localized_text.h"

#include "core/localization_helper.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/world.h"

void LocalizedText::Refresh() {
    if (auto* label = gameObject().GetComponent<engine::Text>())
        label->SetText(LocalizationHelper::GetLocalizedText(term));
}

void LocalizedText::RefreshAll() {
    for (LocalizedText* text : engine::FindObjectsOfType<LocalizedText>(/*includeInactive=*/true))
        text->Refresh();
}
