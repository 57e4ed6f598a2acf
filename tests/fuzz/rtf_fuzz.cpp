#include <cstddef>
#include <cstdint>
#include <string>

#include "RichText.h"

// Any bytes are read or refused with ERichTextError; any other outcome is a finding. What is
// read never holds a control character other than a tab or a line break.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TRichText text = ParseRichText(std::string(reinterpret_cast<const char*>(data), size));
        for (const std::string& paragraph : text.ParagraphTexts())
            for (const char c : paragraph)
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') __builtin_trap();
    } catch (const ERichTextError&) {
    }
    return 0;
}
