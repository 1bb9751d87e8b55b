#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// One authored record as the catalogue delivers it: which file it came from,
// its object name, its labels and its raw fields (typed by the game's parsers).
struct AssetRecord {
    std::string file;  // file name only, e.g. "cards.json"
    std::string name;
    std::vector<std::string> labels;
    nlohmann::json fields = nlohmann::json::object();
};

// A label load. This catalogue reads from disk, so the load is complete when
// LoadByLabel returns: the six start-up labels then cost one frame, not one
// each. Callers still check IsDone() and wait while it is false, so a platform
// catalogue that loads in the background fits the same code.
class AssetLoad {
  public:
    AssetLoad(bool succeeded, std::vector<AssetRecord> records);

    bool IsDone() const { return true; }
    // True when at least one record carries the label.
    bool Succeeded() const { return succeeded_; }
    // The records in delivery order.
    const std::vector<AssetRecord>& Records() const { return records_; }

  private:
    bool succeeded_;
    std::vector<AssetRecord> records_;
};

// Finds records by label in `<root>/data/records/*.json`.
//
// File format:
//   { "records": [
//       { "name": "card_strike", "labels": ["card"], "fields": { "cardId": "strike", ... } },
//       ... ] }
// "name" is a non-empty text, "labels" a list of texts, "fields" an optional
// object. Delivery order is stable: files by file name (byte order), records in
// file order.
//
// A file that is not JSON or not of this shape logs an error naming the file and
// is left out; a record that breaks the shape logs an error naming the file and
// the record (its name, or its index when it has none) and is left out.
//
// Parsed files are kept until the root changes (or ClearCache), so the six
// start-up loads read the folder once; errors are therefore logged once per read.
class AssetCatalogue {
  public:
    static AssetCatalogue& Instance();

    // Defaults to ContentDir(). Always drops the cache, even for the same
    // path, so a test that rewrote its files sees them.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    void ClearCache();

    std::shared_ptr<AssetLoad> LoadByLabel(const std::string& label);

  private:
    AssetCatalogue();
    void ReadAll();

    std::filesystem::path root_;
    bool cached_ = false;
    std::vector<AssetRecord> records_;  // every valid record, in delivery order
};

}  // namespace engine
