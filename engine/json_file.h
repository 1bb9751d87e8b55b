#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Objects and lists nested deeper than this are refused: no content needs a
// tenth of it, and deeper documents can overflow the stack when copied.
inline constexpr int kMaxJsonDepth = 256;

// Reads and parses a JSON file; on failure returns nothing and puts the reason
// in `error` ("cannot be read", "nested too deep (more than 256 levels)", or
// "not valid JSON (<the parser's message>)").
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error);

// Hands a parsed file back: the next ReadJsonFile of the same file, if it has
// not changed since, takes this document instead of parsing again (the
// content check and the loaders read the same files at start).
void KeepParsedJson(const std::filesystem::path& path, nlohmann::json doc);

// The .json files directly in `folder`, sorted by file name (byte order);
// empty when the folder cannot be read.
std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder);
// The same for files with another extension (".png").
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::string_view extension);

}  // namespace engine
