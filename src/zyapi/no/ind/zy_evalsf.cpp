// Face evaluators: a record the interface allocates around the host's
// surface evaluator, with what it needs to map parameters, convert units
// and place a face seen through an occurrence.
#include <cstring>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/surf/surf.h"
#include "host/topo/topo.h"
#include "zy_evalsf.h"
#include "zy_frame.h"
#include "zy_modl_topo.h"

struct ZY_EVALSF_face_eval_s {
    SURF* surface;
    zy_tag_t face;
    unsigned char is_occurrence;
    int kernel_face;
    int kernel_surface;
    double kernel_to_part;
    double part_to_kernel;
    int map_kind;  // 0 none, 1 offset and scale, 2 the legacy routine
    double u_offset, u_scale;
    double v_offset, v_scale;
};

namespace {

constexpr int kEvalsfBadSelector = 875120;
constexpr int kEvalsfNoMemory = 1105021;
constexpr int kEvalsfNoClosest = 1105032;
constexpr int kEvalsfBadFace = 1105004;
// The array's code is not its position's.
constexpr int kEvalsfNoValues = 1105013;
// Pairs evaluated by the host at a time.
constexpr int kEvalsfChunk = 64;

// The host mask and legacy order of a selector; false for an unknown one.
bool evalsf_selector(int selector, int* mask, int* order) {
    switch (selector) {
        case 0: *mask = 0, *order = 0; return true;
        case 1: *mask = 3, *order = 1; return true;
        case 2: *mask = 59, *order = 2; return true;
        case 3: *mask = 1019, *order = 2; return true;
        case 10: *mask = 7, *order = 1; return true;
        case 11: *mask = 1027, *order = 1; return true;
        case 33: *mask = 2047, *order = 2; return true;
        default: return false;
    }
}

// A live evaluator of this interface: a block of the host's holding the
// whole record and a live host surface evaluator (a freed or foreign
// handle is neither).
bool evalsf_live(const ZY_EVALSF_face_eval_s* e) {
    size_t n = 0;
    if (!e || !SM_ask_block_size(e, &n) || n != sizeof *e) return false;
    size_t s = 0;
    return SM_ask_block_size(e->surface, &s) && s == sizeof(SURF);
}

tag_t evalsf_proto(tag_t face) { return OCC_is_occurrence(face) ? OCC_ask_prototype_of_occ(face) : face; }

int evalsf_build(zy_tag_t face, ZY_EVALSF_p_t* out, int level) {
    int code = 0;
    if (face == NULL_TAG) code = zy::arg_code(1);
    else if (!out) code = zy::arg_code(2);
    if (out) *out = nullptr;
    if (code) return code;
    const tag_t proto = evalsf_proto(face);
    const int kernel_face = TOPO_ask_kernel_tag(proto);
    if (!kernel_face) ERROR_raise("zy_evalsf", __LINE__, kEvalsfBadFace, "No Brakken entity for face_tag");
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(TOPO_ask_object_of_kernel_tag(kernel_face))))
        ERROR_raise("zy_evalsf", __LINE__, kEvalsfBadFace, "face_tag object not a face class object");
    ZY_EVALSF_face_eval_s r;
    std::memset(&r, 0, sizeof r);
    r.face = face;
    r.kernel_face = kernel_face;
    r.is_occurrence = proto != face;
    r.u_scale = r.v_scale = 1;
    // The face's oriented surface: its kernel tag is its face's.
    SURFACE_ask_kernel_surface(proto);
    r.kernel_surface = kernel_face;
    double scales[2];
    PART_ask_bk_scale_factors(proto, scales);
    r.kernel_to_part = scales[0];
    r.part_to_kernel = scales[1];
    if (level >= 79) {
        double um[2] = {0, 1}, vm[2] = {0, 1};
        r.surface = evsrfu_map(proto, level, &r.map_kind, um, vm);
        r.u_offset = um[0], r.u_scale = um[1];
        r.v_offset = vm[0], r.v_scale = vm[1];
    } else {
        r.surface = evsrfu_01(proto);
    }
    if (!r.surface)
        ERROR_raise("zy_evalsf", __LINE__, kEvalsfNoMemory, "Insufficient memory available for EVCSF evalutor");
    // A failure from here on frees the surface evaluator just made.
    try {
        void* block = SM_alloc(sizeof r);
        std::memcpy(block, &r, sizeof r);
        *out = static_cast<ZY_EVALSF_p_t>(block);
    } catch (const TRX::Error::Exception&) {
        evsrff(r.surface);
        ERROR_raise("zy_evalsf", __LINE__, kEvalsfNoMemory, "Insufficient memory available for EVCSF evalutor");
    }
    return 0;
}

// The triples of a selector's mask copied from the host's values.
void evalsf_copy(int mask, const double* from, ZY_EVALSF_value_t* to) {
    double* t = reinterpret_cast<double*>(to);
    auto triple = [&](int i) { std::memcpy(t + 3 * i, from + 3 * i, 3 * sizeof(double)); };
    triple(0);
    if (mask & 1) {
        triple(1), triple(2), triple(3), triple(11);
    }
    if (mask & 8) {
        triple(4), triple(5), triple(6);
    }
    if (mask & 64) {
        for (int i = 7; i <= 10; ++i) triple(i);
    }
}

void evalsf_scaled(double* to, const double* from, double s) {
    for (int i = 0; i < 3; ++i) to[i] = from[i] * s;
}

// One evaluation through the legacy routine (map kind 2): 0 or the host's
// code.  An order-2 failure is tried again at order 1, second derivatives
// then 0.
int evalsf_legacy(const ZY_EVALSF_face_eval_s* e, int mask, int order, double u, double v, ZY_EVALSF_value_t* out) {
    double tr[15], n[3];
    int rc = enpops(e->kernel_surface, u, v, order, 1, tr, n);
    double pos[3] = {0, 0, 0}, du[3] = {0, 0, 0}, dv[3] = {0, 0, 0}, duu[3] = {0, 0, 0}, dvv[3] = {0, 0, 0};
    if (rc != 0 && order == 2) {
        double r1[15];
        if (enpops(e->kernel_surface, u, v, 1, 1, r1, n) == 0) {
            rc = 0;
            std::memcpy(pos, r1, sizeof pos);
            std::memcpy(du, r1 + 3, sizeof du);
            std::memcpy(dv, r1 + 6, sizeof dv);
        }
    } else if (rc == 0) {
        std::memcpy(pos, tr, sizeof pos);
        if (order == 1) {
            std::memcpy(du, tr + 3, sizeof du);
            std::memcpy(dv, tr + 6, sizeof dv);
        } else if (order == 2) {
            std::memcpy(du, tr + 3, sizeof du);
            std::memcpy(duu, tr + 6, sizeof duu);
            std::memcpy(dv, tr + 9, sizeof dv);
            std::memcpy(dvv, tr + 12, sizeof dvv);
        }
    }
    const double s = e->kernel_to_part;
    evalsf_scaled(out->srf_pos, pos, s);
    if (mask & 1) {
        evalsf_scaled(out->srf_du, du, s);
        evalsf_scaled(out->srf_dv, dv, s);
        std::memcpy(out->srf_unormal, n, sizeof n);
        std::memcpy(out->srf_normal, n, sizeof n);
    }
    if (mask & 8) {
        evalsf_scaled(out->srf_d2u, duu, s);
        std::memset(out->srf_dudv, 0, sizeof out->srf_dudv);
        evalsf_scaled(out->srf_d2v, dvv, s);
    }
    if (mask & 64) {
        std::memset(reinterpret_cast<double*>(out) + 21, 0, 4 * 3 * sizeof(double));  // the third derivatives
    }
    return rc;
}

// n evaluations, pair i into record i.
int evalsf_evaluate(const ZY_EVALSF_face_eval_s* e, int mask, int order, int n, const double* uv,
                    ZY_EVALSF_value_t* out) {
    if (e->map_kind == 2) {
        for (int i = 0; i < n; ++i)
            if (int rc = evalsf_legacy(e, mask, order, uv[2 * i], uv[2 * i + 1], out + i)) return rc;
        return 0;
    }
    double mapped[2 * kEvalsfChunk];
    double values[36 * kEvalsfChunk];
    for (int at = 0; at < n; at += kEvalsfChunk) {
        const int m = n - at < kEvalsfChunk ? n - at : kEvalsfChunk;
        const double* pairs = uv + 2 * at;
        if (e->map_kind == 1) {
            for (int i = 0; i < m; ++i) {
                mapped[2 * i] = (pairs[2 * i] - e->u_offset) / e->u_scale;
                mapped[2 * i + 1] = (pairs[2 * i + 1] - e->v_offset) / e->v_scale;
            }
            pairs = mapped;
        }
        evsrfe(e->surface, mask, m, pairs, values);
        for (int i = 0; i < m; ++i) evalsf_copy(mask, values + 36 * i, out + at + i);
    }
    return 0;
}

// The occurrence's 3x4 motion (rows of a 4x4 transform) applied to p, or
// its inverse.
void evalsf_place(zy_tag_t occ, double p[3], bool inverse) {
    double m[16];
    OCC_ask_transform_of_occurrence(occ, m);
    double q[3];
    if (!inverse) {
        for (int r = 0; r < 3; ++r) q[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
    } else {
        // Solve R x = p - t by Cramer's rule (the motion may scale).
        const double b[3] = {p[0] - m[3], p[1] - m[7], p[2] - m[11]};
        auto det3 = [](const double a[9]) {
            return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                   a[2] * (a[3] * a[7] - a[4] * a[6]);
        };
        const double a[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        const double d = det3(a);
        if (d == 0) ERROR_raise("zy_evalsf", __LINE__, KN_ERR_degenerate, "occurrence transform is singular");
        for (int c = 0; c < 3; ++c) {
            double ac[9];
            std::memcpy(ac, a, sizeof ac);
            for (int r = 0; r < 3; ++r) ac[3 * r + c] = b[r];
            q[c] = det3(ac) / d;
        }
    }
    std::memcpy(p, q, sizeof q);
}

// The closest point of the surface (bounded: of the face).
int evalsf_closest(ZY_EVALSF_p_t e, const double point[3], ZY_EVALSF_closest_p_t closest, bool bounded) {
    ZY_CHECK_ARG(evalsf_live(e), 1);
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(closest != nullptr, 3);
    double p[3] = {point[0], point[1], point[2]};
    if (e->is_occurrence) evalsf_place(e->face, p, true);
    for (double& x : p) x *= e->part_to_kernel;
    KN::SurfacePoint c;
    try {
        if (bounded) {
            TOPO_entity f;
            if (!TOPO_ask_face(evalsf_proto(e->face), &f))
                ERROR_raise("zy_evalsf", __LINE__, 875288, "the face is gone");
            c = KN::face_closest_point(f.topology, f.index, p);
        } else {
            c = KN::surface_closest_point(SURFACE_ask_kernel_surface(evalsf_proto(e->face)), p);
        }
    } catch (const TRX::Error::Exception& x) {
        ERROR_note("zy_evalsf", __LINE__, "kernel closest point failed: %d", x.askCode());
        return kEvalsfNoClosest;
    }
    c.distance *= e->kernel_to_part;
    for (double& x : c.point) x *= e->kernel_to_part;
    if (e->is_occurrence) evalsf_place(e->face, c.point, false);
    closest->distance = c.distance;
    closest->uv[0] = c.uv[0];
    closest->uv[1] = c.uv[1];
    std::memcpy(closest->pnt, c.point, sizeof c.point);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_EVALSF_initialize(zy_tag_t face, ZY_EVALSF_p_t* evaluator) {
    ZY_TRACE("ZY_EVALSF_initialize");
    ZY_CHECK_INIT();
    ZY_TRY { return evalsf_build(face, evaluator, 0); }
    ZY_CATCH;
}

ZY_API(c) int ZY_EVALSF_initialize_2(zy_tag_t face, ZY_EVALSF_p_t* evaluator) {
    ZY_TRACE("ZY_EVALSF_initialize_2");
    ZY_CHECK_INIT();
    ZY_TRY { return evalsf_build(face, evaluator, 79); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVALSF_free(ZY_EVALSF_p_t* evaluator) {
    ZY_TRACE("ZY_EVALSF_free");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_TRY {
        if (!*evaluator) return 0;
        ZY_CHECK_ARG(evalsf_live(*evaluator), 1);
        evsrff((*evaluator)->surface);
        SM_free(*evaluator);
        *evaluator = nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVALSF_ask_face_uv_minmax(ZY_EVALSF_p_t evaluator, double uv_min_max[4]) {
    ZY_TRACE("ZY_EVALSF_ask_face_uv_minmax");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evalsf_live(evaluator), 1);
    ZY_CHECK_ARG(uv_min_max != nullptr, 2);
    ZY_TRY { return ZY_MODL_ask_face_uv_minmax(evaluator->face, uv_min_max); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVALSF_evaluate(ZY_EVALSF_p_t evaluator, int deriv_flag, const double uv_pair[2],
                                   ZY_EVALSF_value_p_t value) {
    ZY_TRACE("ZY_EVALSF_evaluate");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evalsf_live(evaluator), 1);
    ZY_CHECK_ARG(uv_pair != nullptr, 3);
    ZY_CHECK_ARG(value != nullptr, 4);
    int mask = 0, order = 0;
    if (!evalsf_selector(deriv_flag, &mask, &order)) return kEvalsfBadSelector;
    ZY_TRY { return evalsf_evaluate(evaluator, mask, order, 1, uv_pair, value); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVALSF_evaluate_array(ZY_EVALSF_p_t evaluator, int deriv_flag, int n, const double uv_pairs[],
                                         ZY_EVALSF_value_t values[]) {
    ZY_TRACE("ZY_EVALSF_evaluate_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evalsf_live(evaluator), 1);
    ZY_CHECK_ARG(n >= 1, 3);
    ZY_CHECK_ARG(uv_pairs != nullptr, 4);
    if (!values) return kEvalsfNoValues;
    int mask = 0, order = 0;
    if (!evalsf_selector(deriv_flag, &mask, &order)) return kEvalsfBadSelector;
    ZY_TRY { return evalsf_evaluate(evaluator, mask, order, n, uv_pairs, values); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVALSF_find_closest_point(ZY_EVALSF_p_t evaluator, const double point[3],
                                             ZY_EVALSF_closest_p_t closest) {
    ZY_TRACE("ZY_EVALSF_find_closest_point");
    ZY_CHECK_INIT();
    ZY_TRY { return evalsf_closest(evaluator, point, closest, false); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EVALSF_ask_minimum_face_dist(ZY_EVALSF_p_t evaluator, const double point[3],
                                                            ZY_EVALSF_closest_p_t closest) {
    ZY_CLAIM("ZY_EVALSF_ask_minimum_face_dist");
    ZY_CHECK_INIT();
    ZY_TRY { return evalsf_closest(evaluator, point, closest, true); }
    ZY_CATCH;
}
