// The work part's sheet-metal preferences: the general ones and the
// flat-pattern ones, read into new records and written back field by field.
#include <cstring>
#include <string>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "zy_frame.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

namespace {

char* smd_prefs_text(const std::string& s) { return SM_string_copy(s.c_str()); }

void smd_prefs_put(std::string* to, const char* from) {
    if (from) *to = from;
}

}  // namespace

ZY_API(cpe) int ZY_SMD_ask_general_prefs(ZY_SMD_general_prefs_p_t* prefs) {
    ZY_TRACE("ZY_SMD_ask_general_prefs");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(prefs, 1);
    *prefs = nullptr;
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        const SMD_preferences_s p = SMD_ask_preferences(part);
        auto* r = static_cast<ZY_SMD_general_prefs_t*>(SM_alloc(sizeof(ZY_SMD_general_prefs_t)));
        std::memset(r, 0, sizeof *r);
        *prefs = r;
        r->display_seq_labels = p.display_seq_labels;
        r->use_stds = p.use_stds;
        r->chk_stds = p.chk_stds;
        r->baf = smd_prefs_text(p.baf);
        r->matl_type = smd_prefs_text(p.matl_type);
        r->thickness = smd_prefs_text(EXP_format_value(p.thickness));  // the number the part keeps
        r->line_color = p.line_color;
        r->enforce_cre_state = p.enforce_cre_state;
        r->forming_method = p.forming_method;
        r->use_global_thickness = p.use_global_thickness;
        r->use_global_angle = p.use_global_angle;
        r->use_global_radius = p.use_global_radius;
        r->use_global_baf = p.use_global_baf;
        r->radius_type = p.radius_type;
        r->angle_type = p.angle_type;
        r->baf_option = p.baf_option;
        r->bat_radius_type = p.bat_radius_type;
        r->bat_angle_type = p.bat_angle_type;
        r->thickness_type = p.thickness_type;
        r->global_angle = smd_prefs_text(p.global_angle);
        r->global_radius = smd_prefs_text(p.global_radius);
        r->pip_sequential = p.pip_sequential;
        r->mat_margin = smd_prefs_text(p.mat_margin);
        r->reserved = 0;
        return 0;
    }
    catch (const std::exception& e) {
        // Nothing half made is handed out.
        if (*prefs) {
            for (char* t : {(*prefs)->baf, (*prefs)->matl_type, (*prefs)->thickness, (*prefs)->global_angle,
                            (*prefs)->global_radius, (*prefs)->mat_margin})
                SM_free(t);
            SM_free(*prefs);
            *prefs = nullptr;
        }
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_SMD_set_general_prefs(const ZY_SMD_general_prefs_t* prefs) {
    ZY_TRACE("ZY_SMD_set_general_prefs");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(prefs, 1);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        SMD_preferences_s p = SMD_ask_preferences(part);
        p.display_seq_labels = prefs->display_seq_labels;
        p.use_stds = prefs->use_stds;
        p.chk_stds = prefs->chk_stds;
        smd_prefs_put(&p.baf, prefs->baf);
        smd_prefs_put(&p.matl_type, prefs->matl_type);
        if (prefs->thickness) {
            double v = 0;
            if (EXP_ask_value_of_exp_str(part, TRX::UString::FromUtf8(prefs->thickness), &v) == 0) p.thickness = v;
        }
        p.line_color = prefs->line_color;
        p.enforce_cre_state = prefs->enforce_cre_state;
        p.forming_method = prefs->forming_method;
        p.radius_type = prefs->radius_type;
        p.angle_type = prefs->angle_type;
        p.baf_option = prefs->baf_option;
        p.bat_radius_type = prefs->bat_radius_type;
        p.bat_angle_type = prefs->bat_angle_type;
        p.thickness_type = prefs->thickness_type;
        p.use_global_angle = prefs->use_global_angle != 0;
        p.use_global_radius = prefs->use_global_radius != 0;
        p.use_global_thickness = prefs->use_global_thickness != 0;
        p.use_global_baf = prefs->use_global_baf != 0;
        smd_prefs_put(&p.global_radius, prefs->global_radius);
        smd_prefs_put(&p.global_angle, prefs->global_angle);
        p.pip_sequential = prefs->pip_sequential;
        smd_prefs_put(&p.mat_margin, prefs->mat_margin);
        SMD_set_preferences(part, p);
        return 0;
    }
    ZY_CATCH;
}

// ZY_NO_INIT_CHECK: neither the interface's nor the application's.
ZY_API(cpe) int ZY_SMD_ask_fp_prefs(ZY_SMD_fp_prefs_p_t* prefs) {
    ZY_TRACE("ZY_SMD_ask_fp_prefs");
    ZY_CHECK_ARG(prefs, 1);
    *prefs = nullptr;
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        const SMD_preferences_s p = SMD_ask_preferences(part);
        auto* r = static_cast<ZY_SMD_fp_prefs_t*>(SM_alloc(sizeof(ZY_SMD_fp_prefs_t)));
        std::memset(r, 0, sizeof *r);
        r->name = smd_prefs_text(p.fp_name);
        r->layer = p.fp_layer;
        r->location = p.fp_location;
        r->curve_set = p.fp_curve_set;
        r->tangent_lines = p.fp_tangent_lines ? 1 : 0;
        r->center_lines = p.fp_center_lines ? 1 : 0;
        r->formblk_lines = p.fp_formblk_lines ? 1 : 0;
        r->contour_lines = p.fp_contour_lines ? 1 : 0;
        r->auto_update = p.fp_auto_update ? 1 : 0;
        r->chord_tol = p.fp_chord_tol;
        r->angle_tol = p.fp_angle_tol;
        r->constraint = p.fp_constraint;
        r->mult_fp = p.fp_mult_fp ? 1 : 0;
        r->grid_size = p.fp_grid_size;
        r->use_baf = p.fp_use_baf ? 1 : 0;
        *prefs = r;
        return 0;
    }
    ZY_CATCH;
}

// ZY_NO_INIT_CHECK: neither the interface's nor the application's.
ZY_API(cpe) int ZY_SMD_set_fp_prefs(const ZY_SMD_fp_prefs_t* prefs) {
    ZY_TRACE("ZY_SMD_set_fp_prefs");
    ZY_CHECK_ARG(prefs, 1);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        SMD_preferences_s p = SMD_ask_preferences(part);
        smd_prefs_put(&p.fp_name, prefs->name);
        p.fp_layer = prefs->layer;
        p.fp_location = prefs->location;
        p.fp_curve_set = prefs->curve_set;
        p.fp_tangent_lines = prefs->tangent_lines != 0;
        p.fp_center_lines = prefs->center_lines != 0;
        p.fp_formblk_lines = prefs->formblk_lines != 0;
        p.fp_contour_lines = prefs->contour_lines != 0;
        p.fp_auto_update = prefs->auto_update != 0;
        p.fp_chord_tol = prefs->chord_tol;
        p.fp_angle_tol = prefs->angle_tol;
        p.fp_constraint = prefs->constraint;
        p.fp_mult_fp = prefs->mult_fp != 0;
        p.fp_grid_size = prefs->grid_size;
        p.fp_use_baf = prefs->use_baf != 0;
        SMD_set_preferences(part, p);
        return 0;
    }
    ZY_CATCH;
}
