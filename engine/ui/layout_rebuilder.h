#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a branch: sizes asked for (children first), then sizes
// and places set (parents first), horizontally then vertically, and finally
// the Transforms brought in line. Canvases run it once per frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
