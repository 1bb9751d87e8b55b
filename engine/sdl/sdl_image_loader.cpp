#include "engine/sdl/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace engine {

namespace {

// libpng reports a fault by a jump back to DecodePng; the message rides along.
struct PngFault {
    char message[160] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* fault = static_cast<PngFault*>(png_get_error_ptr(png));
    std::snprintf(fault->message, sizeof fault->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}  // e.g. a stale colour profile: harmless

// Decodes straight into image.rgba, row by row in the kept layout: no
// surface and no second full-size copy. Holds no object with a destructor,
// so libpng's jump out of it skips nothing. Empty message: decoded.
void DecodePng(std::FILE* file, Image& image, PngFault& fault) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &fault, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(fault.message, sizeof fault.message, "out of memory");
        return;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // Each chunk's CRC still catches a damaged file; zlib's own checksum over
    // the 8 MB a backdrop inflates to is a sixth of its decode at start.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_init_io(png, file);
    png_read_info(png, info);
    // Every colour type ends as 8-bit RGBA; a transparent colour (tRNS)
    // becomes clear pixels, as the surface path gave it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = png_get_image_width(png, info);
    const auto height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.rgba.data() + static_cast<size_t>(y) * width * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

bool HasPngSignature(std::FILE* file) {
    png_byte signature[8];
    const bool png = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                     png_sig_cmp(signature, 0, sizeof signature) == 0;
    std::rewind(file);
    return png;
}

}  // namespace

SdlImageLoader::SdlImageLoader() {
    static const bool ready = (IMG_Init(IMG_INIT_PNG), true);
    (void)ready;
}

std::optional<Image> SdlImageLoader::operator()(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        const bool png = HasPngSignature(file);
        Image image;
        PngFault fault;
        if (png) DecodePng(file, image, fault);
        std::fclose(file);
        if (png) {
            if (fault.message[0] == '\0') return image;
            Log::Warning("Image could not be read: " + path + " (" + fault.message + ")");
            return std::nullopt;
        }
    }
    return LoadOtherFormat(path);
}

std::optional<Image> SdlImageLoader::LoadOtherFormat(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("Image could not be read: " + path + " (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    // Pixel conversion knows no palettes and no transparent colour key: those
    // go through a surface first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            Log::Warning("Image could not be read: " + path + " (" + SDL_GetError() + ")");
            return std::nullopt;
        }
        loaded = rgba;
    }
    Image image;
    image.width = loaded->w;
    image.height = loaded->h;
    image.rgba.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4);
    SDL_LockSurface(loaded);
    const int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format,
                                            loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                                            image.rgba.data(), loaded->w * 4);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    if (converted != 0) {
        Log::Warning("Image could not be read: " + path + " (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
