// Intersection curves: the feature between two sets of faces, bodies, face
// collectors or a datum plane; its edits, read-backs, outputs and parents.
#include <cstring>
#include <vector>

#include "host/curve/icurve.h"
#include "host/feat/curve_fit.h"
#include "host/feat/datum.h"
#include "host/feat/srfc.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_retiring_internal.h"

namespace {

constexpr int kIcurveNotInWorkPart = 1105052;

// The kind of one object of a set (0: none), and the body of a face.
int icurve_kind_of(tag_t t, tag_t* body) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    *body = 0;
    if (OM_cast<TRX::SolidBody>(o)) return ICURVES_set_body;
    if (OM_cast<TRX::SolidFace>(o)) {
        *body = TOPO_ask_body_of(t);
        return ICURVES_set_faces;
    }
    if (OM_cast<TRX::SC_collector>(o)) return ICURVES_set_faces;
    if (OM_cast<TRX::DatumPlane>(o)) return ICURVES_set_plane;
    return 0;
}

// One caller set into host data: every object of the work part (1105052),
// then classified: the first fixes the kind, others are accepted only
// when both are faces of the same body (or collectors, alone); else `bad`.
int icurve_set(int n, const zy_tag_t* tags, int bad, ICURVES_set_s* out) {
    *out = ICURVES_set_s();
    if (n < 1 || !tags) return bad;
    const tag_t work = CONTEXT_ask_work_part();
    for (int i = 0; i < n; ++i) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tags[i]);
        if (!o || o->OwningPart() != work) return kIcurveNotInWorkPart;
    }
    tag_t first_body = 0;
    bool collector = false;
    for (int i = 0; i < n; ++i) {
        tag_t body = 0;
        const int kind = icurve_kind_of(tags[i], &body);
        const bool is_collector = SC_is_collector(tags[i]);
        if (kind == 0) return bad;
        if (i == 0) {
            out->kind = kind;
            first_body = body;
            collector = is_collector;
        } else if (kind != ICURVES_set_faces || out->kind != ICURVES_set_faces || is_collector || collector ||
                   body != first_body) {
            return bad;
        }
        out->objects.push_back(tags[i]);
    }
    if (out->kind == ICURVES_set_body && n > 1) return bad;
    if (out->kind == ICURVES_set_plane && n > 1) return bad;
    return 0;
}

// The caller's sets as the host's intersection data; collectors are made
// for sets of faces and for a body.
int ZY_CURVE__build_icurves_data(int n1, const zy_tag_t* set1, int n2, const zy_tag_t* set2, ICURVES_data_t* d) {
    d->tolerance = srfc1().distance;
    if (const int rc = icurve_set(n1, set1, ZY_ERR_ARG_2, &d->sets[0])) return rc;
    if (const int rc = icurve_set(n2, set2, ZY_ERR_ARG_4, &d->sets[1])) return rc;
    if (d->sets[0].kind == ICURVES_set_plane && d->sets[1].kind == ICURVES_set_plane) return ICURVES_ERR_two_planes;
    const int bad[2] = {ZY_ERR_ARG_2, ZY_ERR_ARG_4};
    for (int i = 0; i < 2; ++i) {
        ICURVES_set_s& s = d->sets[i];
        if (s.kind == ICURVES_set_plane) {
            s.collector = s.objects[0];
        } else if (s.objects.size() == 1 && SC_is_collector(s.objects[0])) {
            // A collector must give faces only (so far it gives nothing else).
            if (SC_ask_faces(s.objects[0]).empty()) return bad[i];
            s.collector = s.objects[0];
            s.given = true;
        } else if (s.kind == ICURVES_set_faces) {
            s.collector = ZY_MODL__face_collector_from_tags(static_cast<int>(s.objects.size()), s.objects.data());
        } else {
            s.collector = SC_collector_from_body(s.objects[0]);
        }
        if (!s.collector) return bad[i];
    }
    // The part-modelling preference this host does not have: off, so both 0.
    d->preferences[0] = d->preferences[1] = 0.0;
    d->angle_tolerance = srfc1().angle;
    return 0;
}

zy_tag_t* icurve_copy(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::memcpy(out, tags.data(), tags.size() * sizeof(zy_tag_t));
    return out;
}

// A set as the host reads it back: a plane; a collector of one body rule
// as the body; else (`as_collector`) the collector, or its faces.
std::vector<tag_t> icurve_read_set(const ICURVES_set_s& s, bool as_collector, bool* is_collector) {
    *is_collector = false;
    if (s.kind == ICURVES_set_plane || !s.collector) return {s.collector};
    if (as_collector) {
        *is_collector = true;
        return {s.collector};
    }
    const std::vector<int> rules = SC_ask_rule_types(s.collector);
    if (rules.size() == 1 && rules[0] == SC_rule_body_faces) return {SC_ask_rule_body(s.collector, 0)};
    return SC_ask_faces(s.collector);
}

int icurve_ask_parms(zy_tag_t feature, int* n1, zy_tag_t** set1, int* n2, zy_tag_t** set2, bool* c1, bool* c2) {
    if (!CM_ask_object_of_eid(feature)) return ZY_ERR_ARG_1;
    ICURVES_data_t d;
    if (const int rc = ICURVES_read_parms(feature, &d)) return rc;
    const bool sc = c1 != nullptr;
    bool is_c[2] = {false, false};
    const std::vector<tag_t> a = icurve_read_set(d.sets[0], sc, &is_c[0]);
    const std::vector<tag_t> b = icurve_read_set(d.sets[1], sc, &is_c[1]);
    *set1 = icurve_copy(a);
    *n1 = static_cast<int>(a.size());
    *set2 = icurve_copy(b);
    *n2 = static_cast<int>(b.size());
    if (sc) {
        *c1 = is_c[0];
        *c2 = is_c[1];
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_int_object(int num_set1, zy_tag_t* set1, int num_set2, zy_tag_t* set2,
                                           zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_int_object");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        return zy::curve_under_mark(1, "ZY CURVE create int object", "zy_curve_icurve", [&] {
            ICURVES_data_t d;
            if (const int rc = ZY_CURVE__build_icurves_data(num_set1, set1, num_set2, set2, &d)) return rc;
            ZY_MODL_curve_fit_data_t fit;
            ZY_MODL_ask_curve_fit_data(&fit);
            d.output_type = fit.method;
            d.degree = fit.method == 2 ? fit.max_degree : 0;
            d.segments = fit.method == 2 ? fit.max_segments : 0;
            tag_t made = 0;
            const int rc = ICURVES_create_feature(d, &made);
            if (rc == 0) *feature = made;
            return rc;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_int_object(int num_set1, zy_tag_t* set1, int num_set2, zy_tag_t* set2,
                                         zy_tag_t feature) {
    ZY_TRACE("ZY_CURVE_edit_int_object");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CM_ask_object_of_eid(feature)) return ZY_ERR_ARG_5;
        ICURVES_data_t old;
        if (const int rc = ICURVES_read_parms(feature, &old)) return rc;
        return zy::curve_under_mark(1, "ZY CURVE edit int object", "zy_curve_icurve", [&] {
            ICURVES_data_t d;
            if (const int rc = ZY_CURVE__build_icurves_data(num_set1, set1, num_set2, set2, &d)) return rc;
            d.tolerance = old.tolerance;
            d.output_type = old.output_type;
            d.degree = old.degree;
            d.segments = old.segments;
            return ICURVES_update_feature(d, feature);
        });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_edit_int_object_with_rebuild(zy_tag_t feature, int method, int degree, int segments) {
    ZY_TRACE("ZY_CURVE_edit_int_object_with_rebuild");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_CURVE_edit_int_object_with_rebuild");
    ZY_TRY {
        if (const int rc = bc_validate_curve_fit_data(method, degree, segments)) return rc;
        if (!CM_ask_object_of_eid(feature)) return ZY_ERR_ARG_1;
        return zy::curve_under_mark(1, "ZY CURVE edit int object with rebuild", "zy_curve_icurve", [&] {
            return ICURVES_set_curve_fit(feature, method, degree, segments);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_int_parms(zy_tag_t feature, int* num_set1, zy_tag_t** set1, int* num_set2,
                                       zy_tag_t** set2) {
    ZY_TRACE("ZY_CURVE_ask_int_parms");
    if (num_set1) *num_set1 = 0;
    if (set1) *set1 = nullptr;
    if (num_set2) *num_set2 = 0;
    if (set2) *set2 = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_set1 != nullptr, 2);
    ZY_CHECK_ARG(set1 != nullptr, 3);
    ZY_CHECK_ARG(num_set2 != nullptr, 4);
    ZY_CHECK_ARG(set2 != nullptr, 5);
    ZY_TRY { return icurve_ask_parms(feature, num_set1, set1, num_set2, set2, nullptr, nullptr); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_ask_int_parms_sc(zy_tag_t feature, int* num_set1, zy_tag_t** set1, int* num_set2,
                                         zy_tag_t** set2, bool* set1_is_collector, bool* set2_is_collector) {
    ZY_TRACE("ZY_CURVE_ask_int_parms_sc");
    if (num_set1) *num_set1 = 0;
    if (set1) *set1 = nullptr;
    if (num_set2) *num_set2 = 0;
    if (set2) *set2 = nullptr;
    if (set1_is_collector) *set1_is_collector = false;
    if (set2_is_collector) *set2_is_collector = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_set1 != nullptr, 2);
    ZY_CHECK_ARG(set1 != nullptr, 3);
    ZY_CHECK_ARG(num_set2 != nullptr, 4);
    ZY_CHECK_ARG(set2 != nullptr, 5);
    ZY_CHECK_ARG(set1_is_collector != nullptr, 6);
    ZY_CHECK_ARG(set2_is_collector != nullptr, 7);
    ZY_TRY {
        return icurve_ask_parms(feature, num_set1, set1, num_set2, set2, set1_is_collector, set2_is_collector);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_int_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_int_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        if (!CM_ask_object_of_eid(feature)) return ZY_ERR_ARG_1;
        std::vector<tag_t> made;
        if (const int rc = ICURVES_ask_developed_curves(feature, &made)) return rc;
        *curves = icurve_copy(made);
        *count = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_int_curve_parents(zy_tag_t curve, zy_tag_t* feature, zy_tag_t parents[2]) {
    ZY_TRACE("ZY_CURVE_ask_int_curve_parents");
    if (feature) *feature = NULL_TAG;
    if (parents) parents[0] = parents[1] = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(curve != NULL_TAG, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_CHECK_ARG(parents != nullptr, 3);
    ZY_TRY {
        tag_t f = 0, p[2] = {0, 0};
        if (ICURVES_ask_curve_parents(curve, &f, p) != 0) return ZY_ERR_ARG_1;
        *feature = f;
        parents[0] = p[0];
        parents[1] = p[1];
        return 0;
    }
    ZY_CATCH;
}
