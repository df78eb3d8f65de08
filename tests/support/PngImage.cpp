/*
 * Reads PNGs through libpng's simplified API, which converts any stored format to packed 8-bit
 * RGB, and counts the pixels two such buffers differ in.
 */
#include "tests/support/PngImage.h"

#include <png.h>

#include <algorithm>

PngImage PngImage::read(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    PngImage p;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
    p.width = int(image.width);
    p.height = int(image.height);
    return p;
}

int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    // Only whole pixels within the shorter buffer are compared; a trailing partial pixel, or the
    // extra pixels of the longer buffer, are not counted.
    for (std::size_t i = 0; i + 2 < std::min(a.size(), b.size()); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}
