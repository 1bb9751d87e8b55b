// What the soak tests share.
#pragma once
#include <string>
#include <vector>

namespace soak_kit {

// The autoplayer's faults, one a line, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

}  // namespace soak_kit
