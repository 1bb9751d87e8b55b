/*
 * Turns one manifest entry into a finished canvas. Paint sends an entry with a painter name to
 * PaintDrawn, which looks the name up in a table, and any other to PaintEmoji, which renders the
 * glyph and lays it out as a scene, on a badge, plain or as a standing figure. A missing font,
 * glyph or painter on either path ends in PaintFallback. Painting changes no member and the fonts
 * lock themselves, which lets the threads in main share one painter.
 */
#include "sprite_painter.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "core/style.h"
#include "drawn_sprites.h"

namespace asset_gen {
namespace {

std::string Hex(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::string Codepoints(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (!out.empty()) out += ' ';
        out += Hex(cp);
    }
    return out;
}

// The first letter of the name's last part: "skill_attack" -> 'A'.
std::string FallbackLetter(const std::string& name) {
    // Cuts at the first underscore: "card_fire_big" gives 'F'. With no letter or digit left after
    // it the result is '?'.
    const size_t underscore = name.find('_');
    const std::string rest = underscore == std::string::npos ? name : name.substr(underscore + 1);
    for (char ch : rest) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        }
    }
    return "?";
}

// Scales `glyph` to fit a box of `box` pixels centred at (cx, cy).
void DrawFitted(Canvas& c, const Canvas& glyph, float box, float cx, float cy, Rgba tint, bool flip,
                bool shadow) {
    // The smaller ratio keeps the proportions and holds both sides within the box: a 136x128 glyph
    // in a box of 56 is scaled by 56/136 to about 56x53.
    const float scale = std::min(box / glyph.width(), box / glyph.height());
    const float w = glyph.width() * scale, h = glyph.height() * scale;
    if (shadow) {
        // The black tint turns the glyph into its own silhouette; it must be drawn first, so that
        // the glyph covers all but the part shifted down.
        c.Draw(glyph, cx - w / 2, cy - h / 2 + box * 0.04f, w, h, {0, 0, 0, 0.35f}, flip);
    }
    c.Draw(glyph, cx - w / 2, cy - h / 2, w, h, tint, flip);
}

// A small landscape in a rounded frame: sky, a low sun, two hills. The glyph
// stands on the nearer hill.
Canvas DrawScene(const SpriteEntry& sprite, const Canvas& glyph, Rgba tint) {
    const int w = sprite.width, h = sprite.height;
    const float s = static_cast<float>(std::min(w, h));
    const Rgba sky = *sprite.scene;
    const Rgba ground = sprite.ground.value_or(ToRgba(style::Hex(0x3E6B3A)));
    Canvas c(w, h);
    const Sdf frame = RoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), s * 0.08f);
    c.Fill(frame, VerticalGradient(Lighten(sky, 0.3f), Darken(sky, 0.15f), 0, h * 0.7f));
    c.Fill(Circle(w * 0.76f, h * 0.26f, s * 0.3f),
           RadialGradient(WithAlpha(Lighten(sky, 0.8f), 0.9f), WithAlpha(Lighten(sky, 0.8f), 0.0f),
                          w * 0.76f, h * 0.26f, s * 0.3f));
    c.Fill(Circle(w * 0.76f, h * 0.26f, s * 0.09f), Solid(Lighten(sky, 0.85f)));
    // Both hills are circles centred below the canvas. On a square sprite this one crests at 1.32
    // - 0.72 = 0.60 of the height and the nearer one at 1.55 - 0.85 = 0.70, where its gradient
    // starts. Mixing in the sky colour makes this one look further away.
    c.Fill(Circle(w * 0.18f, h * 1.32f, s * 0.72f), Solid(Mix(Darken(ground, 0.25f), sky, 0.35f)));
    c.Fill(Circle(w * 0.62f, h * 1.55f, s * 0.85f),
           VerticalGradient(Lighten(ground, 0.12f), Darken(ground, 0.35f), h * 0.7f, h));
    const float box = s * 0.6f;
    const float scale = std::min(box / glyph.width(), box / glyph.height());
    const float gw = glyph.width() * scale, gh = glyph.height() * scale;
    // The figure gets a canvas of its own so that the outline follows the glyph and not the
    // landscape.
    Canvas figure(w, h);
    figure.Draw(glyph, (w - gw) / 2, h * 0.86f - gh, gw, gh, tint, sprite.flip);
    const Canvas outlined =
        figure.Outlined(std::max(2.0f, s * 0.012f), WithAlpha(ToRgba(style::kOutline), 0.9f));
    c.Draw(outlined, 0, s * 0.015f, static_cast<float>(w), static_cast<float>(h), {0, 0, 0, 0.35f});
    c.Draw(outlined, 0, 0, static_cast<float>(w), static_cast<float>(h));
    // The hills and the figure are drawn without regard to the rounded corners, so masking waits
    // until they are done; the border goes on top of the result.
    c.Mask(frame);
    c.Fill(Ring(Inset(frame, s * 0.01f), s * 0.02f), Solid(ToRgba(style::kOutline)));
    return c;
}

}  // namespace

// Both fonts are borrowed, so they must outlive the painter.
SpritePainter::SpritePainter(const TtfFont* emoji, const TtfFont* letters)
    : emoji_(emoji), letters_(letters) {}

Canvas SpritePainter::Paint(const SpriteEntry& sprite) const {
    if (!sprite.draw.empty()) return PaintDrawn(sprite);
    return PaintEmoji(sprite);
}

// Each failed check ends in the fallback badge. The layouts are tried in a fixed order: a scene
// wins over a badge, a badge over plain, and a figure is what remains.
Canvas SpritePainter::PaintEmoji(const SpriteEntry& sprite) const {
    // No warning here, as LoadManifest has already given one for an entry with neither a painter
    // nor usable codepoints.
    if (sprite.emoji.empty()) return PaintFallback(sprite);
    if (!emoji_) {
        Warn("no emoji font; " + sprite.name + " drawn as a fallback badge");
        return PaintFallback(sprite);
    }
    if (!emoji_->Provides(sprite.emoji)) {
        Warn("no glyph for " + sprite.name + " (" + Codepoints(sprite.emoji) +
             "); drawn as a fallback badge");
        return PaintFallback(sprite);
    }
    std::optional<Canvas> rendered = emoji_->Render(TtfFont::Utf8(sprite.emoji));
    // Trimming first keeps empty margins out of the width test and of the scaling below.
    Canvas glyph = rendered ? rendered->Trimmed() : Canvas();
    // A sequence the font cannot join comes out as several glyphs side by side.
    if (glyph.empty() || glyph.width() > glyph.height() * 1.6f) {
        Warn("the emoji font cannot draw " + sprite.name + " (" + Codepoints(sprite.emoji) +
             ") as one glyph; drawn as a fallback badge");
        return PaintFallback(sprite);
    }
    const Rgba tint = sprite.tint.value_or(Rgba{1, 1, 1, 1});
    Canvas c(sprite.width, sprite.height);
    const float s = static_cast<float>(std::min(sprite.width, sprite.height));
    if (sprite.scene) return DrawScene(sprite, glyph, tint);
    if (sprite.badge) {
        DrawBadge(c, *sprite.badge, sprite.ring);
        DrawFitted(c, glyph, s * 0.56f, sprite.width / 2.0f, sprite.height / 2.0f - s * 0.01f, tint,
                   sprite.flip, true);
        return c;
    }
    const Rgba outline = WithAlpha(ToRgba(style::kOutline), 0.9f);
    // The floor of 2 pixels applies while the shorter side is below about 143.
    const float outlineWidth = std::max(2.0f, s * 0.014f);
    if (sprite.plain) {
        Canvas icon(sprite.width, sprite.height);
        DrawFitted(icon, glyph, s * 0.84f, sprite.width / 2.0f, sprite.height / 2.0f, tint,
                   sprite.flip, false);
        return icon.Outlined(outlineWidth, outline);
    }
    // A figure: standing on the bottom edge, outlined so it reads on any backdrop.
    const float box = s * 0.9f;
    const float scale = std::min(box / glyph.width(), box / glyph.height());
    const float w = glyph.width() * scale, h = glyph.height() * scale;
    Canvas body(sprite.width, sprite.height);
    // At 128x128 the feet end 0.04 * 128 = 5.1 pixels above the bottom edge, which leaves room for
    // the 2 pixel outline.
    body.Draw(glyph, (sprite.width - w) / 2, sprite.height - h - s * 0.04f, w, h, tint,
              sprite.flip);
    return body.Outlined(outlineWidth, outline);
}

// The badge is drawn first and stands alone when the letter font is missing or renders nothing.
Canvas SpritePainter::PaintFallback(const SpriteEntry& sprite) const {
    Canvas c(sprite.width, sprite.height);
    DrawBadge(c, sprite.badge.value_or(ToRgba(style::kPanelBorder)), sprite.ring);
    if (!letters_) return c;
    std::optional<Canvas> letter = letters_->Render(FallbackLetter(sprite.name));
    if (!letter) return c;
    const Canvas glyph = letter->Trimmed();
    if (glyph.empty()) return c;
    const float s = static_cast<float>(std::min(sprite.width, sprite.height));
    DrawFitted(c, glyph, s * 0.42f, sprite.width / 2.0f, sprite.height / 2.0f - s * 0.01f,
               ToRgba(style::kText), false, true);
    return c;
}

Canvas SpritePainter::PaintDrawn(const SpriteEntry& sprite) const {
    const int w = sprite.width, h = sprite.height;
    auto color = [&](engine::Color fallback) { return sprite.color.value_or(ToRgba(fallback)); };
    // The lambdas hold references to this call's locals, so the table is built anew each time and
    // must not be made static or kept. Only the one looked up runs. A dice value is clamped: 9
    // draws the face 6, -1 the blank one.
    const std::map<std::string, std::function<Canvas()>> painters = {
        {"dice", [&] { return DrawDice(w, h, std::clamp(sprite.value, 0, 6)); }},
        {"card_frame", [&] { return DrawCardFrame(w, h, color(style::kCardRed)); }},
        {"card_energy", [&] { return DrawCardEnergy(w, h, color(style::kCardRed)); }},
        {"card_slot", [&] { return DrawCardSlot(w, h, color(style::kCardRed)); }},
        {"panel",
         [&] { return DrawPanel(w, h, color(style::kPanel), ToRgba(style::kPanelBorder)); }},
        {"panel_light",
         [&] {
             return DrawPanel(w, h, color(style::kPanelLight), ToRgba(style::kPanelLightBorder));
         }},
        {"button", [&] { return DrawButton(w, h, color(style::kAccent), sprite.pressed); }},
        {"bar_back", [&] { return DrawBarBack(w, h); }},
        {"bar_fill", [&] { return DrawBarFill(w, h, color(style::kHealth)); }},
        {"knob", [&] { return DrawKnob(w, h, color(style::kAccent)); }},
        {"dot", [&] { return DrawDot(w, h, color(style::kText)); }},
        {"solid",
         [&] {
             return DrawSolid(w, h, color(engine::Color{1, 1, 1, 1}));
         }},
        {"particle", [&] { return DrawParticle(w, h); }},
        {"glow", [&] { return DrawGlow(w, h); }},
        {"diamond", [&] { return DrawDiamond(w, h, color(style::kAccent)); }},
        {"background_battle", [&] { return DrawBattleBackground(w, h); }},
        {"background_map", [&] { return DrawMapBackground(w, h); }},
        {"background_title", [&] { return DrawTitleBackground(w, h); }},
    };
    const auto painter = painters.find(sprite.draw);
    if (painter == painters.end()) {
        Warn("sprite " + sprite.name + ": unknown painter \"" + sprite.draw +
             "\"; drawn as a fallback badge");
        return PaintFallback(sprite);
    }
    return painter->second();
}

}  // namespace asset_gen
