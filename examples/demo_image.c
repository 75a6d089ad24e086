/* Drawing images: a small PNG written by hand (one stored deflate block),
 * placed on an A3 sheet, turned a quarter and flipped, its data printed;
 * the part saved. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_drf_image.h"
#include "zy_obj.h"
#include "zy_part.h"

#define DEMO_IMAGE_SIDE 16

static unsigned long demo_image_crc(const unsigned char *p, size_t n) {
    unsigned long c = 0xFFFFFFFFUL;
    size_t i;
    int k;
    for (i = 0; i < n; ++i) {
        c ^= p[i];
        for (k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320UL & (0UL - (c & 1UL)));
    }
    return c ^ 0xFFFFFFFFUL;
}

static void demo_image_be32(unsigned char *p, unsigned long v) {
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

/* One chunk: length, type and data, then the CRC of type and data. */
static int demo_image_chunk(FILE *f, const char *type, const unsigned char *data, size_t n) {
    unsigned char buf[4 + 4 + 1024];
    demo_image_be32(buf, (unsigned long)n);
    memcpy(buf + 4, type, 4);
    if (n) memcpy(buf + 8, data, n);
    demo_image_be32(buf + 8 + n, demo_image_crc(buf + 4, n + 4));
    return fwrite(buf, 1, n + 12, f) == n + 12 ? 0 : 1;
}

/* A 16 x 16 grey gradient: each row a filter byte 0 and its pixels, in a
 * zlib stream of one stored block. */
static int demo_image_write_png(const char *file) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    unsigned char ihdr[13] = {0, 0, 0, DEMO_IMAGE_SIDE, 0, 0, 0, DEMO_IMAGE_SIDE, 8, 0, 0, 0, 0};
    unsigned char raw[DEMO_IMAGE_SIDE * (DEMO_IMAGE_SIDE + 1)];
    unsigned char idat[2 + 5 + sizeof raw + 4];
    unsigned long a = 1, b = 0;
    size_t i, n = sizeof raw;
    int x, y, rc;
    FILE *f;
    for (y = 0; y < DEMO_IMAGE_SIDE; ++y) {
        raw[y * (DEMO_IMAGE_SIDE + 1)] = 0;
        for (x = 0; x < DEMO_IMAGE_SIDE; ++x) raw[y * (DEMO_IMAGE_SIDE + 1) + 1 + x] = (unsigned char)(x * 16 + y);
    }
    for (i = 0; i < n; ++i) {
        a = (a + raw[i]) % 65521UL;
        b = (b + a) % 65521UL;
    }
    idat[0] = 0x78;
    idat[1] = 0x01;
    idat[2] = 1; /* the final block, stored */
    idat[3] = (unsigned char)(n & 0xFF);
    idat[4] = (unsigned char)(n >> 8);
    idat[5] = (unsigned char)(~n & 0xFF);
    idat[6] = (unsigned char)((~n >> 8) & 0xFF);
    memcpy(idat + 7, raw, n);
    demo_image_be32(idat + 7 + n, (b << 16) | a);
    f = fopen(file, "wb");
    if (!f) return 1;
    rc = fwrite(signature, 1, sizeof signature, f) == sizeof signature ? 0 : 1;
    rc |= demo_image_chunk(f, "IHDR", ihdr, sizeof ihdr);
    rc |= demo_image_chunk(f, "IDAT", idat, sizeof idat);
    rc |= demo_image_chunk(f, "IEND", NULL, 0);
    return fclose(f) != 0 || rc;
}

int demo_image(const char *dir) {
    char name[ZY_PART_MAX_NAME + 1], png[ZY_PART_MAX_NAME + 1], sheet[] = "IMAGES";
    double origin[3] = {200, 140, 0};
    zy_tag_t part = NULL_TAG, drawing = NULL_TAG, image = NULL_TAG;
    ZY_DRF_image_data_s data;
    int type = 0, subtype = 0;
    snprintf(name, sizeof name, "%s/image.prt", dir);
    snprintf(png, sizeof png, "%s/logo.png", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_a3_drawing(sheet, &drawing) != 0) return 1;
    if (demo_image_write_png(png) != 0) {
        printf("images: the PNG could not be written\n");
        return 1;
    }
    if (demo_check("ZY_DRF_create_image_from_file", ZY_DRF_create_image_from_file(png, drawing, origin, &image)) != 0)
        return 1;
    if (demo_check("ZY_OBJ_ask_type_and_subtype", ZY_OBJ_ask_type_and_subtype(image, &type, &subtype)) != 0) return 1;
    if (demo_check("ZY_DRF_rotate_image", ZY_DRF_rotate_image(image, 90.0)) != 0) return 1;
    if (demo_check("ZY_DRF_flip_image_about_width", ZY_DRF_flip_image_about_width(image)) != 0) return 1;
    if (demo_check("ZY_DRF_set_image_width", ZY_DRF_set_image_width(image, 48.0)) != 0) return 1;
    if (demo_check("ZY_DRF_ask_image_data", ZY_DRF_ask_image_data(image, &data)) != 0) return 1;
    printf("\nimages: \"%s\" placed on the sheet (type %d), turned 90 degrees and flipped:\n", data.image_name, type);
    printf("  %g x %g at (%g, %g), alignment %d, aspect ratio %s, X (%g, %g, %g) before its turn\n", data.width,
           data.height, data.origin[0], data.origin[1], data.align_position,
           data.lock_aspect_ratio ? "locked" : "free", data.x_direction[0], data.x_direction[1], data.x_direction[2]);
    printf("  a 45 degree turn is refused: %d\n", ZY_DRF_rotate_image(image, 45.0));
    demo_check("ZY_DRF_free_image_data", ZY_DRF_free_image_data(&data));
    return demo_check("ZY_PART_save", ZY_PART_save());
}
