// Projected curves: the record's initialisers, the projection feature,
// curves copied or moved onto faces, the feature's edits, outputs and
// parents; combined projection curves (the second half).
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/curve/cproj_cmb.h"
#include "host/curve/curve.h"
#include "host/curve/ocf.h"
#include "host/curve/proj.h"
#include "host/feat/curve_fit.h"
#include "host/feat/srfc.h"
#include "host/group/group.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_modl.h"

namespace {

constexpr double kProjDegToRad = 0.01745329251994328;

// A mark for the length of a change: rolled back and deleted when the
// change fails, deleted when it succeeds.
struct ProjMark {
    int mark = 0;
    ProjMark(int visibility, const char* name) {
        int error = 0;
        mark = UNDO_QV_set_mark(visibility, name, &error);
    }
    int finish(int code) {
        if (code) UNDO_QV_roll_back_and_delete(mark);
        else if (mark) UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
        return code;
    }
    ~ProjMark() { UNDO_QV_roll_back_and_delete(mark); }
};

// The host's projection data of the long record (create's filling).
CPROJ_data_s proj_host_data(const ZY_CURVE_proj_curves_data1_t& r) {
    CPROJ_data_s d;
    d.output_mode = 2;
    d.version = CPROJ_latest_version;
    d.multiplicity = r.multiplicity == 2 ? 2 : 1;
    d.arcl_opt = r.arcl_opt;
    d.fit_method = r.fit_method;
    d.degree = r.fit_method == 2 ? r.fit_degree : 7;
    d.segments = r.fit_method == 2 ? r.fit_segments : 1;
    d.kind = r.proj_type;
    d.object = r.proj_object;
    std::memcpy(d.vec, r.proj_vec, sizeof d.vec);
    std::memcpy(d.xvec, r.xvec, sizeof d.xvec);
    d.angle = r.angle * kProjDegToRad;
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", r.angle);  // the expression holds degrees
    d.angle_text = text;
    std::memcpy(d.angle_point, r.angle_point, sizeof d.angle_point);
    d.option_1 = r.option_1;
    d.option_2 = r.option_2;
    d.option_3 = r.option_3;
    d.tolerances[0] = srfc1().distance;
    d.tolerances[1] = srfc1().angle;
    return d;
}

// All the checks of create: the host's, then the curve-fit settings.
int proj_validate(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, const CPROJ_data_s& d,
                  const ZY_CURVE_proj_curves_data1_t& r) {
    if (const int rc = CPROJ_validate(curves, faces, d)) return rc;
    return bc_validate_curve_fit_data(r.fit_method, r.fit_degree, r.fit_segments);
}

int proj_create(int num_curves, const zy_tag_t* curves, int num_faces, const zy_tag_t* faces, int output,
                const ZY_CURVE_proj_curves_data1_t& r, zy_tag_t* result) {
    std::vector<tag_t> cs, fs;
    if (num_curves > 0) cs.assign(curves, curves + num_curves);
    if (num_faces > 0) fs.assign(faces, faces + num_faces);
    CPROJ_data_s d = proj_host_data(r);
    if (num_curves < 1 || num_faces < 1) return CPROJ_ERR_no_input;
    if (const int rc = proj_validate(cs, fs, d, r)) return rc;
    if (output == 3) {
        ProjMark mark(1, "Create proj curves (ZYAPI)");
        d.output_mode = 1;
        tag_t feature = 0;
        int rc = 0;
        try {
            rc = CPROJ_create_feature(cs, fs, d, &feature);
        } catch (...) {
            rc = CPROJ_ERR_failed;
        }
        if (rc) return mark.finish(CPROJ_ERR_failed);
        mark.finish(0);
        *result = feature;
        return 0;
    }
    // Copies or moves, under an invisible mark undone when any step fails.
    ProjMark mark(0, nullptr);
    d.output_mode = output == 2 ? 3 : 2;
    std::vector<tag_t> all;
    for (tag_t c : cs) {
        std::vector<tag_t> made;
        if (const int rc = CPROJ_create_curves(c, fs, d, &made)) return mark.finish(rc);
        if (made.empty()) continue;
        // A move deletes the curves and points it moved; a sketch or a
        // curve feature keeps what it stands for.
        if (output == 2 && (CURVE_has_kernel_curve(c) || OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(c))))
            UPDATE_log_entity_to_delete(c);
        all.insert(all.end(), made.begin(), made.end());
    }
    if (all.empty()) return mark.finish(CPROJ_ERR_failed);
    const tag_t group = GROUP_create_with_property(static_cast<int>(all.size()), all.data(), false);
    if (output == 2) UPDATE_do_update();
    mark.finish(0);
    *result = group;
    return 0;
}

// The edit: the record's data with the old feature's version and
// multiplicity (kind 3: the record's), its fit settings whatever the
// method, option_1 for kinds 3, 4 and 6 only, option_2 for kind 6 only,
// and the old angle point; the angle expression in degrees.
int proj_edit_body(zy_tag_t feature, int num_curves, const zy_tag_t* curves, int num_faces, const zy_tag_t* faces,
                   const ZY_CURVE_proj_curves_data1_t& r) {
    std::vector<tag_t> cs, fs;
    if (num_curves > 0) cs.assign(curves, curves + num_curves);
    if (num_faces > 0) fs.assign(faces, faces + num_faces);
    CPROJ_data_s d = proj_host_data(r);
    if (const int rc = proj_validate(cs, fs, d, r)) return rc;
    CPROJ_data_s old;
    std::vector<tag_t> old_curves, old_faces;
    if (!CM_ask_object_of_eid(feature))
        ERROR_raise("zy_curve_proj_curve", __LINE__, FEAT_ERR_no_object, "Invalid feature tag");
    if (CPROJ_read(feature, &old, &old_curves, &old_faces))
        ERROR_raise("zy_curve_proj_curve", __LINE__, CPROJ_ERR_not_proj, "Not a curve projection feature tag");
    d.output_mode = 1;
    d.version = old.kind == d.kind ? old.version : CPROJ_latest_version;
    if (d.kind != 3) d.multiplicity = old.multiplicity;
    d.degree = r.fit_degree;
    d.segments = r.fit_segments;
    if (d.kind != 3 && d.kind != 4 && d.kind != 6) d.option_1 = 0;
    if (d.kind != 6) d.option_2 = 0;
    std::memcpy(d.angle_point, old.angle_point, sizeof d.angle_point);
    return CPROJ_edit_feature(feature, cs, fs, d);
}

int proj_edit(zy_tag_t feature, int num_curves, const zy_tag_t* curves, int num_faces, const zy_tag_t* faces,
              const ZY_CURVE_proj_curves_data1_t& r) {
    return zy::curve_under_mark(1, "ZY_CURVE_edit_proj_curves", "zy_curve_proj_curve", [&] {
        return proj_edit_body(feature, num_curves, curves, num_faces, faces, r);
    }, true);
}

void proj_widen(const ZY_CURVE_proj_curves_data_t& s, ZY_CURVE_proj_curves_data1_t* r) {
    ZY_CURVE_init_proj_curves_data1(r);
    r->proj_type = s.proj_type;
    r->proj_object = s.proj_object;
    std::memcpy(r->proj_vec, s.proj_vec, sizeof r->proj_vec);
    std::memcpy(r->xvec, s.xvec, sizeof r->xvec);
    r->multiplicity = s.multiplicity;
    r->arcl_opt = s.arcl_opt;
    r->angle = s.angle;
    std::memcpy(r->angle_point, s.angle_point, sizeof r->angle_point);
}

}  // namespace

ZY_API(cp) int ZY_CURVE_init_proj_curves_data(ZY_CURVE_proj_curves_data_p_t data) {
    ZY_TRACE("ZY_CURVE_init_proj_curves_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    *data = ZY_CURVE_proj_curves_data_t();
    data->proj_type = 1;
    data->proj_vec[2] = 1;
    data->xvec[2] = 1;
    data->multiplicity = 1;
    return 0;
}

ZY_API(cp) int ZY_CURVE_init_proj_curves_data1(ZY_CURVE_proj_curves_data1_p_t data) {
    ZY_TRACE("ZY_CURVE_init_proj_curves_data1");
    ZY_CHECK_ARG(data != nullptr, 1);
    *data = ZY_CURVE_proj_curves_data1_t();
    ZY_CURVE_proj_curves_data_t s;
    ZY_CURVE_init_proj_curves_data(&s);
    data->proj_type = s.proj_type;
    std::memcpy(data->proj_vec, s.proj_vec, sizeof data->proj_vec);
    std::memcpy(data->xvec, s.xvec, sizeof data->xvec);
    data->multiplicity = s.multiplicity;
    ZY_MODL_curve_fit_data_t fit;
    ZY_MODL_ask_curve_fit_data(&fit);
    data->fit_method = fit.method;
    data->fit_degree = fit.max_degree;
    data->fit_segments = fit.max_segments;
    return 0;
}

ZY_API(cp) int ZY_CURVE_create_proj_curves1(int num_curves, zy_tag_t* curves, int num_faces, zy_tag_t* faces, int output,
                                            ZY_CURVE_proj_curves_data1_p_t data, zy_tag_t* result) {
    ZY_TRACE("ZY_CURVE_create_proj_curves1");
    if (result) *result = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves < 1 || curves != nullptr, 2);
    ZY_CHECK_ARG(num_faces < 1 || faces != nullptr, 4);
    ZY_CHECK_ARG(data != nullptr, 6);
    ZY_CHECK_ARG(result != nullptr, 7);
    ZY_TRY { return proj_create(num_curves, curves, num_faces, faces, output, *data, result); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_proj_curves(int num_curves, zy_tag_t* curves, int num_faces, zy_tag_t* faces, int output,
                                            ZY_CURVE_proj_curves_data_p_t data, zy_tag_t* result) {
    ZY_TRACE("ZY_CURVE_create_proj_curves");
    if (result) *result = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves < 1 || curves != nullptr, 2);
    ZY_CHECK_ARG(num_faces < 1 || faces != nullptr, 4);
    ZY_CHECK_ARG(data != nullptr, 6);
    ZY_CHECK_ARG(result != nullptr, 7);
    ZY_TRY {
        ZY_CURVE_proj_curves_data1_t r;
        proj_widen(*data, &r);
        return proj_create(num_curves, curves, num_faces, faces, output, r, result);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_proj_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_proj_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> made;
        if (const int rc = CPROJ_ask_curves(feature, &made)) return rc;
        if (!made.empty()) {
            *curves = static_cast<zy_tag_t*>(SM_alloc(made.size() * sizeof(zy_tag_t)));
            std::memcpy(*curves, made.data(), made.size() * sizeof(zy_tag_t));
        }
        *count = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_edit_proj_curves1(zy_tag_t feature, int num_curves, zy_tag_t* curves, int num_faces,
                                          zy_tag_t* faces, ZY_CURVE_proj_curves_data1_p_t data) {
    ZY_TRACE("ZY_CURVE_edit_proj_curves1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves < 1 || curves != nullptr, 3);
    ZY_CHECK_ARG(num_faces < 1 || faces != nullptr, 5);
    ZY_CHECK_ARG(data != nullptr, 6);
    ZY_TRY { return proj_edit(feature, num_curves, curves, num_faces, faces, *data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_proj_curves(zy_tag_t feature, int num_curves, zy_tag_t* curves, int num_faces,
                                          zy_tag_t* faces, ZY_CURVE_proj_curves_data_p_t data) {
    ZY_TRACE("ZY_CURVE_edit_proj_curves");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves < 1 || curves != nullptr, 3);
    ZY_CHECK_ARG(num_faces < 1 || faces != nullptr, 5);
    ZY_CHECK_ARG(data != nullptr, 6);
    ZY_TRY {
        ZY_CURVE_proj_curves_data1_t r;
        proj_widen(*data, &r);
        return proj_edit(feature, num_curves, curves, num_faces, faces, r);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_edit_proj_curves_with_rebuild(zy_tag_t feature, int method, int degree, int segments) {
    ZY_TRACE("ZY_CURVE_edit_proj_curves_with_rebuild");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_CURVE_edit_proj_curves_with_rebuild");
    ZY_TRY {
        if (const int rc = bc_validate_curve_fit_data(method, degree, segments)) return rc;
        return zy::curve_under_mark(1, "ZY_CURVE_edit_proj_curves_with_rebuild", "zy_curve_proj_curve", [&] {
            return CPROJ_set_curve_fit(feature, method, degree, segments);
        }, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_proj_curve_parents(zy_tag_t curve, zy_tag_t* feature, zy_tag_t* first, zy_tag_t* second) {
    ZY_TRACE("ZY_CURVE_ask_proj_curve_parents");
    if (feature) *feature = NULL_TAG;
    if (first) *first = NULL_TAG;
    if (second) *second = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_CHECK_ARG(first != nullptr, 3);
    ZY_CHECK_ARG(second != nullptr, 4);
    ZY_TRY {
        // Only a curve or a point has a projection feature.
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
        if (!o || (!CURVE_has_kernel_curve(curve) && !OM_cast<TRX::CURVE::Point>(o)) || OM_cast<TRX::SolidEdge>(o))
            return CPROJ_ERR_bad_object;
        tag_t f = 0, a = 0, b = 0;
        switch (CPROJ_ask_proj_curve_parents(curve, &f, &a, &b)) {
            case 0: break;
            case 1: return CPROJ_ERR_bad_object;
            default: return 875030;
        }
        *feature = f;
        *first = a;
        *second = b;
        return 0;
    }
    ZY_CATCH;
}

// --- Combined projection curves ---------------------------------------------------

namespace {

constexpr int kCmbTextBytes = 1024;  // the host's text of the tolerance, with its terminator

// The caller's curves, directions and tolerance as the host's data (the
// tolerance evaluated in `part`); 0 or the code.
int cmb_data_of(zy_tag_t curve1, const ZY_CURVE_combine_direction_t* dir1, zy_tag_t curve2,
                const ZY_CURVE_combine_direction_t* dir2, const char* tolerance, tag_t part, CPROJ_CMB_data_s* d) {
    d->curves[0].curve = curve1;
    d->curves[1].curve = curve2;
    const ZY_CURVE_combine_direction_t* dirs[2] = {dir1, dir2};
    for (int i = 0; i < 2; ++i) {
        d->curves[i].option = dirs[i]->dir_type;
        for (int k = 0; k < 3; ++k) d->curves[i].vector[k] = dirs[i]->dir_vector[k];
    }
    d->tolerance = tolerance;
    d->distance_tolerance = srfc1().distance;
    d->angle_tolerance = srfc1().angle;
    return OCF_evaluate_text(part, d->tolerance, &d->tolerance_value);
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_combine_curves(zy_tag_t curve1, ZY_CURVE_combine_direction_t* dir1, zy_tag_t curve2,
                                               ZY_CURVE_combine_direction_t* dir2, const char* tolerance,
                                               zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_combine_curves");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(dir1 != nullptr, 2);
    ZY_CHECK_ARG(dir2 != nullptr, 4);
    ZY_CHECK_ARG(tolerance != nullptr && std::strlen(tolerance) < kCmbTextBytes, 5);
    ZY_CHECK_ARG(feature != nullptr, 6);
    ZY_TRY {
        CPROJ_CMB_data_s d;
        if (const int rc = cmb_data_of(curve1, dir1, curve2, dir2, tolerance, CONTEXT_ask_work_part(), &d)) return rc;
        ZY_MODL_curve_fit_data_t fit;
        ZY_MODL_ask_curve_fit_data(&fit);
        d.output_type = fit.method;
        d.degree = fit.method == 2 ? fit.max_degree : 7;
        d.segments = fit.method == 2 ? fit.max_segments : 1;
        if (const int rc = CPROJ_CMB_validate(d)) return rc;
        return zy::curve_under_mark(1, "Create combine curves (ZYAPI)", "zy_curve_proj_curve", [&] {
            int rc = 0;
            try {
                rc = CPROJ_CMB_create_frec(&d);
            } catch (const std::exception&) {
                rc = CPROJ_CMB_ERR_failed;
            }
            if (rc) return CPROJ_CMB_ERR_failed;
            *feature = d.feature;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_combine_curves(zy_tag_t feature, zy_tag_t curve1, ZY_CURVE_combine_direction_t* dir1,
                                             zy_tag_t curve2, ZY_CURVE_combine_direction_t* dir2,
                                             const char* tolerance) {
    ZY_TRACE("ZY_CURVE_edit_combine_curves");
    ZY_CHECK_INIT();
    if (!feature || !CM_ask_object_of_eid(feature)) return CPROJ_CMB_ERR_no_object;
    ZY_CHECK_ARG(dir1 != nullptr, 3);
    ZY_CHECK_ARG(dir2 != nullptr, 5);
    ZY_CHECK_ARG(tolerance != nullptr && std::strlen(tolerance) < kCmbTextBytes, 6);
    ZY_TRY {
        CPROJ_CMB_data_s d;
        if (const int rc = CPROJ_CMB_read_frec(feature, &d)) return rc;
        const tag_t part = CM_ask_object_of_eid(feature)->OwningPart();
        if (const int rc = cmb_data_of(curve1, dir1, curve2, dir2, tolerance, part, &d)) return rc;
        if (const int rc = CPROJ_CMB_validate(d)) return rc;
        return zy::curve_under_mark(1, "Edit combine curves (ZYAPI)", "zy_curve_proj_curve", [&] {
            int rc = 0;
            try {
                rc = CPROJ_CMB_update_frec(d);
            } catch (const std::exception&) {
                rc = CPROJ_CMB_ERR_failed;
            }
            return rc ? CPROJ_CMB_ERR_failed : 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_combine_curves(zy_tag_t feature, zy_tag_t* curve1, ZY_CURVE_combine_direction_t* dir1,
                                            zy_tag_t* curve2, ZY_CURVE_combine_direction_t* dir2, char** tolerance,
                                            zy_list_p_t* curves) {
    ZY_TRACE("ZY_CURVE_ask_combine_curves");
    if (curve1) *curve1 = NULL_TAG;
    if (curve2) *curve2 = NULL_TAG;
    if (tolerance) *tolerance = nullptr;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve1 != nullptr, 2);
    ZY_CHECK_ARG(dir1 != nullptr, 3);
    ZY_CHECK_ARG(curve2 != nullptr, 4);
    ZY_CHECK_ARG(dir2 != nullptr, 5);
    ZY_CHECK_ARG(tolerance != nullptr, 6);
    ZY_CHECK_ARG(curves != nullptr, 7);
    ZY_TRY {
        CPROJ_CMB_data_s d;
        if (!CPROJ_CMB_frec_is_a_cproj_cmb(feature)) return CPROJ_CMB_ERR_not_curve;
        if (const int rc = CPROJ_CMB_read_frec(feature, &d)) return rc;
        std::vector<tag_t> made;
        if (const int rc = CPROJ_CMB_read_curves(feature, &made)) return rc;
        zy_list_p_t list = nullptr;
        if (ZY_MODL_create_list(&list)) return 875030;
        for (tag_t t : made)
            if (ZY_MODL_put_list_item(list, t)) {
                ZY_MODL_delete_list(&list);
                return 875030;
            }
        *curve1 = d.curves[0].curve;
        *curve2 = d.curves[1].curve;
        ZY_CURVE_combine_direction_t* dirs[2] = {dir1, dir2};
        for (int i = 0; i < 2; ++i) {
            dirs[i]->dir_type = d.curves[i].option == 1 ? 1 : 0;
            if (d.curves[i].option == 1)
                for (int k = 0; k < 3; ++k) dirs[i]->dir_vector[k] = d.curves[i].vector[k];
        }
        if (!d.tolerance.empty()) {
            *tolerance = static_cast<char*>(SM_alloc(d.tolerance.size() + 1));
            std::memcpy(*tolerance, d.tolerance.c_str(), d.tolerance.size() + 1);
        }
        *curves = list;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_combine_curves_with_rebuild(zy_tag_t feature, int method, int degree, int segments) {
    ZY_TRACE("ZY_CURVE_edit_combine_curves_with_rebuild");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int rc = bc_validate_curve_fit_data(method, degree, segments)) return rc;
        return zy::curve_under_mark(1, "ZY_CURVE_edit_combine_curves_with_rebuild", "zy_curve_proj_curve", [&] {
            if (!feature || !CM_ask_object_of_eid(feature))
                ERROR_raise("zy_curve_proj_curve", __LINE__, 875008, "Invalid feature tag");
            if (!CPROJ_CMB_frec_is_a_cproj_cmb(feature))
                ERROR_raise("zy_curve_proj_curve", __LINE__, 875004, "Not a combine curve projection feature tag");
            return CPROJ_CMB_set_curve_fit(feature, method, degree, segments);
        }, true);
    }
    ZY_CATCH;
}
