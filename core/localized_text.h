#pragma once
#include <string>

#include "engine/component.h"

// The term of a label that outlives scene loads (the loading screens, the
// save notice): written again in the current language after a change of
// language, since such labels are not rebuilt with a scene.
class LocalizedText : public engine::Component {
public:
    std::string term;

    void Refresh();
    // Every such label, shown or hidden.
    static void RefreshAll();
};
