#pragma once

namespace engine {

// Returns every engine facility to its starting state: no objects, routines,
// tweens, pending loads or input; the clock at zero. Used between tests and by
// tools that run several sessions in one process.
void ResetEngineState();

}  // namespace engine
