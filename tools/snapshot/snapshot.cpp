// Renders the card form offscreen into a PNG, so anyone can look at the program without a
// display: snapshot OUT.png [WIDTH HEIGHT]
#include <cstdio>
#include <string>

#include "Application.h"
#include "Services.h"
#include "template.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: snapshot OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    try {
        const int width = argc == 4 ? std::stoi(argv[2]) : 1024, height = argc == 4 ? std::stoi(argv[3]) : 768;
        if (width < 200 || height < 200 || width > 8000 || height > 8000)
            throw std::out_of_range("screen size out of range");
        UseOffscreenDisplay(width, height);
        Application->Initialize();
        TForm* form = Application->CreateForm<TMainForm>();
        form->Show();
        for (int i = 0; i < 5; ++i) Application->ProcessMessages();
        TBitmap image;
        form->Snapshot(image);
        image.SaveToPNG(argv[1]);
        std::printf("%s: %d by %d\n", argv[1], image.Width(), image.Height());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "snapshot: %s\n", error.what());
        Application->Finalize();
        return 1;
    }
    return Application->Finalize();
}
