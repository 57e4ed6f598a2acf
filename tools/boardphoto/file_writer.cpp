/*
 * Opens the path in binary mode, truncating any old contents, writes every byte and closes the
 * file; a short write or a failed close returns false with a message from errno, preferring the
 * one fwrite left.
 */
#include "file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bp {

bool writeFile(const std::string& path, std::string_view bytes, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write '" + path + "': " + std::strerror(!written && writeErrno ? writeErrno : errno);
        return false;
    }
    return true;
}

} // namespace bp
