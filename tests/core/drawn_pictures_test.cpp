// The content check can only demand the pictures it knows: every sprite the
// game's code names as a text must be in its table of drawn pictures.
#include "core/drawn_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/paths.h"

namespace {

namespace fs = std::filesystem;

TEST(DrawnPictures, EverySpriteTheCodeNamesIsInTheTable) {
    std::set<std::string> sprites;
    for (const auto& entry : fs::directory_iterator(engine::SpriteDir()))
        if (entry.path().extension() == ".png") sprites.insert(entry.path().stem().string());
    ASSERT_FALSE(sprites.empty());

    const std::regex literal("\"([a-z_0-9]+)\"");
    std::set<std::string> named;
    for (const char* folder : {"battle", "run", "scenes", "ui", "core"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(DICESQUAD_CONTENT_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end;
                 ++it)
                if (sprites.count((*it)[1])) named.insert((*it)[1]);
        }
    // The board builds the dice faces from "dice_" and the number.
    for (int face = 1; face <= 6; ++face) named.insert("dice_" + std::to_string(face));

    ASSERT_GT(named.size(), 20u) << "the sources were not found";
    for (const auto& name : named)
        EXPECT_NE(std::find(std::begin(kDrawnPictures), std::end(kDrawnPictures), name),
                  std::end(kDrawnPictures))
            << name << " is drawn by name but not in kDrawnPictures";
}

}  // namespace
