// Checking a picture file's bytes before the annotation layer stores them:
// the whole picture decoded by libpng (its simplified reader) or
// libjpeg-turbo, bounded in bytes and pixels.  Only image_decode.cpp sees
// the two libraries' headers.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// What the layer takes: a file of at most 64 MiB and a picture of at most
// 50,000,000 pixels, neither side above 65,535.
constexpr size_t IMG_max_file_bytes = size_t{64} << 20;
constexpr long long IMG_max_pixels = 50000000;
constexpr int IMG_max_side = 65535;

constexpr int IMG_kind_png = 1;
constexpr int IMG_kind_jpeg = 2;

// Codes of a refused picture (the host holds their texts).
constexpr int IMG_ERR_not_picture = 1166001;  // neither PNG nor JPEG
constexpr int IMG_ERR_damaged = 1166002;      // truncated or corrupt: the decoder failed or warned
constexpr int IMG_ERR_too_large = 1166003;    // a file above IMG_max_file_bytes
constexpr int IMG_ERR_too_many_pixels = 1166004;

struct IMG_picture_s {
    int kind = 0;  // IMG_kind_*
    int width = 0, height = 0;
};

// Decodes the whole picture (as 8-bit grey, one row or one frame at a
// time) and gives its kind and pixel size: 0, or an IMG_ERR_* code.  The
// decoders' errors come back as codes: libpng's simplified reader catches
// its own, and libjpeg's error exit returns to a frame of plain C data
// only (no C++ object lives between its jump and its landing).  A JPEG
// decoder's warning (a file cut short, bad data) counts as damage.
int IMG_check_picture(const std::string& bytes, IMG_picture_s* picture);
// The kind of a file's bytes by its signature (0 for neither).
int IMG_kind_of(const std::string& bytes);

// A picture decoded for drawing: 8-bit RGBA, not premultiplied, rows top
// to bottom, width * height * 4 bytes.
struct IMG_pixels_s {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};
// Decodes checked bytes (IMG_check_picture's bounds hold here too) into
// RGBA: PNG by libpng's simplified reader (grey, palette and alpha
// expanded), JPEG by libjpeg-turbo (grey and YCbCr to RGB; a four-channel
// picture as CMYK, inverted as Adobe writes it when it carries Adobe's
// marker).  0, or an IMG_ERR_* code (`pixels` empty then).
int IMG_decode_rgba(const std::string& bytes, IMG_pixels_s* pixels);

// For the tests and benchmarks: the bytes of a picture file (kind
// IMG_kind_png or IMG_kind_jpeg) of that pixel size, an RGB pattern of
// gradients and checks; empty when it cannot be made.
std::string IMG_make_picture(int kind, int width, int height);
