#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

namespace asset_gen {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba ToRgba(engine::Color c);
Rgba WithAlpha(Rgba c, float a);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Lighten(Rgba c, float amount);  // towards white
Rgba Darken(Rgba c, float amount);   // towards black

// The colour of a shape at a pixel centre.
using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(Rgba c);
Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1);
Paint RadialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius);

// Signed distance from a point to a shape's edge: negative inside.
using Sdf = std::function<float(float x, float y)>;
Sdf RoundedRect(float x, float y, float w, float h, float radius);
Sdf Circle(float cx, float cy, float radius);
Sdf Ring(Sdf shape, float width);  // a stroke centred on the shape's edge
Sdf Inset(Sdf shape, float by);    // the shape shrunk by `by` pixels
Sdf Shifted(Sdf shape, float dx, float dy);

// An RGBA picture painted in code: premultiplied floats, rows top to bottom.
// Shapes are anti-aliased through their distance fields.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Straight-alpha colour of a pixel.
    Rgba Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba c);

    // Paints `paint` over the pixels inside `shape`, `opacity` times coverage.
    void Fill(const Sdf& shape, const Paint& paint, float opacity = 1.0f);
    // Paints every pixel of an axis-aligned box (clipped to the canvas).
    void FillBox(int x, int y, int w, int h, const Paint& paint);
    // A soft shadow of `shape` under what follows: blurred over `blur` pixels.
    void Shadow(const Sdf& shape, float blur, Rgba color);
    // Draws `src` scaled into the box (bilinear down, bicubic up), times `tint`.
    void Draw(const Canvas& src, float x, float y, float w, float h, Rgba tint = {1, 1, 1, 1},
              bool flipX = false);
    // Multiplies the alpha of every pixel by the coverage of `shape` (clips).
    void Mask(const Sdf& shape);
    // Dark outline around the opaque parts, `width` pixels wide.
    Canvas Outlined(float width, Rgba color) const;
    // The smallest part holding every visible pixel (empty when none is).
    Canvas Trimmed() const;

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;
    static Canvas FromRgba8(int width, int height, const std::uint8_t* rgba);

private:
    void BlendPremultiplied(int x, int y, float r, float g, float b, float a);
    float SampleChannel(int c, float x, float y, bool cubic) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace asset_gen
