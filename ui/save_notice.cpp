/*
 * Checks the save store each frame until it is open and reports trouble, then fills in the texts,
 * shows the panel and stops checking.
 */
#include "ui/save_notice.h"

#include "core/localization_helper.h"
#include "core/run_state.h"

bool SaveNotice::IsShowing() const {
    return panel && panel->activeSelf();
}

void SaveNotice::Dismiss() {
    if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
    if (shown_ || !RunState::StoreOpen()) return;
    const auto& trouble = RunState::SaveTrouble();
    if (!trouble) return;
    // Never cleared, so trouble that arises after this one opens no second notice.
    shown_ = true;
    // An empty folder path is replaced by a localized phrase, which goes into the folder line as a
    // path would.
    const std::string folder = trouble->folder.empty()
                                   ? LocalizationHelper::GetLocalizedText("save_notice_no_folder")
                                   : trouble->folder.string();
    if (reasonText)
        reasonText->SetText(
            LocalizationHelper::GetLocalizedText("save_notice_reason", trouble->reason));
    if (folderText)
        folderText->SetText(LocalizationHelper::GetLocalizedText("save_notice_folder", folder));
    if (panel) panel->SetActive(true);
}
