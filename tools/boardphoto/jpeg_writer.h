#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bp {

// Progressive JFIF 1.01 at 72 dpi, YCbCr without chroma subsampling.
// Returns false and fills `error` if encoding or writing fails.
bool writeJpeg(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, int quality,
               std::string& error);

} // namespace bp
