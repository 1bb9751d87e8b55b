// A fresh folder under the system's temporary folder for one benchmark's
// files, named by the process so parallel runs never share one; removed with
// everything in it when the benchmark is done.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder(const std::string& prefix, const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() { std::filesystem::remove_all(dir_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path File() const { return dir_ / "save.db"; }

private:
    std::filesystem::path dir_;
};
