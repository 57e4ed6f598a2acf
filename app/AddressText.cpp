/*
 * Converts between the base-address edit's hexadecimal text and an int, in both directions.
 */
#include "AddressText.h"

#include <cstdio>

std::optional<std::int32_t> ParseAddressText(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Tested before multiplying so the 32-bit value never wraps: the largest value kept,
        // 0x0FFFFFFF, times 16 plus 15 is at most 0xFFFFFFFF.
        if (value > 0x0FFFFFFF) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::string AddressText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}
