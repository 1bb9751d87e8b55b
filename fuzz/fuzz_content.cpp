// Feeds each input as a whole content folder (the record files, the language
// files and the sound table together) through the content check and then the
// loaders the game runs at start, so that depth, size and references across
// files are reachable. An input is a bundle of files, each opened by a line
//   === records/cards.json
// (records/<name>.json, i18n/<name>.json or sounds.json). Nothing may crash or
// hang, every finding says where and what, and content the check passes loads
// into full catalogue lists.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/content_check.h"
#include "core/drawn_pictures.h"
#include "core/record_rules.h"
#include "core/sound_table.h"
#include "engine/asset_catalogue.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/time.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/scratch_dir.h"

namespace {

const ScratchDir& Root() {
    static const ScratchDir root;
    return root;
}

std::filesystem::path Data() {
    return Root().path() / "data";
}

[[noreturn]] void Fail(const std::string& what) {
    FuzzFailure("fuzz_content: " + what);
}

constexpr std::string_view kMarker = "=== ";

// Only the places the game reads from, by a plain name.
bool Allowed(std::string_view path) {
    std::string_view name;
    if (path == "sounds.json") return true;
    if (path.rfind("records/", 0) == 0)
        name = path.substr(8);
    else if (path.rfind("i18n/", 0) == 0)
        name = path.substr(5);
    else
        return false;
    if (name.size() < 6 || name.size() > 40 || name.substr(name.size() - 5) != ".json") return false;
    for (const char c : name.substr(0, name.size() - 5))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Writes the bundle's files under data/; text before the first marker is left out.
void WriteBundle(std::string_view input) {
    std::filesystem::remove_all(Data());
    std::filesystem::create_directories(Data() / "records");
    std::filesystem::create_directories(Data() / "i18n");
    std::size_t at = input.rfind(kMarker, 0) == 0 ? 0 : input.find(std::string("\n") += kMarker);
    while (at != std::string_view::npos) {
        if (input[at] == '\n') ++at;
        const std::size_t lineEnd = input.find('\n', at);
        if (lineEnd == std::string_view::npos) return;
        const std::string_view path = input.substr(at + kMarker.size(), lineEnd - at - kMarker.size());
        const std::size_t next = input.find(std::string("\n") += kMarker, lineEnd);
        const std::string_view body =
            input.substr(lineEnd + 1, next == std::string_view::npos ? std::string_view::npos
                                                                     : next - lineEnd - 1);
        if (Allowed(path)) {
            std::ofstream out(Data() / std::string(path), std::ios::binary | std::ios::trunc);
            out.write(body.data(), static_cast<std::streamsize>(body.size()));
        }
        at = next;
    }
}

void Touch(const std::filesystem::path& path) {
    std::ofstream{path};
}

// The pictures and sound clips the shipped content names, as empty files
// (only their names count), so inputs near the shipped content can pass.
void MakeAssets() {
    const auto sprites = Root().path() / "sprites", sounds = Root().path() / "sounds";
    std::filesystem::create_directories(sprites);
    std::filesystem::create_directories(sounds);
    for (const std::string_view name : kDrawnPictures) Touch(sprites / (std::string(name) + ".png"));
    const std::filesystem::path shipped = std::filesystem::path(DICESQUAD_FUZZ_DIR) / ".." / "data";
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "records")) {
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("records")) continue;
        for (const auto& r : doc["records"])
            for (const char* field : {"icon", "enhancerIcon", "squadSprite", "eventImage", "enemySprite"})
                if (r.contains("fields") && r["fields"].contains(field) && r["fields"][field].is_string())
                    Touch(sprites / (r["fields"][field].get<std::string>() + ".png"));
    }
    std::ifstream in(shipped / "sounds.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_object() && table.contains("sounds"))
        for (const auto& e : table["sounds"])
            if (e.contains("clip") && e["clip"].is_string())
                Touch(sounds / (e["clip"].get<std::string>() + ".wav"));
}

std::vector<std::string> g_args;
std::vector<char*> g_argv;

}  // namespace

// Whole folders are large: a longer input limit than the default, and the
// records' keys as a dictionary, unless the command line gives its own.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    MakeAssets();
    g_args.assign(*argv, *argv + *argc);
    bool maxLen = false, dict = false;
    for (const auto& a : g_args) {
        maxLen = maxLen || a.rfind("-max_len=", 0) == 0;
        dict = dict || a.rfind("-dict=", 0) == 0;
    }
    auto at = g_args.begin() + (g_args.empty() ? 0 : 1);
    if (!maxLen) at = g_args.insert(at, "-max_len=400000") + 1;
    if (!dict) g_args.insert(at, std::string("-dict=") + DICESQUAD_FUZZ_DIR + "/fuzz_content.dict");
    for (auto& a : g_args) g_argv.push_back(a.data());
    g_argv.push_back(nullptr);
    *argc = static_cast<int>(g_args.size());
    *argv = g_argv.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteBundle(std::string_view(reinterpret_cast<const char*>(data), size));

    const ContentSources sources{Root().path(), Root().path() / "sprites", Root().path() / "sounds"};
    const auto findings = CheckContent(sources);
    for (const auto& f : findings)
        if (f.file.empty() || f.message.empty() || FormatFinding(f).empty())
            Fail("a finding without its file or message: " + FormatFinding(f));

    // What the game loads next, checked or not.
    auto& assets = engine::AssetCatalogue::Instance();
    assets.SetRoot(Root().path());
    Catalogue catalogue;
    for (const char* label : kCatalogueLabels) {
        auto load = assets.LoadByLabel(label);
        engine::Time::BeginFrame(1.0f / 60.0f);
        if (!load->IsDone()) Fail(std::string("a load is not done a frame later: ") + label);
        catalogue.Store(label, load->Records());
    }
    catalogue.SortAll();
    auto& localization = engine::Localization::Instance();
    localization.SetRoot(Root().path());
    localization.LoadSources();
    localization.Translate("turn_txt");
    const auto sounds = LoadSoundTable(Data() / "sounds.json");

    if (!findings.empty()) return 0;
    // Passed: every kind is there and the selection's squads are complete.
    if (catalogue.CardDataList.empty() || catalogue.SkillDataList.empty() ||
        catalogue.EnhancerDataList.empty() || catalogue.EventDataList.empty() ||
        catalogue.EnemyDataList.empty())
        Fail("checked content left a record list empty");
    if (catalogue.SquadDataList.size() !=
        static_cast<std::size_t>(record_rules::kSquadGroups * record_rules::kSquadSize))
        Fail("checked content holds " + std::to_string(catalogue.SquadDataList.size()) +
             " squad records");
    if (localization.Languages().empty()) Fail("checked content offers no language");
    return 0;
}
