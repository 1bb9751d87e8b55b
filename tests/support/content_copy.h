// A copy of the shipped data/ folder that a test damages on purpose.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/content_check.h"
#include "engine/paths.h"
#include "support/app_fixture.h"

namespace testing_support {

class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(std::filesystem::path(DICESQUAD_CONTENT_DIR) / "data", Data(), kDeep);
    }

    const std::filesystem::path& root() const { return dir_.path(); }
    // The shipped pictures and sounds, unless LinkAssets() made the copy its own.
    ContentSources sources() const {
        if (ownAssets_) return {root(), root() / "assets" / "sprites", root() / "assets" / "sounds"};
        return {root(), engine::SpriteDir(), engine::AssetDir() / "sounds"};
    }
    // Gives the copy its own assets/ as links to the shipped files, so a test
    // may remove some, and links `program` beside them: run from there, it
    // reads this copy's data/ and assets/. Returns the linked program.
    std::filesystem::path LinkAssets(const std::filesystem::path& program) {
        constexpr auto kLinks =
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links;
        std::filesystem::copy(engine::AssetDir(), root() / "assets", kLinks);
        const auto linked = root() / program.filename();
        std::error_code ec;
        std::filesystem::create_hard_link(program, linked, ec);
        if (ec) std::filesystem::copy_file(program, linked);  // another file system
        ownAssets_ = true;
        return linked;
    }
    // A file under data/, e.g. "records/enemies.json".
    std::filesystem::path File(const std::string& relative) const { return Data() / relative; }

    nlohmann::json Read(const std::string& relative) const {
        std::ifstream in(File(relative));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& relative, const nlohmann::json& doc) const {
        std::ofstream(File(relative)) << doc.dump(2);
    }
    // Changes the fields of the record named `record` in a records file.
    void EditRecord(const std::string& file, const std::string& record,
                    const std::function<void(nlohmann::json& fields)>& edit) const {
        auto doc = Read("records/" + file);
        for (auto& r : doc["records"])
            if (r["name"] == record) edit(r["fields"]);
        Write("records/" + file, doc);
    }
    // Keeps the first half of a file, as an interrupted copy would.
    void CutInHalf(const std::string& relative) const {
        const auto size = std::filesystem::file_size(File(relative));
        std::filesystem::resize_file(File(relative), size / 2);
    }

private:
    static constexpr auto kDeep = std::filesystem::copy_options::recursive;
    std::filesystem::path Data() const { return dir_.path() / "data"; }

    TempDir dir_;
    bool ownAssets_ = false;
};

}  // namespace testing_support
