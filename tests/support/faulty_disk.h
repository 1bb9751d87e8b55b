#pragma once
#include <cstdint>

namespace testing_support {

// What reached the files through the disk below.
struct DiskCounts {
    int syncs = 0;
    int writes = 0;
};

// A disk that fails as a full one or a read-only folder does, without root and
// without filling a real disk, and counts what reaches it: while one lives it is
// SQLite's default file layer, wrapping the real one. Stores opened while it
// lives go through it.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Writes fail with "database or disk is full" once `bytes` more have been
    // written; a negative count writes as a healthy disk does.
    void FailWritesAfter(std::int64_t bytes);
    // Files open for reading only, none is created, and no shared memory can be
    // made beside the store: what a folder without write rights gives.
    void SetReadOnlyFolder(bool readOnly);
    void Heal();

    // Writes refused so far.
    int refusedWrites() const;
    // Syncs and writes that went through since the last reset.
    DiskCounts counts() const;
    void ResetCounts();
};

}  // namespace testing_support
