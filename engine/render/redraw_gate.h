#pragma once
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Render on demand: a frame is drawn only when its picture would differ from
// the last one presented. The list is built every frame (cheap) and compared
// with the last presented one, together with the versions of the textures it
// uses and the output size; the window invalidates when it needs a repaint
// (exposed, restored, device lost).
class RedrawGate {
public:
    // The list to build this frame's picture into (cleared by the builder).
    DrawList& next() { return next_; }
    // Whether `next()` must be drawn at this output size. When true it becomes
    // the presented picture, `current()`.
    bool Changed(int width, int height);
    const DrawList& current() const { return current_; }
    // The next frame is drawn whatever it shows.
    void Invalidate() { valid_ = false; }

private:
    void TextureVersions(const DrawList& list, std::vector<int>& out) const;

    DrawList next_, current_;
    std::vector<int> versions_, nextVersions_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

}  // namespace engine
