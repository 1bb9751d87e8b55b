#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads and parses a JSON file; on failure returns nothing and puts the reason
// in `error` ("cannot be read", or "not valid JSON (<the parser's message>)").
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error);

// The .json files directly in `folder`, sorted by file name (byte order);
// empty when the folder cannot be read.
std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder);
// The same for files with another extension (".png").
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::string_view extension);

}  // namespace engine
