// The older folded radius dimension, reporting through a status
// out-parameter (include/zy_drf_narrow.h).
#include <cstring>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/rm/rm.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "zy_drf_internal.h"
#include "zy_drf_narrow.h"
#include "zy_frame.h"
#include "zy_text.h"

namespace {

constexpr int frdim_null_point = 732020;
constexpr int frdim_bad_first = 732022;
constexpr int frdim_bad_second = 732023;
constexpr int frdim_bad_type = 732004;
constexpr int frdim_bad_modifier = 732024;
constexpr int frdim_not_arc = 732006;
constexpr int frdim_bad_text = 732019;
constexpr int frdim_line_slot = 133;

bool frdim_alive(tag_t t) { return t != 0 && TAG_ask_pointer_of_tag(t) != nullptr; }

// An arc: type 5, or a solid's edge the host finds circular.
bool frdim_is_arc(tag_t t) {
    int type = RM_ask_entity_type(t);
    return type == CURVE_arc_type || (type == 70 && k26700(t) == 1);
}

// The texts of the dimension, held for the call.
struct FrdimTexts {
    DIM_dim_data_s dim;
    std::vector<TEXT_s*> lines;
    FrdimTexts() { DIM_init_dim_data(&dim); }
    ~FrdimTexts() {
        TEXT_free(dim.main_text);
        for (TEXT_s* t : lines) TEXT_free(t);
    }
};

int frdim_run(tag_t object1, tag_t object2, int assoc_type, int assoc_modifier, const double* fold,
              double fold_angle, const char* text, int num_lines, const char (*lines)[133], const double* origin,
              zy_tag_t* dimension) {
    FrdimTexts t;
    if (text) {
        if (num_lines < 0 || num_lines > ANN_max_texts - 1 || (num_lines > 0 && !lines)) return frdim_bad_text;
        for (int i = 0; i < num_lines; ++i)
            if (!std::memchr(lines[i], '\0', frdim_line_slot)) return frdim_bad_text;
        if (int rc = ZY_TEXT_convert_to_textpt(&t.dim.main_text, text)) return rc;
        for (int i = 0; i < num_lines; ++i) {
            TEXT_s* line = nullptr;
            if (int rc = ZY_TEXT_convert_to_textpt(&line, lines[i])) return rc;
            t.lines.push_back(line);
        }
        t.dim.num_appended = num_lines;
        t.dim.appended = t.lines.empty() ? nullptr : t.lines.data();
    }
    if (!fold || !origin) return frdim_null_point;
    if (!frdim_alive(object1) || !frdim_is_arc(object1)) return frdim_bad_first;
    if (!frdim_alive(object2)) return frdim_bad_second;
    if (assoc_type < 1 || assoc_type > 3) return frdim_bad_type;
    if (assoc_type == 1 && (assoc_modifier < 1 || assoc_modifier > 2)) return frdim_bad_modifier;
    if (assoc_type != 1 && !frdim_is_arc(object2)) return frdim_not_arc;
    if (assoc_type == 3 && (assoc_modifier < 0 || assoc_modifier > 100)) return frdim_bad_modifier;
    ANN_ASSOC_object_s arc, offset;
    ANN_ASSOC_init_assoc_object(&arc);
    ANN_ASSOC_init_assoc_object(&offset);
    arc.object = object1;
    arc.type = ANN_ASSOC_arc_centre;
    offset.object = object2;
    offset.type = assoc_type == 1 ? ANN_ASSOC_end_point : assoc_type == 2 ? ANN_ASSOC_arc_centre : ANN_ASSOC_arc_point;
    // An end: 0 the first, 100 the last; a point along an arc keeps its percentage.
    offset.modifier = assoc_type == 1 ? (assoc_modifier < 2 ? 0 : 100) : assoc_type == 3 ? assoc_modifier : 0;
    t.dim.radius_type = ANN_GBL_ask_radius_dim_type();
    tag_t made = 0;
    int code = DIM_FRAD_create_old(arc, offset, fold, fold_angle, t.dim, origin, &made);
    if (code == DIM_ERR_object_invalid + 2 || code == DIM_ERR_assoc_type + 2) return frdim_bad_second;
    if (code == DIM_ERR_object_invalid + 1 || code == DIM_ERR_assoc_type + 1) return frdim_bad_first;
    if (code != 0) return code;
    *dimension = made;
    DSS_REGEN_regen_object(made);
    return 0;
}

// The frame of the export, as a status: initialisation, then the handler.
int frdim_framed(tag_t object1, tag_t object2, int assoc_type, int assoc_modifier, const double* fold,
                 double fold_angle, const char* text, int num_lines, const char (*lines)[133], const double* origin,
                 zy_tag_t* dimension) {
    ZY_CHECK_INIT();
    ZY_TRY {
        return frdim_run(object1, object2, assoc_type, assoc_modifier, fold, fold_angle, text, num_lines, lines,
                         origin, dimension);
    }
    ZY_CATCH;
}

}  // namespace

// Its result goes to *status; with status NULL there is nowhere to report
// and nothing is made (nor with dimension NULL: the status says so).
ZY_API(cpe) void ZY_DRF_frdim(zy_tag_t object1, zy_tag_t object2, int assoc_type, int assoc_modifier,
                              double fold_location[3], double fold_angle, char* text, int num_lines,
                              char lines[][133], double origin[3], zy_tag_t* dimension, int* status) {
    ZY_TRACE("ZY_DRF_frdim");
    if (dimension) *dimension = NULL_TAG;
    if (!status) return;
    *status = 0;
    if (!dimension) {
        *status = zy::arg_code(11);
        return;
    }
    *status = frdim_framed(object1, object2, assoc_type, assoc_modifier, fold_location, fold_angle, text, num_lines,
                           lines, origin, dimension);
}
