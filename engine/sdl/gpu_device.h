#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Whether this machine shows a GPU's device node. A Linux desktop without one
// draws OpenGL on the CPU, so the software renderer can be picked without
// opening an OpenGL context (about 50 ms) to find that out. Elsewhere the
// answer is yes and the renderer is probed. Header-only: the bare programs
// the game is measured against make the same choice.
inline bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("render", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace engine
