// The colour table: its size, its entries in three colour models, and the
// entry closest to a colour or to a named colour of the colour dictionary.
#include <cstring>

#include "host/disp/color.h"
#include "host/disp/disp.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr double color_slack = 1e-10;

bool color_model_ok(int model) { return model >= 0 && model <= 2; }

// Components within their model's bounds, each with a slack of 1e-10.
bool color_components_ok(int model, const double c[3]) {
    double hue_max = model == COLOR_model_rgb ? 1.0 : 360.0;
    if (!(c[0] >= -color_slack) || !(c[0] <= hue_max + color_slack)) return false;
    for (int i = 1; i < 3; ++i)
        if (!(c[i] >= -color_slack) || !(c[i] <= 1.0 + color_slack)) return false;
    return true;
}

}  // namespace

ZY_API(cpe) int ZY_DISP_ask_color_count(int* count) {
    ZY_TRACE("ZY_DISP_ask_color_count");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_TRY {
        *count = UICO_ask_color_count();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_color(int color, int model, char** name, double components[3]) {
    ZY_TRACE("ZY_DISP_ask_color");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(color_model_ok(model), 2);
    ZY_TRY {
        ZY_CHECK_ARG(color >= 0 && color < UICO_ask_color_count(), 1);
        ZY_CHECK_ARG(name != nullptr, 3);
        ZY_CHECK_ARG(components != nullptr, 4);
        char* given = nullptr;
        UICO_ask_color(color, model, &given, components);
        SM_free(given);
        *name = COLOR_ask_color_label(color, 1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_color(int color, int model, const char* name, const double components[3]) {
    ZY_TRACE("ZY_DISP_set_color");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(color_model_ok(model), 2);
    ZY_CHECK_ARG(color == 0 || (name != nullptr && std::strlen(name) <= ZY_DISP_COLOR_NAME_MAX), 3);
    ZY_CHECK_ARG(components != nullptr && color_components_ok(model, components), 4);
    ZY_TRY {
        ZY_CHECK_ARG(color >= 0 && color < UICO_ask_color_count(), 1);
        // The background's name is not checked; an unusable one is not kept.
        const char* kept = name && std::strlen(name) <= ZY_DISP_COLOR_NAME_MAX ? name : nullptr;
        UICO_set_color(color, model, kept, components);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_closest_color(int model, const double components[3], int method, int* color) {
    ZY_TRACE("ZY_DISP_ask_closest_color");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(color_model_ok(model), 1);
    ZY_CHECK_ARG(components != nullptr && color_components_ok(model, components), 2);
    ZY_CHECK_ARG(method == 1, 3);
    ZY_CHECK_ARG(color != nullptr, 4);
    ZY_TRY {
        *color = UICO_ask_closest_color(model, components, 1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_ask_closest_color_in_displayed_part(int color_name, int* color) {
    ZY_TRACE("ZY_DISP_ask_closest_color_in_displayed_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(color_name) <= 426u, 1);
    ZY_CHECK_ARG(color != nullptr, 2);
    ZY_TRY {
        int rc = COLOR_ask_closest_color_in_displayed_part(color_name, color);
        if (rc != 0) ERROR_raise("zy_disp_color", __LINE__, rc, "no closest colour");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_ask_closest_color_in_part(zy_tag_t part, int color_name, int* color) {
    ZY_TRACE("ZY_DISP_ask_closest_color_in_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(color_name) <= 426u, 2);
    ZY_CHECK_ARG(color != nullptr, 3);
    ZY_TRY {
        *color = COLOR_ask_closest_color_in_part(part, color_name);
        return 0;
    }
    ZY_CATCH;
}
