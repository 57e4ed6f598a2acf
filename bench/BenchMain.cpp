// One application on Qt's offscreen display for every benchmark program.
#include <benchmark/benchmark.h>

#include "Application.h"
#include "Services.h"

int main(int argc, char** argv)
{
    UseOffscreenDisplay(1024, 768);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Application->Finalize();
}
