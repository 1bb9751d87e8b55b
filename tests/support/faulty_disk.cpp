/*
 * Puts a thin SQLite file layer in front of the real one, so that writes can be refused and
 * counted. The constructor registers g_shim as the default; SQLite then opens files through
 * ShimOpen, which opens the real file behind the shim and hands back g_methods. Calls go on from
 * there to the real file, with Room deciding first whether a write may pass. Limits and counters
 * sit in one g_state, so one FaultyDisk should live at a time.
 */
#include "support/faulty_disk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testing_support {
namespace {

struct State {
    std::int64_t writableBytes = -1;  // negative: no limit
    bool readOnlyFolder = false;
    int refused = 0;
    DiskCounts counts;
};
State g_state;

// SQLite sees this memory as a plain sqlite3_file, so base must stay the first member for the
// casts to hold. The constructor adds the real layer's size to szOsFile to make room for the real
// file behind it.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;  // allocated right after this struct
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
sqlite3_io_methods g_methods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

// Whether a write of `n` bytes finds room; a refused one counts.
bool Room(sqlite3_int64 n) {
    if (g_state.readOnlyFolder) {
        ++g_state.refused;
        return false;
    }
    if (g_state.writableBytes < 0) return true;
    // A write that does not fit uses up what was left, so a smaller one after it fails too. With
    // 100 bytes allowed, a write of 60 leaves 40, one of 50 is refused and sets 0, and then one of
    // 10 is refused as well.
    if (n > g_state.writableBytes) {
        g_state.writableBytes = 0;
        ++g_state.refused;
        return false;
    }
    g_state.writableBytes -= n;
    return true;
}

int ShimClose(sqlite3_file* f) {
    return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int ShimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
int ShimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Room does not say why it refused, so the folder flag picks the error code; it wins over the
    // byte limit in both places.
    if (!Room(n)) return g_state.readOnlyFolder ? SQLITE_READONLY : SQLITE_FULL;
    ++g_state.counts.writes;
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) {
    ++g_state.counts.syncs;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int ShimLock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int ShimUnlock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int ShimCheckReserved(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int ShimSectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int ShimDeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// WAL index updates go straight into the mapped memory, so they appear in no write count and use
// up none of the byte limit.
int ShimShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    // The shared-memory file beside the store cannot be made in such a folder.
    if (g_state.readOnlyFolder) return SQLITE_CANTOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, p);
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShimShmUnmap(sqlite3_file* f, int del) {
    return Real(f)->pMethods->xShmUnmap(Real(f), del);
}

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // SQLite closes a file whose pMethods is set even after a failed open, so it has to start out
    // null.
    shim->base.pMethods = nullptr;
    const bool temporary = name == nullptr || (flags & SQLITE_OPEN_DELETEONCLOSE);
    if (g_state.readOnlyFolder && !temporary && (flags & SQLITE_OPEN_READWRITE)) {
        // As the real layer does for a file it may not write: read-only, never created.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && outFlags && (flags & SQLITE_OPEN_READONLY)) {
        *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    }
    // Follows the real file's pMethods and not rc: if the real layer needs a close after a
    // failure, SQLite then calls ShimClose for it.
    if (shim->real->pMethods) shim->base.pMethods = &g_methods;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    g_state = {};
    // Looked up before the shim is registered; afterwards the default would be the shim itself,
    // and its calls would go round in a circle.
    g_real = sqlite3_vfs_find(nullptr);
    EXPECT_NE(g_real, nullptr);
    g_methods = {};
    g_methods.iVersion = 2;  // with the shared-memory calls WAL needs
    g_methods.xClose = ShimClose;
    g_methods.xRead = ShimRead;
    g_methods.xWrite = ShimWrite;
    g_methods.xTruncate = ShimTruncate;
    g_methods.xSync = ShimSync;
    g_methods.xFileSize = ShimFileSize;
    g_methods.xLock = ShimLock;
    g_methods.xUnlock = ShimUnlock;
    g_methods.xCheckReservedLock = ShimCheckReserved;
    g_methods.xFileControl = ShimFileControl;
    g_methods.xSectorSize = ShimSectorSize;
    g_methods.xDeviceCharacteristics = ShimDeviceCharacteristics;
    g_methods.xShmMap = ShimShmMap;
    g_methods.xShmLock = ShimShmLock;
    g_methods.xShmBarrier = ShimShmBarrier;
    g_methods.xShmUnmap = ShimShmUnmap;
    // The copy keeps the real layer's pAppData and its other functions, such as deleting a file;
    // the lines below replace what must differ.
    g_shim = *g_real;
    g_shim.iVersion = 2;  // no system-call overrides: those are the real layer's
    g_shim.zName = "faulty_disk";
    g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.xOpen = ShimOpen;
    EXPECT_EQ(sqlite3_vfs_register(&g_shim, 1), SQLITE_OK);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&g_shim);
    // Once the shim is gone SQLite picks some remaining layer as the default, so the real one is
    // named again explicitly.
    sqlite3_vfs_register(g_real, 1);
}

void FaultyDisk::FailWritesAfter(std::int64_t bytes) {
    g_state.writableBytes = bytes;
}

void FaultyDisk::SetReadOnlyFolder(bool readOnly) {
    g_state.readOnlyFolder = readOnly;
}

void FaultyDisk::Heal() {
    // The refused count and the sync and write counts stay, so a test can still read them after
    // healing.
    g_state.writableBytes = -1;
    g_state.readOnlyFolder = false;
}

int FaultyDisk::refusedWrites() const {
    return g_state.refused;
}

DiskCounts FaultyDisk::counts() const {
    return g_state.counts;
}

void FaultyDisk::ResetCounts() {
    g_state.counts = {};
}

}  // namespace testing_support
