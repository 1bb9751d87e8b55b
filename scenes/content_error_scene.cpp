#include "scenes/content_error_scene.h"

#include <string>
#include <utility>

#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/application.h"
#include "engine/localization.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::Vec2;
using namespace ui_builder;

namespace {

std::vector<ContentFinding>& Findings() {
    static std::vector<ContentFinding> findings;
    return findings;
}

// Lines that fit the panel at the smallest window; the rest are in the log.
constexpr std::size_t kShownFindings = 10;

// The screen's own terms, with English when the text tables are what broke:
// this one screen has to read whatever state the content is in.
std::string Term(const std::string& term, const char* english) {
    if (!engine::Localization::Instance().Translate(term)) return english;
    return LocalizationHelper::GetLocalizedText(term);
}

std::string FindingLines() {
    const auto& findings = Findings();
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < kShownFindings; ++i) {
        if (!text.empty()) text += '\n';
        // A bullet per finding: long ones wrap onto a second line.
        text += "\u2022 " + FormatFinding(findings[i]);
    }
    if (findings.size() > kShownFindings) {
        const auto rest = static_cast<int>(findings.size() - kShownFindings);
        std::string more =
            Term("content_error_more", "… and {0} more (every problem is in the log)");
        if (auto at = more.find("{0}"); at != std::string::npos)
            more.replace(at, 3, std::to_string(rest));
        text += "\n" + more;
    }
    return text;
}

// Stretched across the parent's width, `top` below its top edge.
Placement Row(float top, float height, float margin) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height}};
}

}  // namespace

void SetContentFindings(std::vector<ContentFinding> findings) {
    Findings() = std::move(findings);
}

const std::vector<ContentFinding>& ContentFindings() {
    return Findings();
}

void BuildContentErrorScene() {
    AddCamera();
    auto& canvas = MakeCanvas("ContentErrorCanvas");
    auto& root = canvas.transform();
    MakeImage(root, "Background", Fill(), "", style::kBackground);

    // Margins in canvas units: the canvas is about 1660 wide at 1024x768.
    auto& window = MakeWindow(root, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-160, -120}},
                              style::kHealth);
    auto& panel = window.transform();
    constexpr float kMargin = 60;
    MakeText(panel, "Title", Row(40, 80, kMargin),
             Term("content_error_title", "The game data is damaged"), style::kTextHeading,
             style::kText, engine::TextAnchor::MiddleLeft, true);
    auto& info =
        MakeText(panel, "Info", Row(130, 90, kMargin),
                 Term("content_error_info",
                      "Dice Squad cannot start until the files below are repaired or reinstalled. "
                      "No battle was started and nothing was saved."),
                 style::kTextBody, style::kTextDim, engine::TextAnchor::UpperLeft);
    info.wrap = true;

    // Between the info and the button; file names and fields as they are.
    auto& listRect = MakeRect(panel, "Findings", Fill());
    auto& listArea = engine::RectTransform::Of(listRect);
    listArea.SetOffsetMin({kMargin, 150});
    listArea.SetOffsetMax({-kMargin, -240});
    auto& list = MakeText(listRect.transform(), "Lines", Fill(), FindingLines(), style::kTextBody,
                          style::kText, engine::TextAnchor::UpperLeft);
    list.richText = false;
    list.lineSpacing = 1.1f;
    list.autoSize = true;
    list.fontSizeMax = style::kTextBody;
    list.fontSizeMin = style::kTextSmall;

    MakeButton(panel, "QuitButton", At({0.5f, 0}, {0, 50}, {420, style::kButtonHeight}, {0.5f, 0}),
               Term("btn_quit", "Quit"), [] { engine::Application::Quit(); });
}

}  // namespace scenes
