// The fillet arc between two curves, with its trims.
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/curve/curve_edit.h"
#include "host/display/display.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
constexpr int kFilletUpdateAppData = 3;

bool fillet_takes(zy_tag_t tag) {
    switch (RM_ask_entity_type(tag)) {
        case ZY_point_type:
        case ZY_line_type:
        case ZY_arc_type:
        case ZY_conic_type:
        case ZY_spline_type: return true;
    }
    return false;
}

void fillet_log(zy_tag_t object) {
    UPDATE_log_entity_to_update(object);
    UPDATE_log_entity_int_app_data(object, kFilletUpdateAppData, 0);
}
}  // namespace

// A failed trim would leave the arc made and a curve trimmed: the call runs
// under an invisible undo mark and rolls back on any failure.
ZY_API(cpe) int ZY_CURVE_create_fillet(int fillet_type, const zy_tag_t curves[2], const double center[3],
                                       double radius, const int trim_opts[2], const int reserved[],
                                       zy_tag_t* fillet) {
    ZY_TRACE("ZY_CURVE_create_fillet");
    if (fillet) *fillet = NULL_TAG;
    ZY_CHECK_INIT();
    (void)reserved;
    ZY_TRY {
        ZY_CHECK_ARG(curves != nullptr && fillet_takes(curves[0]) && fillet_takes(curves[1]), 2);
        if (!trim_opts || (trim_opts[0] != 0 && trim_opts[0] != 1) || (trim_opts[1] != 0 && trim_opts[1] != 1))
            return ZY_ERR_ARG_7;
        if (fillet_type != 0) return ZY_ERR_ARG_1;
        ZY_CHECK_ARG(center != nullptr, 3);
        ZY_CHECK_ARG(fillet != nullptr, 7);
        tag_t made = NULL_TAG;
        const int rc = zy::curve_under_mark(0, nullptr, "zy_curve_create_fillet", [&]() -> int {
            int status = 0;
            FILLET_contact_s contacts[2];
            k0568(curves, center, radius, &made, &status, contacts);
            if (status == 2) return ZY_CURVE_err_fillet_radius;
            if (status == 3) return ZY_CURVE_err_fillet_none;
            if (status == 4) return ZY_CURVE_err_fillet_plane;
            bool deleted[2] = {false, false};
            bool trimmed[2] = {false, false};
            for (int i = 0; i < 2; ++i) {
                if (RM_ask_entity_type(curves[i]) == ZY_point_type) continue;
                tag_t sketch = ES_find_sketch_of_member(curves[i]);
                if (trim_opts[i] != 1) continue;
                k0576(made, curves[i], contacts[i], &status);
                if (status == 1) return ZY_CURVE_err_trim_failed;
                deleted[i] = status == 2;
                trimmed[i] = status == 0;
                if (sketch && !deleted[i]) sk_edit_curve(sketch, curves[i]);
            }
            DSS_REGEN_regen_object(made);
            fillet_log(made);
            for (int i = 0; i < 2; ++i) {
                if (trimmed[i]) {
                    DSS_REGEN_regen_object(curves[i]);
                    fillet_log(curves[i]);
                }
                if (deleted[i]) UPDATE_log_entity_to_delete(curves[i]);
            }
            UPDATE_do_update();
            return 0;
        });
        if (rc) return rc;
        *fillet = made;
        return 0;
    }
    ZY_CATCH;
}
