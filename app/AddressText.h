#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The base address as the edit shows it: hexadecimal digits without prefix.

constexpr int HighestAddress = 0x3FC;

// The digits read as a 32-bit hexadecimal number: at least one digit, every character a
// hexadecimal digit of either case, at most eight significant digits (leading zeros are
// free). Values from 80000000 up read as negative.
std::optional<std::int32_t> ParseAddressText(std::string_view text);
// Upper-case digits without leading zeros.
std::string AddressText(int value);
