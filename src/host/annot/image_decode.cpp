// Checking picture bytes (image_decode.h): libpng's simplified reader and
// libjpeg-turbo, each decoding the whole picture as 8-bit grey.
#include "host/annot/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace {

bool img_pixels_ok(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= static_cast<unsigned long>(IMG_max_side) &&
           height <= static_cast<unsigned long>(IMG_max_side) &&
           static_cast<long long>(width) * static_cast<long long>(height) <= IMG_max_pixels;
}

// libpng's simplified reader runs its work under its own guard and reports
// every error as a false result: nothing jumps past this frame.  Its
// warnings (an ancillary chunk it ignores) are not damage.
// With `rgba`, the picture is decoded into it as RGBA; without, as grey.
int img_check_png(const std::string& bytes, IMG_picture_s* picture, std::vector<unsigned char>* rgba = nullptr) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return IMG_ERR_damaged;
    }
    if (!img_pixels_ok(image.width, image.height)) {
        png_image_free(&image);
        return IMG_ERR_too_many_pixels;
    }
    image.format = rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
    std::vector<unsigned char> grey;
    std::vector<unsigned char>& pixels = rgba ? *rgba : grey;
    try {
        pixels.assign(PNG_IMAGE_SIZE(image), 0);
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return IMG_ERR_too_many_pixels;
    }
    // The reader frees its own state on both ways out.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return IMG_ERR_damaged;
    picture->kind = IMG_kind_png;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    return 0;
}

// libjpeg's error exit never returns: it jumps back to img_check_jpeg,
// whose frame holds plain C data only (the row buffer is libjpeg's own
// pool, freed with the decompressor), so nothing is skipped that needs
// destroying.  Warnings are counted: libjpeg reads a file cut short or
// corrupt data as a warning and goes on with grey.
struct ImgJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int warnings;
};

extern "C" void img_jpeg_error_exit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ImgJpegError*>(info->err)->jump, 1);
}
extern "C" void img_jpeg_emit_message(j_common_ptr info, int level) {
    if (level < 0) ++reinterpret_cast<ImgJpegError*>(info->err)->warnings;
}
extern "C" void img_jpeg_output_message(j_common_ptr) {}

// At most this much memory for the decompressor's own buffers.
constexpr long kImgJpegMemory = 256L << 20;

// The decompressor and its error manager live in the caller's frame: the
// frame that calls setjmp changes nothing of its own after it (only what
// `s` points at), so all it reads after the jump is as libjpeg left it.
struct ImgJpegDecoder {
    jpeg_decompress_struct info;
    ImgJpegError error;
};

// With `rgba`, the picture is decoded in colour into it (RGBA, rows top to
// bottom); without, as grey and only checked.
int img_check_jpeg_in(ImgJpegDecoder* s, const unsigned char* data, unsigned long size, IMG_picture_s* picture,
                      std::vector<unsigned char>* rgba) {
    std::memset(s, 0, sizeof *s);
    s->info.err = jpeg_std_error(&s->error.manager);
    s->error.manager.error_exit = img_jpeg_error_exit;
    s->error.manager.emit_message = img_jpeg_emit_message;
    s->error.manager.output_message = img_jpeg_output_message;
    if (setjmp(s->error.jump)) {
        // A picture whose decoding needs more than the decoder's memory
        // bound is too large, not damaged.
        const int code = s->error.manager.msg_code;
        jpeg_destroy_decompress(&s->info);
        return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? IMG_ERR_too_many_pixels
                                                                           : IMG_ERR_damaged;
    }
    jpeg_decompress_struct& info = s->info;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kImgJpegMemory;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!img_pixels_ok(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return IMG_ERR_too_many_pixels;
    }
    // Grey where libjpeg converts to it (RGB when drawn); four-channel
    // pictures as they are.
    const bool four = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (!four) info.out_color_space = rgba ? JCS_RGB : JCS_GRAYSCALE;
    unsigned char* to = nullptr;
    if (rgba) {
        bool room = true;
        try {
            rgba->assign(static_cast<size_t>(info.image_width) * info.image_height * 4, 255);
        } catch (const std::bad_alloc&) {
            room = false;
        }
        if (!room) {
            jpeg_destroy_decompress(&info);
            return IMG_ERR_too_many_pixels;
        }
        to = rgba->data();
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    const bool adobe = info.saw_Adobe_marker != 0;
    while (info.output_scanline < info.output_height) {
        if (jpeg_read_scanlines(&info, row, 1) != 1) break;
        if (!to) continue;
        const unsigned char* in = row[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x, to += 4) {
            if (info.output_components == 1) {
                to[0] = to[1] = to[2] = in[x];
            } else if (info.output_components == 3) {
                to[0] = in[3 * x], to[1] = in[3 * x + 1], to[2] = in[3 * x + 2];
            } else {
                // CMYK: Adobe's pictures hold the inks inverted.
                unsigned c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
                if (!adobe) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                to[0] = static_cast<unsigned char>(c * k / 255);
                to[1] = static_cast<unsigned char>(m * k / 255);
                to[2] = static_cast<unsigned char>(y * k / 255);
            }
        }
    }
    const bool whole = info.output_scanline == info.output_height;
    if (whole) jpeg_finish_decompress(&info);
    picture->kind = IMG_kind_jpeg;
    picture->width = static_cast<int>(info.image_width);
    picture->height = static_cast<int>(info.image_height);
    const int warnings = s->error.warnings;
    jpeg_destroy_decompress(&info);
    return whole && warnings == 0 ? 0 : IMG_ERR_damaged;
}

int img_check_jpeg(const unsigned char* data, unsigned long size, IMG_picture_s* picture,
                   std::vector<unsigned char>* rgba = nullptr) {
    ImgJpegDecoder decoder;
    return img_check_jpeg_in(&decoder, data, size, picture, rgba);
}

}  // namespace

int IMG_kind_of(const std::string& bytes) {
    static const unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png_signature && std::memcmp(bytes.data(), png_signature, sizeof png_signature) == 0)
        return IMG_kind_png;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return IMG_kind_jpeg;
    return 0;
}

int IMG_check_picture(const std::string& bytes, IMG_picture_s* picture) {
    *picture = IMG_picture_s();
    if (bytes.size() > IMG_max_file_bytes) return IMG_ERR_too_large;
    int rc = IMG_ERR_not_picture;
    switch (IMG_kind_of(bytes)) {
        case IMG_kind_png: rc = img_check_png(bytes, picture); break;
        case IMG_kind_jpeg:
            rc = img_check_jpeg(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned long>(bytes.size()), picture);
            break;
        default: break;
    }
    if (rc != 0) *picture = IMG_picture_s();
    return rc;
}

int IMG_decode_rgba(const std::string& bytes, IMG_pixels_s* pixels) {
    *pixels = IMG_pixels_s();
    if (bytes.size() > IMG_max_file_bytes) return IMG_ERR_too_large;
    IMG_picture_s picture;
    int rc = IMG_ERR_not_picture;
    switch (IMG_kind_of(bytes)) {
        case IMG_kind_png: rc = img_check_png(bytes, &picture, &pixels->rgba); break;
        case IMG_kind_jpeg:
            rc = img_check_jpeg(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned long>(bytes.size()), &picture, &pixels->rgba);
            break;
        default: break;
    }
    if (rc != 0) {
        *pixels = IMG_pixels_s();
        return rc;
    }
    pixels->width = picture.width;
    pixels->height = picture.height;
    return 0;
}

// --- Pictures for the tests and benchmarks --------------------------------------

namespace {

// A pattern of gradients with a little detail: compressible, not flat.
std::vector<unsigned char> img_pattern(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            p[0] = static_cast<unsigned char>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<unsigned char>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<unsigned char>(((x / 8 + y / 8) % 2) * 128 + (x * y) % 7);
        }
    return rgb;
}

// Written into libjpeg's own buffer (freed here with free, as libjpeg
// asks); the compressor lives in the caller's frame, as the decoder's does.
struct ImgJpegEncoder {
    jpeg_compress_struct info;
    ImgJpegError error;
};

int img_write_jpeg_in(ImgJpegEncoder* s, const unsigned char* rgb, int width, int height, unsigned char** out,
                      unsigned long* size) {
    std::memset(s, 0, sizeof *s);
    s->info.err = jpeg_std_error(&s->error.manager);
    s->error.manager.error_exit = img_jpeg_error_exit;
    s->error.manager.output_message = img_jpeg_output_message;
    if (setjmp(s->error.jump)) {
        jpeg_destroy_compress(&s->info);
        return 1;
    }
    jpeg_compress_struct& info = s->info;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(width) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}

}  // namespace

std::string IMG_make_picture(int kind, int width, int height) {
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > IMG_max_pixels) return {};
    const std::vector<unsigned char> rgb = img_pattern(width, height);
    if (kind == IMG_kind_png) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB;
        png_alloc_size_t size = 0;
        if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) return {};
        std::string out(size, '\0');
        if (!png_image_write_to_memory(&image, &out[0], &size, 0, rgb.data(), 0, nullptr)) return {};
        out.resize(size);
        return out;
    }
    if (kind == IMG_kind_jpeg) {
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        ImgJpegEncoder encoder;
        const int rc = img_write_jpeg_in(&encoder, rgb.data(), width, height, &buffer, &size);
        std::string out = rc == 0 && buffer ? std::string(reinterpret_cast<const char*>(buffer), size) : std::string();
        std::free(buffer);
        return out;
    }
    return {};
}
