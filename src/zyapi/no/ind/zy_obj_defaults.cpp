// Current object defaults (colour, layer, width and font of what is created
// next) and the work part's creation display table.  The interface keeps
// one thing of its own: the defaults in force before the last
// modification, which ZY_OBJ_return_prev_defaults applies again.  That
// record lives as long as the library is loaded.
#include <climits>

#include "host/disp/disp.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "zy_frame.h"
#include "zy_obj.h"

namespace {
struct SavedDefaults {
    int color = 1, layer = 1, width = 0, font = 1;
};
SavedDefaults saved;
const HOST_reset_registration zy_obj_defaults_registration{{"saved object defaults", HOST_RESET_interface, nullptr,
                                            [] { saved = SavedDefaults(); }}};

bool zy_obj_defaults_in(int v, int lo, int hi) { return v == -1 || (v >= lo && v <= hi); }

// 0, or the code of the first value out of range.
int check_defaults(int color, int layer, int width, int font) {
    if (!zy_obj_defaults_in(color, 1, 216)) return ZY_ERR_ARG_1;
    if (!zy_obj_defaults_in(layer, 1, 256)) return ZY_ERR_ARG_2;
    if (!zy_obj_defaults_in(width, 0, 2)) return ZY_ERR_ARG_3;
    if (!zy_obj_defaults_in(font, 1, 7)) return ZY_ERR_ARG_4;
    return 0;
}

using Setter = int (*)(int, int, int, int);

int set_cre(Setter set, int type, int subtype, int property, int value) {
    ZY_CHECK_INIT();
    if (type == 0) return DISP_ERR_invalid_type;
    ZY_TRY { return set(type, subtype, property, value); }
    ZY_CATCH;
}

int set_def_cre(Setter set, int value) {
    ZY_CHECK_INIT();
    ZY_TRY { return set(0, -1, 0, value); }
    ZY_CATCH;
}

enum Which { Color = 0, Font = 1, Width = 2 };

int is_def_cre(Which which, int type, int subtype, int property, zy_logical_t* result) {
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return DISP_ERR_no_active_part;
    if (static_cast<unsigned>(type) - 1u > 254u) return DISP_ERR_invalid_type;
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        int v[3];
        int rc = RM_ask_creation_display_data(CONTEXT_ask_work_part(), type, subtype, property, &v[0], &v[1], &v[2]);
        if (rc != 0) return rc;
        if (v[which] == -1) return DISP_ERR_no_creation_value;
        *result = v[which] == DISP_use_default ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_OBJ_reset_defaults(int color, int layer, int width, int font) {
    ZY_TRACE("ZY_OBJ_reset_defaults");
    ZY_CHECK_INIT();
    if (int rc = check_defaults(color, layer, width, font)) return rc;
    ZY_TRY {
        ES_default_settings(&color, &layer, &width, &font);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_modify_defaults(int color, int layer, int width, int font) {
    ZY_TRACE("ZY_OBJ_modify_defaults");
    ZY_CHECK_INIT();
    if (int rc = check_defaults(color, layer, width, font)) return rc;
    ZY_TRY {
        SavedDefaults now{-1, -1, -1, -1};
        ES_default_settings(&now.color, &now.layer, &now.width, &now.font);
        saved = now;
        ES_default_settings(&color, &layer, &width, &font);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_return_prev_defaults(void) {
    ZY_TRACE("ZY_OBJ_return_prev_defaults");
    ZY_CHECK_INIT();
    ZY_TRY {
        SavedDefaults s = saved;
        ES_default_settings(&s.color, &s.layer, &s.width, &s.font);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_ask_cre_settings(int type, int subtype, int property, int settings[3]) {
    ZY_TRACE("ZY_OBJ_ask_cre_settings");
    ZY_CHECK_INIT();
    if (type == 0) return DISP_ERR_invalid_type;
    ZY_CHECK_ARG(settings != nullptr, 4);
    ZY_TRY {
        int rc = ES_ask_work_creation_disp_data(type, subtype, property, &settings[0], &settings[1], &settings[2]);
        if (rc != 0) return rc;
        if (settings[0] != DISP_use_default && settings[1] != DISP_use_default && settings[2] != DISP_use_default)
            return 0;
        int def[3] = {0, 0, 0};
        ES_ask_work_creation_disp_data(0, -1, 0, &def[0], &def[1], &def[2]);
        for (int i = 0; i < 3; ++i)
            if (settings[i] == DISP_use_default) settings[i] = def[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_ask_def_cre_settings(int settings[3]) {
    ZY_TRACE("ZY_OBJ_ask_def_cre_settings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(settings != nullptr, 1);
    ZY_TRY { return ES_ask_work_creation_disp_data(0, -1, 0, &settings[0], &settings[1], &settings[2]); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_cre_color(int type, int subtype, int property, int color) {
    ZY_TRACE("ZY_OBJ_set_cre_color");
    return set_cre(ES_set_work_creation_color, type, subtype, property, color);
}
ZY_API(cpe) int ZY_OBJ_set_cre_line_font(int type, int subtype, int property, int font) {
    ZY_TRACE("ZY_OBJ_set_cre_line_font");
    return set_cre(ES_set_work_creation_line_font, type, subtype, property, font);
}
ZY_API(cpe) int ZY_OBJ_set_cre_width(int type, int subtype, int property, int width) {
    ZY_TRACE("ZY_OBJ_set_cre_width");
    return set_cre(ES_set_work_creation_width, type, subtype, property, width);
}
ZY_API(cpe) int ZY_OBJ_set_cre_color_to_def(int type, int subtype, int property) {
    ZY_TRACE("ZY_OBJ_set_cre_color_to_def");
    return set_cre(ES_set_work_creation_color, type, subtype, property, DISP_use_default);
}
ZY_API(cpe) int ZY_OBJ_set_cre_line_font_to_def(int type, int subtype, int property) {
    ZY_TRACE("ZY_OBJ_set_cre_line_font_to_def");
    return set_cre(ES_set_work_creation_line_font, type, subtype, property, DISP_use_default);
}
ZY_API(cpe) int ZY_OBJ_set_cre_width_to_def(int type, int subtype, int property) {
    ZY_TRACE("ZY_OBJ_set_cre_width_to_def");
    return set_cre(ES_set_work_creation_width, type, subtype, property, DISP_use_default);
}
ZY_API(cpe) int ZY_OBJ_set_def_cre_color(int color) {
    ZY_TRACE("ZY_OBJ_set_def_cre_color");
    return set_def_cre(ES_set_work_creation_color, color);
}
ZY_API(cpe) int ZY_OBJ_set_def_cre_line_font(int font) {
    ZY_TRACE("ZY_OBJ_set_def_cre_line_font");
    return set_def_cre(ES_set_work_creation_line_font, font);
}
ZY_API(cpe) int ZY_OBJ_set_def_cre_width(int width) {
    ZY_TRACE("ZY_OBJ_set_def_cre_width");
    return set_def_cre(ES_set_work_creation_width, width);
}
ZY_API(cpe) int ZY_OBJ_is_def_cre_color(int type, int subtype, int property, zy_logical_t* result) {
    ZY_TRACE("ZY_OBJ_is_def_cre_color");
    return is_def_cre(Color, type, subtype, property, result);
}
ZY_API(cpe) int ZY_OBJ_is_def_cre_line_font(int type, int subtype, int property, zy_logical_t* result) {
    ZY_TRACE("ZY_OBJ_is_def_cre_line_font");
    return is_def_cre(Font, type, subtype, property, result);
}
ZY_API(cpe) int ZY_OBJ_is_def_cre_width(int type, int subtype, int property, zy_logical_t* result) {
    ZY_TRACE("ZY_OBJ_is_def_cre_width");
    return is_def_cre(Width, type, subtype, property, result);
}
