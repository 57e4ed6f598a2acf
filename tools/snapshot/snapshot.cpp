// Renders the card form offscreen into a PNG, so anyone can look at the program without a
// display: snapshot OUT.png [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        Application->Initialize();
        if (argc == 4) {
            const int width = std::stoi(argv[2]), height = std::stoi(argv[3]);
            if (width < 100 || height < 100 || width > 8000 || height > 8000) throw std::out_of_range("screen size");
            OverrideScreen({0, 0, width, height}, {0, 0, width, height});
        }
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
