#include "engine/json_file.h"

#include <algorithm>
#include <fstream>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
}

std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder) {
    return ListFiles(folder, ".json");
}

std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

}  // namespace engine
