#include <cstdio>

#include "Application.h"
#include "template.h"

int main()
{
    try {
        Application->Initialize();
        Application->CreateForm<TMainForm>();
        Application->Run();
    } catch (const std::exception& error) {
        // Only a damaged program file gets here: say so and end without a crash.
        std::fprintf(stderr, "Settings: %s\n", error.what());
        Application->HandleException(error);
        Application->Finalize();
        return 1;
    }
    return Application->Finalize();
}
