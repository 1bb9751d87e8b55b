#pragma once
#include <malloc.h>

#include <fstream>
#include <string>

namespace bench_support {

// Heap bytes handed out and not yet freed (glibc's own count), the blocks big
// enough to get their own mapping (decoded pictures, surfaces) included.
inline double HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The resident set's peak over a stretch of work. Freed heap is handed back and
// the kernel's high-water mark reset to the current size at the start, so what
// earlier work left resident neither hides this one's peak nor counts in it.
class PeakRss {
public:
    PeakRss() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Read("VmHWM:");
    }
    // Bytes the peak rose above the resident set at the start.
    double RiseBytes() const { return (Read("VmHWM:") - start_) * 1024.0; }

private:
    static double Read(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string key;
        double kib = 0;
        while (status >> key) {
            if (key == field) {
                status >> kib;
                return kib;
            }
            status.ignore(1 << 16, '\n');
        }
        return 0;
    }
    double start_ = 0;
};

}  // namespace bench_support
