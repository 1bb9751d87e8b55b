/*
 * Paints interface pieces, dice, card parts, effects and full backgrounds from distance fields and
 * noise, without loading an image. Shaped pieces are stacked from back to front, with smaller
 * fills laid over larger ones, so the order of the calls is what leaves outlines and rims visible.
 * The backgrounds instead work out a complete colour per pixel inside one FillBox callback.
 * Randomness comes from hashing a position and a seed, so the same size and colours give the same
 * picture on each run.
 */
#include "drawn_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/style.h"

namespace asset_gen {
namespace {

const Rgba kOutline = ToRgba(style::kOutline);
const Rgba kShadowColor = ToRgba(style::kShadow);
const Rgba kWhite{1, 1, 1, 1};

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The larger of two signed distances is negative only where both are, which is the overlap of the
// shapes. The lambda owns both functions, so temporaries can be passed in.
Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) {
        return std::max(a(x, y), b(x, y));
    };
}

// Everything above the line y = limit.
Sdf Above(float limit) {
    // Rows run downwards, so a smaller y gives a negative distance and counts as inside.
    return [limit](float, float y) { return y - limit; };
}

// The shared recipe: shadow, outline, top-lit body, gloss on the upper part.
void DrawBody(Canvas& c, const Sdf& shape, Rgba color, float outline, float top, float bottom,
              float shadowOffset, float shadowBlur) {
    if (shadowBlur > 0) c.Shadow(Shifted(shape, 0, shadowOffset), shadowBlur, kShadowColor);
    // The whole shape is filled dark and the inset body then covers all but a rim `outline` pixels
    // wide. Swapping the two fills would hide the body.
    c.Fill(shape, Solid(kOutline));
    c.Fill(Inset(shape, outline),
           VerticalGradient(Lighten(color, 0.22f), Darken(color, 0.25f), top, bottom));
    // The gloss stops at 45% of the height: for top 10 and bottom 110 it ends at y = 55.
    const float glossEnd = top + (bottom - top) * 0.45f;
    c.Fill(Intersect(Inset(shape, outline * 2), Above(glossEnd)),
           VerticalGradient(WithAlpha(kWhite, 0.22f), WithAlpha(kWhite, 0.04f), top, glossEnd));
}

// Mixes the coordinates and seed into repeatable bits. The arithmetic is unsigned so that overflow
// wraps in a defined way, and negative coordinates convert to large values without trouble.
std::uint32_t HashBits(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 24 bits, which a float holds exactly, so the result can reach 0 but stays below 1.
float Hash(int x, int y, int seed) {
    return (HashBits(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

// Smooth noise in 0..1 with features `scale` pixels apart.
float ValueNoise(float x, float y, float scale, int seed) {
    x /= scale;
    y /= scale;
    // Rounding with floor rather than a plain cast keeps the lattice even below zero: -0.5 belongs
    // to cell -1, not cell 0.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - ix), fy = Smooth(y - iy);
    // Neighbouring cells hash the same shared corners, so the noise has no jump where one cell
    // meets the next.
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Scattered small stars: coverage 0..1 at a pixel.
float Stars(float x, float y, float cell, float density, int seed) {
    const int cx = static_cast<int>(std::floor(x / cell)),
              cy = static_cast<int>(std::floor(y / cell));
    // A cell holds at most one star, and `density` is the share of cells that have one. The later
    // hashes use different seeds so that position, size and brightness don't follow from this
    // draw.
    if (Hash(cx, cy, seed) > density) return 0;
    // The star's centre stays within 0.2 to 0.8 of the cell. A pixel looks only at its own cell,
    // so a star reaching over the border would be cut off; the largest extends 2.9 pixels, which
    // needs cells of about 15 pixels or more.
    const float sx = (cx + 0.2f + 0.6f * Hash(cx, cy, seed + 1)) * cell;
    const float sy = (cy + 0.2f + 0.6f * Hash(cx, cy, seed + 2)) * cell;
    const float radius = 0.8f + 1.6f * Hash(cx, cy, seed + 3);
    const float brightness = 0.35f + 0.65f * Hash(cx, cy, seed + 4);
    return brightness * std::clamp(radius + 0.5f - std::hypot(x - sx, y - sy), 0.0f, 1.0f);
}

// 0 in the middle of the picture, 1 in its corners.
float Vignette(float x, float y, int w, int h) {
    const float dx = (x / w - 0.5f) * 2, dy = (y / h - 0.5f) * 2;
    // Distance is 0 at the centre, 1 at the middle of a side and 1.41 in a corner. Nothing darkens
    // below 0.55, and the middle of a side gets Smooth(0.5) = 0.5.
    return Smooth((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.9f);
}

// Gives `above` the alpha of `below` before mixing, so only the colour shifts and an opaque
// background stays opaque. The alpha of `above` is therefore ignored, and its strength comes from
// `amount`.
Rgba Over(Rgba below, Rgba above, float amount) {
    return Mix(below, WithAlpha(above, below.a), std::clamp(amount, 0.0f, 1.0f));
}

}  // namespace

// Paints onto the caller's canvas, over whatever it already holds. Measures are fractions of the
// shorter side: at 100x100 the disc is centred at y = 49 with radius 44, leaving 7 pixels below it
// for the shadow. Without a `ring`, a pale tint of the fill is used.
void DrawBadge(Canvas& c, Rgba fill, std::optional<Rgba> ring) {
    const float s = static_cast<float>(std::min(c.width(), c.height()));
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f - s * 0.01f;
    const float r = s * 0.44f;
    DrawBody(c, Circle(cx, cy, r), fill, s * 0.035f, cy - r, cy + r, s * 0.03f, s * 0.025f);
    const Rgba ringColor = ring ? *ring : WithAlpha(Lighten(fill, 0.55f), 0.75f);
    c.Fill(Ring(Circle(cx, cy, r - s * 0.075f), s * 0.022f), Solid(ringColor));
}

Canvas DrawDice(int w, int h, int value) {
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    const float m = s * 0.06f;
    const Sdf shape = RoundedRect(m, m, w - 2 * m, h - 2 * m - s * 0.03f, s * 0.2f);
    c.Shadow(Shifted(shape, 0, s * 0.04f), s * 0.04f, kShadowColor);
    // Mid-grey edge: the pips stay the only dark marks on the die.
    c.Fill(shape, Solid(ToRgba(style::Hex(0x6E748C))));
    c.Fill(Inset(shape, s * 0.03f), Solid(ToRgba(style::Hex(0xBFC3D4))));
    const float lift = s * 0.028f;
    // The face is raised by `lift`, so the greyer body beneath shows mainly along the bottom and
    // reads as thickness. At 100x100 the face spans y = 7.7 to 83.7 while the body reaches 88.
    const Sdf face = Shifted(Inset(shape, s * 0.045f), 0, -lift);
    const float faceTop = m + s * 0.045f - lift, faceBottom = h - m - s * 0.075f - lift;
    c.Fill(face, VerticalGradient(kWhite, ToRgba(style::Hex(0xE8E9F1)), faceTop, faceBottom));
    c.Fill(Intersect(Inset(face, s * 0.03f), Above(faceTop + s * 0.25f)),
           VerticalGradient(WithAlpha(kWhite, 0.8f), WithAlpha(kWhite, 0.0f), faceTop,
                            faceTop + s * 0.25f));

    // Pips are placed from the centre of the raised face, not of the canvas, in steps of `d`; the
    // offsets passed to dot() are -1, 0 or 1.
    const float fx = w / 2.0f, fy = (faceTop + faceBottom) / 2;
    const float d = (faceBottom - faceTop) * 0.27f;
    const float pip = s * 0.085f;
    const Rgba pipColor = ToRgba(style::Hex(0x23263A));
    auto dot = [&](float ox, float oy) {
        const float px = fx + ox * d, py = fy + oy * d;
        c.Fill(Circle(px, py, pip), Solid(pipColor));
        c.Fill(Circle(px - pip * 0.25f, py - pip * 0.3f, pip * 0.3f),
               Solid(WithAlpha(kWhite, 0.18f)));
    };
    // Faces are built from shared parts: odd values add the centre, 2 and 3 one diagonal, 4 and up
    // both diagonals, and 6 the two side pips. So 5 is the centre plus four corners.
    const bool corners = value >= 4, diagonal = value == 2 || value == 3;
    if (value % 2 == 1) dot(0, 0);
    if (diagonal || corners) {
        dot(-1, -1);
        dot(1, 1);
    }
    if (corners) {
        dot(1, -1);
        dot(-1, 1);
    }
    if (value == 6) {
        dot(-1, 0);
        dot(1, 0);
    }
    return c;
}

Canvas DrawCardFrame(int w, int h, Rgba color) {
    Canvas c(w, h);
    // Measures are written for a card 256 wide and scale with the width alone; a taller card gets
    // a longer body under a title band of the same height.
    const float s = w / 256.0f;
    const Sdf shape = RoundedRect(6 * s, 4 * s, w - 12 * s, h - 14 * s, 22 * s);
    const float top = 4 * s, bottom = h - 10 * s;
    c.Shadow(Shifted(shape, 0, 6 * s), 6 * s, kShadowColor);
    c.Fill(shape, Solid(kOutline));
    c.Fill(Inset(shape, 3 * s),
           VerticalGradient(Lighten(color, 0.28f), Darken(color, 0.3f), top, bottom));
    c.Fill(Ring(Inset(shape, 6 * s), 1.5f * s), Solid(WithAlpha(kWhite, 0.35f)));

    // The body: dark, faintly in the card's colour, so light text reads on it.
    const Rgba panel = ToRgba(style::kPanel);
    c.Fill(Inset(shape, 12 * s), Solid(kOutline));
    c.Fill(Inset(shape, 14 * s),
           VerticalGradient(Lighten(Mix(panel, color, 0.2f), 0.06f),
                            Darken(Mix(panel, color, 0.12f), 0.3f), top + 14 * s, bottom - 14 * s));
    // A faint diamond pattern in the body.
    const Sdf body = Inset(shape, 16 * s);
    c.Fill(body, [=](float x, float y) {
        // u and v are positions within a 24-unit period along the two diagonals, and the smallest
        // distance to a period's end tells how near a line is. The 1000 * s offset keeps x - y
        // positive on cards less than 1000 units tall; otherwise abs would mirror the pattern
        // about the diagonal.
        const float u = std::fmod(std::abs(x + y), 24 * s) / (24 * s);
        const float v = std::fmod(std::abs(x - y + 1000 * s), 24 * s) / (24 * s);
        const float line = std::min({u, 1 - u, v, 1 - v}) * 24 * s;
        return WithAlpha(Lighten(color, 0.4f), line < 0.8f * s ? 0.06f : 0.0f);
    });

    // The title band across the top, over the rim, so long titles have room.
    const Sdf band = RoundedRect(12 * s, 16 * s, w - 24 * s, 60 * s, 12 * s);
    c.Fill(band, Solid(kOutline));
    c.Fill(Inset(band, 2.5f * s),
           VerticalGradient(Lighten(color, 0.18f), Darken(color, 0.22f), 16 * s, 76 * s));
    c.Fill(Intersect(Inset(band, 5 * s), Above(44 * s)),
           VerticalGradient(WithAlpha(kWhite, 0.25f), WithAlpha(kWhite, 0.05f), 16 * s, 44 * s));
    return c;
}

Canvas DrawCardEnergy(int w, int h, Rgba color) {
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    // The disc sits slightly above the middle to leave room for its shadow: at 100x100 it spans y
    // = 6 to 90.
    const float cx = w / 2.0f, cy = h / 2.0f - s * 0.02f, r = s * 0.42f;
    DrawBody(c, Circle(cx, cy, r), color, s * 0.06f, cy - r, cy + r, s * 0.03f, s * 0.03f);
    c.Fill(Ring(Circle(cx, cy, r * 0.74f), s * 0.035f), Solid(WithAlpha(kWhite, 0.55f)));
    return c;
}

Canvas DrawCardSlot(int w, int h, Rgba color) {
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    const float m = s * 0.05f;
    const Sdf shape = RoundedRect(m, m, w - 2 * m, h - 2 * m, s * 0.2f);
    c.Fill(shape, Solid(kOutline));
    c.Fill(Inset(shape, s * 0.03f),
           VerticalGradient(Lighten(color, 0.15f), Darken(color, 0.3f), m, h - m));
    // A sunken well: darker at the top, where its rim would shade it.
    const Sdf well = Inset(shape, s * 0.09f);
    c.Fill(well, Solid(kOutline));
    c.Fill(Inset(well, s * 0.02f), VerticalGradient(Darken(color, 0.8f), Darken(color, 0.55f),
                                                    m + s * 0.1f, h - m - s * 0.1f));
    // The rim's shade on the top of the well.
    const float wellTop = m + s * 0.11f;
    // Starts where the inner well starts, at 0.09 + 0.02 of the side inside the shape, and fades
    // out over the next 0.12. Changing those insets means changing wellTop too.
    c.Fill(Intersect(Inset(well, s * 0.02f), Above(wellTop + s * 0.12f)),
           VerticalGradient(WithAlpha(kOutline, 0.55f), WithAlpha(kOutline, 0.0f), wellTop,
                            wellTop + s * 0.12f));
    return c;
}

Canvas DrawPanel(int w, int h, Rgba fill, Rgba border) {
    Canvas c(w, h);
    // Measures here are fixed pixels, so corners and border keep their thickness at any panel
    // size. The shape ends 6 pixels above the bottom, which takes the shadow's offset of 3 and its
    // blur of 3.
    const Sdf shape = RoundedRect(4, 3, w - 8.0f, h - 9.0f, style::kCornerRadius);
    c.Shadow(Shifted(shape, 0, 3), 3, kShadowColor);
    c.Fill(shape, Solid(kOutline));
    c.Fill(Inset(shape, 2),
           VerticalGradient(Lighten(fill, 0.07f), Darken(fill, 0.1f), 3, h - 6.0f));
    c.Fill(Ring(Inset(shape, 6), style::kBorderWidth - 1), Solid(border));
    return c;
}

Canvas DrawButton(int w, int h, Rgba color, bool pressed) {
    Canvas c(w, h);
    // Units are 1/88 of the height, so a wider button only gets a longer middle and its corners
    // keep their shape.
    const float s = h / 88.0f;
    const Sdf outer = RoundedRect(4 * s, 3 * s, w - 8 * s, h - 10 * s, 24 * s);
    c.Shadow(Shifted(outer, 0, 4 * s), pressed ? 2 * s : 4 * s, kShadowColor);
    c.Fill(outer, Solid(kOutline));
    c.Fill(Inset(outer, 3 * s), Solid(Darken(color, 0.45f)));  // the lip below the face
    // Pressing moves the face and not the outer shape, so the button's outline stays put between
    // states. At height 88 the face spans 6 to 71 when up, with 7 pixels of lip below it, and 12
    // to 78 when pressed, with the lip showing above it instead.
    const float faceTop = pressed ? 12 * s : 6 * s;
    const float faceBottom = pressed ? h - 10 * s : h - 17 * s;
    const Rgba faceColor = pressed ? Darken(color, 0.12f) : color;
    const Sdf face = RoundedRect(7 * s, faceTop, w - 14 * s, faceBottom - faceTop, 21 * s);
    c.Fill(face, VerticalGradient(Lighten(faceColor, 0.3f), Darken(faceColor, 0.05f), faceTop,
                                  faceBottom));
    const float glossEnd = faceTop + (faceBottom - faceTop) * 0.45f;
    c.Fill(Intersect(Inset(face, 4 * s), Above(glossEnd)),
           VerticalGradient(WithAlpha(kWhite, 0.35f), WithAlpha(kWhite, 0.08f), faceTop, glossEnd));
    return c;
}

Canvas DrawBarBack(int w, int h) {
    Canvas c(w, h);
    // A radius of half the height makes the ends full half circles. The gradient runs from dark to
    // lighter, the reverse of the raised pieces, so the bar looks hollow.
    const Sdf shape = RoundedRect(1, 1, w - 2.0f, h - 2.0f, (h - 2) / 2.0f);
    c.Fill(shape, Solid(kOutline));
    c.Fill(Inset(shape, 2), VerticalGradient(ToRgba(style::Hex(0x06070B)),
                                             ToRgba(style::Hex(0x23283D)), 2, h - 2.0f));
    return c;
}

Canvas DrawBarFill(int w, int h, Rgba color) {
    Canvas c(w, h);
    // Starts 3 pixels in, where the trough of DrawBarBack starts (1 plus an inset of 2), with the
    // same end radius. Drawn at the same size and place, it covers the trough and leaves the
    // outline visible.
    const Sdf shape = RoundedRect(3, 3, w - 6.0f, h - 6.0f, (h - 6) / 2.0f);
    c.Fill(shape, VerticalGradient(Lighten(color, 0.3f), Darken(color, 0.2f), 3, h - 3.0f));
    c.Fill(Intersect(Inset(shape, 1.5f), Above(h * 0.45f)),
           VerticalGradient(WithAlpha(kWhite, 0.45f), WithAlpha(kWhite, 0.1f), 3, h * 0.45f));
    return c;
}

Canvas DrawKnob(int w, int h, Rgba ring) {
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    // At 100x100 the knob spans y = 7 to 87, and its shadow, 5 lower and blurred over 5, still
    // ends by 97.
    const float cx = w / 2.0f, cy = h / 2.0f - s * 0.03f, r = s * 0.4f;
    DrawBody(c, Circle(cx, cy, r), ToRgba(style::kText), s * 0.06f, cy - r, cy + r, s * 0.05f,
             s * 0.05f);
    c.Fill(Ring(Circle(cx, cy, r * 0.6f), s * 0.08f), Solid(ring));
    return c;
}

Canvas DrawDot(int w, int h, Rgba color) {
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    const Sdf dot = Circle(w / 2.0f, h / 2.0f, s * 0.34f);
    c.Fill(dot, Solid(WithAlpha(kOutline, 0.6f)));
    c.Fill(Inset(dot, s * 0.09f), Solid(color));
    return c;
}

Canvas DrawSolid(int w, int h, Rgba color) {
    Canvas c(w, h);
    c.FillBox(0, 0, w, h, Solid(color));
    return c;
}

Canvas DrawParticle(int w, int h) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) / 2.0f;
    c.FillBox(0, 0, w, h, [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / r;
        // Full alpha up to a quarter of the radius, half at 0.625 and none from the edge outwards.
        // The colour is pure white, so multiplying by a tint yields the tint itself.
        return Rgba{1, 1, 1, Smooth((1 - d) / 0.75f)};
    });
    return c;
}

Canvas DrawGlow(int w, int h) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) / 2.0f;
    // The Gaussian alone would still have an alpha of about 0.03 at the edge. The second factor
    // starts at 0.7 of the radius and brings it down to 0.
    c.FillBox(0, 0, w, h, [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / r;
        // Gaussian falloff, forced to 0 at the edge so the square never shows.
        return Rgba{1, 1, 1, 0.9f * std::exp(-d * d * 3.5f) * Smooth((1 - d) / 0.3f)};
    });
    return c;
}

Canvas DrawDiamond(int w, int h, Rgba color) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) * 0.42f;
    // Distance to the square turned on its corner (exact along its faces).
    const Sdf diamond = [=](float x, float y) {
        // Dividing by the square root of 2 turns the sum of the offsets into a distance in pixels
        // across a face, which edge smoothing and Inset rely on. With r = 10 the centre gives
        // -7.07. Beyond the corners the value is less than the true distance.
        return (std::abs(x - cx) + std::abs(y - cy) - r) / std::numbers::sqrt2_v<float>;
    };
    c.Shadow(Shifted(diamond, 0, r * 0.08f), r * 0.1f, kShadowColor);
    c.Fill(diamond, Solid(kOutline));
    c.Fill(Inset(diamond, r * 0.12f),
           VerticalGradient(Lighten(color, 0.45f), Darken(color, 0.15f), cy - r, cy + r));
    // The lit upper facet.
    c.Fill(Intersect(Inset(diamond, r * 0.3f), Above(cy)), Solid(WithAlpha(kWhite, 0.35f)));
    return c;
}

Canvas DrawBattleBackground(int w, int h) {
    Canvas c(w, h);
    const float horizon = h * 0.63f;
    const Rgba skyTop = ToRgba(style::Hex(0x323B6E)), skyLow = ToRgba(style::Hex(0x1A1E34));
    const Rgba hillFar = ToRgba(style::Hex(0x262A48)), hillNear = ToRgba(style::Hex(0x1C1F36));
    const Rgba groundTop = ToRgba(style::Hex(0x2A2438)), groundLow = ToRgba(style::Hex(0x110F18));
    const Rgba glow = ToRgba(style::kCurse);
    c.FillBox(0, 0, w, h, [=](float x, float y) {
        // Feature sizes are given for a picture 1080 high and scaled by k, so the scene keeps its
        // look at other heights.
        const float k = static_cast<float>(h) / 1080.0f;
        Rgba col;
        if (y < horizon) {
            col = Mix(skyTop, skyLow, Smooth(y / horizon));
            // Stars fade out towards the horizon and are mixed in before the hills, which then
            // cover them.
            col = Over(col, kWhite, Stars(x, y, 46 * k, 0.16f, 11) * (1 - y / horizon));
            // Two ridges of hills: the far one lighter.
            const float far = horizon - (70 + 90 * ValueNoise(x, 0, 260 * k, 3)) * k;
            // Passing y = 0 to the noise makes the ridge height depend on x alone. This ridge
            // rises 20 to 80 units above the horizon and the far one 70 to 160, so they can cross;
            // painting the near one last keeps it in front.
            const float near = horizon - (20 + 60 * ValueNoise(x, 0, 170 * k, 5)) * k;
            if (y > far) col = Mix(col, hillFar, std::clamp(y - far, 0.0f, 1.0f));
            if (y > near) col = Mix(col, hillNear, std::clamp(y - near, 0.0f, 1.0f));
        } else {
            const float t = (y - horizon) / (h - horizon);
            col = Mix(groundTop, groundLow, Smooth(t));
            // Stripes that widen towards the viewer suggest a floor.
            const float band = std::fmod(std::sqrt(t) * 14, 1.0f);
            if (band < 0.06f) col = Lighten(col, 0.04f);
        }
        const float dx = (x - w / 2.0f) / (w * 0.55f), dy = (y - horizon) / (h * 0.35f);
        col = Over(col, glow, 0.2f * std::exp(-(dx * dx + dy * dy) * 1.6f));
        // Varies red by up to 4% either way in a fine grain, which breaks up the smooth gradients.
        col.r *= 0.96f + 0.08f * ValueNoise(x, y, 6 * k, 17);
        return Darken(col, 0.6f * Vignette(x, y, w, h));
    });
    return c;
}

Canvas DrawMapBackground(int w, int h) {
    Canvas c(w, h);
    const Rgba paper = ToRgba(style::kPanelLight);
    const Rgba burnt = ToRgba(style::Hex(0xB8986A));
    const Rgba ink = ToRgba(style::kPanelLightBorder);
    c.FillBox(0, 0, w, h, [=](float x, float y) {
        const float k = static_cast<float>(h) / 1080.0f;
        // The weights add up to 1, so grain stays in 0..1 and the paper darkens by 6% at most.
        const float grain = ValueNoise(x, y, 90 * k, 7) * 0.6f + ValueNoise(x, y, 14 * k, 9) * 0.4f;
        Rgba col = Darken(paper, 0.06f * grain);
        col = Mix(col, burnt, 0.75f * Vignette(x, y, w, h));
        // A faint grid of dots, like a surveyor's sheet.
        const float cell = 60 * k;
        // Measured from the middle of a cell, so at height 1080 the first dot lies at (30, 30) and
        // the next 60 further on.
        const float gx = std::fmod(x, cell) - cell / 2, gy = std::fmod(y, cell) - cell / 2;
        const float dot = std::clamp(1.8f * k + 0.5f - std::hypot(gx, gy), 0.0f, 1.0f);
        col = Over(col, ink, 0.14f * dot);
        // A double rule around the edge.
        const float edge = std::min({x, y, w - x, h - y});
        // `edge` is the distance to the nearest side. At height 1080 this gives a 4-pixel line
        // around 26 and a 2-pixel line around 36.
        if (std::abs(edge - 26 * k) < 2.0f * k || std::abs(edge - 36 * k) < 1.0f * k) {
            col = Over(col, ink, 0.45f);
        }
        return col;
    });
    return c;
}

Canvas DrawTitleBackground(int w, int h) {
    Canvas c(w, h);
    const Rgba centre = ToRgba(style::Hex(0x3B2E72)), edge = ToRgba(style::Hex(0x0E0B1C));
    const Rgba gold = ToRgba(style::kAccent);
    c.FillBox(0, 0, w, h, [=](float x, float y) {
        const float k = static_cast<float>(h) / 1080.0f;
        const float dx = (x - w / 2.0f) / (w * 0.5f), dy = (y - h * 0.42f) / (h * 0.6f);
        const float d = std::sqrt(dx * dx + dy * dy);
        Rgba col = Mix(centre, edge, Smooth(d * 0.85f));
        // A lattice of diamonds, brighter near the centre.
        const float cell = 96 * k;
        // fmod keeps the sign of its first argument, so whole cells are added to keep it from
        // going negative without moving the lattice. Forty cells are 3840 units, well above the
        // 1080 that y can subtract.
        const float u = std::fmod(x + y + 4 * cell, cell), v = std::fmod(x - y + 40 * cell, cell);
        const float line = std::min({u, cell - u, v, cell - v});
        // Line strength falls from 0.108 at the centre to 0 at d = 1.2; the min stops it from
        // turning negative further out.
        col = Over(col, gold, (line < 1.2f * k ? 0.09f : 0.0f) * (1.2f - std::min(d, 1.2f)));
        col = Over(col, gold, 0.22f * std::exp(-d * d * 5));
        col = Over(col, kWhite, Stars(x, y, 54 * k, 0.12f, 23) * 0.7f);
        // The vignette comes last so that it also dims the lattice, glow and stars in the corners.
        return Darken(col, 0.5f * Vignette(x, y, w, h));
    });
    return c;
}

}  // namespace asset_gen
