#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from a file, fit to be shown in an error message: a damaged file may hold thousands
// of characters or binary bytes where a name belongs. Keeps printable ASCII and whole UTF-8
// characters, turns everything else into "?", and cuts long text short with "...".
inline std::string Excerpt(std::string_view text, std::size_t maxChars = 40)
{
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        if (chars == maxChars) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        bool whole = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // The C1 controls are as unprintable as the ASCII ones.
        if (whole && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) whole = false;
        if (whole) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        ++i;
    }
    return out;
}
