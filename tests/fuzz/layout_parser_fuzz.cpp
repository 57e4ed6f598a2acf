// Any bytes as a stored layout, to the parser alone: either a tree of components or an
// EReadError whose message is short and printable, whatever the text held.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LayoutParser.h"
#include "SysUtils.h"

namespace {

void CheckShown(const std::string& text)
{
    if (text.size() > 400) std::abort();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
}

void CheckValues(const TLayoutNode& node)
{
    for (const TLayoutProperty& property : node.properties) CheckShown(property.value.Describe());
    for (const TLayoutNode& child : node.children) CheckValues(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        CheckValues(ParseLayout({reinterpret_cast<const char*>(data), size}));
    } catch (const EReadError& error) {
        CheckShown(error.what());
    }
    return 0;
}
