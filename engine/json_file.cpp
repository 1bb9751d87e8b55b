#include "engine/json_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

// What a file looked like when it was parsed: a changed file is parsed again.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    std::error_code ec;
    FileStamp stamp{std::filesystem::file_size(path, ec), {}};
    if (ec) return std::nullopt;
    stamp.written = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return stamp;
}

struct Kept {
    FileStamp stamp;
    nlohmann::json doc;
};

std::mutex& KeptMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, Kept>& KeptDocs() {
    static std::map<std::string, Kept> docs;
    return docs;
}
// How each file looked just before its last parse: a document handed back
// belongs to that version, even if the file changed while it was read.
std::map<std::string, FileStamp>& ReadStamps() {
    static std::map<std::string, FileStamp> stamps;
    return stamps;
}

// The deepest nesting of objects and lists outside texts, counted up to
// kMaxJsonDepth + 1. The parser itself copes, but the copies and the
// destruction of a document are recursive and overflow the stack long before
// the parser gives up.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

void KeepParsedJson(const std::filesystem::path& path, nlohmann::json doc) {
    const std::string key = path.lexically_normal().string();
    std::lock_guard lock(KeptMutex());
    auto read = ReadStamps().find(key);
    if (read == ReadStamps().end()) return;  // not parsed here: its version is unknown
    KeptDocs()[key] = {read->second, std::move(doc)};
    ReadStamps().erase(read);
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
    const std::string key = path.lexically_normal().string();
    const std::optional<FileStamp> stamp = StampOf(path);
    {
        std::lock_guard lock(KeptMutex());
        auto& docs = KeptDocs();
        auto kept = docs.find(key);
        if (kept != docs.end()) {
            Kept taken = std::move(kept->second);
            docs.erase(kept);  // taken once: a later reader parses afresh
            if (stamp == taken.stamp) return std::move(taken.doc);
        }
        if (stamp)
            ReadStamps()[key] = *stamp;
        else
            ReadStamps().erase(key);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (NestingDepth(text) > kMaxJsonDepth) {
        if (error)
            *error = "nested too deep (more than " + std::to_string(kMaxJsonDepth) + " levels)";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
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
