/*
 * Picks the path a SaveStore is opened on, asking the platform for a folder only when the caller
 * gave none.
 */
#include "engine/save_location.h"

namespace engine {

std::unique_ptr<SaveStore> OpenGameStore(const std::filesystem::path& saveDir,
                                         const PreferencePathSource& preferencePath) {
    if (!saveDir.empty()) return std::make_unique<SaveStore>(saveDir / "save.db");
    std::string error;
    // Calling an empty std::function would throw, so a missing source is treated as having no
    // folder.
    const std::string folder = preferencePath ? preferencePath(&error) : std::string();
    if (!folder.empty())
        return std::make_unique<SaveStore>(std::filesystem::path(folder) / "save.db");
    auto store = std::make_unique<SaveStore>(std::filesystem::path(":memory:"));
    store->ReportTrouble("no per-user folder for saves" + (error.empty() ? "" : " (" + error + ")"),
                         {});
    return store;
}

}  // namespace engine
