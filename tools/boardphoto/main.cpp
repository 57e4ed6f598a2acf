// Generates the card photograph and the program icon shipped in assets/, and the desktop's
// icons at any size or scalable.
#include "board.h"
#include "desktop_icon.h"
#include "file_writer.h"
#include "icon.h"
#include "ico_writer.h"
#include "jpeg_writer.h"
#include "png_writer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Upper bound for PNG icon sizes; the lower bound of 16 is written into the check below.
constexpr int kLargestIcon = 1024;

// Exit code 2 marks a usage error, apart from 1 for a failed write.
int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s <out.jpg> <out.ico>\n       %s --icon <size> <out.png>\n       %s --icon scalable <out.svg>\n",
                 program, program, program);
    return 2;
}

// Either writes the SVG text from drawScalableDesktopIcon, or parses sizeText as a decimal pixel
// size and writes a PNG of that size.
int writeDesktopIcon(const char* sizeText, const char* path)
{
    std::string error;
    if (std::string(sizeText) == "scalable") {
        if (bp::writeFile(path, bp::drawScalableDesktopIcon(), error))
            return 0;
        std::fprintf(stderr, "boardphoto: %s\n", error.c_str());
        return 1;
    }
    char* end = nullptr;
    const long size = std::strtol(sizeText, &end, 10);
    // Rejects empty text, trailing characters and values outside 16..1024: "64px" stops at 'p' and
    // fails, "8" is too small.
    if (end == sizeText || *end != '\0' || size < 16 || size > kLargestIcon) {
        std::fprintf(stderr, "boardphoto: icon size must be a number from 16 to %d, not '%s'\n", kLargestIcon, sizeText);
        return 2;
    }
    if (!bp::writePng(path, bp::drawDesktopIcon(int(size)), error)) {
        std::fprintf(stderr, "boardphoto: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = argc > 0 ? argv[0] : "boardphoto";
    // Icon mode needs exactly four arguments; any other count except three is a usage error.
    if (argc == 4 && std::string(argv[1]) == "--icon")
        return writeDesktopIcon(argv[2], argv[3]);
    if (argc != 3)
        return usage(program);
    std::string error;
    const bp::Raster photo = bp::renderBoard();
    // JPEG quality 90; the icon is written only after the photo succeeds.
    if (!bp::writeJpeg(argv[1], photo.toRgb8(), photo.width(), photo.height(), 90, error)) {
        std::fprintf(stderr, "boardphoto: %s\n", error.c_str());
        return 1;
    }
    if (!bp::writeIco(argv[2], bp::drawIcon(), error)) {
        std::fprintf(stderr, "boardphoto: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
