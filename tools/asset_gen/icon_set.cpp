/*
 * Scales one picture to each size in kIconSizes and saves the copies in a folder per size, going
 * on after a failed write so that one run names all the files it missed.
 */
#include "icon_set.h"

#include <cstdio>
#include <system_error>

#include "png_file.h"

namespace asset_gen {

bool WriteIconSet(const Canvas& picture, const std::filesystem::path& dir, const std::string& name) {
    bool ok = !picture.empty();
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = dir / folder / "apps" / (name + ".png");
        // A folder that cannot be made shows up as the failed save below, so ec is not read.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        Canvas icon(size, size);
        icon.Draw(picture, 0, 0, static_cast<float>(size), static_cast<float>(size));
        if (!SavePng(icon, file.string())) {
            std::fprintf(stderr, "asset_gen: error: cannot write %s\n", file.string().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace asset_gen
