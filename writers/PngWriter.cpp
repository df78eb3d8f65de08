#include "writers/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>

namespace {

// What went wrong inside libpng, for the caller's message.
struct Failure {
    std::FILE* out;
    int error = 0;  // errno of the failed write; ENOMEM; EIO for anything else
};

Failure& failureOf(png_structp png) {
    return *static_cast<Failure*>(png_get_error_ptr(png));
}

// libpng's errors end the write (back to the setjmp); its own message is
// dropped because the caller names the file and the cause in one line.
[[noreturn]] void onError(png_structp png, png_const_charp) {
    Failure& f = failureOf(png);
    if (!f.error) f.error = EIO;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    Failure& f = *static_cast<Failure*>(png_get_io_ptr(png));
    errno = 0;
    if (std::fwrite(data, 1, length, f.out) != length) {
        f.error = errno ? errno : EIO;
        png_error(png, "write");
    }
}

void onFlush(png_structp png) {
    Failure& f = *static_cast<Failure*>(png_get_io_ptr(png));
    errno = 0;
    if (std::fflush(f.out) != 0) {
        f.error = errno ? errno : EIO;
        png_error(png, "flush");
    }
}

void* allocate(png_structp png, png_alloc_size_t size) {
    void* p = std::malloc(size);
    // libpng turns a null from here into png_error; say why first.
    if (!p && png) static_cast<Failure*>(png_get_mem_ptr(png))->error = ENOMEM;
    return p;
}

void release(png_structp, png_voidp p) {
    std::free(p);
}

}  // namespace

bool PngWriter::write(std::FILE* out, int width, int height, const std::vector<std::uint8_t>& rgb) {
    Failure failure{out};
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning,
                                                &failure, allocate, release);
    if (!png) {
        errno = ENOMEM;  // the only reason libpng gives none
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        errno = failure.error ? failure.error : ENOMEM;
        return false;
    }
    png_set_write_fn(png, &failure, onWrite, onFlush);
    // Large flat areas and sharp edges: a fast level with the one filter
    // that suits both keeps big pictures quick to write at a small cost in size.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[std::size_t(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::ferror(out)) {
        errno = EIO;
        return false;
    }
    return true;
}
