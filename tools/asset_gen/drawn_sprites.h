#pragma once
#include <optional>

#include "canvas.h"

namespace asset_gen {

// The pictures drawn in code. Every shape follows one recipe: a soft shadow
// below, a dark outline, a body lit from the top (light to dark gradient) and
// a faint gloss, in the colours of core/style.h.

// A round badge filling the canvas: the backdrop of icons.
void DrawBadge(Canvas& canvas, Rgba fill, std::optional<Rgba> ring);

Canvas DrawDice(int w, int h, int value);  // value 0: blank
Canvas DrawCardFrame(int w, int h, Rgba color);
Canvas DrawCardEnergy(int w, int h, Rgba color);
Canvas DrawCardSlot(int w, int h, Rgba color);
Canvas DrawPanel(int w, int h, Rgba fill, Rgba border);
Canvas DrawButton(int w, int h, Rgba color, bool pressed);
Canvas DrawBarBack(int w, int h);
Canvas DrawBarFill(int w, int h, Rgba color);
Canvas DrawKnob(int w, int h, Rgba ring);
Canvas DrawDot(int w, int h, Rgba color);
Canvas DrawSolid(int w, int h, Rgba color);
Canvas DrawParticle(int w, int h);  // soft white dot
Canvas DrawGlow(int w, int h);      // wide white halo
// A small cut gem: a button's mark while the pointer is over it.
Canvas DrawDiamond(int w, int h, Rgba color);
Canvas DrawBattleBackground(int w, int h);
Canvas DrawMapBackground(int w, int h);
Canvas DrawTitleBackground(int w, int h);

}  // namespace asset_gen
