/*
 * Wraps the engine's random functions as a DrawSource.
 */
#include "run/draw_source.h"

#include "engine/random.h"

DrawSource DrawSource::Rules() {
    return {[] { return engine::Random::Value(); },
            [](int min, int max) { return engine::Random::Range(min, max); }};
}
