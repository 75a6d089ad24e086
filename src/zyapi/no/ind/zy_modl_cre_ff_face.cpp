// Free-form features that start from faces, sheets or points: thickened
// sheets, surfaces fitted to a cloud of points and variable offsets.
#include <cstring>
#include <vector>

#include "host/feat/cloud.h"
#include "host/feat/feat.h"
#include "host/feat/freeform.h"
#include "host/feat/srfc.h"
#include "host/feat/varoff.h"
#include "host/ki/ki.h"
#include "zy_frame.h"
#include "zy_temp_mark.h"
#include "zy_modl.h"
#include "zy_mtx.h"
#include "zy_retiring_internal.h"

namespace {


// The thickened sheet's statuses as the interface gives them.
int ff_face_thicken_code(int status) {
    switch (status) {
        case 0: return 0;
        case 1: return 671350;
        case 4: return 875188;
        case 5: return 670030;
        case 6: return 670032;
        case 7: return 670033;
        case 8: return 670440;
        default: return 875187;
    }
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_thicken_sheet(zy_tag_t sheet, char* first_offset, char* second_offset,
                                             ZY_FEATURE_SIGNS sign, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_thicken_sheet");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_MODL_create_thicken_sheet");
    // Texts beyond the host record's 1,023 characters are refused first.
    ZY_CHECK_ARG(!first_offset || strnlen(first_offset, THICKEN_SHEET_text_size) < THICKEN_SHEET_text_size, 2);
    ZY_CHECK_ARG(!second_offset || strnlen(second_offset, THICKEN_SHEET_text_size) < THICKEN_SHEET_text_size, 3);
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Thicken Sheet");
        if (sign < 0 || sign > 3 || (sign != 0 && !BREF_ask_current_bref(CM__ask_current_part_ptr())))
            return mark.done(1105007);
        THICKEN_SHEET_s data;
        data.sheet = sheet;
        if (first_offset) std::strcpy(data.first_offset, first_offset);
        if (second_offset) std::strcpy(data.second_offset, second_offset);
        data.boolean_kind = sign;
        data.tolerance = srfc1().distance;
        tag_t made = 0;
        if (int rc = ff_face_thicken_code(THICKEN_SHEET_construct(data, &made))) return mark.done(rc);
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_surf_from_cloud(int count, double points[][3], double axes[6], double corners[][3],
                                               int u_degree, int v_degree, int u_patches, int v_patches,
                                               int smoothing, double* average_error, double* maximum_error,
                                               int* worst, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_surf_from_cloud");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(points != nullptr || count < 1, 2);
    ZY_CHECK_ARG(average_error != nullptr, 10);
    ZY_CHECK_ARG(maximum_error != nullptr, 11);
    ZY_CHECK_ARG(worst != nullptr, 12);
    ZY_CHECK_ARG(feature != nullptr, 13);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Surface From Cloud");
        double matrix[9];
        const bool built = !axes || ZY_MTX3_initialize(axes, axes + 3, matrix) == 0;
        const bool convex = !corners || (built && CLOUD_is_boundary_convex(corners, axes ? matrix : nullptr));
        if (count < 1) return mark.done(875200);
        if (!built) return mark.done(875139);
        if (!convex) return mark.done(875037);
        if (u_degree < 1 || u_degree > 24) return mark.done(875199);
        if (v_degree < 1 || v_degree > 24) return mark.done(875060);
        if (u_patches < 1 || v_patches < 1) return mark.done(875201);
        if (smoothing != 0 && smoothing != 1) return mark.done(875204);
        if (u_patches > 1000 || v_patches > 1000 ||
            long(count) < long(u_degree + u_patches) * long(v_degree + v_patches))
            return mark.done(875202);
        tag_t made = 0;
        if (CLOUD_surface_from_points(count, points, axes ? matrix : nullptr, corners, u_degree, v_degree, u_patches,
                                      v_patches, smoothing, average_error, maximum_error, worst, &made) != 0)
            return mark.done(875203);
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_variable_offset(zy_tag_t face, char* offsets[4], double parameters[4][2],
                                               zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_variable_offset");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(offsets && offsets[0] && offsets[1] && offsets[2] && offsets[3], 2);
    ZY_CHECK_ARG(parameters != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Variable Offset");
        double box[4];
        if (int rc = VAROFF_ask_face_box(face, box)) return mark.done(rc);
        bool inside = true;
        for (int i = 0; i < 4; ++i) {
            const double u = parameters[i][0], v = parameters[i][1];
            inside &= u >= box[0] && u <= box[1] && v >= box[2] && v <= box[3];
        }
        if (!inside) return mark.done(1105006);
        std::vector<TRX::UString> texts;
        for (int i = 0; i < 4; ++i) texts.push_back(TRX::UString::FromUtf8(offsets[i]));
        const double uv[8] = {parameters[0][0], parameters[0][1], parameters[1][0], parameters[1][1],
                              parameters[2][0], parameters[2][1], parameters[3][0], parameters[3][1]};
        tag_t made = 0;
        if (VAROFF_create_frec(face, texts, uv, &made) != 0 || !made) return mark.done(875156);
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}
