#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The value types the game keeps. Each is stored with its own type tag.
using StringList = std::vector<std::string>;
using EnumList = std::vector<int>;                        // a list of enumeration values
using BoolTable3x3 = std::array<std::array<bool, 3>, 3>;  // [first index][second index]

// The one key-value save store (SQLite: one row per key with a type tag).
// Durable: WAL journal, synchronous=FULL; every write is a transaction of its own
// unless a batch is open (the main loop opens one per frame), in which case the
// writes are committed together at CommitBatch. Reads always see pending writes.
// The reads of one frame share one look at the file (see ReadScope).
// A save of the value (and type) a key already holds, or a delete of a missing
// key, writes nothing; a batch without a real write commits nothing.
class SaveStore {
public:
    // Opens (or creates) the store at `path`. Only a store SQLite finds damaged
    // (not a database, corrupt, failing its integrity check) is renamed aside, an
    // error is logged, and a fresh empty store is opened in its place.
    //
    // A store that cannot be written (a read-only file or folder, a full disk, an
    // I/O error, a lock, a folder that is a file) is reported once, in the log and
    // through WriteTrouble(), and the game plays on: an existing store as an
    // in-memory copy of itself, the file left as it is. A save or commit the disk
    // refuses later is kept in memory, read back as saved, and written with the
    // next commit the disk takes. ReadOnly opens the file the way SQLite opens one
    // the user may not write.
    enum class Mode { ReadWrite, ReadOnly };
    explicit SaveStore(std::filesystem::path path, Mode mode = Mode::ReadWrite);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The default store the game uses; set by the app or the test fixture.
    static SaveStore& Default();
    static bool HasDefault();
    static void SetDefault(SaveStore* store);

    const std::filesystem::path& Path() const;
    // Where a damaged store was moved, if this open found one.
    const std::optional<std::filesystem::path>& SetAsidePath() const;

    // Why progress is not being kept, and the folder it was meant for; the first
    // trouble of this store wins.
    struct Trouble {
        std::string reason;
        std::filesystem::path folder;
    };
    const std::optional<Trouble>& WriteTrouble() const;
    // For a store the caller could not place on disk at all: logs it as one error.
    void ReportTrouble(std::string reason, std::filesystem::path folder);

    void Save(std::string_view key, int value);
    void Save(std::string_view key, bool value);
    void Save(std::string_view key, float value);
    void Save(std::string_view key, double value);
    void Save(std::string_view key, std::string_view value);
    void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, const StringList& value);
    void SaveEnumList(std::string_view key, const EnumList& value);
    void Save(std::string_view key, const BoolTable3x3& value);
    // A structured record, stored as JSON.
    void SaveJson(std::string_view key, const nlohmann::json& value);

    // Load with a default: the default when the key is missing or holds another type.
    int LoadInt(std::string_view key, int def = 0) const;
    bool LoadBool(std::string_view key, bool def = false) const;
    float LoadFloat(std::string_view key, float def = 0) const;
    double LoadDouble(std::string_view key, double def = 0) const;
    std::string LoadString(std::string_view key, std::string_view def = {}) const;
    StringList LoadStringList(std::string_view key, const StringList& def = {}) const;
    EnumList LoadEnumList(std::string_view key, const EnumList& def = {}) const;
    BoolTable3x3 LoadBoolTable(std::string_view key, const BoolTable3x3& def = {}) const;
    std::optional<nlohmann::json> LoadJson(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Group writes into one transaction (the main loop wraps each frame).
    void BeginBatch();
    void CommitBatch();
    bool BatchOpen() const;

    // Every key with its type tag and value as stored, sorted by key: what tests
    // and tools compare to see that nothing was lost or half-written.
    std::vector<std::pair<std::string, std::string>> Snapshot() const;

    // One game action that changes several keys: its saves commit together or
    // not at all. Inside a frame the frame's batch already is that transaction
    // and this adds nothing; outside one (tools, tests, shutdown) it opens and
    // commits its own.
    class Transaction {
    public:
        explicit Transaction(SaveStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SaveStore& store_;
        bool owns_;
    };

    // While one is alive, reads outside a frame share one look at the file, as
    // the reads of one frame do: rows already read are not read again, and a
    // commit by another connection is seen from the next frame or scope on.
    // The store's own writes are seen at once, as always.
    class ReadScope {
    public:
        explicit ReadScope(const SaveStore& store);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        const SaveStore& store_;
    };

    // While one is alive, this store's saves are running bookkeeping that needs no
    // disk sync of its own (the battle's achievement flags and kill count): their
    // commit skips the sync, so a crash of the app keeps them and a power cut may
    // lose them back to the last synced commit, never half a transaction. A
    // commit that holds any other save syncs as always, and with it these.
    class LazySync {
    public:
        explicit LazySync(SaveStore& store);
        ~LazySync();
        LazySync(const LazySync&) = delete;
        LazySync& operator=(const LazySync&) = delete;

    private:
        SaveStore& store_;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
