// Feeds each input to the save store as stored rows or as a whole store file.
//
// An input that starts like an SQLite file is written as the store itself, which
// exercises the damaged-store check. Any other input is rows, one a line:
//   <class> <tag> <key>=<value>
// with class i (integer), r (real), t (text), b (blob) or n (null) for how the
// value is stored, and tag the type word the store keeps beside it ("int",
// "text_list" ...). Each row is then read back as every type, and its value is
// saved and loaded as every type.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/save_store.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/scratch_dir.h"

namespace {

using engine::SaveStore;
namespace fs = std::filesystem;

const ScratchDir& Scratch() {
    static const ScratchDir dir;
    return dir;
}

fs::path StorePath() {
    return Scratch().path() / "save.db";
}

[[noreturn]] void Fail(const std::string& what) {
    FuzzFailure("fuzz_save_values: " + what);
}

struct Row {
    char storage = 't';
    std::string tag, key, value;
};

std::vector<Row> ParseRows(std::string_view text) {
    std::vector<Row> rows;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() < 2) continue;
        Row row;
        row.storage = line[0];
        line.remove_prefix(2);
        const std::size_t space = std::min(line.find(' '), line.size());
        row.tag = line.substr(0, space);
        line.remove_prefix(std::min(space + 1, line.size()));
        const std::size_t eq = std::min(line.find('='), line.size());
        row.key = line.substr(0, eq);
        line.remove_prefix(std::min(eq + 1, line.size()));
        row.value = line;
        rows.push_back(std::move(row));
    }
    return rows;
}

long long ToInteger(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 0);  // saturates on overflow
}

int ToInt(const std::string& s) {
    const long long v = ToInteger(s);
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Writes the rows into a fresh store file of the store's own shape.
void WriteRows(const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(StorePath().c_str(), &db) != SQLITE_OK) Fail("cannot create the store file");
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE kv(key TEXT "
                 "PRIMARY KEY, type TEXT NOT NULL, value BLOB)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                       &put, nullptr);
    for (const Row& r : rows) {
        sqlite3_bind_text(put, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, r.tag.data(), static_cast<int>(r.tag.size()), SQLITE_STATIC);
        switch (r.storage) {
            case 'i':
                sqlite3_bind_int64(put, 3, ToInteger(r.value));
                break;
            case 'r':
                sqlite3_bind_double(put, 3, std::strtod(r.value.c_str(), nullptr));
                break;
            case 'b':
                sqlite3_bind_blob(put, 3, r.value.data(), static_cast<int>(r.value.size()),
                                  SQLITE_STATIC);
                break;
            case 'n':
                sqlite3_bind_null(put, 3);
                break;
            default:
                sqlite3_bind_text(put, 3, r.value.data(), static_cast<int>(r.value.size()),
                                  SQLITE_STATIC);
        }
        if (sqlite3_step(put) != SQLITE_DONE) Fail("cannot write a row");
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}

// Key and type tag of every row of a store file, as the store would see them.
std::map<std::string, std::string> ReadKeys() {
    std::map<std::string, std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type FROM kv", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                if (k) keys[std::string(k, sqlite3_column_bytes(s, 0))] = t ? t : "";
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return keys;
}

// Reads `key` as every type. When `tag` is surely what the store sees, a loader
// of another type must hand back its default untouched.
void LoadAsEveryType(const SaveStore& store, const std::string& key, const std::string& tag,
                     bool tagKnown) {
    auto expectDefault = [&](const char* loader, bool isDefault) {
        if (tagKnown && !isDefault)
            Fail(std::string(loader) + " of a " + tag + " key ignored its default");
    };
    if (tagKnown && !store.HasKey(key)) Fail("a stored key is missing: " + key);

    const int i = store.LoadInt(key, -17);
    if (tag != "int") expectDefault("LoadInt", i == -17);
    const bool b = store.LoadBool(key, true);
    if (tag != "bool") expectDefault("LoadBool", b);
    const float f = store.LoadFloat(key, 2.5f);
    if (tag != "float") expectDefault("LoadFloat", f == 2.5f);
    const double d = store.LoadDouble(key, -3.25);
    if (tag != "double") expectDefault("LoadDouble", d == -3.25);
    const std::string text = store.LoadString(key, "fallback");
    if (tag != "text") expectDefault("LoadString", text == "fallback");
    const engine::StringList names{"x", "y"};
    const auto list = store.LoadStringList(key, names);
    if (tag != "text_list") expectDefault("LoadStringList", list == names);
    const engine::EnumList numbers{4, 2};
    const auto enums = store.LoadEnumList(key, numbers);
    if (tag != "enum_list") expectDefault("LoadEnumList", enums == numbers);
    engine::BoolTable3x3 table{};
    table[1][2] = true;
    const auto loadedTable = store.LoadBoolTable(key, table);
    if (tag != "bool_table") expectDefault("LoadBoolTable", loadedTable == table);
    const auto json = store.LoadJson(key);
    if (tag != "json") expectDefault("LoadJson", !json.has_value());
}

bool ValidUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Saves `value` as every type under keys of its own and reads each back.
void RoundTrip(SaveStore& store, std::size_t n, const std::string& value) {
    const std::string base = "roundtrip/" + std::to_string(n) + "/";
    auto check = [&](const char* type, bool same) {
        if (!same) Fail(std::string("a saved ") + type + " reads back different: " + value);
    };

    store.Save(base + "text", std::string_view(value));
    check("text", store.LoadString(base + "text") == value);

    const int i = ToInt(value);
    store.Save(base + "int", i);
    check("int", store.LoadInt(base + "int", i == 0 ? 1 : 0) == i);

    const bool flag = !value.empty() && (value[0] & 1);
    store.Save(base + "bool", flag);
    check("bool", store.LoadBool(base + "bool", !flag) == flag);

    const double d = std::strtod(value.c_str(), nullptr);
    store.Save(base + "double", d);
    const double dBack = store.LoadDouble(base + "double", 1.5);
    check("double", std::isnan(d) ? std::isnan(dBack) : dBack == d);

    const float f = std::strtof(value.c_str(), nullptr);
    store.Save(base + "float", f);
    const float fBack = store.LoadFloat(base + "float", 1.5f);
    check("float", std::isnan(f) ? std::isnan(fBack) : fBack == f);

    const auto parts = Split(value, ',');
    store.Save(base + "text_list", parts);
    const auto partsBack = store.LoadStringList(base + "text_list");
    bool utf8 = true;
    for (const auto& p : parts) utf8 = utf8 && ValidUtf8(p);
    // Bad UTF-8 is replaced on the way in; the list keeps its length.
    check("text_list", utf8 ? partsBack == parts : partsBack.size() == parts.size());

    engine::EnumList enums;
    for (const auto& p : parts) enums.push_back(ToInt(p));
    store.SaveEnumList(base + "enum_list", enums);
    check("enum_list", store.LoadEnumList(base + "enum_list") == enums);

    engine::BoolTable3x3 table{};
    for (std::size_t c = 0; c < 9 && c < value.size(); ++c) table[c / 3][c % 3] = value[c] & 1;
    store.Save(base + "bool_table", table);
    check("bool_table", store.LoadBoolTable(base + "bool_table") == table);

    const auto parsed = nlohmann::json::parse(value, nullptr, false);
    if (!parsed.is_discarded()) {
        store.SaveJson(base + "json", parsed);
        const auto back = store.LoadJson(base + "json");
        check("json", back && back->dump() == parsed.dump());
    }
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FuzzRows(std::string_view input) {
    const auto rows = ParseRows(input);
    WriteRows(rows);
    std::map<std::string, std::string> tags;  // the last row of a key wins
    for (const Row& r : rows)
        tags[r.key] = std::string(r.tag.c_str());  // the store reads up to a NUL
    {
        SaveStore store(StorePath());
        if (store.SetAsidePath()) Fail("an intact store was set aside as damaged");
        for (const auto& [key, tag] : tags) LoadAsEveryType(store, key, tag, true);
        store.BeginBatch();
        for (std::size_t n = 0; n < rows.size(); ++n) RoundTrip(store, n, rows[n].value);
        store.CommitBatch();
    }
    if (rows.empty()) return;
    SaveStore again(StorePath());
    if (again.SetAsidePath()) Fail("a store this game wrote was set aside as damaged");
    if (again.LoadString("roundtrip/0/text") != rows[0].value) Fail("a saved text was lost");
}

void FuzzFile(std::string_view input) {
    {
        std::ofstream out(StorePath(), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const auto keys = ReadKeys();
    SaveStore store(StorePath());
    if (const auto& aside = store.SetAsidePath()) {
        // A damaged store is kept as it was, for the player or support to look at.
        if (ReadFile(*aside) != input)
            Fail("the damaged store was changed before it was set aside");
        if (store.HasKey("probe")) Fail("the fresh store is not empty");
    } else {
        // A damaged file can hold keys the store's own lookup never finds (an
        // integer key, a duplicate behind a stale index): only reading must be safe.
        for (const auto& [key, tag] : keys) LoadAsEveryType(store, key, tag, false);
    }
    store.Save("probe", std::string_view("value"));
    if (store.LoadString("probe") != "value") Fail("the opened store does not keep a write");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch().Empty();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kFileHeader = "SQLite format 3";
    if (input.substr(0, kFileHeader.size()) == kFileHeader) {
        FuzzFile(input);
    } else {
        FuzzRows(input);
    }
    return 0;
}
