#pragma once
#include <mutex>

namespace engine {

// SDL counts the holders of each subsystem without a lock of its own, and
// sound lets go of its subsystem on another thread: every start or stop of an
// SDL subsystem holds this lock.
inline std::mutex& SdlSubsystemLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace engine
