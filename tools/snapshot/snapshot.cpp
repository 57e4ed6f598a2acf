// Renders the card form offscreen into a PNG, so anyone can look at the program without a
// display: snapshot OUT.png [WIDTH HEIGHT [SCALE]]. WIDTH and HEIGHT are the screen's logical
// size; SCALE is its device pixel ratio (1.5 for a screen at 150 %), and the picture has
// that many more pixels.
#include <cstdio>
#include <string>

#include "Application.h"
#include "Services.h"
#include "template.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: snapshot OUT.png [WIDTH HEIGHT [SCALE]]\n");
        return 2;
    }
    try {
        const int width = argc >= 4 ? std::stoi(argv[2]) : 1024, height = argc >= 4 ? std::stoi(argv[3]) : 768;
        const double scale = argc == 5 ? std::stod(argv[4]) : 1;
        if (width < 200 || height < 200 || width > 8000 || height > 8000)
            throw std::out_of_range("screen size out of range");
        if (!(scale >= 1 && scale <= 4)) throw std::out_of_range("scale out of range: 1 to 4");
        UseOffscreenDisplay(width, height, {scale});
        Application->Initialize();
        TForm* form = Application->CreateForm<TMainForm>();
        form->Show();
        for (int i = 0; i < 5; ++i) Application->ProcessMessages();
        TBitmap image;
        form->Snapshot(image);
        image.SaveToPNG(argv[1]);
        std::printf("%s: %d by %d\n", argv[1], image.PixelWidth(), image.PixelHeight());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "snapshot: %s\n", error.what());
        Application->Finalize();
        return 1;
    }
    return Application->Finalize();
}
