// Feeds each input as a records file through the catalogue, the typed parsers
// and the list sort, the way the game loads its content at start.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/text_compare.h"
#include "engine/asset_catalogue.h"
#include "engine/log.h"
#include "engine/time.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/scratch_dir.h"

namespace {

// The static is built on the first call, so the whole run shares one folder. Its destructor
// removes the folder at a normal exit, while the abort in Fail skips that and leaves the last
// input on disk.
const ScratchDir& Root() {
    static const ScratchDir root;
    return root;
}

[[noreturn]] void Fail(const char* what, std::string_view label) {
    FuzzFailure("fuzz_records: " + std::string(what) + " (label " + std::string(label) + ")");
}

// The sort keys of one list, in list order.
std::vector<std::string_view> Keys(const Catalogue& c, std::string_view label) {
    // These views point into the catalogue's records, so they hold only while it stays unchanged.
    std::vector<std::string_view> keys;
    auto add = [&keys](const auto& list, auto member) {
        // A null entry becomes an empty key instead of being skipped, because the caller compares
        // the number of keys with the number of records delivered.
        for (const auto& p : list) keys.push_back(p ? std::string_view((*p).*member) : "");
    };
    // A label without a line here yields no keys, and then fails the count check as soon as it
    // delivers a record.
    if (label == "card") add(c.CardDataList, &CardData::cardId);
    if (label == "skill") add(c.SkillDataList, &SkillData::skillName);
    if (label == "enhancer") add(c.EnhancerDataList, &EnhancerData::desc);
    if (label == "squad") add(c.SquadDataList, &SquadProfile::squadId);
    if (label == "event") add(c.EventDataList, &GameEventSO::eventTitle);
    if (label == "enemy") add(c.EnemyDataList, &EnemyProfile::enemyAnimator);
    return keys;
}

// Reduces a comparison result to -1, 0 or 1: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // An output stream creates no folders, so the path must exist before the first input is
    // written.
    std::filesystem::create_directories(Root().path() / "data" / "records");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The block closes the stream, which flushes it, before the load below reads the file.
        std::ofstream out(Root().path() / "data" / "records" / "fuzz.json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& assets = engine::AssetCatalogue::Instance();
    assets.SetRoot(Root().path());  // drops what the previous input left cached

    Catalogue catalogue;
    std::vector<std::size_t> delivered;
    for (const char* label : kCatalogueLabels) {
        auto load = assets.LoadByLabel(label);
        // A load may finish late, but no later than the next frame, so one frame is started before
        // asking.
        engine::Time::BeginFrame(1.0f / 60.0f);
        if (!load->IsDone()) Fail("a load is not done a frame later", label);
        catalogue.Store(label, load->Records());
        delivered.push_back(load->Records().size());
    }
    catalogue.SortAll();

    for (std::size_t i = 0; i < kCatalogueLabels.size(); ++i) {
        const std::string_view label = kCatalogueLabels[i];
        const auto keys = Keys(catalogue, label);
        // Bad fields never cost a record.
        if (keys.size() != delivered[i]) Fail("records were dropped", label);
        // Written as k + 1 < size because size - 1 would wrap around on an empty list.
        for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
            const int forward = CultureCompare(keys[k], keys[k + 1]);
            if (forward > 0) Fail("the list is out of order after sorting", label);
            // Only the signs have to be opposite: -2 one way and 5 the other passes, while 0 needs
            // 0 back.
            if (Sign(forward) != -Sign(CultureCompare(keys[k + 1], keys[k])))
                Fail("the text order is not symmetric", label);
            if (CultureCompare(keys[k], keys[k]) != 0) Fail("a text differs from itself", label);
        }
    }
    return 0;
}
