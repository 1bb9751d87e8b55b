/*
 * Turns a held object into a list of text entries, builds one row per entry and slides the frame
 * in over the overlay. Entries travel as single strings, heading first and description after a
 * line break, and are split again when the rows are made. The overlay's active flag is the only
 * record of whether the panel is showing. Opening and closing share one tween, so a new slide
 * always replaces the one still running.
 */
#include "overlays/long_click_tooltip_manager.h"

#include "battle/character.h"
#include "battle/skill.h"
#include "core/localization_helper.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/vertical_layout_group.h"
#include "run/enhancer.h"

namespace {

// The heading's inline icon is the text renderer's sprite named by the skill's
// description term: the same picture as the skill's icon.
std::string SkillEntry(const SkillData& data) {
    // The alias is registered before the text is handed out, so the sprite tag below has a picture
    // to find.
    engine::SpriteLibrary::Instance().AddAlias(data.desc, data.icon);
    // The name is a term like the description; shown as it is stored, the
    // player would read the term's key.
    return "<sprite name=\"" + data.desc + "\"> " +
           LocalizationHelper::GetLocalizedText(data.skillName) + "\n" +
           LocalizationHelper::GetLocalizedText(data.desc);
}

// Appends in list order, passing over empty references and skills without data.
void AddSkillEntries(const std::vector<engine::Ref<Skill>>& skills,
                     std::vector<std::string>& entries) {
    for (const auto& skill : skills)
        if (skill && skill->skillData) entries.push_back(SkillEntry(*skill->skillData));
}

engine::Text& RowLabel(engine::Transform& row, const char* name, const std::string& text,
                       int fontSize, bool bold) {
    auto& g = engine::GameObject::Create(name, &row);
    auto& label = g.AddComponent<engine::Text>();
    if (bold) label.font = engine::kFontBold;
    label.text = text;
    label.fontSize = fontSize;
    label.autoSize = false;
    label.color = {1, 1, 1, 1};
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.wrap = true;
    label.raycastTarget = false;
    return label;
}

}  // namespace

void LongClickTooltipManager::OnRegistered() {
    // Lets the warning be logged again if this panel later goes away.
    warnedMissing_ = false;
    if (overlayImage) overlayImage->gameObject().SetActive(false);
    if (closeButton) {
        // The button keeps this listener, so it captures a checked reference rather than a bare
        // this, and a click after the manager is gone does nothing.
        engine::Ref<LongClickTooltipManager> self(*this);
        closeButton->onClick.AddListener([self] {
            if (self) self->HideTooltipPanel();
        });
    }
}

void LongClickTooltipManager::WarnMissing() {
    // The flag is static because this runs when there is no instance to hold it.
    if (warnedMissing_) return;
    warnedMissing_ = true;
    engine::Log::Warning("LongClickTooltipManager: no info panel to show");
}

// Stays true while the frame slides out, since the overlay is switched off only when that slide
// completes.
bool LongClickTooltipManager::IsShowing() const {
    return overlayImage && overlayImage->gameObject().activeSelf();
}

void LongClickTooltipManager::ShowTooltipPanel(engine::GameObject& sourceObject) {
    // The rows are rebuilt before this test, so an object with no entries still clears the old
    // ones.
    if (!PopulateDataBasedOnObject(sourceObject)) return;
    if (overlayImage) overlayImage->gameObject().SetActive(true);
    // Each opening starts from the offscreen position, even if the frame was still on its way out.
    if (frameTransform) frameTransform->SetAnchoredPosition(offscreenPosition);
    Slide({0, 0}, false);
}

void LongClickTooltipManager::HideTooltipPanel() {
    Slide(offscreenPosition, true);
}

void LongClickTooltipManager::Slide(engine::Vec2 to, bool hideAtEnd) {
    // A slide in during a slide out takes the frame over: the old end must not hide it.
    tween_.Kill();
    // With no frame there is no tween whose end could hide the overlay, so hiding happens at once.
    if (!frameTransform) {
        if (hideAtEnd && overlayImage) overlayImage->gameObject().SetActive(false);
        return;
    }
    // The callback holds its own reference to the overlay and needs nothing from the manager when
    // it runs.
    engine::Ref<engine::UiImage> overlay = overlayImage;
    tween_ = engine::UiTweens::AnchorPos(*frameTransform, to, slideDuration)
                 .SetEase(hideAtEnd ? engine::Ease::InCubic : engine::Ease::OutCubic)
                 .SetLink(frameTransform->gameObject());
    if (hideAtEnd)
        tween_.OnComplete([overlay] {
            if (overlay) overlay->gameObject().SetActive(false);
        });
}

void LongClickTooltipManager::OnPointerClick(engine::PointerEventData& e) {
    if (!frameTransform || !IsShowing()) return;
    if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*frameTransform, e.position))
        HideTooltipPanel();
}

bool LongClickTooltipManager::PopulateDataBasedOnObject(engine::GameObject& sourceObject) {
    std::vector<std::string> entries;
    if (auto* character = sourceObject.GetComponent<Character>()) {
        AddSkillEntries(character->statusEffects, entries);
        AddSkillEntries(character->intents, entries);
    }
    // Checked independently of the character above, so an object with both components lists both.
    if (auto* enhancer = sourceObject.GetComponent<Enhancer>();
        enhancer && enhancer->enhancerData) {
        // One term serves both texts: "shield" looks up "shield_title" for the heading and
        // "shield" for the description.
        const std::string& desc = enhancer->enhancerData->desc;
        entries.push_back(LocalizationHelper::GetLocalizedText(desc + "_title") + "\n" +
                          LocalizationHelper::GetLocalizedText(desc));
    }
    // Called even with no entries, which is what removes the previous object's rows.
    PopulateStatusEffects(entries);
    return !entries.empty();
}

void LongClickTooltipManager::PopulateStatusEffects(
    const std::vector<std::string>& statusEffectDescriptions) {
    if (!statusEffectPanel) return;
    engine::Transform& panel = statusEffectPanel->transform();
    // Runs from the last child down, so the remaining indexes stay valid even if a child leaves
    // the list.
    for (int i = panel.childCount() - 1; i >= 0; --i) {
        engine::GameObject& old = panel.GetChild(i)->gameObject();
        // Gone at the end of the frame; out of the layout now.
        old.SetActive(false);
        engine::Destroy(&old);
    }
    for (const std::string& entry : statusEffectDescriptions) {
        // The first line is the heading and the second the description; an entry without a line
        // break gets no row, and text after a second break is dropped. For "Fire\nBurns 3\nmore",
        // cut is 4 and next is 12, so the description is the 12 - 4 - 1 = 7 characters from index
        // 5, "Burns 3".
        const size_t cut = entry.find('\n');
        if (cut == std::string::npos) continue;
        const size_t next = entry.find('\n', cut + 1);
        const std::string heading = entry.substr(0, cut);
        const std::string description =
            entry.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);

        auto& row = engine::GameObject::Create("StatusEffectItem", &panel);
        engine::RectTransform::Of(row);
        auto& layout = row.AddComponent<engine::VerticalLayoutGroup>();
        layout.childAlignment = engine::TextAnchor::UpperCenter;
        layout.spacing = 5;
        layout.childControlWidth = true;
        layout.childForceExpandWidth = true;
        layout.childControlHeight = true;
        layout.childForceExpandHeight = false;
        // Sets the row's height from its content, which is how a long description makes it grow.
        row.AddComponent<engine::ContentSizeFitter>().verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        // At least 120 tall; a longer description grows the row rather than
        // running into the next one.
        auto& size = row.AddComponent<engine::LayoutElement>();
        size.preferredHeight = 120;
        size.priority = 0;
        RowLabel(row.transform(), "Heading", heading, 50, true);
        RowLabel(row.transform(), "Description", description, 40, false);
    }
}
