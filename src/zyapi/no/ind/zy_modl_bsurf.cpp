// B-surfaces: sheets of one face from B-spline data (legacy arguments or the
// record), trimmed by loops of 3D or parameter-space curves, through rows of
// points; the four boundary curves of a surface; the data of a B-surface
// face read back, whole or with its loops in parameter space; the caller's
// data repaired and smoothed in place; a face's surface replaced; the
// display flags of poles and knot lines.  Every sheet is a legacy-surface
// feature of its own, so it is saved, undone and rebuilt like any other;
// a creation that fails is rolled back to its mark and leaves nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/ffedit.h"
#include "host/feat/legacy_surface.h"
#include "host/feat/srfc.h"
#include "host/kernel/bsurface.h"
#include "host/legacy/geometry.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_modl_bsurf.h"

namespace {

constexpr int bsurf_ERR_data = 875046;         // counts, orders, knots or weights the data check refuses
constexpr int bsurf_ERR_loops = 875045;        // no loop, or a loop of no curve
constexpr int bsurf_ERR_sense = 875041;        // a sense other than 1 and -1
constexpr int bsurf_ERR_object = 875027;       // no live object (a loop's curve, the tag asked)
constexpr int bsurf_ERR_curve = 875033;        // not a curve, not a spline, not a B-surface face
constexpr int bsurf_ERR_tolerance = 875036;    // a tolerance not above 1e-10
constexpr int bsurf_ERR_create = 875044;       // the surface cannot be made
constexpr int bsurf_ERR_trim = 875047;         // the loops bound no sheet
constexpr int bsurf_ERR_edges = 875048;        // the boundary curves cannot be made
constexpr int bsurf_ERR_weight = 875305;       // a weight not above 1e-10 (0 through points)
constexpr int bsurf_ERR_level = 875350;        // a smoothing level outside 0 to order - 1
constexpr int bsurf_ERR_record = 875179;       // an edit's record without its arrays or counts
constexpr int bsurf_ERR_not_own = 875004;      // the face's feature is not its body's
constexpr int bsurf_ERR_not_convertible = 875176;  // the body cannot hold the replaced face
constexpr int bsurf_ERR_display = 875404;      // display flags of a face that is no B-surface
constexpr int bsurf_ERR_no_part = 1105012;     // no work part
constexpr int64_t bsurf_limit = 2147483600;
constexpr double bsurf_min_weight = 1e-10;
constexpr int bsurf_face_type = 70;
constexpr int bsurf_spline_type = 9;
constexpr int bsurf_illegal_state = 60;        // host state codes from here are not handed out
const char* const bsurf_pole_key = "bsurf.poles";
const char* const bsurf_knot_key = "bsurf.knots";

// Host states of the family (the caller sees code / 4 and code % 4).
enum {
    bsurf_state_u_normalised = 9,
    bsurf_state_v_normalised = 11,
    bsurf_state_u_merged = 20,
    bsurf_state_v_merged = 21,
    bsurf_state_u_rows_removed = 24,
    bsurf_state_v_rows_removed = 25,
    bsurf_state_u_knots_removed = 28,
    bsurf_state_v_knots_removed = 29,
    bsurf_state_u_knots_kept = 32,
    bsurf_state_v_knots_kept = 33,
};

struct BsurfState {
    int code;
    double value[3];
};

// A visible mark without a name: the work rolls back to it and it goes,
// unless the work stands, when it just goes.
class BsurfMark {
public:
    BsurfMark() : mark_(UNDO_QV_set_mark(1, nullptr, &error_)) {}
    ~BsurfMark() {
        if (!mark_) return;
        if (done_)
            UNDO_QV_delete_mark(mark_, nullptr);
        else
            UNDO_QV_roll_back_and_delete(mark_);
    }
    BsurfMark(const BsurfMark&) = delete;
    BsurfMark& operator=(const BsurfMark&) = delete;
    // The status decides: 0 keeps the work.
    int finish(int status) {
        done_ = status == 0;
        return status;
    }

private:
    int error_ = 0;
    int mark_;
    bool done_ = false;
};

// The seven surface arguments as one view.
struct BsurfArgs {
    int nu, nv, ku, kv;
    const double* knots_u;
    const double* knots_v;
    const double* poles;
};

// The data check: counts within the limit (as unsigned numbers) and their
// product, orders 2 to 25, counts at least the orders, weights above
// 1e-10; with `monotonic` (the legacy form) knots that never fall.
bool bsurf_data_ok(const BsurfArgs& a, bool monotonic, bool check_weights = true) {
    const uint64_t nu = static_cast<uint32_t>(a.nu), nv = static_cast<uint32_t>(a.nv);
    if (nu > static_cast<uint64_t>(bsurf_limit) || nv > static_cast<uint64_t>(bsurf_limit) ||
        nu * nv > static_cast<uint64_t>(bsurf_limit))
        return false;
    if (a.ku < 2 || a.ku > 25 || a.kv < 2 || a.kv > 25 || a.nu < a.ku || a.nv < a.kv) return false;
    if (!a.knots_u || !a.knots_v || !a.poles) return false;
    if (monotonic) {
        for (int i = 1; i < a.nu + a.ku; ++i)
            if (!(a.knots_u[i - 1] <= a.knots_u[i])) return false;
        for (int i = 1; i < a.nv + a.kv; ++i)
            if (!(a.knots_v[i - 1] <= a.knots_v[i])) return false;
    }
    if (check_weights) {
        const size_t n = static_cast<size_t>(nu * nv);
        for (size_t i = 0; i < n; ++i)
            if (!(a.poles[4 * i + 3] > bsurf_min_weight)) return false;
    }
    return true;
}

// The kernel's data of checked arguments (poles out of homogeneous form;
// weights kept when any differs from 1).
KN::BSurfaceData bsurf_data_of(const BsurfArgs& a) {
    KN::BSurfaceData d;
    d.u_count = a.nu;
    d.v_count = a.nv;
    d.u_order = a.ku;
    d.v_order = a.kv;
    d.u_knots.assign(a.knots_u, a.knots_u + a.nu + a.ku);
    d.v_knots.assign(a.knots_v, a.knots_v + a.nv + a.kv);
    const size_t n = static_cast<size_t>(a.nu) * a.nv;
    d.poles.resize(3 * n);
    bool rational = false;
    for (size_t i = 0; i < n; ++i) {
        const double w = a.poles[4 * i + 3];
        for (int k = 0; k < 3; ++k) d.poles[3 * i + k] = a.poles[4 * i + k] / w;
        rational |= w != 1.0;
    }
    if (rational) {
        d.weights.resize(n);
        for (size_t i = 0; i < n; ++i) d.weights[i] = a.poles[4 * i + 3];
    }
    return d;
}

// The values of a legacy-surface B-surface (see host/feat/legacy_surface.h).
std::vector<double> bsurf_values(const KN::BSurfaceData& d) {
    const bool rational = !d.weights.empty();
    std::vector<double> v = {double(d.u_order), double(d.v_order), double(d.u_count), double(d.v_count),
                             rational ? 1.0 : 0.0};
    v.reserve(v.size() + d.u_knots.size() + d.v_knots.size() + d.poles.size() + d.weights.size());
    v.insert(v.end(), d.u_knots.begin(), d.u_knots.end());
    v.insert(v.end(), d.v_knots.begin(), d.v_knots.end());
    v.insert(v.end(), d.poles.begin(), d.poles.end());
    v.insert(v.end(), d.weights.begin(), d.weights.end());
    return v;
}

// A new sheet of a legacy-surface form: 0 and its body, drawn, or the
// kernel's code.
int bsurf_make(int form, const std::vector<double>& values, const std::vector<int>& ints,
               const std::vector<tag_t>& curves, tag_t* body) {
    tag_t face = 0;
    if (int rc = LSURF_create(form, values, ints, curves, &face)) return rc;
    *body = TOPO_ask_body_of(face);
    if (!*body) return bsurf_ERR_create;
    const int mode = 1;
    zy__regen_object(&mode, body);
    return 0;
}

// The face a tag names: a face, or a body of one face; 0 for anything else.
tag_t bsurf_face_of(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || o->EntityType() != bsurf_face_type) return 0;
    if (o->EntitySubtype() == TOPO_face_subtype) return tag;
    if (o->EntitySubtype() != 0) return 0;
    const TOPO_body& b = TOPO_ask_body(tag);
    return b.faces.size() == 1 ? b.faces.front() : 0;
}

// The B-surface data of a face (false: not a B-surface face now).
bool bsurf_data_of_face(tag_t face, KN::BSurfaceData* d, TOPO_entity* e) {
    return TOPO_ask_face(face, e) && !e->topology.IsNull() && KN::ask_bsurface(e->topology, e->index, d);
}

template <class T>
T* bsurf_alloc(size_t n) {
    return static_cast<T*>(SM_alloc(std::max<size_t>(1, n) * sizeof(T)));
}

// The record filled from kernel data, its arrays the caller's.
void bsurf_fill_record(const KN::BSurfaceData& d, ZY_MODL_bsurface_t* r) {
    const size_t n = static_cast<size_t>(d.u_count) * d.v_count;
    double* ku = bsurf_alloc<double>(d.u_knots.size());
    double* kv = bsurf_alloc<double>(d.v_knots.size());
    double* p = bsurf_alloc<double>(4 * n);
    std::copy(d.u_knots.begin(), d.u_knots.end(), ku);
    std::copy(d.v_knots.begin(), d.v_knots.end(), kv);
    for (size_t i = 0; i < n; ++i) {
        const double w = d.weights.empty() ? 1.0 : d.weights[i];
        for (int k = 0; k < 3; ++k) p[4 * i + k] = d.poles[3 * i + k] * w;
        p[4 * i + 3] = w;
    }
    r->num_poles_u = d.u_count;
    r->num_poles_v = d.v_count;
    r->order_u = d.u_order;
    r->order_v = d.v_order;
    r->is_rational = d.weights.empty() ? 0 : 1;
    r->knots_u = ku;
    r->knots_v = kv;
    r->poles = p;
}

// Hands the states to the caller: an array of the host's allocator (null
// for none); a state of code 60 or more is noted in the log and not
// copied, the count still including it.
void bsurf_hand_states(const std::vector<BsurfState>& states, int* count, ZY_MODL_state_t** out) {
    *count = static_cast<int>(states.size());
    *out = nullptr;
    if (states.empty()) return;
    *out = bsurf_alloc<ZY_MODL_state_t>(states.size());
    std::memset(*out, 0, states.size() * sizeof(ZY_MODL_state_t));
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].code >= bsurf_illegal_state) {
            HOST_log_printf("illegal state %d\n", states[i].code);
            continue;
        }
        (*out)[i].state_code = states[i].code / 4;
        (*out)[i].state_flags = states[i].code % 4;
        for (int k = 0; k < 3; ++k) (*out)[i].value[k] = states[i].value[k];
    }
}

// Knots moved to run from 0 to 1 (a state when they did not); false for
// knots that span nothing.
bool bsurf_normalise(std::vector<double>* knots, int state, std::vector<BsurfState>* states) {
    const double first = knots->front(), last = knots->back();
    if (!(last > first)) return false;
    if (first == 0 && last == 1) return true;
    for (double& k : *knots) k = (k - first) / (last - first);
    states->push_back({state, {last - first, first, 0}});
    return true;
}

// The record's arguments view.
BsurfArgs bsurf_args(const ZY_MODL_bsurface_t& r) {
    return {r.num_poles_u, r.num_poles_v, r.order_u, r.order_v, r.knots_u, r.knots_v, r.poles};
}

// The weight check apart (875305), after the counts and orders (875046).
int bsurf_check_record(const ZY_MODL_bsurface_t& r) {
    const BsurfArgs a = bsurf_args(r);
    if (!bsurf_data_ok(a, false, false)) return bsurf_ERR_data;
    return bsurf_data_ok(a, false, true) ? 0 : bsurf_ERR_weight;
}

// The tolerance of fix and smooth: 0 stands for the work part's own
// (1e-8 of its kernel's unit); 1105012 without a work part.
int bsurf_tolerance(double* tolerance) {
    if (*tolerance != 0) return 0;
    if (!CONTEXT_ask_work_part()) return bsurf_ERR_no_part;
    *tolerance = 1e-8;
    return 0;
}

// Writes kernel data back into the caller's arrays when it fits them: the
// knots and poles counts no larger than the record's.
int bsurf_write_back(const KN::BSurfaceData& d, ZY_MODL_bsurface_t* r, bool orders) {
    const size_t nu = d.u_knots.size(), nv = d.v_knots.size(), np = static_cast<size_t>(d.u_count) * d.v_count;
    if (nu > static_cast<size_t>(r->num_poles_u + r->order_u) || nv > static_cast<size_t>(r->num_poles_v + r->order_v) ||
        np > static_cast<size_t>(r->num_poles_u) * r->num_poles_v)
        return bsurf_ERR_data;
    bool rational = false;
    for (size_t i = 0; i < np; ++i) {
        const double w = d.weights.empty() ? 1.0 : d.weights[i];
        for (int k = 0; k < 3; ++k) r->poles[4 * i + k] = w == 1.0 ? d.poles[3 * i + k] : d.poles[3 * i + k] * w;
        r->poles[4 * i + 3] = w;
        rational |= w != 1.0;
    }
    std::copy(d.u_knots.begin(), d.u_knots.end(), r->knots_u);
    std::copy(d.v_knots.begin(), d.v_knots.end(), r->knots_v);
    r->num_poles_u = d.u_count;
    r->num_poles_v = d.v_count;
    if (orders) {
        r->order_u = d.u_order;
        r->order_v = d.v_order;
    }
    r->is_rational = rational ? 1 : 0;
    return 0;
}

// The loop check of the trimmed creations, then the curves and ints of the
// feature: 0, or the code of the first fault.
int bsurf_check_loops(int num_loops, const int* per_loop, const int* senses, const zy_tag_t* curves,
                      double tolerance, bool parametric, std::vector<tag_t>* taken, std::vector<int>* ints) {
    if (num_loops < 1 || !per_loop) return bsurf_ERR_loops;
    int64_t total = 0;
    for (int l = 0; l < num_loops; ++l) {
        if (per_loop[l] < 1) return bsurf_ERR_loops;
        total += per_loop[l];
        if (total > bsurf_limit) return bsurf_ERR_loops;
    }
    if (!senses || !curves) return bsurf_ERR_loops;
    ints->assign(1, num_loops);
    ints->insert(ints->end(), per_loop, per_loop + num_loops);
    for (int64_t i = 0; i < total; ++i) {
        if (senses[i] != 1 && senses[i] != -1) return bsurf_ERR_sense;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(curves[i]);
        if (!o || es0017(curves[i]) != 1) return bsurf_ERR_object;
        if (!CURVE_has_kernel_curve(curves[i])) return bsurf_ERR_curve;
        if (parametric && o->EntityType() != bsurf_spline_type) return bsurf_ERR_curve;
        taken->push_back(curves[i]);
    }
    ints->insert(ints->end(), senses, senses + total);
    if (!(tolerance > 1e-10)) return bsurf_ERR_tolerance;
    return 0;
}

int bsurf_create_trimmed(const BsurfArgs& a, int num_loops, const int* per_loop, const int* senses,
                         const zy_tag_t* curves, double tolerance, bool parametric, zy_tag_t* body) {
    if (!bsurf_data_ok(a, true)) return bsurf_ERR_data;
    std::vector<tag_t> taken;
    std::vector<int> ints;
    if (int rc = bsurf_check_loops(num_loops, per_loop, senses, curves, tolerance, parametric, &taken, &ints))
        return rc;
    std::vector<double> values = bsurf_values(bsurf_data_of(a));
    values.push_back(tolerance);
    BsurfMark mark;
    tag_t made = 0;
    const int rc = bsurf_make(parametric ? LSURF_trimmed_bsurface_2d : LSURF_trimmed_bsurface, values, ints, taken,
                              &made);
    if (mark.finish(rc ? bsurf_ERR_trim : 0)) return bsurf_ERR_trim;
    *body = made;
    return 0;
}

int bsurf_edges(const BsurfArgs& a, bool parametric, int* count, int pair[2], zy_tag_t edges[4]) {
    if (!bsurf_data_ok(a, true)) return bsurf_ERR_data;
    BsurfMark mark;
    try {
        const std::vector<KN::Curve> curves = KN::bsurface_boundary(bsurf_data_of(a), parametric);
        for (size_t i = 0; i < 4 && i < curves.size(); ++i) edges[i] = CURVE_create_of_geometry(curves[i]);
    } catch (const TRX::Error::Exception&) {
        std::fill(edges, edges + 4, NULL_TAG);
        return bsurf_ERR_edges;
    }
    mark.finish(0);
    *count = 4;
    pair[0] = pair[1] = 0;
    return 0;
}

// The display flag under `key` of a B-surface face.
int bsurf_ask_flag(zy_tag_t face, const char* key, unsigned char* shown) {
    if (!CONTEXT_ask_work_part()) return bsurf_ERR_no_part;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
    if (!o) return bsurf_ERR_object;
    *shown = 0;
    KN::BSurfaceData d;
    TOPO_entity e;
    if (o->EntityType() != bsurf_face_type || o->EntitySubtype() != TOPO_face_subtype || !bsurf_data_of_face(face, &d, &e))
        return 0;
    const std::string* v = o->Extra(key);
    *shown = v && *v == "1" ? 1 : 0;
    return 0;
}

int bsurf_set_flag(zy_tag_t face, const char* key, unsigned char shown) {
    if (!CONTEXT_ask_work_part()) return bsurf_ERR_no_part;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
    if (!o) return bsurf_ERR_object;
    KN::BSurfaceData d;
    TOPO_entity e;
    if (o->EntityType() != bsurf_face_type || o->EntitySubtype() != TOPO_face_subtype || !bsurf_data_of_face(face, &d, &e))
        return bsurf_ERR_display;
    OM_note_modify(o);
    o->SetExtra(key, shown ? "1" : "");
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v, const double* knots_u,
                                     const double* knots_v, const double* poles, zy_tag_t* body, int* report1,
                                     int* report2) {
    ZY_TRACE("ZY_MODL_create_bsurf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 8);
    ZY_CHECK_ARG(report1 != nullptr, 9);
    ZY_CHECK_ARG(report2 != nullptr, 10);
    *body = NULL_TAG;
    *report1 = *report2 = 0;
    ZY_TRY {
        const BsurfArgs a = {num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles};
        if (!bsurf_data_ok(a, true)) return bsurf_ERR_data;
        BsurfMark mark;
        tag_t made = 0;
        if (mark.finish(bsurf_make(LSURF_bsurface, bsurf_values(bsurf_data_of(a)), {}, {}, &made) ? bsurf_ERR_create : 0))
            return bsurf_ERR_create;
        *body = made;
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_cre_trim_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v,
                                       const double* knots_u, const double* knots_v, const double* poles,
                                       int num_loops, const int* curves_per_loop, const int* senses,
                                       const zy_tag_t* curves, int option, double tolerance, zy_tag_t* body,
                                       int* report1, int* report2) {
    ZY_TRACE("ZY_MODL_cre_trim_bsurf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 14);
    ZY_CHECK_ARG(report1 != nullptr, 15);
    ZY_CHECK_ARG(report2 != nullptr, 16);
    *body = NULL_TAG;
    *report1 = *report2 = 0;
    (void)option;  // the host's option: no trim of this host reads it
    ZY_TRY {
        const BsurfArgs a = {num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles};
        return bsurf_create_trimmed(a, num_loops, curves_per_loop, senses, curves, tolerance, false, body);
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_cre_2dtrim_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v,
                                         const double* knots_u, const double* knots_v, const double* poles,
                                         int num_loops, const int* curves_per_loop, const int* senses,
                                         const zy_tag_t* curves, double tolerance, zy_tag_t* body, int* report1,
                                         int* report2) {
    ZY_TRACE("ZY_MODL_cre_2dtrim_bsurf");
    if (num_loops <= 0)
        return ZY_MODL_create_bsurf(num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles, body,
                                    report1, report2);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 13);
    ZY_CHECK_ARG(report1 != nullptr, 14);
    ZY_CHECK_ARG(report2 != nullptr, 15);
    *body = NULL_TAG;
    *report1 = *report2 = 0;
    ZY_TRY {
        const BsurfArgs a = {num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles};
        return bsurf_create_trimmed(a, num_loops, curves_per_loop, senses, curves, tolerance, true, body);
    } ZY_CATCH;
}

namespace {

// Both boundary-curve exports, after their trace scope.
int bsurf_edges_export(const BsurfArgs& a, bool parametric, int* count, int pair[2], zy_tag_t edges[4], int* report1,
                       int* report2) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 8);
    ZY_CHECK_ARG(pair != nullptr, 9);
    ZY_CHECK_ARG(edges != nullptr, 10);
    ZY_CHECK_ARG(report1 != nullptr, 11);
    ZY_CHECK_ARG(report2 != nullptr, 12);
    *count = 0;
    pair[0] = pair[1] = 0;
    std::fill(edges, edges + 4, NULL_TAG);
    *report1 = *report2 = 0;
    ZY_TRY { return bsurf_edges(a, parametric, count, pair, edges); } ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_bs_edges(int num_poles_u, int num_poles_v, int order_u, int order_v,
                                        const double* knots_u, const double* knots_v, const double* poles, int* count,
                                        int pair[2], zy_tag_t edges[4], int* report1, int* report2) {
    ZY_TRACE("ZY_MODL_create_bs_edges");
    return bsurf_edges_export({num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles}, false, count, pair,
                              edges, report1, report2);
}

ZY_API(cpe) int ZY_MODL_create_bs_2d_edges(int num_poles_u, int num_poles_v, int order_u, int order_v,
                                           const double* knots_u, const double* knots_v, const double* poles,
                                           int* count, int pair[2], zy_tag_t edges[4], int* report1, int* report2) {
    ZY_TRACE("ZY_MODL_create_bs_2d_edges");
    return bsurf_edges_export({num_poles_u, num_poles_v, order_u, order_v, knots_u, knots_v, poles}, true, count, pair,
                              edges, report1, report2);
}

ZY_API(cpe) int ZY_MODL_create_bsurface(const ZY_MODL_bsurface_t* record, zy_tag_t* body, int* num_states,
                                        ZY_MODL_state_t** states) {
    ZY_TRACE("ZY_MODL_create_bsurface");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 1);
    ZY_CHECK_ARG(body != nullptr, 2);
    ZY_CHECK_ARG(num_states != nullptr, 3);
    ZY_CHECK_ARG(states != nullptr, 4);
    *body = NULL_TAG;
    *num_states = 0;
    *states = nullptr;
    ZY_TRY {
        // Any fault of the record is the creation's one code.
        if (bsurf_check_record(*record)) return bsurf_ERR_create;
        KN::BSurfaceData d = bsurf_data_of(bsurf_args(*record));
        std::vector<BsurfState> found;
        if (!bsurf_normalise(&d.u_knots, bsurf_state_u_normalised, &found) ||
            !bsurf_normalise(&d.v_knots, bsurf_state_v_normalised, &found))
            return bsurf_ERR_create;
        BsurfMark mark;
        tag_t made = 0;
        if (mark.finish(bsurf_make(LSURF_bsurface, bsurf_values(d), {}, {}, &made) ? bsurf_ERR_create : 0))
            return bsurf_ERR_create;
        *body = made;
        bsurf_hand_states(found, num_states, states);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_bsurf_thru_pts(int mode, int u_periodic, int v_periodic, int u_degree, int v_degree,
                                              int num_rows, const ZY_MODL_bsurf_row_t* rows, zy_tag_t* body) {
    ZY_TRACE("ZY_MODL_create_bsurf_thru_pts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 8);
    *body = NULL_TAG;
    ZY_CHECK_ARG(mode >= 1 && mode <= 3, 1);
    ZY_CHECK_ARG(u_periodic == 0 || u_periodic == 1, 2);
    ZY_CHECK_ARG(v_periodic == 0 || v_periodic == 1, 3);
    ZY_CHECK_ARG(u_degree >= 1 && u_degree <= 24, 4);
    ZY_CHECK_ARG(v_degree >= 1 && v_degree <= 24, 5);
    const int64_t row_limit = v_periodic ? 2147483599LL - v_degree : bsurf_limit;
    const int64_t point_limit = u_periodic ? 2147483599LL - u_degree : bsurf_limit;
    ZY_CHECK_ARG(num_rows >= v_degree + 1 && num_rows <= row_limit, 6);
    ZY_CHECK_ARG(rows != nullptr, 7);
    int64_t total = 0;
    for (int r = 0; r < num_rows; ++r) {
        const int n = rows[r].num_points;
        total += n;
        ZY_CHECK_ARG(n >= u_degree + 1 && n <= point_limit && total <= bsurf_limit && rows[r].points &&
                         (mode != 3 || rows[r].weights),
                     7);
    }
    ZY_TRY {
        // Every row of one count: the grid the tensor interpolation takes.
        const int nu = rows[0].num_points;
        for (int r = 0; r < num_rows; ++r)
            if (rows[r].num_points != nu) return bsurf_ERR_create;
        const int dim = mode == 3 ? 4 : 3;
        std::vector<double> grid;
        grid.reserve(static_cast<size_t>(dim) * nu * num_rows);
        for (int r = 0; r < num_rows; ++r)
            for (int i = 0; i < nu; ++i) {
                const double* p = rows[r].points + 3 * static_cast<size_t>(i);
                const double w = mode == 3 ? rows[r].weights[i] : 1.0;
                if (!(w > 0)) return bsurf_ERR_weight;
                grid.insert(grid.end(), {p[0] * w, p[1] * w, p[2] * w});
                if (mode == 3) grid.push_back(w);
            }
        KN::BSurfaceData d;
        try {
            d = KN::interpolate_bsurface(grid, dim, nu, num_rows, u_degree, v_degree, u_periodic == 1,
                                         v_periodic == 1);
        } catch (const TRX::Error::Exception&) {
            return bsurf_ERR_create;
        }
        BsurfMark mark;
        tag_t made = 0;
        if (mark.finish(bsurf_make(LSURF_bsurface, bsurf_values(d), {}, {}, &made) ? bsurf_ERR_create : 0))
            return bsurf_ERR_create;
        *body = made;
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_bsurf(zy_tag_t face_or_body, ZY_MODL_bsurface_t* record) {
    ZY_TRACE("ZY_MODL_ask_bsurf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 2);
    std::memset(record, 0, sizeof(*record));
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(face_or_body)) return bsurf_ERR_object;
        const tag_t face = bsurf_face_of(face_or_body);
        KN::BSurfaceData d;
        TOPO_entity e;
        if (!face || !bsurf_data_of_face(face, &d, &e)) return bsurf_ERR_curve;
        bsurf_fill_record(d, record);
        return 0;
    } ZY_CATCH;
}

ZY_API(c) int ZY_MODL_ask_2dtrim_bsurf(zy_tag_t face_or_body, const ZY_MODL_bsurf_2dtrim_opts_t* options,
                                       double tolerance, ZY_MODL_bsurface_t* record, int* num_loops,
                                       int** curves_per_loop, int** senses, zy_tag_t** curves) {
    ZY_TRACE("ZY_MODL_ask_2dtrim_bsurf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_CHECK_ARG(record != nullptr, 4);
    ZY_CHECK_ARG(num_loops != nullptr, 5);
    ZY_CHECK_ARG(curves_per_loop != nullptr, 6);
    ZY_CHECK_ARG(senses != nullptr, 7);
    ZY_CHECK_ARG(curves != nullptr, 8);
    std::memset(record, 0, sizeof(*record));
    *num_loops = 0;
    *curves_per_loop = nullptr;
    *senses = nullptr;
    *curves = nullptr;
    (void)tolerance;  // the loops are the face's own curves, read exactly
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(face_or_body)) return bsurf_ERR_object;
        const tag_t face = bsurf_face_of(face_or_body);
        KN::BSurfaceData d;
        TOPO_entity e;
        if (!face || !bsurf_data_of_face(face, &d, &e)) return bsurf_ERR_curve;
        std::vector<KN::ParameterLoop> loops;
        try {
            KN::face_parameter_loops(e.topology, e.index, &loops);
        } catch (const TRX::Error::Exception&) {
            return bsurf_ERR_create;
        }
        BsurfMark mark;
        std::vector<tag_t> made;
        std::vector<int> counts, signs;
        for (const KN::ParameterLoop& l : loops) {
            counts.push_back(static_cast<int>(l.curves.size()));
            for (size_t i = 0; i < l.curves.size(); ++i) {
                made.push_back(CURVE_create_of_geometry(l.curves[i]));
                signs.push_back(l.senses[i]);
            }
        }
        mark.finish(0);
        bsurf_fill_record(d, record);
        *num_loops = static_cast<int>(counts.size());
        *curves_per_loop = bsurf_alloc<int>(counts.size());
        *senses = bsurf_alloc<int>(signs.size());
        *curves = bsurf_alloc<zy_tag_t>(made.size());
        std::copy(counts.begin(), counts.end(), *curves_per_loop);
        std::copy(signs.begin(), signs.end(), *senses);
        std::copy(made.begin(), made.end(), *curves);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_free_bsurf_data(ZY_MODL_bsurface_t* record) {
    ZY_TRACE("ZY_MODL_free_bsurf_data");
    if (!record) return 0;
    SM_free(record->knots_u);
    SM_free(record->knots_v);
    SM_free(record->poles);
    record->knots_u = record->knots_v = record->poles = nullptr;
    return 0;
}

ZY_API(cpe) int ZY_MODL_fix_bsurface_data(double tolerance, ZY_MODL_bsurface_t* record, int* num_states,
                                          ZY_MODL_state_t** states) {
    ZY_TRACE("ZY_MODL_fix_bsurface_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 2);
    ZY_CHECK_ARG(num_states != nullptr, 3);
    ZY_CHECK_ARG(states != nullptr, 4);
    *num_states = 0;
    *states = nullptr;
    ZY_TRY {
        if (int rc = bsurf_check_record(*record)) return rc;
        if (int rc = bsurf_tolerance(&tolerance)) return rc;
        KN::BSurfaceData d = bsurf_data_of(bsurf_args(*record));
        int merged[2] = {0, 0}, removed[2] = {0, 0};
        KN::fix_bsurface(&d, std::fabs(tolerance), merged, removed);
        std::vector<BsurfState> found;
        if (merged[0]) found.push_back({bsurf_state_u_merged, {double(merged[0]), 0, 0}});
        if (merged[1]) found.push_back({bsurf_state_v_merged, {double(merged[1]), 0, 0}});
        if (removed[0]) found.push_back({bsurf_state_u_rows_removed, {double(removed[0]), 0, 0}});
        if (removed[1]) found.push_back({bsurf_state_v_rows_removed, {double(removed[1]), 0, 0}});
        if (int rc = bsurf_write_back(d, record, true)) return rc;
        bsurf_hand_states(found, num_states, states);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_smooth_bsurface_data(int u_level, int v_level, double tolerance, double smoothing,
                                             ZY_MODL_bsurface_t* record, int* num_states, ZY_MODL_state_t** states) {
    ZY_TRACE("ZY_MODL_smooth_bsurface_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 5);
    ZY_CHECK_ARG(num_states != nullptr, 6);
    ZY_CHECK_ARG(states != nullptr, 7);
    *num_states = 0;
    *states = nullptr;
    (void)smoothing;  // kept for the host's smoother; knot removal has no such weight
    ZY_TRY {
        if (u_level < 0 || u_level >= record->order_u || v_level < 0 || v_level >= record->order_v)
            return bsurf_ERR_level;
        if (int rc = bsurf_check_record(*record)) return rc;
        if (int rc = bsurf_tolerance(&tolerance)) return rc;
        KN::BSurfaceData d = bsurf_data_of(bsurf_args(*record));
        std::vector<BsurfState> found;
        if (!bsurf_normalise(&d.u_knots, bsurf_state_u_normalised, &found) ||
            !bsurf_normalise(&d.v_knots, bsurf_state_v_normalised, &found))
            return bsurf_ERR_data;
        KN::BSurfaceSmoothing done;
        try {
            KN::smooth_bsurface(&d, u_level, v_level, std::fabs(tolerance), &done);
        } catch (const TRX::Error::Exception&) {
            return bsurf_ERR_data;
        }
        if (done.removed[0]) found.push_back({bsurf_state_u_knots_removed, {double(done.removed[0]), 0, 0}});
        if (done.removed[1]) found.push_back({bsurf_state_v_knots_removed, {double(done.removed[1]), 0, 0}});
        if (done.kept[0])
            found.push_back({bsurf_state_u_knots_kept, {double(done.kept[0]), done.kept_distance[0], 0}});
        if (done.kept[1])
            found.push_back({bsurf_state_v_knots_kept, {double(done.kept[1]), done.kept_distance[1], 0}});
        if (int rc = bsurf_write_back(d, record, false)) return rc;
        bsurf_hand_states(found, num_states, states);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_bsurf(zy_tag_t face, const ZY_MODL_bsurface_t* record) {
    ZY_TRACE("ZY_MODL_edit_bsurf");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
        if (!o || o->EntityType() != bsurf_face_type || o->EntitySubtype() != TOPO_face_subtype) return bsurf_ERR_curve;
        if (!record || !record->knots_u || !record->knots_v || !record->poles || record->num_poles_u < 1 ||
            record->num_poles_v < 1 || record->order_u == 0 || record->order_v == 0)
            return bsurf_ERR_record;
        if (bsurf_check_record(*record)) return bsurf_ERR_create;
        const tag_t body = TOPO_ask_body_of(face);
        if (TOPO_ask_body(body).faces.size() != 1) return bsurf_ERR_create;  // a sheet of one face only
        const tag_t feature = TOPO_ask_face_feature(face);
        if (feature && FEAT_ask_creator(body) && feature != CM_ask_eid_of_object(FEAT_ask_creator(body)))
            return bsurf_ERR_not_own;
        BsurfMark mark;
        try {
            FFEDIT_replace_face_surface(face, bsurf_data_of(bsurf_args(*record)));
        } catch (const TRX::Error::Exception& e) {
            const int code = e.askCode();
            return code == FFEDIT_ERR_not_convertible ? bsurf_ERR_not_convertible : bsurf_ERR_create;
        }
        return mark.finish(0);
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_bsurf_pole_display(zy_tag_t face, unsigned char* shown) {
    ZY_TRACE("ZY_MODL_ask_bsurf_pole_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(shown != nullptr, 2);
    ZY_TRY { return bsurf_ask_flag(face, bsurf_pole_key, shown); } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_bsurf_pole_display(zy_tag_t face, unsigned char shown) {
    ZY_TRACE("ZY_MODL_set_bsurf_pole_display");
    ZY_CHECK_INIT();
    ZY_TRY { return bsurf_set_flag(face, bsurf_pole_key, shown); } ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_bsurf_knot_display(zy_tag_t face, unsigned char* shown) {
    ZY_TRACE("ZY_MODL_ask_bsurf_knot_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(shown != nullptr, 2);
    ZY_TRY { return bsurf_ask_flag(face, bsurf_knot_key, shown); } ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_set_bsurf_knot_display(zy_tag_t face, unsigned char shown) {
    ZY_TRACE("ZY_MODL_set_bsurf_knot_display");
    ZY_CHECK_INIT();
    ZY_TRY { return bsurf_set_flag(face, bsurf_knot_key, shown); } ZY_CATCH;
}
