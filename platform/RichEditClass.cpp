#include "PlatformClasses.h"
#include "RichEdit.h"

void RegisterRichEdit()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The base classes must be known first.
    RegisterPlatformClasses();
    TPublished<TRichEdit> p("TRichEdit", "TWinControl");
    PublishNative(p);
    PublishMemoOptions(p);
}
