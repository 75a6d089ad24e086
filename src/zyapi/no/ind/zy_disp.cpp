// Display services: the display module's code table, the display switch
// and regeneration, highlighting and the drawing display.
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/settings.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {
const ERROR_code_text_s disp_table[] = {
    {1390000, "A specified tag on the expression list does not relate to a dimension"},
    {1390001, "The specified object tag is not in work part"},
    {1390002, "The radius must be greater than zero."},
    {1390003, "The end angle must be greater than the start angle."},
    {1390004, "The arc angles must not differ by more than two pi."},
    {1390005, "Reflection lines display is unsupported by this configuration."},
    {1390006, "Contour lines display is unsupported by this configuration."},
    {1390007, "The image file could not be created."},
    {1390008, "No attention point could be computed."},
    {0, nullptr},
};
}  // namespace

void ZY_DISP__register_error_table() { ERROR_register_decoder_fn(1390000, 5000, ERROR_decode_in_table, disp_table); }

// --- Display switch, regeneration and highlighting -------------------------------

namespace {
constexpr int disp_display_on = 2;
constexpr int disp_display_off = 3;
constexpr int disp_feature_type = 205;
}  // namespace

ZY_API(cpe) int ZY_DISP_ask_display(int* on) {
    ZY_TRACE("ZY_DISP_ask_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on != nullptr, 1);
    ZY_TRY {
        *on = DSS_ask_suppress_display() != disp_display_off ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_display(int on) {
    ZY_TRACE("ZY_DISP_set_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on == 0 || on == 1, 1);
    ZY_TRY {
        if (RTENV_ask_env() == RTENV_external) return 0;
        DSS_set_suppress_display(on ? disp_display_on : disp_display_off);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_make_display_up_to_date(void) {
    ZY_TRACE("ZY_DISP_make_display_up_to_date");
    ZY_CHECK_INIT();
    ZY_TRY {
        DSS_update_ws_if_needed();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DISP_refresh(void) {
    ZY_TRACE("ZY_DISP_refresh");
    try {
        DSS_refresh_display();
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_disp", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_DISP_regenerate_view(zy_tag_t view) {
    ZY_TRACE("ZY_DISP_regenerate_view");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(view != NULL_TAG, 1);
    ZY_TRY {
        ZY_CHECK_ARG(TAG_ask_pointer_of_tag(view) && RM_ask_entity_type(view) == VIEW_entity_type, 1);
        int vseq = DSS_VIEW_ask_active_vseq_of_tag(view);
        ZY_CHECK_ARG(vseq != 0, 1);
        int saved = DSS_ask_suppress_display();
        gt660(-vseq);
        DSS_set_suppress_display(saved);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_highlight(zy_tag_t object, int highlight) {
    ZY_TRACE("ZY_DISP_set_highlight");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
        bool on = highlight == 1;
        if (RM_ask_entity_type(object) == disp_feature_type && zy_ask_feature_of_eid(object)) {
            if (on)
                MODL_highlight_frec(object);
            else
                MODL_unhighlight_frec(object);
        } else if (on) {
            DSS_HILT_highlight_object(object);
        } else {
            DSS_HILT_unhighlight_object(object);
        }
        return 0;
    }
    ZY_CATCH;
}

// --- Drawing display ------------------------------------------------------------------

namespace {
bool disp_drawing_color_ok(int c, bool minus_one) { return (c >= 1 && c <= 216) || (minus_one && c == -1); }
}  // namespace

ZY_API(cpe) int ZY_DISP_ask_drawing_display(ZY_DISP_drawing_display_p_t s) {
    ZY_TRACE("ZY_DISP_ask_drawing_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(s != nullptr, 1);
    ZY_TRY {
        s->drawing_monochrome = DISPLAY_ask_drawing_monochrome_display();
        s->drawing_system_color = DISPLAY_ask_drawing_system_color();
        s->drawing_preselection_color = DISPLAY_ask_drawing_preselection_color();
        s->drawing_foreground_color = DISPLAY_ask_drawing_foreground_color();
        s->drawing_background_color = DISPLAY_ask_drawing_background_color();
        s->drawing_width_display = DISPLAY_ask_drawing_width_display();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_drawing_display(const ZY_DISP_drawing_display_t* s) {
    ZY_TRACE("ZY_DISP_set_drawing_display");
    bool widths_before = DISPLAY_show_width();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(s != nullptr, 1);
    ZY_CHECK_ARG(disp_drawing_color_ok(s->drawing_system_color, true), 1);
    ZY_CHECK_ARG(disp_drawing_color_ok(s->drawing_preselection_color, true), 1);
    ZY_CHECK_ARG(disp_drawing_color_ok(s->drawing_foreground_color, false), 1);
    ZY_CHECK_ARG(disp_drawing_color_ok(s->drawing_background_color, true), 1);
    ZY_TRY {
        tag_t root = CONTEXT_ask_root_part();
        if (!root) return 0;  // no displayed part to hold the settings
        DISPLAY_set_drawing_monochrome_display(s->drawing_monochrome);
        DISPLAY_set_drawing_system_color(s->drawing_system_color);
        DISPLAY_set_drawing_preselection_color(s->drawing_preselection_color);
        DISPLAY_set_drawing_foreground_color(s->drawing_foreground_color);
        DISPLAY_set_drawing_background_color(s->drawing_background_color);
        DISPLAY_set_drawing_width_display(s->drawing_width_display);
        if (DISPLAY_show_width() != widths_before) DSS_UPDATE_regen_for_width();
        CGP_part_attr_s attr{};
        attr.drawing_monochrome = DISPLAY_ask_drawing_monochrome_display() ? 1 : 0;
        attr.drawing_system_color = DISPLAY_ask_drawing_system_color();
        attr.drawing_preselection_color = DISPLAY_ask_drawing_preselection_color();
        attr.drawing_foreground_color = DISPLAY_ask_drawing_foreground_color();
        attr.drawing_background_color = DISPLAY_ask_drawing_background_color();
        DSS_PART_change_part_attr(root, &attr, CGP_change_drawing_display);
        return 0;
    }
    ZY_CATCH;
}
