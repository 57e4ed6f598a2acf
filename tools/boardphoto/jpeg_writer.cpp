/*
 * Compresses an RGB buffer with libjpeg into a malloc'd memory buffer, then writes that buffer to
 * the file. encode swaps libjpeg's exiting error handler for a setjmp/longjmp pair, so failures
 * come back as false plus a message; writeJpeg checks the buffer size first and frees the encoded
 * bytes on every path out.
 */
#include "jpeg_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace bp {
namespace {

// pub must stay the first member: onError gets back the whole struct by casting the jpeg_error_mgr
// pointer libjpeg holds.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler calls exit(); jump back so the caller can report.
void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Only trivially destructible objects live in this frame, so leaving it by
// longjmp skips no destructors.
bool encode(const uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* size,
            char* message)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    // setjmp returns 0 on this first pass and nonzero when onError jumps back, after which the
    // object is torn down and the message copied out.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::memcpy(message, err.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // The destination allocates and grows its own buffer and reports it through out and size; the
    // caller releases it with free.
    jpeg_mem_dest(&cinfo, out, size);

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Must come after in_color_space is set, since the defaults are chosen from it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    // A sampling factor of 1 on every component keeps the chroma at full resolution.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    // TRUE limits the quantisation values to the baseline range.
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads the input.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool writeJpeg(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, int quality,
               std::string& error)
{
    // Example: a 2x3 image needs exactly 18 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) {
        error = "internal error: image buffer does not match its size";
        return false;
    }
    unsigned char* data = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!encode(rgb.data(), width, height, quality, &data, &size, message)) {
        // free ignores a null pointer, so this runs whether or not the encoder made a buffer.
        std::free(data);
        error = std::string("JPEG encoding failed: ") + message;
        return false;
    }

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
        std::free(data);
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    const bool ok = written && closed;
    if (!ok)
        error = "cannot write '" + path + "': " + std::strerror(!written && writeErrno ? writeErrno : errno);
    std::free(data);
    return ok;
}

} // namespace bp
