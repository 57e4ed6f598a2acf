/*
 * Converts text to UTF-8. AppendUtf8 encodes one code point in one to four bytes chosen by its
 * range, and Utf8Of walks UTF-16 units, joining surrogate pairs into code points before encoding
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends one code point to UTF-8 text.
inline void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Example: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 text as UTF-8; a surrogate without its partner becomes the replacement character.
inline std::string Utf8Of(std::u16string_view text)
{
    std::string out;
    // One byte per unit is only a lower bound; longer output grows the string.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool pairs = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800u) << 10) + (text[++i] - 0xDC00u));
        } else {
            // A lone low surrogate, or a high one at the end or before a non-low unit, becomes
            // U+FFFD; the next unit is then read on its own.
            AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFDu : unit);
        }
    }
    return out;
}
