// Writes the game's sounds as WAV files: sound_gen <output folder>.
// Everything is synthesized, so the output is the same bytes on every run.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"
#include "wav_writer.h"

namespace {

// The name becomes the file's stem. The function is not run until the writing loop calls it, so
// one buffer is rendered at a time.
struct Recipe {
    const char* name;
    std::function<sound_gen::Buffer()> make;
};

std::vector<Recipe> Recipes() {
    using namespace sound_gen;
    // Hit and Hurt take a variant counted from 0, while the file names count from 1, so lambdas
    // bind the argument.
    return {
        {"TitleMusic", TitleMusic},
        {"NormalMusic", NormalMusic},
        {"EliteMusic", EliteMusic},
        {"BossMusic", BossMusic},
        {"RollDice", RollDice},
        {"DragDice", DragDice},
        {"PlaceDice", PlaceDice},
        {"Enchant", Enchant},
        {"Attack", Attack},
        {"Swap", Swap},
        {"Dead", Dead},
        {"Hit1", [] { return Hit(0); }},
        {"Hit2", [] { return Hit(1); }},
        {"Hit3", [] { return Hit(2); }},
        {"Hurt1", [] { return Hurt(0); }},
        {"Hurt2", [] { return Hurt(1); }},
        {"Hurt3", [] { return Hurt(2); }},
        {"Win", Win},
        {"Gameover", Gameover},
        {"InventoryOpen", InventoryOpen},
        {"Walk", Walk},
        {"Whoosh", Whoosh},
        {"ButtonHover", ButtonHover},
        {"ButtonClick", ButtonClick},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_gen OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is no error. With the error_code a failure does not throw; it
    // shows up as failed writes below.
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (const Recipe& r : Recipes()) {
        const auto path = dir / (std::string(r.name) + ".wav");
        // The temporary buffer lives until the whole condition is evaluated, so the reference from
        // samples() stays valid during the write. A failure is counted and the remaining sounds
        // are still tried.
        if (!sound_gen::WriteWav(path, r.make().samples(), sound_gen::kSampleRate)) {
            std::cerr << "sound_gen: cannot write " << path << "\n";
            ++failed;
        }
    }
    // Returning here keeps a run with failures from writing the marker.
    if (failed) return 1;
    // The build's record that this tool's output is complete.
    std::ofstream(dir / ".generated") << "sound_gen\n";
    return 0;
}
