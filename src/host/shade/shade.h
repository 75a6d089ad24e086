// The host's shading service: shaded images of the work view, animations of
// key cameras, the VRML file of the work part and its web page.
//
// Images are drawn by a z-buffer rasteriser of the host: every solid and
// sheet body the work view shows is meshed by the kernel (KN::facets) and
// its triangles drawn through the work view's camera (orientation,
// translation, XY clip and perspective of the view store), lit by the
// view's lights; the picture is a PNG file written through the file layer's
// replace.  See docs/host/shade.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

// Shading methods: 0 flat (a colour per triangle), 1 smooth (the surface
// normals interpolated); any other value draws flat.
using SH_shade_method_t = int;
constexpr int SH_method_flat = 0;
constexpr int SH_method_smooth = 1;

// The options of a shaded image (docs/host/shade.md, "Options").
struct SH_batch_shade_option_s {
    int light_set;           // 0 the view's lights, 1 a headlight, 2 with a fill light, 3 with a back light too
    int format;              // not read: every picture is PNG
    int quality;             // 0 or less: the display's chord; n: the chord divided by n (at most 16)
    int shading;             // 0 the method given, 1 flat, 2 smooth, 3 smooth with highlights
    uint8_t transparent;     // the background transparent
    double brightness;       // 0.01 to 2: the lights' strength
    uint8_t background[3];   // the background's colour
    int supersample;         // 1 to 5: each pixel the mean of n x n samples
    int ambient;             // 0 to 6: the ambient light, tenths
    int specular_exponent;   // 4 to 128: the highlights' tightness
    int specular;            // 0 to 15: the highlights' strength, fifteenths
    uint8_t two_sided;       // faces seen from behind lit as from the front
    uint8_t edges;           // the bodies' edges drawn in black
};
// The options an image without a record is drawn with.
SH_batch_shade_option_s SH_default_options();

// A drawn picture: width x height RGBA pixels, rows from the top.
struct SH_image_s {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// Draws the work view of the work part at the size given (the camera's
// clip fitted into the picture, centred).
SH_image_s SH_draw(int width, int height, SH_shade_method_t method, const SH_batch_shade_option_s& options);
// The picture as a PNG file (through the file layer's replace): 0 or the
// file layer's code.
int SH_write_png(const std::string& path, const SH_image_s& image);

// Draws the work view and writes it: raises the file layer's code.
void SH_batch_shade(const char* name, int width, int height, SH_shade_method_t method);
void SH_batch_shade_options(const char* name, int width, int height, SH_shade_method_t method,
                            const SH_batch_shade_option_s& options);

// The shading window: the size the VRML writer's viewpoint is set for.
void SH_set_window(int width, int height);
void SH_reset_window();
void SH_ask_window(int* width, int* height);

// Writes the shown bodies of the work part as a VRML97 file, meshed to
// `tolerance` (a chord deviation); `option` is not read.  0, or the
// writer's code.
int SH_vrml(const char* name, double tolerance, int option);

// Writes the web page of the work part: docs/host/shade.md, "Web pages",
// gives the ten strings' roles.  0, or the code of what failed.
int SH_adaptive(const char* page, const char* title, const char* image, const char* vrml, const char* template_file,
                const char* author, const char* description, const char* keywords, const char* background,
                const char* stylesheet, double tolerance, int width);

// Writes an animation: key cameras read from `keys` (docs/host/shade.md,
// "Animations"), frames first..last drawn as PNG files named after
// `frames`.  0, or a code: 1105004 for a key file that cannot be read,
// 1105006 for indices beyond its frames, the file layer's otherwise.
int SH_batch_animate(const char* keys, const char* frames, int first, int last);
