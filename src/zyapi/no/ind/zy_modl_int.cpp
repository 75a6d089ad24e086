// Interference of bodies, intersection of objects and rays traced through
// bodies.  Occurrences are measured where their components place them.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/kernel/measure.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_geo.h"
#include "zy_modl_geo_internal.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

constexpr int int_ERR_face_test = 875051;

// The placed solid of a body or body occurrence; 875032 for anything else.
KN::Entity int_solid(tag_t tag) {
    int t = 0, s = 0;
    if (!type_of(tag, &t, &s) || t != kSolidType || s != kBodySubtype)
        ERROR_raise("zy_modl_int", __LINE__, ERR_not_body, "object %u is not a body", tag);
    return ASSY_ask_occurrence_solid(tag);
}

// The interference of one tool with the target: the kernel's shared
// volume decides a clash, a distance of zero a touch.  The earlier levels
// test the faces of the two for a common curve or point instead of the
// distance.
int int_interference(const KN::Entity& target, const KN::Entity& tool) {
    if (KN::common_volume(target, tool) > 0) return ZY_MODL_INTERF_CLASH;
    if (zy::at_level(zy::Level::Current)) {
        double a[3], b[3];
        return KN::min_distance(target, tool, a, b) <= KN_distance_tolerance ? ZY_MODL_INTERF_TOUCH
                                                                             : ZY_MODL_INTERF_APART;
    }
    KN::Meeting m;
    try {
        m = KN::meet(target, tool, 0);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise("zy_modl_int", __LINE__, int_ERR_face_test, "the face test failed");
    }
    return m.points.empty() && m.curves.empty() ? ZY_MODL_INTERF_APART : ZY_MODL_INTERF_TOUCH;
}

// The entity of an object to intersect: its prototype's for an occurrence,
// placed where the occurrence is for a body.
bool int_entity(tag_t tag, KN::Entity* e) {
    int t = 0, s = 0;
    if (OCC_is_occurrence(tag) && type_of(tag, &t, &s) && t == kSolidType && s == kBodySubtype) {
        *e = ASSY_ask_occurrence_solid(tag);
        return true;
    }
    return entity_of(tag, e);
}

// The parameters of a point on an object, as the intersection records
// give them: a curve's or edge's normalised parameter, a face's u and v.
void int_parameters(tag_t object, const KN::Entity& e, const double p[3], double out[2]) {
    out[0] = out[1] = 0;
    if (e.kind == KN::entity_curve || e.kind == KN::entity_edge) {
        const KN::Curve c = e.kind == KN::entity_curve ? e.curve : KN::edge_curve(e.topology, e.index);
        out[0] = zy::geo::normalised(KN::closest_point(c, p).parameter, KN::ask_range(c));
    } else if (e.kind == KN::entity_face) {
        const KN::FacePoint f = KN::face_point(e.topology, e.index, p);
        out[0] = f.u;
        out[1] = f.v;
    }
    (void)object;
}

void int_free_records(ZY_MODL_intersection_t** records, int count) {
    if (!records) return;
    for (int i = 0; i < count; ++i) SM_free(records[i]);
    SM_free(records);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_check_interference(zy_tag_t target, int num_tools, zy_tag_t* tools, int* results) {
    ZY_TRACE("ZY_MODL_check_interference");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_tools > 0, 2);
    ZY_CHECK_ARG(tools != nullptr, 3);
    ZY_CHECK_ARG(results != nullptr, 4);
    int rc = 0;
    int mark = 0;
    ZY_TRY {
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);  // visible, no name
        if (error) return error;
        const KN::Entity t = int_solid(target);
        std::vector<KN::Entity> placed;
        for (int i = 0; i < num_tools; ++i) placed.push_back(int_solid(tools[i]));
        for (int i = 0; i < num_tools; ++i) results[i] = ZY_MODL_INTERF_APART;
        for (int i = 0; i < num_tools; ++i) results[i] = int_interference(t, placed[i]);
    }
    catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (mark) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return rc;
}

// Mended: a failed intersection rolls back at every level, so nothing it
// made is left behind.
ZY_API(cpe) int ZY_MODL_intersect_objects(zy_tag_t object1, zy_tag_t object2, double tolerance, int* num_intersections,
                                          ZY_MODL_intersection_t*** intersections) {
    ZY_TRACE("ZY_MODL_intersect_objects");
    if (num_intersections) *num_intersections = 0;
    if (intersections) *intersections = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_intersections != nullptr, 4);
    ZY_CHECK_ARG(intersections != nullptr, 5);
    ZY_CHECK_ARG(std::isfinite(tolerance) && tolerance >= 0, 3);
    int rc = 0;
    int mark = 0;
    ZY_MODL_intersection_t** out = nullptr;
    int made = 0;
    ZY_TRY {
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
        if (error) return error;
        KN::Entity e[2];
        const tag_t objects[2] = {object1, object2};
        for (int i = 0; i < 2; ++i)
            if (!int_entity(objects[i], &e[i])) return TAG_ask_pointer_of_tag(objects[i]) ? ERR_not_solid : ERR_no_object;
        const KN::Meeting m = KN::meet(e[0], e[1], tolerance);
        const int count = int(m.points.size() + m.curves.size());
        if (count > 0) {
            out = static_cast<ZY_MODL_intersection_t**>(SM_alloc(count * sizeof *out));
            std::memset(out, 0, count * sizeof *out);
            for (const auto& p : m.points) {
                auto* r = static_cast<ZY_MODL_intersection_t*>(SM_alloc(sizeof(ZY_MODL_intersection_t)));
                std::memset(r, 0, sizeof *r);
                out[made++] = r;
                r->type = 1;
                r->data.obj.object = ES_create_point(p.data());
                int_parameters(object1, e[0], p.data(), r->data.obj.object_values);
                int_parameters(object2, e[1], p.data(), r->data.obj.object_values + 2);
                DSS_REGEN_regen_object(r->data.obj.object);
            }
            for (const KN::Curve& c : m.curves) {
                auto* r = static_cast<ZY_MODL_intersection_t*>(SM_alloc(sizeof(ZY_MODL_intersection_t)));
                std::memset(r, 0, sizeof *r);
                out[made++] = r;
                r->type = 2;
                r->data.obj.object = zy::geo::curve_of_geometry(c);
            }
        }
        UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
        *num_intersections = count;
        *intersections = out;
        return 0;
    }
    catch (const std::exception& x) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(x, zy::source_name(__FILE__), __LINE__, 3));
    }
    int_free_records(out, made);
    if (mark) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return rc;
}

ZY_API(cpe) int ZY_MODL_trace_a_ray(int num_bodies, zy_tag_t* bodies, double origin[3], double direction[3],
                                    double transform[16], int num_desired, int* num_results,
                                    ZY_MODL_ray_hit_point_info_t** hit_list) {
    ZY_TRACE("ZY_MODL_trace_a_ray");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_bodies > 0, 1);
    ZY_CHECK_ARG(bodies != nullptr, 2);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(direction != nullptr, 4);
    ZY_CHECK_ARG(transform != nullptr, 5);
    ZY_CHECK_ARG(num_desired > 0, 6);
    ZY_CHECK_ARG(num_results != nullptr, 7);
    ZY_CHECK_ARG(hit_list != nullptr, 8);
    ZY_TRY {
        *num_results = 0;
        *hit_list = nullptr;
        std::vector<KN::Entity> solids;
        std::vector<Context> contexts;
        for (int i = 0; i < num_bodies; ++i) {
            solids.push_back(int_solid(bodies[i]));
            contexts.push_back(context_of(bodies[i], "ZY_MODL_trace_a_ray"));
        }
        const double* m = transform;
        double o[3], d[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = m[4 * k] * origin[0] + m[4 * k + 1] * origin[1] + m[4 * k + 2] * origin[2] + m[4 * k + 3];
            d[k] = m[4 * k] * direction[0] + m[4 * k + 1] * direction[1] + m[4 * k + 2] * direction[2];
        }
        const std::vector<KN::RayHit> hits = KN::ray_hits(solids, o, d, num_desired);
        if (hits.empty()) return 0;
        auto* out = static_cast<ZY_MODL_ray_hit_point_info_t*>(SM_alloc(hits.size() * sizeof(ZY_MODL_ray_hit_point_info_t)));
        for (size_t i = 0; i < hits.size(); ++i) {
            const KN::RayHit& h = hits[i];
            ZY_MODL_ray_hit_point_info_t& r = out[i];
            r.hit_body = bodies[h.body];
            const Context& cx = contexts[h.body];
            const TOPO_body& tb = TOPO_ask_body(cx.proto);
            r.hit_face = h.face >= 0 && h.face < (int)tb.faces.size() ? map_out(cx, tb.faces[h.face]) : NULL_TAG;
            std::memcpy(r.hit_point, h.point, sizeof r.hit_point);
            std::memcpy(r.hit_normal, h.normal, sizeof r.hit_normal);
            r.distance = h.distance;
        }
        *num_results = int(hits.size());
        *hit_list = out;
        return 0;
    }
    ZY_CATCH;
}
