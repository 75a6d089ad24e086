// Shaded images of the work view, animations, the VRML file and the web
// page of the work part, through the host's shading service
// (host/shade/shade.h).
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/shade/shade.h"
#include "zy_disp.h"
#include "zy_draw.h"
#include "zy_frame.h"
#include "zy_std.h"

namespace {

constexpr int kShEmptyName = 1105004;
constexpr int kShBadX = 1105005;
constexpr int kShBadY = 1105006;
constexpr int kShBadOptions = 1105007;
constexpr int kShNoPart = 1105012;

bool sh_has_part() { return CONTEXT_ask_root_part() != NULL_TAG && CONTEXT_ask_work_part() != NULL_TAG; }

// The host's record of a public one, the unchecked fields changed as the
// interface says; 0 or 1105007 for a checked field out of range (in the
// order brightness, ambient, specular, supersample, exponent).
int sh_options(const ZY_DISP_batch_shade_options_t& in, SH_batch_shade_option_s* out) {
    if (!(in.brightness >= 0.01 && in.brightness <= 2.0)) return kShBadOptions;
    if (in.ambient < 0 || in.ambient > 6) return kShBadOptions;
    if (in.specular < 0 || in.specular > 15) return kShBadOptions;
    if (in.supersample < 1 || in.supersample > 5) return kShBadOptions;
    switch (in.specular_exponent) {
        case 4: case 8: case 16: case 32: case 64: case 128: break;
        default: return kShBadOptions;
    }
    out->light_set = in.light_set >= 1 && in.light_set <= 3 ? in.light_set : 0;
    out->format = (in.format >= 0 && in.format <= 4) || in.format == 6 || in.format == 7 ? in.format : 5;
    out->quality = in.quality;
    out->shading = in.shading == 0 || in.shading == 2 || in.shading == 3 ? in.shading : 1;
    out->transparent = in.transparent;
    out->brightness = in.brightness;
    for (int k = 0; k < 3; ++k) out->background[k] = in.background[k];
    out->supersample = in.supersample;
    out->ambient = in.ambient;
    out->specular_exponent = in.specular_exponent;
    out->specular = in.specular;
    out->two_sided = in.two_sided;
    out->edges = in.edges;
    return 0;
}

// The body of both shading exports (`options` null: none).
int sh_batch_shade(const char* name, int x_size, int y_size, int method, const ZY_DISP_batch_shade_options_t* options) {
    // A NULL name is refused as an empty one: never read.
    if (!name || !name[0]) return kShEmptyName;
    if (x_size < 1) return kShBadX;
    if (y_size < 1) return kShBadY;
    if (!sh_has_part()) return kShNoPart;
    SH_batch_shade_option_s host{};
    if (options)
        if (int rc = sh_options(*options, &host)) return rc;
    if (options)
        SH_batch_shade_options(name, x_size, y_size, method, host);
    else
        SH_batch_shade(name, x_size, y_size, method);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_DISP_batch_shade(const char* file_name, int x_size, int y_size, int method) {
    ZY_TRACE("ZY_DISP_batch_shade");
    ZY_CHECK_INIT();
    ZY_TRY { return sh_batch_shade(file_name, x_size, y_size, method, nullptr); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_batch_shade_options(const char* file_name, int x_size, int y_size, int method,
                                           ZY_DISP_batch_shade_options_t* options) {
    ZY_TRACE("ZY_DISP_batch_shade_options");
    if (!options) return kShBadOptions;  // before the initialisation check
    ZY_CHECK_INIT();
    ZY_TRY { return sh_batch_shade(file_name, x_size, y_size, method, options); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_create_vrml_file(const char* file_name, double tolerance, int option) {
    ZY_TRACE("ZY_STD_create_vrml_file");
    ZY_CHECK_INIT();
    if (!file_name || !file_name[0]) return kShEmptyName;
    if (!(tolerance > 0)) return kShBadX;
    ZY_TRY {
        if (!sh_has_part()) return kShNoPart;
        zy_tag_t drawing = NULL_TAG;
        ZY_DRAW_ask_current_drawing(&drawing);
        if (drawing) ZY_DRAW_set_display_state(1);
        int rc = 0;
        SH_set_window(800, 600);
        try {
            rc = SH_vrml(file_name, tolerance, option);
        } catch (const std::exception& e) {
            rc = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        }
        SH_reset_window();
        if (drawing) ZY_DRAW_set_display_state(2);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_create_livepage_file(const char* page, const char* title, const char* image, const char* vrml,
                                            const char* template_file, const char* author, const char* description,
                                            const char* keywords, const char* background, const char* stylesheet,
                                            double tolerance, int width) {
    ZY_TRACE("ZY_STD_create_livepage_file");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!sh_has_part()) return kShNoPart;
        if (!page || !page[0]) return kShEmptyName;
        return SH_adaptive(page, title, image, vrml, template_file, author, description, keywords, background,
                           stylesheet, tolerance, width);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_create_animation(const char* key_file, const char* frames, int first, int last) {
    ZY_TRACE("ZY_DISP_create_animation");
    ZY_CHECK_INIT();
    if (!key_file || !key_file[0]) return kShEmptyName;
    if (!frames || !frames[0]) return kShBadX;
    if (first < 0 || first > last) return kShBadY;
    ZY_TRY {
        if (!sh_has_part()) return kShNoPart;
        return SH_batch_animate(key_file, frames, first, last);
    }
    ZY_CATCH;
}
