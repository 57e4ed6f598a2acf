// Generates the card photograph and the program icon shipped in assets/.
#include "board.h"
#include "icon.h"
#include "ico_writer.h"
#include "jpeg_writer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <out.jpg> <out.ico>\n", argc > 0 ? argv[0] : "boardphoto");
        return 2;
    }
    std::string error;
    const bp::Raster photo = bp::renderBoard();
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
