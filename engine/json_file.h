#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads and parses a JSON file; on failure returns nothing and puts the reason
// in `error` ("cannot be read", or the parser's message).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error);

}  // namespace engine
