// Coordinate systems and matrix objects: creating and reading them, the
// matrix of any object, the work coordinate system and the mapping of
// points between coordinate spaces; the module's code table.
#include <cmath>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_csys.h"
#include "zy_frame.h"

using TRX::CSYS::CoordinateSystem;
using TRX::CSYS::Matrix;

namespace {
const ERROR_code_text_s csys_table[] = {
    {1100000, "The input coordinate system is invalid"},
    {0, nullptr},
};

// Objects whose matrix lives in the modelling kernel (faces of bodies).
constexpr int kKernelObjectType = 70;
// Types whose edits the update takes without application data.
constexpr int kNoAppDataTypes[] = {25, 26};
constexpr int kUpdateAppData = 3;
constexpr int kZyCsysSuppressRegen = 2;      // display-suppression state: regenerate at once
constexpr int kSuppressEverything = 3;  // display-suppression state: the display is off

bool finite3(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Interface space code -> host space; 0 for an unknown code.
int host_space(int code) {
    switch (code) {
        case ZY_CSYS_ROOT_COORDS: return CONTEXT_space_root;
        case ZY_CSYS_WORK_COORDS: return CONTEXT_space_work;
        case ZY_CSYS_ROOT_WCS_COORDS: return CONTEXT_space_wcs;
    }
    return 0;
}

// The checks the two creators share, in their order; 0 when all pass.
int check_create(const double origin[3], zy_tag_t matrix, zy_tag_t* csys) {
    if (csys) *csys = NULL_TAG;
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    if (matrix == NULL_TAG) return ZY_CSYS_err_null_matrix;
    if (RM_ask_entity_type(matrix) != ZY_CSYS_matrix_type) return ZY_CSYS_err_not_a_matrix;
    if (!origin || !finite3(origin)) return zy::arg_code(1);
    if (!csys) return zy::arg_code(3);
    return 0;
}
}  // namespace

void ZY_CSYS__register_error_table() { ERROR_register_decoder_fn(1100000, 5000, ERROR_decode_in_table, csys_table); }

ZY_API(cpe) int ZY_CSYS_create_matrix(const double values[9], zy_tag_t* matrix) {
    ZY_TRACE("ZY_CSYS_create_matrix");
    if (matrix) *matrix = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(values != nullptr && MTX3_is_ortho_normal(values), 1);
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_TRY {
        *matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), values, 3);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_ask_matrix_values(zy_tag_t matrix, double values[9]) {
    ZY_TRACE("ZY_CSYS_ask_matrix_values");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(matrix != NULL_TAG, 1);
    ZY_CHECK_ARG(values != nullptr, 2);
    ZY_TRY {
        zy::object_of_tag<Matrix>(matrix);
        ES_ask_elements_of_matrix(matrix, values);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_ask_matrix_of_object(zy_tag_t object, zy_tag_t* matrix) {
    ZY_TRACE("ZY_CSYS_ask_matrix_of_object");
    ZY_CHECK_INIT();
    if (matrix) *matrix = NULL_TAG;
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_TRY {
        TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(object);
        if (o->EntityType() == kKernelObjectType) {
            // Faces (kernel classes 16, 17, 18, 22) give a new matrix from
            // their surface's data; they come with bodies.  Until then no
            // modelling object has such a class: NULL_TAG, result 0.
            tag_t modelling = NULL_TAG;
            int count = 0;
            es7034(&object, &modelling, &count);
            return 0;
        }
        *matrix = ES_ask_matrix_tag_of_entity(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_edit_matrix_of_object(zy_tag_t object, zy_tag_t matrix) {
    ZY_TRACE("ZY_CSYS_edit_matrix_of_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_TRY {
        zy::object_of_tag<TRX::OM::Object>(object);
        ES_replace_matrix_of_entity(object, matrix);
        if (DSS_ask_suppress_display() == kZyCsysSuppressRegen) DSS_REGEN_regen_object(object);
        if (tag_t sketch = ES_find_sketch_of_member(object)) sk_edit_curve(sketch, object);
        UPDATE_log_entity_to_update(object);
        int type = RM_ask_entity_type(object);
        if (type != kNoAppDataTypes[0] && type != kNoAppDataTypes[1])
            UPDATE_log_entity_int_app_data(object, kUpdateAppData, 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_create_csys(const double origin[3], zy_tag_t matrix, zy_tag_t* csys) {
    ZY_TRACE("ZY_CSYS_create_csys");
    if (int rc = check_create(origin, matrix, csys)) return rc;
    ZY_TRY {
        tag_t made = ES_create_csys_0(origin, matrix);
        DSS_REGEN_regen_object(made);
        *csys = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_create_temp_csys(const double origin[3], zy_tag_t matrix, zy_tag_t* csys) {
    ZY_TRACE("ZY_CSYS_create_temp_csys");
    if (int rc = check_create(origin, matrix, csys)) return rc;
    ZY_TRY {
        int status = 0;  // the host's status word is not looked at
        *csys = ES_create_csys_in_wkpt(matrix, &status, origin, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_ask_csys_info(zy_tag_t csys, zy_tag_t* matrix, double origin[3]) {
    ZY_TRACE("ZY_CSYS_ask_csys_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(csys != NULL_TAG, 1);
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_TRY {
        zy::object_of_tag<CoordinateSystem>(csys);
        ES_ask_csys_origin(csys, origin);
        *matrix = ES_ask_matrix_tag_of_entity(csys);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_set_origin(zy_tag_t csys, const double origin[3]) {
    ZY_TRACE("ZY_CSYS_set_origin");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(csys != NULL_TAG, 1);
    ZY_CHECK_ARG(origin != nullptr && finite3(origin), 2);
    ZY_TRY {
        zy::object_of_tag<CoordinateSystem>(csys);
        es4520(csys, origin);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CSYS_ask_wcs(zy_tag_t* wcs) {
    ZY_TRACE("ZY_CSYS_ask_wcs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(wcs != nullptr, 1);
    ZY_TRY {
        *wcs = WCS_ask_tag();
        return 0;
    }
    ZY_CATCH;
}

// Its handler marks every caught failure handled before it returns the code.
ZY_API(cpe) int ZY_CSYS_set_wcs(zy_tag_t csys) {
    ZY_TRACE("ZY_CSYS_set_wcs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(RM_ask_entity_type(csys) == ZY_CSYS_csys_type, 1);
    try {
        tag_t shown = WCS_set(csys);
        if (DSS_ask_suppress_display() == kSuppressEverything) return 0;
        base_WCS_Update();
        if (ES_is_eligible_for_display(shown)) DSS_REGEN_regen_object(shown);
        DSS_update_work_plane_emphasis(0);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3, true);
    }
}

ZY_API(cpe) int ZY_CSYS_set_wcs_display(int display) {
    ZY_TRACE("ZY_CSYS_set_wcs_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(display == 0 || display == 1, 1);
    ZY_TRY {
        base_WCS_Display(display);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CSYS_map_point(int input_space, const double input[3], int output_space,
                                                    double output[3]) {
    ZY_TRACE("ZY_CSYS_map_point");
    int in = host_space(input_space);
    if (!in) return ZY_CSYS_err_invalid_csys;
    int out = host_space(output_space);
    if (!out) return ZY_CSYS_err_invalid_csys;
    ZY_CHECK_ARG(input != nullptr, 2);
    ZY_CHECK_ARG(output != nullptr, 4);
    ZY_TRY {
        CONTEXT_adjust_point(in, input, out, output);
        return 0;
    }
    ZY_CATCH;
}
