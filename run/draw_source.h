#pragma once
#include <functional>

// Where a rule of the run draws its random values: the rules' stream in play,
// a script in tests.
struct DrawSource {
    std::function<float()> value;        // 0..1, both ends included
    std::function<int(int, int)> range;  // min included, max excluded

    // The engine's rules stream.
    static DrawSource Rules();
};
