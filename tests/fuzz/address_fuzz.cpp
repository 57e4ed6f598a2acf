// Any bytes as the base-address edit's text, on the real card form: afterwards the text is
// either what was put in or a clamped upper-case hexadecimal value, and the jumpers show the
// last accepted address.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AbortOnMessageBox.h"
#include "AddressText.h"
#include "Application.h"
#include "Services.h"
#include "template.h"

namespace {

TMainForm* form = nullptr;
int accepted = 0x300;

int JumperAddress()
{
    int sum = 0;
    for (const TTwoJumper* j : form->AddressJumpers) sum += j->Closed() ? 0 : 1 << j->Tag();
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseOffscreenDisplay(1024, 768);
    Application->Initialize();
    AbortOnMessageBox();
    form = Application->CreateForm<TMainForm>();
    form->BaseHighlight->MenuEntryClick(form->BaseHighlight);
    if (!form->AddressJumpers[0]) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    form->BaseEdit->SetText(text);
    const std::string shown = form->BaseEdit->Text();
    if (const auto value = ParseAddressText(text)) {
        accepted = std::clamp<int>(*value, 0, HighestAddress);
        if (shown != AddressText(accepted)) std::abort();
    } else if (shown != text) {
        std::abort();
    }
    if (JumperAddress() != (accepted & 0x3FC)) std::abort();
    return 0;
}
