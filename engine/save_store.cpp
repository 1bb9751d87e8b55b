#include "engine/save_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryPath = ":memory:";

// Type tags as stored in the `type` column; also the words used in warnings.
constexpr const char* kTagInt = "int";
constexpr const char* kTagBool = "bool";
constexpr const char* kTagFloat = "float";
constexpr const char* kTagDouble = "double";
constexpr const char* kTagText = "text";
constexpr const char* kTagTextList = "text_list";
constexpr const char* kTagEnumList = "enum_list";
constexpr const char* kTagBoolTable = "bool_table";
constexpr const char* kTagJson = "json";

SaveStore* g_default = nullptr;

std::string Dump(const nlohmann::json& value) {
    // Replace bad UTF-8 rather than throw: a save must never take the game down.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// SQLite reads a null pointer as SQL NULL, so an empty view must still point somewhere.
const char* DataOf(std::string_view s) {
    return s.data() ? s.data() : "";
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

// The WAL is merged into the store once it holds this many frames (some 256 KiB)
// and cut back after; at close it is merged and emptied only when the files
// would pass four times the store: two disk syncs at every quit buy nothing.
constexpr int kCheckpointFrames = 64;
constexpr int kPageBytes = 4096;
// After a merge the WAL file is cut back to this, then grows again from there.
constexpr int kWalKeptBytes = 8 * kPageBytes;
// A frame-less commit retries the unsaved writes only every this many batches:
// a full disk is not hammered every frame.
constexpr int kIdleRetryBatches = 60;

// A statement prepared once and reused; reset on every use so it never holds a lock.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepare(sqlite3* db, const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) ==
               SQLITE_OK;
    }
    void Finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement and clears its bindings when the use ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        if (!s_) return;  // a store whose statements never prepared
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

// Runs a statement that returns at most text rows; collects the first column.
bool Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows->emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Our table is exactly (key TEXT PRIMARY KEY, type TEXT NOT NULL, value). Anything
// else under that name is someone else's data, and we must not write into it.
bool TableShapeOk(sqlite3* db, std::string* reason) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        *reason = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(stmt);
    std::string kind;
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        kind = t ? t : "";
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;  // a new store; the table gets created
    if (rc != SQLITE_ROW) {
        *reason = sqlite3_errmsg(db);
        return false;
    }
    if (kind != "table") {
        *reason = "kv is a " + kind + ", not a table";
        return false;
    }

    if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &stmt, nullptr) != SQLITE_OK) {
        *reason = sqlite3_errmsg(db);
        return false;
    }
    struct Column {
        std::string name, type;
        bool pk;
    };
    std::vector<Column> columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        columns.push_back({name ? name : "", type ? type : "", sqlite3_column_int(stmt, 5) != 0});
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *reason = sqlite3_errmsg(db);
        return false;
    }
    const bool ok = columns.size() == 3 && columns[0].name == "key" && columns[0].pk &&
                    columns[1].name == "type" && !columns[1].pk && columns[2].name == "value" &&
                    !columns[2].pk;
    if (!ok) *reason = "the kv table has an unexpected shape";
    return ok;
}

}  // namespace

struct SaveStore::Impl {
    fs::path path;
    std::optional<fs::path> setAside;
    std::optional<SaveStore::Trouble> trouble;
    bool openReadOnly = false;  // asked for by the caller
    bool readOnly = false;      // what SQLite gave: asked for, or the file is not writable
    bool inMemory = false;
    sqlite3* db = nullptr;
    Statement put, get, del, begin, commit, rollback, dataVersion;
    // A batch is open: the first real write of it begins the transaction, so a
    // frame that changes nothing costs no transaction and no disk sync.
    bool batchOpen = false;
    bool inTransaction = false;
    // Saves under a LazySync scope need no sync. A batch syncs at the level of its
    // first write; a later save that needs a sync marks it for a sync after commit.
    int lazyDepth = 0;
    bool batchNeedsSync = false;
    bool syncFull = true;  // the connection's synchronous level right now
    int walFrames = 0;     // frames in the WAL after the last commit
    int idleBatches = 0;   // batches without a write since the last retry

    // One key's row as read: what the loads decode. Every SQLite read takes and
    // releases the WAL's locks, so rows read during a frame (or a ReadScope) are
    // kept: every write through this store drops its key, any failed write or
    // commit drops them all, and a frame or scope that finds the file's data
    // version moved (another connection committed) starts afresh.
    struct Row {
        std::string tag;
        int type = SQLITE_NULL;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;  // the value column as text, as SQLite converts it
    };
    // A missing key is kept too (nullopt): the game asks HasKey often.
    using Rows = std::map<std::string, std::optional<Row>, std::less<>>;
    mutable Rows cache;
    // Writes the file has not taken (a full disk, an I/O error), nullopt for a
    // delete: reads see them, and every later transaction writes them first, so
    // a failed commit never undoes what the player has.
    Rows unsaved;
    // The open transaction's writes, the unsaved ones among them: what a failed
    // commit hands back to `unsaved`.
    Rows pending;
    // This batch's transaction failed: its further writes go to `unsaved` only.
    bool batchFailed = false;
    mutable int readScopes = 0;
    mutable std::int64_t seenDataVersion = -1;
    // A frame or scope began: its first read looks at the file's data version
    // (a frame that reads nothing pays nothing).
    mutable bool versionUnchecked = true;

    bool CacheTrusted() const { return batchOpen || readScopes > 0; }

    // Rows another connection may have changed go.
    void CheckDataVersion() const {
        sqlite3_stmt* s = dataVersion.get();
        if (!s) return;
        StatementUse use(s);
        const std::int64_t version =
            sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        if (version < 0 || version != seenDataVersion) cache.clear();
        seenDataVersion = version;
    }

    void Forget(std::string_view key) {
        if (auto it = cache.find(key); it != cache.end()) cache.erase(it);
    }

    enum class Fetched { Found, Missing, Failed };

    // The row for `key`, from the kept rows when they can be trusted.
    Fetched Fetch(std::string_view key, const Row** row) const {
        *row = nullptr;
        if (!db) return Fetched::Missing;
        // Inside a transaction the unsaved writes are in the file's view already.
        if (!unsaved.empty() && !inTransaction) {
            if (auto it = unsaved.find(key); it != unsaved.end()) {
                if (!it->second) return Fetched::Missing;
                *row = &*it->second;
                return Fetched::Found;
            }
        }
        const bool trusted = CacheTrusted();
        if (trusted) {
            if (versionUnchecked) {
                versionUnchecked = false;
                CheckDataVersion();
            }
            if (auto it = cache.find(key); it != cache.end()) {
                if (!it->second) return Fetched::Missing;
                *row = &*it->second;
                return Fetched::Found;
            }
        }
        sqlite3_stmt* s = get.get();
        StatementUse use(s);
        sqlite3_bind_text(s, 1, DataOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fetched::Failed;
        std::optional<Row> read;
        if (rc == SQLITE_ROW) {
            read.emplace();
            const auto* tag = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            read->tag = tag ? tag : "";
            read->type = sqlite3_column_type(s, 1);
            // Numbers first: asking for the text converts the column in place.
            read->integer = sqlite3_column_int64(s, 1);
            read->real = sqlite3_column_double(s, 1);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (text) read->text.assign(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        // Outside a frame or scope every read asks the file, and only that row is kept.
        scratch = std::move(read);
        const std::optional<Row>* kept = &scratch;
        if (trusted) kept = &(cache[std::string(key)] = std::move(scratch));
        if (!*kept) return Fetched::Missing;
        *row = &**kept;
        return Fetched::Found;
    }
    mutable std::optional<Row> scratch;

    ~Impl() { Close(); }

    void Close() {
        for (Statement* s : {&put, &get, &del, &begin, &commit, &rollback, &dataVersion})
            s->Finalize();
        cache.clear();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool PrepareStatements() {
        return put.Prepare(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)") &&
               get.Prepare(db, "SELECT type, value FROM kv WHERE key = ?1") &&
               del.Prepare(db, "DELETE FROM kv WHERE key = ?1") && begin.Prepare(db, "BEGIN") &&
               commit.Prepare(db, "COMMIT") && rollback.Prepare(db, "ROLLBACK") &&
               dataVersion.Prepare(db, "PRAGMA data_version");
    }

    bool CreateTable() {
        return Query(db,
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                     "value BLOB)",
                     nullptr);
    }

    // Damaged: SQLite says the file is no store or a broken one; only that is set
    // aside. Unwritable: anything else (a full disk, an I/O error, a lock, missing
    // rights), which says nothing about the progress in the file.
    enum class OpenResult { Ok, Damaged, Unwritable };

    // Opens and checks the store at `where`. On failure the connection is closed and
    // `reason` says why. Nothing here writes to a file that fails the checks.
    OpenResult TryOpen(const std::string& where, std::string* reason) {
        const bool memory = where == kMemoryPath;
        const int flags = openReadOnly && !memory ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(where.c_str(), &db, flags, nullptr);
        auto fail = [&](std::string why, bool damaged = false) {
            const int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_CANTOPEN;
            *reason = std::move(why);
            Close();
            return damaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB
                       ? OpenResult::Damaged
                       : OpenResult::Unwritable;
        };
        if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : "out of memory");
        // Until the store passes its checks, closing must not checkpoint or delete
        // a -wal file that might belong to a damaged store we are about to keep.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 2000);

        std::vector<std::string> rows;
        if (!Query(db, "PRAGMA quick_check", &rows)) return fail(sqlite3_errmsg(db));
        if (rows.size() != 1 || rows[0] != "ok") {
            return fail("quick_check: " + (rows.empty() ? std::string("no result") : rows[0]),
                        true);
        }
        // Someone else's table under our name is no store of ours either.
        if (!TableShapeOk(db, reason)) return fail(*reason, true);
        readOnly = !memory && sqlite3_db_readonly(db, "main") == 1;
        if (readOnly) return OpenResult::Ok;  // Open() plays on with a copy

        if (!memory) {
            rows.clear();
            if (!Query(db, "PRAGMA journal_mode=WAL", &rows)) return fail(sqlite3_errmsg(db));
            if (rows.empty() || rows[0] != "wal") {
                Log::Warning("Save store " + where + " could not switch to WAL journal (" +
                             (rows.empty() ? std::string("no result") : rows[0]) + ")");
            }
            if (!Query(db, "PRAGMA synchronous=FULL", nullptr)) return fail(sqlite3_errmsg(db));
            // A merged WAL is cut back, so the kept one never outgrows the store for long.
            const std::string limit =
                "PRAGMA journal_size_limit=" + std::to_string(kWalKeptBytes);
            Query(db, limit.c_str(), nullptr);
            // Keep the -wal file between sessions: creating it anew costs a folder sync.
            int persist = 1;
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            sqlite3_wal_hook(db, &Impl::OnWalCommit, this);
        }
        if (!CreateTable()) return fail(sqlite3_errmsg(db));
        if (!PrepareStatements()) return fail(sqlite3_errmsg(db));
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    // Picks a set-aside name that is not taken, for the file and its companions.
    fs::path FreeAsideName() const {
        const fs::path base = WithSuffix(path, ".damaged-" + Timestamp());
        fs::path candidate = base;
        for (int n = 2;; ++n) {
            bool taken = Exists(candidate);
            for (auto suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
            if (!taken) return candidate;
            candidate = WithSuffix(base, '-' + std::to_string(n));
        }
    }

    void OpenMemory() {
        inMemory = true;
        std::string reason;
        if (TryOpen(kMemoryPath, &reason) != OpenResult::Ok) {
            Log::Error("Save store could not open an in-memory store: " + reason);
        }
    }

    void NoteTrouble(std::string reason) {
        if (!trouble) trouble = SaveStore::Trouble{std::move(reason), path.parent_path()};
    }

    // The one error of a store that cannot be written; the game plays on in memory.
    void PlayInMemory(const std::string& what, const std::string& reason) {
        Log::Error(what + " (" + reason + "); playing on with an in-memory store");
        NoteTrouble(reason);
        OpenMemory();
    }

    // Plays on with an in-memory copy of the read-only connection's store, so saves
    // work (and are lost at exit) while the progress on disk stays as it was.
    void OpenMemoryCopy() {
        sqlite3* file = std::exchange(db, nullptr);
        OpenMemory();
        if (db) {
            sqlite3_backup* copy = sqlite3_backup_init(db, "main", file, "main");
            if (copy) sqlite3_backup_step(copy, -1);
            if (!copy || sqlite3_backup_finish(copy) != SQLITE_OK)
                Log::Warning("Save store " + path.string() + " could not be copied into memory");
            // The copy replaced the schema the statements were prepared on, and a
            // store without its table (an empty file) brought none.
            if (!CreateTable() || !PrepareStatements()) {
                Log::Error(std::string("Save store copy in memory is unusable: ") +
                           sqlite3_errmsg(db) + "; playing on with an empty one");
                Close();
                OpenMemory();
            }
        }
        sqlite3_close_v2(file);
    }

    // A reading connection to the file that needs nothing written beside it:
    // exclusive locking keeps the WAL's index in memory, so a folder without
    // write rights still shows the WAL's commits; an immutable open, the last
    // resort, reads the store file alone.
    sqlite3* OpenReader() const {
        std::string uri = "file:";
        for (const unsigned char c : path.string()) {
            if (std::isalnum(c) || std::strchr("/-._~", c)) {
                uri += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                uri += hex;
            }
        }
        const std::string attempts[] = {uri + "?mode=ro", uri + "?immutable=1"};
        for (const std::string& name : attempts) {
            sqlite3* reader = nullptr;
            const bool opened = sqlite3_open_v2(name.c_str(), &reader,
                                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                                nullptr) == SQLITE_OK;
            std::vector<std::string> rows;
            if (opened && Query(reader, "PRAGMA locking_mode=EXCLUSIVE", nullptr) &&
                Query(reader, "PRAGMA quick_check", &rows) && rows.size() == 1 &&
                rows[0] == "ok")
                return reader;
            sqlite3_close_v2(reader);
        }
        return nullptr;
    }

    // Plays on with an in-memory copy of a store that cannot be written.
    void ReadIntoMemory(const std::string& reason) {
        Log::Error("Save store " + path.string() + " cannot be written (" + reason +
                   "); playing on with an in-memory copy of it");
        NoteTrouble(reason);
        db = OpenReader();
        if (!db) {
            Log::Warning("Save store " + path.string() + " could not be read either");
            OpenMemory();
            return;
        }
        OpenMemoryCopy();
    }

    void Open() {
        const std::string where = path.string();
        if (where == kMemoryPath) {
            OpenMemory();
            return;
        }
        if (path.has_parent_path() && !openReadOnly) {
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            if (ec) {
                PlayInMemory("Save store folder " + path.parent_path().string(),
                             "the folder could not be created: " + ec.message());
                return;
            }
        }
        const bool existed = Exists(path);
        std::string reason;
        const OpenResult result = TryOpen(where, &reason);
        if (result == OpenResult::Ok && readOnly) {
            Log::Error("Save store " + where +
                       " is read-only; playing on with an in-memory copy of it");
            NoteTrouble("the save file is read-only");
            OpenMemoryCopy();
            return;
        }
        if (result == OpenResult::Ok) return;
        if (!existed) {
            PlayInMemory("Save store " + where + " could not be opened", reason);
            return;
        }
        // A full disk, a lock or missing rights: the progress is there, only not
        // writable. It is read, and the file left as it is.
        if (result == OpenResult::Unwritable) {
            ReadIntoMemory(reason);
            return;
        }
        if (readOnly || openReadOnly) {
            PlayInMemory("Save store " + where + " could not be opened", reason);
            return;
        }
        // A store we may not write is somebody's progress, not damage: leave it be.
        if (::access(where.c_str(), W_OK) != 0) {
            PlayInMemory("Save store " + where + " could not be opened",
                         "the save file is read-only (" + reason + ")");
            return;
        }

        const fs::path aside = FreeAsideName();
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            PlayInMemory(
                "Save store " + where + " is damaged (" + reason + ") and could not be moved aside",
                ec.message());
            return;
        }
        for (auto suffix : kCompanions) {
            const fs::path companion = WithSuffix(path, suffix);
            if (!Exists(companion)) continue;
            fs::rename(companion, WithSuffix(aside, suffix), ec);
            if (ec) {
                Log::Error("Save store companion " + companion.string() +
                           " could not be moved aside: " + ec.message());
            }
        }
        setAside = aside;
        Log::Error("Save store " + where + " is damaged (" + reason + "); moved it to " +
                   aside.string() + " and started a fresh store");

        if (TryOpen(where, &reason) != OpenResult::Ok) {
            PlayInMemory("Save store " + where + " could not be created", reason);
        }
    }

    void ReportError(std::string_view what, std::string_view key) const {
        Log::Error("Save store error while " + std::string(what) + " key " + std::string(key) +
                   ": " + sqlite3_errmsg(db));
    }

    // A failed write: the first is logged and noted, the rest would only repeat it.
    void ReportWriteError(std::string_view what, std::string_view key) {
        cache.clear();  // SQLite may have rolled the whole transaction back
        if (trouble) return;
        ReportError(what, key);
        NoteTrouble(sqlite3_errmsg(db));
    }

    // The open transaction failed: it is rolled back and its writes wait in
    // `unsaved` for the next one.
    void FailTransaction() {
        cache.clear();
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_stmt* r = rollback.get();
            StatementUse use(r);
            sqlite3_step(r);
        }
        for (auto& [key, row] : pending) unsaved[key] = std::move(row);
        pending.clear();
        inTransaction = false;
        batchFailed = batchOpen;
    }

    // Writes `row` for `key`, or deletes the key for nullopt.
    bool Step(std::string_view key, const std::optional<Row>& row) {
        sqlite3_stmt* s = row ? put.get() : del.get();
        StatementUse use(s);
        sqlite3_bind_text(s, 1, DataOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (row) {
            sqlite3_bind_text(s, 2, row->tag.c_str(), -1, SQLITE_STATIC);
            switch (row->type) {
                case SQLITE_INTEGER:
                    sqlite3_bind_int64(s, 3, row->integer);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_bind_double(s, 3, row->real);
                    break;
                case SQLITE_NULL:
                    sqlite3_bind_null(s, 3);
                    break;
                default:
                    sqlite3_bind_text(s, 3, row->text.data(), static_cast<int>(row->text.size()),
                                      SQLITE_STATIC);
            }
        }
        return sqlite3_step(s) == SQLITE_DONE;
    }

    // One save or delete: into the batch's transaction, or its own; kept in
    // memory when the file does not take it.
    void Write(std::string_view key, std::optional<Row> row, std::string_view what) {
        if (!batchOpen && !unsaved.empty()) {
            // A lone save commits together with the unsaved ones before it.
            batchOpen = true;
            Write(key, std::move(row), what);
            Commit();
            return;
        }
        Forget(key);
        if (!batchFailed) BeforeWrite();
        if (batchFailed) {
            unsaved[std::string(key)] = std::move(row);
            return;
        }
        if (!Step(key, row)) {
            ReportWriteError(what, key);
            pending[std::string(key)] = std::move(row);
            FailTransaction();
            return;
        }
        if (inTransaction) pending[std::string(key)] = std::move(row);
    }

    // Commits the open batch. A failed commit keeps its writes for the next one;
    // a batch that wrote nothing retries the unsaved writes now and then.
    void Commit() {
        if (!db || !batchOpen) return;
        batchOpen = false;
        if (std::exchange(batchFailed, false)) return;
        if (!inTransaction) {
            if (!unsaved.empty() && ++idleBatches >= kIdleRetryBatches) RetryUnsaved();
            return;
        }
        const bool syncAfter = std::exchange(batchNeedsSync, false);
        sqlite3_stmt* s = commit.get();
        StatementUse use(s);
        if (!sqlite3_get_autocommit(db) && sqlite3_step(s) == SQLITE_DONE) {
            inTransaction = false;
            if (!unsaved.empty()) {
                Log::Info("Save store " + path.string() + " took the " +
                          std::to_string(unsaved.size()) + " changes kept in memory");
            }
            unsaved.clear();
            pending.clear();
            if (syncAfter) SyncWal();
            return;
        }
        if (!trouble)
            Log::Error(std::string("Save store error while committing a batch: ") +
                       sqlite3_errmsg(db));
        NoteTrouble(sqlite3_errmsg(db));
        FailTransaction();
    }

    // Writes everything kept in memory in one transaction of its own.
    void RetryUnsaved() {
        idleBatches = 0;
        if (unsaved.empty() || batchOpen) return;
        batchOpen = true;
        BeforeWrite();
        Commit();
    }

    // What one save writes into the value column.
    struct Value {
        enum class Kind { Integer, Real, Text } kind;
        std::int64_t integer = 0;
        double real = 0;
        std::string_view text;
    };

    // True when the row already holds exactly this tag and value; any doubt
    // (no row, an error) says false and the write goes ahead.
    bool Holds(std::string_view key, const char* tag, const Value& v) const {
        const Row* row = nullptr;
        if (Fetch(key, &row) != Fetched::Found || row->tag != tag) return false;
        switch (v.kind) {
            case Value::Kind::Integer:
                return row->type == SQLITE_INTEGER && row->integer == v.integer;
            case Value::Kind::Real: {
                // SQLite keeps NaN as NULL; otherwise compare bits, so -0.0 replaces 0.0.
                if (std::isnan(v.real)) return row->type == SQLITE_NULL;
                if (row->type != SQLITE_FLOAT) return false;
                return std::memcmp(&row->real, &v.real, sizeof v.real) == 0;
            }
            case Value::Kind::Text:
                return row->type == SQLITE_TEXT && row->text == v.text;
        }
        return false;
    }

    // Replaces SQLite's own automatic checkpoint, which hides the WAL's size.
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames) {
        static_cast<Impl*>(self)->walFrames = frames;
        if (frames >= kCheckpointFrames)
            sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }

    static std::uintmax_t SizeOf(const fs::path& p) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(p, ec);
        return ec ? 0 : size;
    }

    // A WAL that keeps the files within four times the store stays for the next
    // session to go on with; a longer one is merged and cut to nothing.
    void CloseCheckpointed() {
        if (db && !inMemory) {
            std::uintmax_t files = SizeOf(path);
            const std::uintmax_t bound = 4 * files;
            for (auto suffix : kCompanions) files += SizeOf(WithSuffix(path, suffix));
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, files <= bound ? 1 : 0,
                              nullptr);
        }
        Close();
    }

    // Sets how the next transaction syncs; WAL keeps either level safe from tearing.
    // SQLite takes a new level only between transactions, and as the pragma is
    // prepared, so it is never kept as a prepared statement.
    void SetSyncFull(bool full) {
        if (full == syncFull || inMemory) return;
        if (Query(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr))
            syncFull = full;
    }

    // Syncs the WAL by hand: for a save that needs it, made inside a transaction
    // that began without a sync.
    void SyncWal() {
        sqlite3_file* wal = nullptr;
        int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
        if (rc == SQLITE_OK && wal && wal->pMethods)
            rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
        if (rc != SQLITE_OK) {
            Log::Error("Save store could not sync " + path.string() + "-wal");
            NoteTrouble("the save could not be written to the disk");
        }
    }

    // Called before every real write: opens the batch's transaction on its first
    // write, at the sync level that write needs.
    void BeforeWrite() {
        const bool needsSync = lazyDepth == 0;
        if (batchOpen && inTransaction) {
            if (needsSync && !syncFull) batchNeedsSync = true;
            return;
        }
        SetSyncFull(needsSync);
        if (!batchOpen) return;
        sqlite3_stmt* s = begin.get();
        StatementUse use(s);
        if (sqlite3_step(s) != SQLITE_DONE) {
            if (!trouble)
                Log::Error(std::string("Save store error while beginning a batch: ") +
                           sqlite3_errmsg(db));
            NoteTrouble(sqlite3_errmsg(db));
            batchFailed = true;  // the rest of this batch waits in memory
            return;
        }
        inTransaction = true;
        // What earlier commits could not write goes first, in this same transaction.
        cache.clear();
        pending = unsaved;
        for (const auto& [key, row] : unsaved) {
            if (Step(key, row)) continue;
            FailTransaction();
            return;
        }
    }

    // The row a save leaves, as a read of it finds it.
    static Row RowOf(const char* tag, const Value& v) {
        Row r;
        r.tag = tag;
        switch (v.kind) {
            case Value::Kind::Integer:
                r.type = SQLITE_INTEGER;
                r.integer = v.integer;
                r.real = static_cast<double>(v.integer);
                r.text = std::to_string(v.integer);
                break;
            case Value::Kind::Real:
                r.type = std::isnan(v.real) ? SQLITE_NULL : SQLITE_FLOAT;  // as SQLite keeps it
                r.real = v.real;
                break;
            case Value::Kind::Text:
                r.type = SQLITE_TEXT;
                r.text = std::string(v.text);
                break;
        }
        return r;
    }

    void Put(std::string_view key, const char* tag, const Value& v) {
        if (!db || Holds(key, tag, v)) return;
        Write(key, RowOf(tag, v), "saving");
    }

    void PutInteger(std::string_view key, const char* tag, std::int64_t i) {
        Put(key, tag, Value{Value::Kind::Integer, i, 0, {}});
    }
    void PutReal(std::string_view key, const char* tag, double d) {
        Put(key, tag, Value{Value::Kind::Real, 0, d, {}});
    }
    void PutText(std::string_view key, const char* tag, std::string_view text) {
        Put(key, tag, Value{Value::Kind::Text, 0, 0, text});
    }

    // Reads the row for `key` and hands it to `read` when the tag matches.
    // Returns false (after any warning) when the caller should fall back to its default.
    template <typename Read>
    bool Get(std::string_view key, const char* tag, Read&& read) const {
        const Row* row = nullptr;
        const Fetched fetched = Fetch(key, &row);
        if (fetched == Fetched::Missing) return false;
        if (fetched == Fetched::Failed) {
            ReportError("loading", key);
            return false;
        }
        if (row->tag != tag) {
            Log::Warning("Save key " + std::string(key) + " holds " + row->tag + ", read as " +
                         tag);
            return false;
        }
        return read(*row);
    }

    // Parses a JSON value column; logs and returns a discarded value when it is damaged.
    static nlohmann::json ColumnJson(const Row& r, std::string_view key, const char* tag) {
        nlohmann::json j = nlohmann::json::parse(r.text, nullptr, false);
        if (j.is_discarded()) DamagedValue(key, tag);
        return j;
    }

    static bool DamagedValue(std::string_view key, const char* tag) {
        Log::Error("Save key " + std::string(key) + " holds a damaged " + tag + " value");
        return false;
    }

    // A number, or NULL for a saved NaN; text in a number's place is damage.
    static bool IsReal(const Row& r) {
        return r.type == SQLITE_FLOAT || r.type == SQLITE_INTEGER || r.type == SQLITE_NULL;
    }

    static double ColumnReal(const Row& r) {
        // SQLite keeps NaN as NULL.
        if (r.type == SQLITE_NULL) return std::numeric_limits<double>::quiet_NaN();
        return r.real;
    }
};

SaveStore::SaveStore(std::filesystem::path path, Mode mode) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->openReadOnly = mode == Mode::ReadOnly;
    impl_->Open();
}

SaveStore::~SaveStore() {
    CommitBatch();
    impl_->RetryUnsaved();
    if (!impl_->unsaved.empty()) {
        Log::Error("Save store " + impl_->path.string() + " could not take " +
                   std::to_string(impl_->unsaved.size()) +
                   " changes kept in memory; they are lost");
    }
    impl_->SetSyncFull(true);  // a checkpoint at close syncs fully
    impl_->CloseCheckpointed();
    if (g_default == this) g_default = nullptr;
}

SaveStore& SaveStore::Default() {
    if (g_default) return *g_default;
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("No save store is set; using an in-memory store");
    }
    static SaveStore fallback{std::filesystem::path(kMemoryPath)};
    return fallback;
}

bool SaveStore::HasDefault() {
    return g_default != nullptr;
}
void SaveStore::SetDefault(SaveStore* store) {
    g_default = store;
}

const std::filesystem::path& SaveStore::Path() const {
    return impl_->path;
}
const std::optional<std::filesystem::path>& SaveStore::SetAsidePath() const {
    return impl_->setAside;
}

const std::optional<SaveStore::Trouble>& SaveStore::WriteTrouble() const {
    return impl_->trouble;
}

void SaveStore::ReportTrouble(std::string reason, std::filesystem::path folder) {
    Log::Error("Save store: " + reason + "; playing on with an in-memory store");
    if (!impl_->trouble) impl_->trouble = Trouble{std::move(reason), std::move(folder)};
}

void SaveStore::Save(std::string_view key, int value) {
    impl_->PutInteger(key, kTagInt, value);
}

void SaveStore::Save(std::string_view key, bool value) {
    impl_->PutInteger(key, kTagBool, value ? 1 : 0);
}

void SaveStore::Save(std::string_view key, float value) {
    impl_->PutReal(key, kTagFloat, static_cast<double>(value));
}

void SaveStore::Save(std::string_view key, double value) {
    impl_->PutReal(key, kTagDouble, value);
}

void SaveStore::Save(std::string_view key, std::string_view value) {
    impl_->PutText(key, kTagText, value);
}

void SaveStore::Save(std::string_view key, const StringList& value) {
    impl_->PutText(key, kTagTextList, Dump(nlohmann::json(value)));
}

void SaveStore::SaveEnumList(std::string_view key, const EnumList& value) {
    impl_->PutText(key, kTagEnumList, Dump(nlohmann::json(value)));
}

void SaveStore::Save(std::string_view key, const BoolTable3x3& value) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : value) rows.push_back({row[0], row[1], row[2]});
    impl_->PutText(key, kTagBoolTable, Dump(rows));
}

void SaveStore::SaveJson(std::string_view key, const nlohmann::json& value) {
    impl_->PutText(key, kTagJson, Dump(value));
}

int SaveStore::LoadInt(std::string_view key, int def) const {
    int out = def;
    const bool ok = impl_->Get(key, kTagInt, [&](const Impl::Row& r) {
        const std::int64_t v = r.integer;
        if (r.type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return Impl::DamagedValue(key, kTagInt);
        out = static_cast<int>(v);
        return true;
    });
    return ok ? out : def;
}

bool SaveStore::LoadBool(std::string_view key, bool def) const {
    bool out = def;
    const bool ok = impl_->Get(key, kTagBool, [&](const Impl::Row& r) {
        if (r.type != SQLITE_INTEGER) return Impl::DamagedValue(key, kTagBool);
        out = r.integer != 0;
        return true;
    });
    return ok ? out : def;
}

float SaveStore::LoadFloat(std::string_view key, float def) const {
    float out = def;
    const bool ok = impl_->Get(key, kTagFloat, [&](const Impl::Row& r) {
        if (!Impl::IsReal(r)) return Impl::DamagedValue(key, kTagFloat);
        out = static_cast<float>(Impl::ColumnReal(r));
        return true;
    });
    return ok ? out : def;
}

double SaveStore::LoadDouble(std::string_view key, double def) const {
    double out = def;
    const bool ok = impl_->Get(key, kTagDouble, [&](const Impl::Row& r) {
        if (!Impl::IsReal(r)) return Impl::DamagedValue(key, kTagDouble);
        out = Impl::ColumnReal(r);
        return true;
    });
    return ok ? out : def;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view def) const {
    std::string out(def);
    const bool ok = impl_->Get(key, kTagText, [&](const Impl::Row& r) {
        if (r.type != SQLITE_TEXT) return Impl::DamagedValue(key, kTagText);
        out = r.text;
        return true;
    });
    return ok ? out : std::string(def);
}

StringList SaveStore::LoadStringList(std::string_view key, const StringList& def) const {
    StringList out;
    const bool ok = impl_->Get(key, kTagTextList, [&](const Impl::Row& r) {
        const nlohmann::json j = Impl::ColumnJson(r, key, kTagTextList);
        if (j.is_discarded()) return false;
        if (!j.is_array()) return Impl::DamagedValue(key, kTagTextList);
        out.reserve(j.size());
        for (const auto& e : j) {
            if (!e.is_string()) return Impl::DamagedValue(key, kTagTextList);
            out.push_back(e.get<std::string>());
        }
        return true;
    });
    return ok ? out : def;
}

EnumList SaveStore::LoadEnumList(std::string_view key, const EnumList& def) const {
    EnumList out;
    const bool ok = impl_->Get(key, kTagEnumList, [&](const Impl::Row& r) {
        const nlohmann::json j = Impl::ColumnJson(r, key, kTagEnumList);
        if (j.is_discarded()) return false;
        if (!j.is_array()) return Impl::DamagedValue(key, kTagEnumList);
        out.reserve(j.size());
        for (const auto& e : j) {
            if (!e.is_number_integer()) return Impl::DamagedValue(key, kTagEnumList);
            const auto v = e.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return Impl::DamagedValue(key, kTagEnumList);
            }
            out.push_back(static_cast<int>(v));
        }
        return true;
    });
    return ok ? out : def;
}

BoolTable3x3 SaveStore::LoadBoolTable(std::string_view key, const BoolTable3x3& def) const {
    BoolTable3x3 out{};
    const bool ok = impl_->Get(key, kTagBoolTable, [&](const Impl::Row& r) {
        const nlohmann::json j = Impl::ColumnJson(r, key, kTagBoolTable);
        if (j.is_discarded()) return false;
        if (!j.is_array() || j.size() != 3) return Impl::DamagedValue(key, kTagBoolTable);
        for (std::size_t r = 0; r < 3; ++r) {
            if (!j[r].is_array() || j[r].size() != 3) return Impl::DamagedValue(key, kTagBoolTable);
            for (std::size_t c = 0; c < 3; ++c) {
                if (!j[r][c].is_boolean()) return Impl::DamagedValue(key, kTagBoolTable);
                out[r][c] = j[r][c].get<bool>();
            }
        }
        return true;
    });
    return ok ? out : def;
}

std::optional<nlohmann::json> SaveStore::LoadJson(std::string_view key) const {
    std::optional<nlohmann::json> out;
    impl_->Get(key, kTagJson, [&](const Impl::Row& r) {
        nlohmann::json j = Impl::ColumnJson(r, key, kTagJson);
        if (j.is_discarded()) return false;
        out = std::move(j);
        return true;
    });
    return out;
}

bool SaveStore::HasKey(std::string_view key) const {
    const Impl::Row* row = nullptr;
    const Impl::Fetched fetched = impl_->Fetch(key, &row);
    if (fetched == Impl::Fetched::Failed) impl_->ReportError("looking up", key);
    return fetched == Impl::Fetched::Found;
}

void SaveStore::DeleteKey(std::string_view key) {
    if (!impl_->db) return;
    // A key that is not there needs no write.
    const Impl::Row* row = nullptr;
    if (impl_->Fetch(key, &row) == Impl::Fetched::Missing) return;
    impl_->Write(key, std::nullopt, "deleting");
}

void SaveStore::BeginBatch() {
    if (!impl_->db) return;
    if (!impl_->CacheTrusted()) impl_->versionUnchecked = true;
    impl_->batchOpen = true;  // the transaction itself waits for the first write
}

bool SaveStore::BatchOpen() const {
    return impl_->db && impl_->batchOpen;
}

SaveStore::Transaction::Transaction(SaveStore& store) : store_(store), owns_(!store.BatchOpen()) {
    if (owns_) store_.BeginBatch();
}

SaveStore::Transaction::~Transaction() {
    if (owns_) store_.CommitBatch();
}

std::vector<std::pair<std::string, std::string>> SaveStore::Snapshot() const {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!impl_->db) return rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(impl_->db, "SELECT key, type, value FROM kv ORDER BY key", -1, &s,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return rows;
    }
    auto column = [s](int i) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s, i));
        return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
    };
    while (sqlite3_step(s) == SQLITE_ROW) rows.emplace_back(column(0), column(1) + ":" + column(2));
    sqlite3_finalize(s);
    return rows;
}

void SaveStore::CommitBatch() {
    impl_->Commit();
}

SaveStore::ReadScope::ReadScope(const SaveStore& store) : store_(store) {
    if (!store_.impl_->CacheTrusted()) store_.impl_->versionUnchecked = true;
    ++store_.impl_->readScopes;
}

SaveStore::ReadScope::~ReadScope() {
    --store_.impl_->readScopes;
}

SaveStore::LazySync::LazySync(SaveStore& store) : store_(store) {
    ++store_.impl_->lazyDepth;
}

SaveStore::LazySync::~LazySync() {
    --store_.impl_->lazyDepth;
}

}  // namespace engine
