#pragma once
#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

// Stops the run on a broken rule. test.sh closes stderr to keep the game's log
// out of the fuzzer's output, so the message goes where the sanitizer's reports go.
[[noreturn]] inline void FuzzFailure(const std::string& message) {
    __sanitizer_report_error_summary(message.c_str());
    std::abort();
}
