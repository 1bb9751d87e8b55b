#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math.h"
#include "engine/render/font_metrics.h"

// The game's one look: colours, fonts, text sizes and metrics. The art
// generator (tools/asset_gen) paints with the same values, so screens and
// sprites match. Header-only on purpose: the generator includes it without
// linking the game. assets/STYLE.md explains the look in words.
namespace style {

// 0xRRGGBB to a colour.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// ---- Palette ----
// Screens and panels: deep night blue, warm off-white text, one gold accent.
inline constexpr engine::Color kBackground = Hex(0x161A28);
inline constexpr engine::Color kBackgroundLight = Hex(0x2A3150);
inline constexpr engine::Color kPanel = Hex(0x232941);
inline constexpr engine::Color kPanelBorder = Hex(0x4B5580);
inline constexpr engine::Color kPanelLight = Hex(0xEFE4CB);  // parchment
inline constexpr engine::Color kPanelLightBorder = Hex(0x8C6A43);
inline constexpr engine::Color kOutline = Hex(0x10121C);  // every drawn shape's outer line
inline constexpr engine::Color kShadow = Hex(0x000000, 0.45f);

inline constexpr engine::Color kText = Hex(0xF4EFE3);
inline constexpr engine::Color kTextDim = Hex(0xA7ADC6);
inline constexpr engine::Color kTextDark = Hex(0x2B2118);  // on parchment and on gold
inline constexpr engine::Color kTextDisabled = Hex(0x6B7088);
inline constexpr engine::Color kAccent = Hex(0xF2B33D);  // buttons, highlights, selection

// Cards by colour index: Attack, Defence, Skill, Rare, Epic.
inline constexpr engine::Color kCardRed = Hex(0xD5473B);
inline constexpr engine::Color kCardBlue = Hex(0x3C7DD8);
inline constexpr engine::Color kCardGreen = Hex(0x3DA85A);
inline constexpr engine::Color kCardYellow = Hex(0xE6B422);
inline constexpr engine::Color kCardPurple = Hex(0x9A4FD0);
inline constexpr engine::Color kCardColors[5] = {kCardRed, kCardBlue, kCardGreen, kCardYellow,
                                                 kCardPurple};

// Battle numbers and bars.
inline constexpr engine::Color kHealth = Hex(0xE23E3E);
inline constexpr engine::Color kBlock = Hex(0x4AA6E8);
inline constexpr engine::Color kPoison = Hex(0x7CCB35);
inline constexpr engine::Color kBurn = Hex(0xF27A24);
inline constexpr engine::Color kChill = Hex(0x8FD8F2);
inline constexpr engine::Color kShock = Hex(0xF5D63D);
inline constexpr engine::Color kCurse = Hex(0x7A3FA8);
inline constexpr engine::Color kBuff = Hex(0x3FB37F);
inline constexpr engine::Color kGold = Hex(0xF7C948);
inline constexpr engine::Color kDamageText = Hex(0xFFF1E0);
inline constexpr engine::Color kHealText = Hex(0x8BF08B);
// Floating numbers rise over the night sky without an outline: light tones
// that keep 4.5:1 to it, red still meaning damage.
inline constexpr engine::Color kDamageNumber = Hex(0xFF7A6E);
inline constexpr engine::Color kBlockNumber = Hex(0x5CB4F0);
inline constexpr engine::Color kHealNumber = kHealText;

// The map's tint for each run ("CurrentRun" 0, 1, 2); the map art is light so
// a multiply tint shows.
inline constexpr engine::Color kMapRunColors[3] = {Hex(0xFFFFFF), Hex(0xCFE3FF), Hex(0xFFD2C8)};

// Colours by name, as the art manifest and data refer to them.
struct NamedColor {
    std::string_view name;
    engine::Color color;
};
inline constexpr NamedColor kNamedColors[] = {
    {"background", kBackground},
    {"background_light", kBackgroundLight},
    {"panel", kPanel},
    {"panel_border", kPanelBorder},
    {"panel_light", kPanelLight},
    {"panel_light_border", kPanelLightBorder},
    {"outline", kOutline},
    {"text", kText},
    {"text_dim", kTextDim},
    {"text_dark", kTextDark},
    {"accent", kAccent},
    {"card_red", kCardRed},
    {"card_blue", kCardBlue},
    {"card_green", kCardGreen},
    {"card_yellow", kCardYellow},
    {"card_purple", kCardPurple},
    {"health", kHealth},
    {"block", kBlock},
    {"poison", kPoison},
    {"burn", kBurn},
    {"chill", kChill},
    {"shock", kShock},
    {"curse", kCurse},
    {"buff", kBuff},
    {"gold", kGold},
};

// The named colour, or `fallback` for an unknown name.
constexpr engine::Color ColorByName(std::string_view name, engine::Color fallback = kText) {
    for (const auto& entry : kNamedColors) {
        if (entry.name == name) return entry.color;
    }
    return fallback;
}

// ---- Fonts ----
inline constexpr const char* kFontRegular = engine::kFontRegular;
inline constexpr const char* kFontBold = engine::kFontBold;

// ---- Text sizes (pixels at the 1920x1080 reference screen) ----
inline constexpr int kTextTitle = 72;
inline constexpr int kTextHeading = 44;
inline constexpr int kTextBody = 28;
inline constexpr int kTextSmall = 22;
inline constexpr int kTextNumber = 36;    // damage numbers, counters, energy
inline constexpr float kTextOutline = 3;  // pixels of dark outline around numbers and titles

// ---- Metrics (pixels at the reference screen) ----
inline constexpr float kCornerRadius = 16;
inline constexpr float kCornerRadiusSmall = 8;
inline constexpr float kBorderWidth = 3;
inline constexpr float kMargin = 24;
inline constexpr float kPadding = 12;
inline constexpr float kSpacing = 8;
inline constexpr float kShadowOffset = 4;
inline constexpr float kButtonHeight = 88;
// Sprite borders for 9-slice drawing of the generated panels, buttons and bars.
inline constexpr float kPanelSlice = 24;
inline constexpr float kButtonSlice = 28;
inline constexpr float kBarSlice = 12;

}  // namespace style
