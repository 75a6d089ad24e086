// Centerlines and offset center points: one export per form over the
// builders (linear, circular, cylindrical, symmetrical, offset center
// point, block), the inquiry of an existing centerline, and the numbered
// routines zy554a, zy554b and zy554c.
//
// A modern creator: the initialisation check, the NULL checks of its
// arrays, records and output (their positions' codes), an unnamed visible
// undo mark, the form check, the builder; any failure rolls the part back
// to the mark (1175060 when that fails), which also removes the drafting
// points already made; the mark is deleted on every path.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/centerline.h"
#include "host/curve/curve.h"
#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_drf_cline.h"
#include "zy_drf_internal.h"
#include "zy_drf_release.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kClineErrForm = 1175022;
constexpr int kClineErrTooFew = 1175040;
constexpr int kClineErrTooMany = 1175041;
constexpr int kClineErrNeedOne = 1175042;
constexpr int kClineErrNeedTwo = 1175043;
constexpr int kClineErrNeedThree = 1175044;
constexpr int kClineErrCoincident = 1175045;
constexpr int kClineErrOffLine = 1175046;
constexpr int kClineErrAtCenter = 1175047;
constexpr int kClineErrCollinear = 1175048;
constexpr int kClineErrNotArcOrPoint = 1175049;
constexpr int kClineErrCenter = 1175050;
constexpr int kClineErrOffsetObject = 1175051;
constexpr int kClineErrOffsetArc = 1175052;
constexpr int kClineErrNotDrafting = 1175008;
constexpr int kClineErrNotCenterline = 1175072;

[[noreturn]] void cline_raise(int code, const char* message) {
    ERROR_raise("zy_drf_centerline", __LINE__, code, "%s", message);
}

// The form check of the modern creators.
int cline_form_check(int n, int t, zy_tag_t* result) {
    *result = NULL_TAG;
    if (t < 1 || t > 19) return kClineErrForm;
    if (n < 1) return kClineErrTooFew;
    if (n > 100) return kClineErrTooMany;
    if (n < 3 && t >= 6 && t <= 9) return kClineErrNeedThree;
    if (n != 2 && t >= 10 && t <= 12) return kClineErrNeedTwo;
    if (n != 1 && t >= 13) return kClineErrNeedOne;
    return 0;
}

// The point validation table of the modern creators.
int cline_validation_code(int result) {
    switch (result) {
        case CLINE_valid: return 0;
        case CLINE_too_few: return kClineErrTooFew;
        case CLINE_too_many: return kClineErrTooMany;
        case CLINE_coincident: return kClineErrCoincident;
        case CLINE_off_line: return kClineErrOffLine;
        case CLINE_at_center: return kClineErrAtCenter;
        case CLINE_collinear: return kClineErrCollinear;
        default: return kClineErrTooFew;
    }
}

void cline_check_validation(int result) {
    if (int code = cline_validation_code(result)) cline_raise(code, "Drafting point is invalid.");
}

int cline_type_of(tag_t object, int* subtype) {
    int type = 0;
    *subtype = 0;
    if (object == NULL_TAG || !TAG_ask_pointer_of_tag(object)) return 0;
    RM_ask_entity_type_and_subtype(object, &type, subtype);
    return type;
}

bool cline_is_arc_type(int type, int subtype) { return type == CURVE_arc_type || (type == 70 && subtype == TOPO_edge_subtype); }

// The creation set-up of the builders: the temporary data readied, the
// entity file opened (`open_file`), the matrix the work view's.
void cline_ready(int subtype, bool open_file) {
    ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
    ANN_TMP_set_type(tmp, ANN_drafting_type, subtype);
    if (open_file) ANN_TMP_open_entity_file(tmp);
    ANN_TMP_init_creation(tmp);
    ANN_TMP_copy_settings(tmp);
    ANN_TMP_set_assoc_view(tmp, 0, NULL_TAG);
}

// A drafting point on the object (zy554a's work): 0 when it takes none.
tag_t cline_point_on(tag_t object) {
    int subtype = 0;
    int type = cline_type_of(object, &subtype);
    tag_t point = NULL_TAG;
    if (type == CURVE_point_type)
        k25dpt(4, object, &point);
    else if (cline_is_arc_type(type, subtype))
        k25dpt(8, object, &point);
    return point;
}

// Drafting-point preparation of n records.
void cline_prepare(int n, const ZY_DRF_object_s* records, tag_t* points, tag_t* views) {
    ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
    for (int i = 0; i < n; ++i) {
        const ZY_DRF_object_s& r = records[i];
        int subtype = 0;
        int type = cline_type_of(r.object_tag, &subtype);
        tag_t point = NULL_TAG, view = r.object_view_tag;
        if (cline_is_arc_type(type, subtype) && r.assoc_type == ZY_DRF_ASSOC_END_POINT) {
            ANN_ASSOC_object_s* host = zy::drf::cast_to_ann_object(r);
            ANN_ASSOC_object_s as = *host;
            SM_free(host);
            double at[3];
            if (ANN_ask_position_of_assoc(as, at)) point = ANN_DRFPT_add_draft_point(as, at);
            view = as.view;
        } else if (type == CURVE_point_type || cline_is_arc_type(type, subtype)) {
            point = cline_point_on(r.object_tag);
        }
        if (point == NULL_TAG) cline_raise(kClineErrNotArcOrPoint, "The centerline requires an arc or point.");
        ANN_TMP_set_assoc_view(tmp, 0, view);
        points[i] = point;
        views[i] = view;
    }
}

// The position of a point or of an arc's centre in the current annotation
// matrix (zy554b's work): false for any other object.
bool cline_position_of(tag_t object, double position[3]) {
    int subtype = 0;
    int type = cline_type_of(object, &subtype);
    ANN_ASSOC_object_s as;
    ANN_ASSOC_init_assoc_object(&as);
    as.object = object;
    if (type == CURVE_point_type)
        as.type = ANN_ASSOC_end_point;
    else if (cline_is_arc_type(type, subtype))
        as.type = ANN_ASSOC_arc_centre;
    else
        return false;
    double abs[3], m[9];
    if (!ANN_ask_position_of_assoc(as, abs)) return false;
    ANN_MATRIX_ask_matrix(0, m);
    for (int r = 0; r < 3; ++r) position[r] = m[3 * r] * abs[0] + m[3 * r + 1] * abs[1] + m[3 * r + 2] * abs[2];
    return true;
}

// --- Builders (each raises its failure) --------------------------------------------------

tag_t cline_linear(int n, const ZY_DRF_object_s* objects) {
    cline_ready(CLINE_subtype_linear, true);
    std::vector<tag_t> points(n), views(n);
    cline_prepare(n, objects, points.data(), views.data());
    for (int i = 1; i <= n; ++i)
        cline_check_validation(ANN_CLINE_validate_linear_points(0, i, n, points.data(), views.data()));
    return TRX::Annot::LineCenterlineFactory::FromAssociativity(n, points.data(), views.data())->Tag();
}

tag_t cline_circular(int subtype, int mode, int n, const ZY_DRF_object_s* objects, const ZY_DRF_object_s* center) {
    cline_ready(subtype, true);
    std::vector<tag_t> points(n), views(n);
    cline_prepare(n, objects, points.data(), views.data());
    double c[3] = {0, 0, 0};
    tag_t center_object = NULL_TAG;
    if (mode == 1) {
        center_object = center->object_tag;
        if (!cline_position_of(center_object, c)) cline_raise(kClineErrCenter, "The center point requires an arc or point.");
        for (int i = 1; i <= n; ++i) cline_check_validation(k2575v(i, n, points.data(), views.data(), c));
    } else {
        for (int i = 1; i <= n; ++i) cline_check_validation(k2575w(i, n, points.data(), views.data(), c));
    }
    using namespace TRX::Annot;
    switch (subtype) {
        case CLINE_subtype_full_circle:
            return FullCircleCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, center_object)->Tag();
        case CLINE_subtype_partial_circle:
            return PartialCircleCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, center_object)->Tag();
        case CLINE_subtype_full_bolt:
            return FullBoltCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, center_object)->Tag();
        case CLINE_subtype_partial_bolt:
            return PartialBoltCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, center_object)->Tag();
        default: return NULL_TAG;
    }
}

tag_t cline_cylindrical(int mode, const ZY_DRF_object_s* first, const ZY_DRF_object_s* second,
                        const ZY_DRF_object_s* offset_object, double distance) {
    cline_ready(CLINE_subtype_cylinder, true);
    ZY_DRF_object_s records[2] = {*first, *second};
    tag_t points[2], views[2];
    cline_prepare(2, records, points, views);
    double position[3] = {0, 0, 0};
    tag_t follow = NULL_TAG;
    if (mode == 2) {
        follow = offset_object->object_tag;
        if (!cline_position_of(follow, position))
            cline_raise(kClineErrOffsetObject, "The offset center point requires an arc or point.");
        distance = 0.0;
    }
    return TRX::Annot::CylinderCenterlineFactory::FromAssociativity(points, views, mode, position, distance, follow)->Tag();
}

tag_t cline_symmetric(const ZY_DRF_object_s* first, const ZY_DRF_object_s* second) {
    cline_ready(CLINE_subtype_symmetric, false);
    ZY_DRF_object_s records[2] = {*first, *second};
    tag_t points[2], views[2];
    cline_prepare(2, records, points, views);
    return TRX::Annot::SymmetricCenterlineFactory::FromAssociativity(points, views)->Tag();
}

tag_t cline_offset_point(const ZY_DRF_object_s* object, int form, const ZY_DRF_object_s* second, double distance) {
    cline_ready(CLINE_subtype_offset_point, true);
    tag_t view = object->object_view_tag;
    zy::drf::validate_object_view_id(DWG_ask_current_drawing(), &view);
    int subtype = 0;
    int type = cline_type_of(object->object_tag, &subtype);
    if (!zy::drf::is_valid_arc(object->object_tag, type))
        cline_raise(kClineErrOffsetArc, "The offset center point requires an arc.");
    double position[3] = {0, 0, 0};
    tag_t follow = NULL_TAG;
    switch (form) {
        case 13: case 14: case 16: case 17: break;
        case 15: case 18:
            follow = second->object_tag;
            if (!cline_position_of(follow, position))
                cline_raise(kClineErrOffsetObject, "The offset center point requires an arc or point.");
            distance = 0.0;
            break;
        default: cline_raise(kClineErrForm, "The centerline dimension form is invalid.");
    }
    return TRX::ANN_OFFPTFactory::FromAssociativity(object->object_tag, view, form - 12, position, distance, follow)->Tag();
}

tag_t cline_block(const ZY_DRF_object_s* first, const ZY_DRF_object_s* second) {
    tag_t drawing = DWG_ask_current_drawing();
    for (int k = 0; k < (second ? 4 : 2); ++k) {
        tag_t v = k < 2 ? first[k].object_view_tag : second[k - 2].object_view_tag;
        zy::drf::validate_object_view_id(drawing, &v);
    }
    tag_t f[2] = {first[0].object_tag, first[1].object_tag};
    tag_t s[2] = {second ? second[0].object_tag : NULL_TAG, second ? second[1].object_tag : NULL_TAG};
    tag_t views[4] = {first[0].object_view_tag, first[1].object_view_tag, second ? second[0].object_view_tag : NULL_TAG,
                      second ? second[1].object_view_tag : NULL_TAG};
    return TRX::Annot::BlockCenterlineFactory::FromAssociativity(f, s, views)->Tag();
}

// The shared path after the entry checks: mark, form check, builder.
template <class Build>
int cline_create(int form, int n, const char* form_message, const char* build_message, zy_tag_t* result, Build build) {
    return zy::drf::under_mark(
        nullptr, "zy_drf_centerline",
        [&] {
            if (int c = cline_form_check(n, form, result)) cline_raise(c, form_message);
            try {
                *result = build();
            } catch (const std::exception& e) {
                if (!build_message) throw;
                cline_raise(zy::handle_exception(e, "zy_drf_centerline", __LINE__, 0), build_message);
            }
        },
        [&] { *result = NULL_TAG; });
}

const char* const kClineCircleForm = "The circular centerline type is invalid.";
const char* const kClineBoltForm = "The bolt circle centerline type is invalid.";
const char* const kClineCircleBuild = "Cannot create a circular centerline.";
const char* const kClineCylForm = "The offset cylindrical centerline type is invalid.";
const char* const kClineCylBuild = "Cannot create a cylindrical centerline.";
const char* const kClineOffptForm = "The offset center point type is invalid.";

int cline_cpt(const char* name, int form, int subtype, const char* form_message, int n, ZY_DRF_object_s* objects,
              ZY_DRF_object_s* center, zy_tag_t* result) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 4);
    *result = NULL_TAG;
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(center != nullptr, 3);
    ZY_TRY {
        return cline_create(form, n, form_message, kClineCircleBuild, result,
                            [&] { return cline_circular(subtype, 1, n, objects, center); });
    }
    ZY_CATCH;
}

int cline_3pt(const char* name, int form, int subtype, const char* form_message, int n, ZY_DRF_object_s* objects,
              zy_tag_t* result) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 3);
    *result = NULL_TAG;
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        return cline_create(form, n, form_message, kClineCircleBuild, result,
                            [&] { return cline_circular(subtype, 2, n, objects, nullptr); });
    }
    ZY_CATCH;
}

int cline_offpt(const char* name, int form, ZY_DRF_object_s* object, ZY_DRF_object_s* second, double distance,
                zy_tag_t* result) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 3);
    *result = NULL_TAG;
    ZY_CHECK_ARG(object != nullptr, 1);
    bool by_object = form == 15 || form == 18;
    ZY_CHECK_ARG(!by_object || second != nullptr, 2);
    ZY_CHECK_ARG(by_object || std::isfinite(distance), 2);
    ZY_TRY {
        return cline_create(form, 1, kClineOffptForm, nullptr, result,
                            [&] { return cline_offset_point(object, form, second, distance); });
    }
    ZY_CATCH;
}

}  // namespace

// --- Creators -------------------------------------------------------------------------------

ZY_API(cpe) int ZY_DRF_create_linear_cline(int num_objects, ZY_DRF_object_s objects[], zy_tag_t* centerline) {
    ZY_TRACE("ZY_DRF_create_linear_cline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(centerline != nullptr, 3);
    *centerline = NULL_TAG;
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        return cline_create(1, num_objects, "The linear centerline type is invalid.",
                            "Cannot create a linear centerline.", centerline,
                            [&] { return cline_linear(num_objects, objects); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_cpt_cline_fcir(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s* center,
                                             zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_cpt_cline_fcir");
    return cline_cpt("ZY_DRF_create_cpt_cline_fcir", 2, CLINE_subtype_full_circle, kClineCircleForm, num_objects,
                     objects, center, centerline);
}

ZY_API(cpe) int ZY_DRF_create_cpt_cline_pcir(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s* center,
                                             zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_cpt_cline_pcir");
    return cline_cpt("ZY_DRF_create_cpt_cline_pcir", 3, CLINE_subtype_partial_circle, kClineCircleForm, num_objects,
                     objects, center, centerline);
}

ZY_API(cpe) int ZY_DRF_create_cpt_cline_fbolt(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s* center,
                                              zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_cpt_cline_fbolt");
    return cline_cpt("ZY_DRF_create_cpt_cline_fbolt", 4, CLINE_subtype_full_bolt, kClineBoltForm, num_objects,
                     objects, center, centerline);
}

ZY_API(cpe) int ZY_DRF_create_cpt_cline_pbolt(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s* center,
                                              zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_cpt_cline_pbolt");
    return cline_cpt("ZY_DRF_create_cpt_cline_pbolt", 5, CLINE_subtype_partial_bolt, kClineBoltForm, num_objects,
                     objects, center, centerline);
}

ZY_API(cpe) int ZY_DRF_create_3pt_cline_fcir(int num_objects, ZY_DRF_object_s objects[], zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_3pt_cline_fcir");
    return cline_3pt("ZY_DRF_create_3pt_cline_fcir", 6, CLINE_subtype_full_circle, kClineCircleForm, num_objects,
                     objects, centerline);
}

ZY_API(cpe) int ZY_DRF_create_3pt_cline_pcir(int num_objects, ZY_DRF_object_s objects[], zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_3pt_cline_pcir");
    return cline_3pt("ZY_DRF_create_3pt_cline_pcir", 7, CLINE_subtype_partial_circle, kClineCircleForm, num_objects,
                     objects, centerline);
}

ZY_API(cpe) int ZY_DRF_create_3pt_cline_fbolt(int num_objects, ZY_DRF_object_s objects[], zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_3pt_cline_fbolt");
    return cline_3pt("ZY_DRF_create_3pt_cline_fbolt", 8, CLINE_subtype_full_bolt, kClineBoltForm, num_objects,
                     objects, centerline);
}

ZY_API(cpe) int ZY_DRF_create_3pt_cline_pbolt(int num_objects, ZY_DRF_object_s objects[], zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_3pt_cline_pbolt");
    return cline_3pt("ZY_DRF_create_3pt_cline_pbolt", 9, CLINE_subtype_partial_bolt, kClineBoltForm, num_objects,
                     objects, centerline);
}

ZY_API(cpe) int ZY_DRF_create_offcyl_cline_off(ZY_DRF_object_s* first, ZY_DRF_object_s* second, double offset,
                                               zy_tag_t* centerline) {
    ZY_TRACE("ZY_DRF_create_offcyl_cline_off");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(centerline != nullptr, 4);
    *centerline = NULL_TAG;
    ZY_CHECK_ARG(first != nullptr, 1);
    ZY_CHECK_ARG(second != nullptr, 2);
    ZY_CHECK_ARG(std::isfinite(offset), 3);
    ZY_TRY {
        return cline_create(10, 2, kClineCylForm, kClineCylBuild, centerline,
                            [&] { return cline_cylindrical(1, first, second, nullptr, offset); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_offcyl_cline_obj(ZY_DRF_object_s* first, ZY_DRF_object_s* second,
                                               ZY_DRF_object_s* offset_object, zy_tag_t* centerline) {
    ZY_TRACE("ZY_DRF_create_offcyl_cline_obj");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(centerline != nullptr, 4);
    *centerline = NULL_TAG;
    ZY_CHECK_ARG(first != nullptr, 1);
    ZY_CHECK_ARG(second != nullptr, 2);
    ZY_CHECK_ARG(offset_object != nullptr, 3);
    ZY_TRY {
        return cline_create(11, 2, kClineCylForm, kClineCylBuild, centerline,
                            [&] { return cline_cylindrical(2, first, second, offset_object, 0.0); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_sym_cline(ZY_DRF_object_s* first, ZY_DRF_object_s* second, zy_tag_t* centerline) {
    ZY_TRACE("ZY_DRF_create_sym_cline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(centerline != nullptr, 3);
    *centerline = NULL_TAG;
    ZY_CHECK_ARG(first != nullptr, 1);
    ZY_CHECK_ARG(second != nullptr, 2);
    ZY_TRY {
        return cline_create(12, 2, "The symmetrical centerline type is invalid.",
                            "Cannot create a symmetrical centerline.", centerline,
                            [&] { return cline_symmetric(first, second); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_offctrpt_nx(ZY_DRF_object_s* object, double offset, zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_nx");
    return cline_offpt("ZY_DRF_create_offctrpt_nx", 13, object, nullptr, offset, centerline);
}
ZY_API(cpe) int ZY_DRF_create_offctrpt_cx(ZY_DRF_object_s* object, double offset, zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_cx");
    return cline_offpt("ZY_DRF_create_offctrpt_cx", 14, object, nullptr, offset, centerline);
}
ZY_API(cpe) int ZY_DRF_create_offctrpt_fx(ZY_DRF_object_s* object, ZY_DRF_object_s* second_object,
                                          zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_fx");
    return cline_offpt("ZY_DRF_create_offctrpt_fx", 15, object, second_object, 0.0, centerline);
}
ZY_API(cpe) int ZY_DRF_create_offctrpt_ny(ZY_DRF_object_s* object, double offset, zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_ny");
    return cline_offpt("ZY_DRF_create_offctrpt_ny", 16, object, nullptr, offset, centerline);
}
ZY_API(cpe) int ZY_DRF_create_offctrpt_cy(ZY_DRF_object_s* object, double offset, zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_cy");
    return cline_offpt("ZY_DRF_create_offctrpt_cy", 17, object, nullptr, offset, centerline);
}
ZY_API(cpe) int ZY_DRF_create_offctrpt_fy(ZY_DRF_object_s* object, ZY_DRF_object_s* second_object,
                                          zy_tag_t* centerline) {
    ZY_CLAIM("ZY_DRF_create_offctrpt_fy");
    return cline_offpt("ZY_DRF_create_offctrpt_fy", 18, object, second_object, 0.0, centerline);
}

ZY_API(cpe) int ZY_DRF_create_block_cline(ZY_DRF_object_s first_pair[2], ZY_DRF_object_s second_pair[2],
                                          zy_tag_t* centerline) {
    ZY_TRACE("ZY_DRF_create_block_cline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(centerline != nullptr, 3);
    *centerline = NULL_TAG;
    ZY_CHECK_ARG(first_pair != nullptr, 1);
    ZY_TRY {
        return cline_create(19, 1, "The block centerline type is invalid.", nullptr, centerline,
                            [&] { return cline_block(first_pair, second_pair); });
    }
    ZY_CATCH;
}

// --- Inquiry --------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_HANDLER int ZY_DRF_is_block_centerline(zy_tag_t centerline, bool* is_block) {
    ZY_TRACE("ZY_DRF_is_block_centerline");
    if (is_block) *is_block = false;
    ZY_CHECK_INIT();
    if (centerline == NULL_TAG) return zy::drf::kErrNullTag;
    ZY_CHECK_ARG(is_block != nullptr, 2);
    ZY_TRY {
        *is_block = ANN_CLINE_is_block_centerline(centerline);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_centerline_info(zy_tag_t centerline, int* type, double origin[3],
                                                            ZY_DRF_centerline_info_s** info) {
    ZY_TRACE("ZY_DRF_ask_centerline_info");
    if (centerline == NULL_TAG) return zy::drf::kErrNullTag;
    ZY_TRY {
        int entity = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(centerline, &entity, &subtype);
        if (entity != ANN_drafting_type) cline_raise(kClineErrNotDrafting, "Input tag is not a drafting object.");
        if (subtype < CLINE_subtype_linear || subtype > CLINE_subtype_block) return kClineErrNotCenterline;
        ZY_CHECK_ARG(type != nullptr, 2);
        ZY_CHECK_ARG(origin != nullptr, 3);
        ZY_CHECK_ARG(info != nullptr, 4);
        static const int kForms[] = {1, 2, 3, 4, 5, 0, 10, 12, 19};  // subtypes 13 to 21
        int form = kForms[subtype - CLINE_subtype_linear];
        if (subtype == CLINE_subtype_offset_point) {
            std::vector<int> ints;
            ANN_CLINE_ask_data(centerline, &ints, nullptr);
            int kind = ints.size() > static_cast<size_t>(CLINE_int_offset_kind) ? ints[CLINE_int_offset_kind] : 0;
            form = 12 + (kind >= 1 && kind <= 6 ? kind : 1);
        }
        const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(centerline);
        auto* rec = static_cast<ZY_DRF_centerline_info_s*>(SM_alloc_persistent(sizeof(ZY_DRF_centerline_info_s)));
        std::memset(rec, 0, sizeof *rec);
        *info = rec;
        *type = form;
        std::memcpy(origin, a->origin, 3 * sizeof(double));
        rec->num_lines = ZY_DRF__ask_line_subentity(centerline, &rec->line_info);
        rec->num_arcs = ZY_DRF__ask_arc_info(centerline, &rec->arc_info);
        rec->num_assoc = ZY_DRF__ask_assoc_info(centerline, &rec->assoc_info);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_free_centerline(ZY_DRF_centerline_info_s** info) {
    ZY_TRACE("ZY_DRF_free_centerline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 1);
    ZY_DRF_centerline_info_s* rec = *info;
    if (!rec) return 0;
    using zy::drf::Walk;
    auto walk = [&](Walk w) {
        // The first arc's associations too (the record's own array is apart).
        return (w == Walk::Free || zy::drf::walk_array(w, 1, rec, sizeof *rec)) &&
               (rec->num_lines == 0 || zy::drf::walk_lines(w, rec->num_lines, rec->line_info)) &&
               (rec->num_arcs == 0 || zy::drf::walk_arcs(w, rec->num_arcs, rec->arc_info, true)) &&
               (rec->num_assoc == 0 || zy::drf::walk_array(w, rec->num_assoc, rec->assoc_info, sizeof *rec->assoc_info));
    };
    if (!walk(Walk::Check)) return ZY_ERR_ARG_1;
    walk(Walk::Free);
    SM_free(rec);
    *info = nullptr;
    return 0;
}

// --- Numbered routines --------------------------------------------------------------------------

ZY_API(cpe) ZY_PLAIN_NAME void zy554a(const zy_tag_t* object, zy_tag_t* drafting_point) {
    ZY_LEGACY_VOID(zy554a, traced, no_init_test, no_handler, not_retiring) {
        if (!drafting_point) return;
        *drafting_point = NULL_TAG;
        if (!object) return;
        try {
            *drafting_point = cline_point_on(*object);
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_drf_centerline", __LINE__, 0);
            *drafting_point = NULL_TAG;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_PLAIN_NAME void zy554b(const zy_tag_t* object, double position[3], int* status) {
    ZY_LEGACY_VOID(zy554b, traced, no_init_test, no_handler, not_retiring) {
        if (!status) return;
        *status = 0;
        if (!object || !position) {
            *status = 1;
            return;
        }
        try {
            double p[3];
            if (!cline_position_of(*object, p)) {
                *status = 1;
                return;
            }
            std::memcpy(position, p, sizeof p);
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_drf_centerline", __LINE__, 0);
            *status = 1;
        }
    } ZY_LEGACY_END;
}

namespace {

constexpr int kZy554cHostFailure = 16;

// The drafting points made by one zy554c call, removed (newest first, one
// update) unless the call keeps them.
struct Zy554cPoints {
    std::vector<tag_t> made;
    bool keep = false;
    ~Zy554cPoints() {
        if (keep || made.empty()) return;
        try {
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                if (TAG_ask_pointer_of_tag(*it)) UPDATE_log_entity_to_delete(*it);
            UPDATE_do_update();
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_drf_centerline", __LINE__, 0);
        }
    }
};

// Status of a validation result: forms 1 (linear), 2 to 5, 6 to 9.
int zy554c_status(int family, int result) {
    if (result == CLINE_too_few) return 1;
    if (result == CLINE_too_many) return 2;
    if (result == CLINE_coincident) return 7;
    if (family == 1) return 8;
    if (result == CLINE_off_line) return 8;
    return family == 2 ? 10 : 11;
}

int zy554c_body(int t, int n, const zy_tag_t* objects, const zy_tag_t* second_object, const double* value,
                zy_tag_t* centerline, Zy554cPoints* made) {
    ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
    ANN_TMP_open_entity_file(tmp);
    ANN_TMP_init_creation(tmp);  // the creation's annotation matrix
    double position[3] = {0, 0, 0};
    double distance = 0;
    if (t >= 13) {
        int subtype = 0;
        int type = cline_type_of(objects[0], &subtype);
        if (!cline_is_arc_type(type, subtype) || k26700(objects[0]) != 1) return 14;
        if (t == 15 || t == 18) {
            if (!second_object || !cline_position_of(*second_object, position)) return 12;
        } else if (t <= 18) {
            if (!value || !std::isfinite(*value)) return 1;
            distance = *value;
        }
        if (t > 18) return 13;
        *centerline = TRX::ANN_OFFPTFactory::FromAssociativity(objects[0], NULL_TAG, t - 12, position, distance,
                                                               t == 15 || t == 18 ? *second_object : NULL_TAG)
                          ->Tag();
        return 0;
    }
    std::vector<tag_t> points(n), views(n);
    bool drawing = DWG_ask_current_drawing() != NULL_TAG;
    for (int i = 0; i < n; ++i) {
        tag_t p = cline_point_on(objects[i]);
        if (p == NULL_TAG) return 6;
        made->made.push_back(p);
        if (drawing && !DWG_is_object_on_drawing(objects[i])) return 15;
        points[i] = p;
        views[i] = ANN_TMP_ask_assoc_view(tmp, 0);
    }
    using namespace TRX::Annot;
    if (t == 1) {
        for (int i = 1; i <= n; ++i)
            if (int r = ANN_CLINE_validate_linear_points(0, i, n, points.data(), views.data())) return zy554c_status(1, r);
        *centerline = LineCenterlineFactory::FromAssociativity(n, points.data(), views.data())->Tag();
    } else if (t >= 2 && t <= 9) {
        bool given = t <= 5;
        double c[3] = {0, 0, 0};
        if (given && (!second_object || !cline_position_of(*second_object, c))) return 9;
        for (int i = 1; i <= n; ++i) {
            int r = given ? ANN_CLINE_validate_drafting_points_2(i, n, points.data(), views.data(), c)
                          : ANN_CLINE_validate_drafting_points(i, n, points.data(), views.data(), c);
            if (r != 0) return zy554c_status(given ? 2 : 3, r);
        }
        tag_t follow = given ? *second_object : NULL_TAG;
        switch ((t - 2) % 4) {
            case 0: *centerline = FullCircleCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, follow)->Tag(); break;
            case 1: *centerline = PartialCircleCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, follow)->Tag(); break;
            case 2: *centerline = FullBoltCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, follow)->Tag(); break;
            default: *centerline = PartialBoltCenterlineFactory::FromAssociativity(n, points.data(), views.data(), c, follow)->Tag(); break;
        }
    } else if (t == 10) {
        if (!value || !std::isfinite(*value)) return 1;
        *centerline = CylinderCenterlineFactory::FromAssociativity(points.data(), views.data(), 1, position, *value)->Tag();
    } else if (t == 11) {
        if (!second_object || !cline_position_of(*second_object, position)) return 12;
        *centerline = CylinderCenterlineFactory::FromAssociativity(points.data(), views.data(), 2, position, 0.0,
                                                                   *second_object)
                          ->Tag();
    } else if (t == 12) {
        *centerline = SymmetricCenterlineFactory::FromAssociativity(points.data(), views.data())->Tag();
    } else {
        return 13;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_PLAIN_NAME void zy554c(const int* type, const int* num_objects, const zy_tag_t objects[],
                                      const zy_tag_t* second_object, const double* value, zy_tag_t* centerline,
                                      int* status) {
    ZY_LEGACY_VOID(zy554c, traced, no_init_test, no_handler, not_retiring) {
        if (!status) return;
        if (centerline) *centerline = NULL_TAG;
        *status = 0;
        if (!type || !num_objects || !centerline || (*num_objects > 0 && !objects)) {
            *status = 1;
            return;
        }
        const int n = *num_objects, t = *type;
        if (n < 1) {
            *status = 1;
        } else if (n > 100) {
            *status = 2;
        } else if (n < 3 && t >= 6 && t <= 9) {
            *status = 3;
        } else if (n != 2 && t >= 10 && t <= 12) {
            *status = 4;
        } else if (n != 1 && t >= 13) {
            *status = 5;
        }
        if (*status != 0) return;
        Zy554cPoints made;
        try {
            *status = zy554c_body(t, n, objects, second_object, value, centerline, &made);
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_drf_centerline", __LINE__, 0);
            *status = kZy554cHostFailure;
            if (*centerline && TAG_ask_pointer_of_tag(*centerline)) {
                try {
                    UPDATE_log_entity_to_delete(*centerline);
                } catch (const std::exception&) {
                }
            }
        }
        if (*status != 0) *centerline = NULL_TAG;
        made.keep = *status == 0;
    } ZY_LEGACY_END;
}
