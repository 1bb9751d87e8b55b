/*
 * Answers label queries from one in-memory list of records. The first LoadByLabel after the cache
 * is dropped reads the whole folder through ReadAll, which hands each parsed file to TakeRecords;
 * later calls only filter the list. Each result owns copies of the records it found, so it stays
 * valid when the cache is cleared or the root changes.
 */
#include "engine/asset_catalogue.h"

#include <algorithm>
#include <system_error>

#include "engine/json_file.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

std::string FilePrefix(const std::string& file) {
    return "Records file \"" + file + "\": ";
}

// An empty list passes too: such a record is kept, but no label finds it.
bool IsTextList(const nlohmann::json& j) {
    return j.is_array() &&
           std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_string(); });
}

// Appends the valid records of one parsed file; logs and skips the others.
void TakeRecords(const std::string& file, const nlohmann::json& doc,
                 std::vector<AssetRecord>& out) {
    if (!doc.is_object() || !doc.contains("records") || !doc["records"].is_array()) {
        Log::Error(FilePrefix(file) + "expected an object with a \"records\" list");
        return;
    }
    const auto& list = doc["records"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& r = list[i];
        std::string which = "record #" + std::to_string(i);
        // Captures by reference, so messages follow the later change of `which`: "record #2" until
        // the name is known, then the quoted name.
        auto skip = [&](const std::string& why) {
            Log::Error(FilePrefix(file) + which + " skipped: " + why);
        };
        if (!r.is_object()) {
            skip("not an object");
            continue;
        }
        auto name = r.find("name");
        if (name == r.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            skip("\"name\" must be a non-empty text");
            continue;
        }
        which = "record \"" + name->get<std::string>() + "\"";
        auto labels = r.find("labels");
        if (labels == r.end() || !IsTextList(*labels)) {
            skip("\"labels\" must be a list of texts");
            continue;
        }
        auto fields = r.find("fields");
        if (fields != r.end() && !fields->is_object()) {
            skip("\"fields\" must be an object");
            continue;
        }
        // Built only once all checks have passed, so `out` never gets a half-filled record.
        // Without "fields" the record keeps its default, an empty object.
        AssetRecord rec;
        rec.file = file;
        rec.name = name->get<std::string>();
        rec.labels = labels->get<std::vector<std::string>>();
        if (fields != r.end()) rec.fields = *fields;
        out.push_back(std::move(rec));
    }
}

}  // namespace

AssetLoad::AssetLoad(bool succeeded, std::vector<AssetRecord> records)
    : succeeded_(succeeded), records_(std::move(records)) {}

AssetCatalogue& AssetCatalogue::Instance() {
    static AssetCatalogue instance;
    return instance;
}

AssetCatalogue::AssetCatalogue() : root_(ContentDir()) {}

void AssetCatalogue::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    ClearCache();
}

void AssetCatalogue::ClearCache() {
    cached_ = false;
    records_.clear();
}

void AssetCatalogue::ReadAll() {
    // Set before reading, so a missing folder counts as read as well: later loads find nothing and
    // log nothing more until the cache is dropped.
    cached_ = true;
    records_.clear();
    const auto folder = root_ / "data" / "records";
    std::error_code ec;
    // With an error code the check returns false on a file system error instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Records folder not found: " + folder.string());
        return;
    }
    for (const auto& path : ListJsonFiles(folder)) {
        const std::string file = path.filename().string();
        std::string error;
        auto doc = ReadJsonFile(path, &error);
        if (!doc) {
            Log::Error(FilePrefix(file) + error);
            continue;
        }
        TakeRecords(file, *doc, records_);
    }
}

std::shared_ptr<AssetLoad> AssetCatalogue::LoadByLabel(const std::string& label) {
    if (!cached_) ReadAll();
    std::vector<AssetRecord> found;
    for (const auto& r : records_) {
        if (std::find(r.labels.begin(), r.labels.end(), label) != r.labels.end()) {
            found.push_back(r);
        }
    }
    // Must be read before the next line moves `found` away.
    const bool ok = !found.empty();
    return std::make_shared<AssetLoad>(ok, std::move(found));
}

}  // namespace engine
