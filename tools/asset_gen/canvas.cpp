/*
 * Paints pictures in memory with smooth edges. A shape is a function giving the signed distance to
 * its edge, negative inside, and a paint is a function giving the colour at a point; Fill asks
 * both at each pixel centre. Pixels are stored as four floats, row by row, with the colour already
 * multiplied by alpha. Fill, FillBox, Shadow and Draw all blend through BlendPremultiplied, while
 * Pixel, SetPixel and the byte conversions translate from and to plain colour. Outlined and
 * Trimmed leave their source alone and return a new canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace asset_gen {
namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Turns a distance into a one-pixel-wide ramp: -0.5 gives 1, the edge itself 0.5, and 0.5 gives 0.
// This is what smooths the edges.
float Coverage(float distance) {
    return Clamp01(0.5f - distance);
}

// Catmull-Rom weights for the four taps around a sample point.
void CubicWeights(float t, float w[4]) {
    // The weights sum to 1. At t = 0 they are 0, 1, 0, 0, and at 0.5 they are -0.0625, 0.5625,
    // 0.5625, -0.0625. The negative ones can push a result past its neighbours, which Draw clamps.
    const float t2 = t * t, t3 = t2 * t;
    w[0] = 0.5f * (-t3 + 2 * t2 - t);
    w[1] = 0.5f * (3 * t3 - 5 * t2 + 2);
    w[2] = 0.5f * (-3 * t3 + 4 * t2 + t);
    w[3] = 0.5f * (t3 - t2);
}

}  // namespace

Rgba ToRgba(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}
Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
// t is not clamped here; the gradients clamp it before they call.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// The white end takes the colour's own alpha, so only the colour moves: a channel of 0.5 lightened
// by 0.2 becomes 0.6.
Rgba Lighten(Rgba c, float amount) {
    return Mix(c, {1, 1, 1, c.a}, amount);
}
Rgba Darken(Rgba c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

// y0 and y1 must differ, as their distance is the divisor. From 10 to 30, y = 15 gives a quarter
// of the way; beyond either end the end colour holds.
Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

// The radius must not be zero. Everything beyond it gets the outer colour.
Paint RadialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / radius;
        return Mix(inner, outer, Clamp01(d));
    };
}

Sdf RoundedRect(float x, float y, float w, float h, float radius) {
    const float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    // A corner cannot be larger than half the shorter side: a 100 by 20 box with radius 50 gets 10
    // and becomes a pill.
    radius = std::min({radius, hx, hy});
    return [=](float px, float py) {
        const float qx = std::abs(px - cx) - (hx - radius);
        const float qy = std::abs(py - cy) - (hy - radius);
        // Outside a corner this is the distance to the corner circle's centre; inside, the min
        // term below takes over. For that pill at the origin, (50, -5) gives 15 - 10 = 5, and the
        // centre gives -10.
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf Circle(float cx, float cy, float radius) {
    return [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; };
}

// Makes a band centred on the shape's edge: a width of 4 covers 2 inside and 2 outside.
Sdf Ring(Sdf shape, float width) {
    return [shape = std::move(shape), width](float x, float y) {
        return std::abs(shape(x, y)) - width / 2;
    };
}

// Adding to the distance moves the edge inwards: a circle of radius 10 inset by 3 ends at 7. A
// negative value grows the shape.
Sdf Inset(Sdf shape, float by) {
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) + by; };
}

// Looks the shape up at the point moved back, which moves the shape itself forward by dx and dy.
Sdf Shifted(Sdf shape, float dx, float dy) {
    return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

// Negative sizes become 0, and the picture starts fully transparent. px_ is sized from width_ and
// height_, so they must be declared before it.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      px_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// x and y must lie inside the picture, as nothing checks them here. Zero alpha returns early,
// since the colour is found by dividing by alpha.
Rgba Canvas::Pixel(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixel instead of blending with it, under the same range rule as Pixel.
void Canvas::SetPixel(int x, int y, Rgba c) {
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

void Canvas::BlendPremultiplied(int x, int y, float r, float g, float b, float a) {
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1 - a;
    p[0] = r + p[0] * keep;
    p[1] = g + p[1] * keep;
    p[2] = b + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float cov = Coverage(shape(cx, cy)) * opacity;
            // Skips pixels outside the shape before the paint is asked for a colour.
            if (cov <= 0) continue;
            const Rgba c = paint(cx, cy);
            const float a = c.a * cov;
            BlendPremultiplied(x, y, c.r * a, c.g * a, c.b * a, a);
        }
    }
}

void Canvas::FillBox(int x, int y, int w, int h, const Paint& paint) {
    // The box is cut to the picture, so it may lie partly or wholly outside. Its edges fall on
    // whole pixels and need no coverage.
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px) {
            const Rgba c = paint(px + 0.5f, py + 0.5f);
            BlendPremultiplied(px, py, c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
    }
}

void Canvas::Shadow(const Sdf& shape, float blur, Rgba color) {
    // Keeps the divisor below above zero; even a blur of 0 gets a soft edge one pixel wide.
    blur = std::max(blur, 0.5f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // t runs from 1 at `blur` inside the edge through 0.5 on it to 0 at `blur` outside,
            // and the next line eases both ends: t = 0.25 gives about 0.16.
            const float t = Clamp01((blur - shape(x + 0.5f, y + 0.5f)) / (2 * blur));
            const float a = color.a * t * t * (3 - 2 * t);
            if (a <= 0) continue;
            BlendPremultiplied(x, y, color.r * a, color.g * a, color.b * a, a);
        }
    }
}

// Takes coordinates in which whole numbers are pixel centres. The result is still multiplied by
// alpha, and with cubic it may leave the range 0 to 1.
float Canvas::SampleChannel(int c, float x, float y, bool cubic) const {
    auto at = [&](int ix, int iy) {
        ix = std::clamp(ix, 0, width_ - 1);
        iy = std::clamp(iy, 0, height_ - 1);
        return px_[(static_cast<size_t>(iy) * width_ + ix) * 4 + c];
    };
    // Outside the picture is transparent, so edges fade rather than smear.
    auto tap = [&](int ix, int iy) {
        if (ix < 0 || iy < 0 || ix >= width_ || iy >= height_) return 0.0f;
        return at(ix, iy);
    };
    // Floor, not truncation: -0.3 must give pixel -1 and fraction 0.7, or the weights at the left
    // and top edges would be wrong.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    if (!cubic) {
        const float top = tap(x0, y0) * (1 - fx) + tap(x0 + 1, y0) * fx;
        const float bottom = tap(x0, y0 + 1) * (1 - fx) + tap(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }
    float wx[4], wy[4];
    CubicWeights(fx, wx);
    CubicWeights(fy, wy);
    float sum = 0;
    for (int j = 0; j < 4; ++j) {
        float row = 0;
        for (int i = 0; i < 4; ++i) row += tap(x0 - 1 + i, y0 - 1 + j) * wx[i];
        sum += row * wy[j];
    }
    return sum;
}

void Canvas::Draw(const Canvas& src, float x, float y, float w, float h, Rgba tint, bool flipX) {
    if (src.empty() || w <= 0 || h <= 0) return;
    const float sx = src.width_ / w, sy = src.height_ / h;
    // Cubic sampling is used only when both axes grow. At equal size the single linear tap lands
    // on a pixel centre and copies it exactly.
    const bool upscale = sx < 1 && sy < 1;
    // Downscaling averages a grid of taps over each destination pixel's footprint.
    const int taps = upscale ? 1 : std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < taps; ++j) {
                for (int i = 0; i < taps; ++i) {
                    // Maps the tap from the destination back into the source. At equal size, pixel
                    // 0 gives 0.5, and the 0.5 taken off below leads to source pixel 0.
                    float u = (px + (i + 0.5f) / taps - x) * sx;
                    const float v = (py + (j + 0.5f) / taps - y) * sy;
                    if (flipX) u = src.width_ - u;
                    for (int c = 0; c < 4; ++c) {
                        acc[c] += src.SampleChannel(c, u - 0.5f, v - 0.5f, upscale);
                    }
                }
            }
            const float n = static_cast<float>(taps * taps);
            float a = Clamp01(acc[3] / n) * tint.a;
            if (a <= 0) continue;
            const float scale = tint.a;
            // A colour multiplied by alpha cannot exceed that alpha, so cubic overshoot is cut to
            // the range 0 to a.
            float r = std::clamp(acc[0] / n * scale * tint.r, 0.0f, a);
            float g = std::clamp(acc[1] / n * scale * tint.g, 0.0f, a);
            float b = std::clamp(acc[2] / n * scale * tint.b, 0.0f, a);
            BlendPremultiplied(px, py, r, g, b, a);
        }
    }
}

void Canvas::Mask(const Sdf& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float cov = Coverage(shape(x + 0.5f, y + 0.5f));
            float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
            // Scaling all four channels alike keeps the colour in step with its alpha.
            for (int c = 0; c < 4; ++c) p[c] *= cov;
        }
    }
}

// The result keeps the source's size, so an outline that reaches past the border is cut off; leave
// a margin of at least the width around the content.
Canvas Canvas::Outlined(float width, Rgba color) const {
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> kernel;
    const int reach = static_cast<int>(std::ceil(width)) + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The kernel is a disc with a soft rim: for width 2, distance 1.5 weighs 1, distance 2
            // weighs 0.5 and distance 2.5 nothing.
            const float weight = Clamp01(width + 0.5f - std::hypot(dx, dy));
            if (weight > 0) kernel.push_back({dx, dy, weight});
        }
    }
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float best = 0;
            for (const Tap& tap : kernel) {
                const int nx = x + tap.dx, ny = y + tap.dy;
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                // Taking the strongest neighbour, not the sum, keeps alpha at 1 or less and allows
                // the early stop below.
                best = std::max(best,
                                px_[(static_cast<size_t>(ny) * width_ + nx) * 4 + 3] * tap.weight);
                if (best >= 1) break;
            }
            if (best > 0) out.SetPixel(x, y, WithAlpha(color, best * color.a));
        }
    }
    // Drawn last so the picture covers the middle of the widened silhouette and only the rim stays
    // visible.
    out.Draw(*this, 0, 0, static_cast<float>(width_), static_cast<float>(height_));
    return out;
}

Canvas Canvas::Trimmed() const {
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Pixels below 0.02 alpha, about 5 of 255, count as empty, so faint fringes do not
            // widen the box.
            if (px_[(static_cast<size_t>(y) * width_ + x) * 4 + 3] < 0.02f) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel counted, and an empty canvas is returned.
    if (x1 < 0) return {};
    Canvas out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        const float* src = &px_[(static_cast<size_t>(y) * width_ + x0) * 4];
        std::copy(src, src + out.width_ * 4,
                  &out.px_[static_cast<size_t>(y - y0) * out.width_ * 4]);
    }
    return out;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = px_[i + 3];
        // Divides the alpha out again: 0.25 stored at alpha 0.5 is 0.5, written as 128. Zero alpha
        // writes zeros instead of dividing.
        const float inv = a > 0 ? 1 / a : 0;
        out[i] = byte(px_[i] * inv);
        out[i + 1] = byte(px_[i + 1] * inv);
        out[i + 2] = byte(px_[i + 2] * inv);
        out[i + 3] = byte(a);
    }
    return out;
}

// rgba must hold width * height * 4 bytes of plain colour. Colour under zero alpha is lost, as it
// is multiplied by 0; a zero or negative size reads nothing.
Canvas Canvas::FromRgba8(int width, int height, const std::uint8_t* rgba) {
    Canvas c(width, height);
    for (size_t i = 0; i < c.px_.size(); i += 4) {
        const float a = rgba[i + 3] / 255.0f;
        c.px_[i] = rgba[i] / 255.0f * a;
        c.px_[i + 1] = rgba[i + 1] / 255.0f * a;
        c.px_[i + 2] = rgba[i + 2] / 255.0f * a;
        c.px_[i + 3] = a;
    }
    return c;
}

}  // namespace asset_gen
