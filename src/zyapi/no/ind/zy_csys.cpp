// Coordinate systems and matrix objects: creating and reading them, the
// matrix of any object, the work coordinate system and the mapping of
// points between coordinate spaces; the module's code table.
#include <cmath>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/legacy/legacy.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_csys.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"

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

namespace {

// Unit vector of v, false when v has no length.
bool zy_csys_unit(const double v[3], double out[3]) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(len > 0) || !std::isfinite(len)) return false;
    for (int k = 0; k < 3; ++k) out[k] = v[k] / len;
    return true;
}

void zy_csys_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The matrix of an object of the modelling kernel: a new matrix object for
// a plane, cylinder, cone or sphere face (rows X, Y, Z: Z the surface's
// normal or axis, X the part of its reference direction perpendicular to
// Z), none for anything else.
int zy_csys_face_matrix(tag_t object, tag_t* matrix) {
    tag_t modelling = NULL_TAG;
    int count = 0;
    es7034(&object, &modelling, &count);
    if (modelling == NULL_TAG) return 0;
    int cls = pxpsus(modelling);
    if (cls == 65) {
        modelling = pxbase(modelling);
        if (modelling == NULL_TAG) return 0;
        cls = pxpsus(modelling);
    }
    if (cls != 16 && cls != 17 && cls != 18 && cls != 22) return 0;
    int type = 0, sense = 0, subtype = 0, status = 0;
    double point[3], a[3], b[3] = {0, 0, 0}, r1 = 0, r2 = 0, bounds[4];
    zyoutsur(&modelling, &type, point, a, b, &r1, &r2, &sense, bounds, &subtype, &status);
    if (status != 0) {
        ziviv(&status);
        return status;
    }
    double rows[9];
    double* x = rows;
    double* y = rows + 3;
    double* z = rows + 6;
    if (!zy_csys_unit(a, z)) return 0;
    double zb[3];
    zy_csys_cross(z, b, zb);
    if (!zy_csys_unit(zb, y)) {
        // The reference direction lies along Z: any perpendicular serves.
        const double other[3] = {std::fabs(z[0]) < 0.9 ? 1.0 : 0.0, std::fabs(z[0]) < 0.9 ? 0.0 : 1.0, 0};
        zy_csys_cross(z, other, zb);
        zy_csys_unit(zb, y);
    }
    double yz[3];
    zy_csys_cross(y, z, yz);
    zy_csys_unit(yz, x);
    *matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), rows, 3);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_CSYS_ask_matrix_of_object(zy_tag_t object, zy_tag_t* matrix) {
    ZY_TRACE("ZY_CSYS_ask_matrix_of_object");
    ZY_CHECK_INIT();
    if (matrix) *matrix = NULL_TAG;
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_TRY {
        TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(object);
        if (o->EntityType() == kKernelObjectType) return zy_csys_face_matrix(object, matrix);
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
