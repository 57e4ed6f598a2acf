#pragma once

#include <string>
#include <string_view>

namespace bp {

// Writes the bytes to the file, replacing it; on failure says why in `error`.
bool writeFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace bp
