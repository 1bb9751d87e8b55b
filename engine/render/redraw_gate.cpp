#include "engine/render/redraw_gate.h"

#include <utility>

#include "engine/render/sprite.h"

namespace engine {

void RedrawGate::TextureVersions(const DrawList& list, std::vector<int>& out) const {
    // A texture redrawn in place (a dissolve step) keeps its id but not its version.
    const SpriteLibrary& sprites = SpriteLibrary::Instance();
    out.clear();
    for (const DrawCommand& c : list.commands)
        if (const auto* q = std::get_if<DrawQuad>(&c.item); q && q->texture >= 0)
            out.push_back(sprites.TextureVersion(q->texture));
}

bool RedrawGate::Changed(int width, int height) {
    TextureVersions(next_, nextVersions_);
    if (valid_ && width == width_ && height == height_ && next_ == current_ &&
        nextVersions_ == versions_)
        return false;
    std::swap(next_, current_);
    std::swap(nextVersions_, versions_);
    width_ = width;
    height_ = height;
    valid_ = true;
    return true;
}

}  // namespace engine
