// The host's numbered solid services of the legacy solid routines.
#include "host/legacy/solids.h"
#include "host/kernel/surface_props.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <algorithm>
#include <array>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/blend.h"
#include "host/feat/boolean.h"
#include "host/feat/datum.h"
#include "host/feat/density.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/feat/revolve.h"
#include "host/feat/srfc.h"
#include "host/feat/sweep.h"
#include "host/kernel/mass.h"
#include "host/kernel/clearance.h"
#include "host/kernel/measure.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/split.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

SWPCOM_s swpcom{};

namespace {

void solids_reset() { swpcom = SWPCOM_s{}; }
const HOST_reset_registration solids_registration{{"legacy solid records", HOST_RESET_service, nullptr, solids_reset}};

// Runs a piece of work that raises host codes and gives its code.
template <class F>
int solids_coded(F&& f) {
    try {
        f();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    } catch (const std::bad_alloc&) {
        return ERROR_no_memory_code;
    } catch (const std::exception&) {
        return ERROR_severe_code;
    }
}

// A body of the work part for a kernel solid, through the layer's es7000.
void solids_primitive(int* code, tag_t* body, const char* what, KN::Body (*make)(const void*), const void* data) {
    if (body) *body = 0;
    const int c = solids_coded([&] {
        HOST__check_fault(what);
        if (!body) ERROR_raise("solids", __LINE__, ERROR_bad_argument_code, "%s: no body address", what);
        if (!CONTEXT_ask_work_part()) ERROR_raise("solids", __LINE__, FEAT_ERR_no_kernel_body, "%s: no work part", what);
        KI_entity_guard held(KI_hold_body(make(data)));
        const int kernel_tag = held.get();
        es7000(&kernel_tag, body);
        held.release();  // es7000 used it up
    });
    if (code) *code = c;
}

bool solids_finite(const double* v, int n) {
    if (!v) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

[[noreturn]] void solids_bad(const char* what) {
    ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "%s: an argument missing or not finite", what);
}

TRX::UString solids_number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return TRX::UString::FromUtf8(text);
}

// The curves of an integer list as one profile string.
std::vector<SWEEP_string> solids_profile(int list) {
    std::vector<int> tags(static_cast<size_t>(KI_colist(list)));
    if (!tags.empty()) KI_gtinli(list, 1, static_cast<int>(tags.size()), tags.data());
    SWEEP_string s;
    for (int t : tags) s.objects.push_back(static_cast<tag_t>(t));
    return {s};
}

tag_t solids_body_of(const std::vector<FEAT_record*>& records) {
    return records.empty() || !records.front() ? 0 : records.front()->body;
}

// The host body a kernel tag of the layer's lists names (a host body's tag).
tag_t solids_host_body(int kernel_tag) { return kernel_tag < KI_first_handle ? TOPO_ask_object_of_kernel_tag(kernel_tag) : 0; }

}  // namespace

// --- Primitives ---------------------------------------------------------------------

void pxbxso(const double origin[3], const double sizes[3], int* code, tag_t* body) {
    struct In {
        const double* o;
        const double* s;
    } in{origin, sizes};
    solids_primitive(code, body, "pxbxso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!solids_finite(a.o, 3) || !solids_finite(a.s, 3)) solids_bad("block");
        KN::Frame f{{a.o[0], a.o[1], a.o[2]}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return KN::make_block(f, a.s).body;
    }, &in);
}

void pxspso(const double centre[3], const double* diameter, int* code, tag_t* body) {
    struct In {
        const double* c;
        const double* d;
    } in{centre, diameter};
    solids_primitive(code, body, "pxspso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!solids_finite(a.c, 3) || !solids_finite(a.d, 1)) solids_bad("sphere");
        return KN::make_sphere(a.c, *a.d).body;
    }, &in);
}

void pxcyso(const double origin[3], const double direction[3], const double* diameter, const double* height,
            int* code, tag_t* body) {
    struct In {
        const double *o, *dir, *d, *h;
    } in{origin, direction, diameter, height};
    solids_primitive(code, body, "pxcyso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!solids_finite(a.o, 3) || !solids_finite(a.dir, 3) || !solids_finite(a.d, 1) || !solids_finite(a.h, 1))
            solids_bad("cylinder");
        return KN::make_cylinder(a.o, a.dir, *a.d, *a.h).body;
    }, &in);
}

void pxtoso(const double origin[3], const double direction[3], const double radii[2], int* code, tag_t* body) {
    struct In {
        const double *o, *dir, *r;
    } in{origin, direction, radii};
    solids_primitive(code, body, "pxtoso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!solids_finite(a.o, 3) || !solids_finite(a.dir, 3) || !solids_finite(a.r, 2)) solids_bad("torus");
        return KN::make_torus(a.o, a.dir, a.r[0], a.r[1]).body;
    }, &in);
}

void pxcoso(const double origin[3], const double direction[3], const double* base_diameter,
            const double* top_diameter, const double* height, int* code, tag_t* body) {
    struct In {
        const double *o, *dir, *b, *t, *h;
    } in{origin, direction, base_diameter, top_diameter, height};
    solids_primitive(code, body, "pxcoso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!solids_finite(a.o, 3) || !solids_finite(a.dir, 3) || !solids_finite(a.b, 1) || !solids_finite(a.t, 1) ||
            !solids_finite(a.h, 1))
            solids_bad("cone");
        return KN::make_cone(a.o, a.dir, *a.b, *a.t, *a.h).body;
    }, &in);
}

void pxprso(const double origin[3], const double direction[3], const int* sides, const double* circumradius,
            const double* height, int* code, tag_t* body) {
    struct In {
        const double* o;
        const double* dir;
        const int* n;
        const double *r, *h;
    } in{origin, direction, sides, circumradius, height};
    solids_primitive(code, body, "pxprso", [](const void* d) {
        const In& a = *static_cast<const In*>(d);
        if (!a.n || !solids_finite(a.o, 3) || !solids_finite(a.dir, 3) || !solids_finite(a.r, 1) ||
            !solids_finite(a.h, 1))
            solids_bad("prism");
        return KN::make_prism(a.o, a.dir, *a.r, *a.h, *a.n).body;
    }, &in);
}

// --- Sweeps ------------------------------------------------------------------------------

void px_extruded(const double* start, const double* end, const double* further, const double direction[3],
                 const int* list, tag_t* body, int* code) {
    (void)further;
    if (body) *body = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("px_extruded");
        if (!start || !end || !list || !body || !solids_finite(direction, 3)) solids_bad("extrusion");
        const TRX::UString limits[2] = {solids_number(*start), solids_number(*end)};
        const TRX::UString offsets[2];
        const double region[3] = {0, 0, 0};
        std::vector<FEAT_record*> records;
        const int rc = SWEEP_create_zy_sweeps(SWEEP_type_extrude, solids_profile(*list), solids_number(0), limits,
                                              offsets, false, true, region, direction, 0, 0, &records);
        if (rc) ERROR_raise("solids", __LINE__, rc, "extrusion refused");
        *body = solids_body_of(records);
    });
    if (code) *code = c;
}

void px_revolved(const double* start, const double* end, const double axis_point[3], const double axis[3],
                 const int* list, tag_t* body, int* code) {
    if (body) *body = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("px_revolved");
        if (!start || !end || !list || !body || !solids_finite(axis_point, 3) || !solids_finite(axis, 3))
            solids_bad("revolution");
        const TRX::UString limits[2] = {solids_number(*start), solids_number(*end)};
        const TRX::UString offsets[2];
        const double region[3] = {0, 0, 0};
        std::vector<FEAT_record*> records;
        const int rc = SWEEP_create_revolved_sweeps(SWEEP_type_revolve, solids_profile(*list), {}, limits, offsets,
                                                    false, true, region, axis_point, axis, 0, &records);
        if (rc) ERROR_raise("solids", __LINE__, rc, "revolution refused");
        *body = solids_body_of(records);
    });
    if (code) *code = c;
}

// --- Inquiries -------------------------------------------------------------------------

void PX_body_ask_box(tag_t body, double box[6]) { KN::box(ASSY_ask_occurrence_solid(body), nullptr, true, box); }

void zadizu_read_psug(double* to_model, double* to_kernel) {
    if (to_model) *to_model = 1.0;
    if (to_kernel) *to_kernel = 1.0;
}

void encont(const int* point, const int* body, int* answer, int* code) {
    if (answer) *answer = 0;
    const int c = solids_coded([&] {
        if (!point || !body || !answer) solids_bad("containment");
        double p[3];
        KI_ask_point(*point, p);
        *answer = 5700 + KN::classify_point(KI_ask_body(*body), p);
    });
    if (code) *code = c;
}

void chcken(const int* body, const int* zero1, const int* zero2, const int flags[9], int* faults, int* second,
            int* third, int* n_faults, int* code) {
    (void)zero1;
    (void)zero2;
    (void)flags;
    if (faults) *faults = 0;
    if (second) *second = 0;
    if (third) *third = 0;
    if (n_faults) *n_faults = 0;
    const int c = solids_coded([&] {
        if (!body || !faults || !second || !third || !n_faults) solids_bad("check");
        std::vector<KN::Fault> found = KN::consistency_faults(KI_ask_body(*body));
        int first_only = 0;
        KI_ouintp(12, &first_only, nullptr);
        if (first_only == 1 && found.size() > 1) found.resize(1);
        if (found.empty()) return;
        KI_entity_guard a(KI_crlist(KI_list_integers)), b(KI_crlist(KI_list_integers)), d(KI_crlist(KI_list_integers));
        for (const KN::Fault& f : found) {
            const int kind = f.kind;
            KI_ptinli(a.get(), 0, 1, &f.code);
            KI_ptinli(b.get(), 0, 1, &kind);
            KI_ptinli(d.get(), 0, 1, &f.index);
        }
        *n_faults = static_cast<int>(found.size());
        *faults = a.release();
        *second = b.release();
        *third = d.release();
    });
    if (code) *code = c;
}

// --- Mass properties ------------------------------------------------------------------

void PX_ask_mass_props_3d(const tag_t* bodies, int count, double density, double accuracy, double* props,
                          double* statistics, bool shells) {
    double area = 0, volume = 0, moment[3] = {0, 0, 0}, inertia[9] = {0}, volume_error = 0, area_error = 0;
    // Within the relative error 1 - accuracy; 1.0 (and anything out of
    // range) asks for the best.
    const bool adaptive = accuracy > 0 && accuracy < 1;
    const double used = adaptive ? accuracy : 1.0;
    KN::MassProps single{};
    std::vector<KN::MassProps> each;
    std::vector<std::array<double, 9>> central(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const KN::Body b = ASSY_ask_occurrence_body(bodies[i]);
        double* tensor = central[static_cast<size_t>(i)].data();
        KN::MassProps m = shells ? KN::area_props_central(b, used, tensor) : KN::mass_props_central(b, used, tensor);
        each.push_back(m);
        if (i == 0) single = m;
        area += m.area;
        volume += m.volume;
        volume_error += m.volume_error;
        area_error += m.area_error;
        // What the density weighs: the volume, or a shell's area.
        const double weight = shells ? m.area : m.volume;
        for (int k = 0; k < 3; ++k) moment[k] += weight * m.centre[k];
        for (int k = 0; k < 9; ++k) inertia[k] += m.inertia[k];
    }
    std::memset(props, 0, sizeof(double) * PX_mass_props_count);
    std::memset(statistics, 0, sizeof(double) * PX_mass_statistics_count);
    const double weighed = shells ? area : volume;
    const double mass = density * weighed;
    double c[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) c[k] = weighed > 0 ? moment[k] / weighed : 0;
    props[0] = area;
    props[1] = volume;
    props[2] = mass;
    for (int k = 0; k < 3; ++k) {
        props[3 + k] = c[k];
        props[6 + k] = density * moment[k];
    }
    // Tensors of mass: about the origin, and about the centre of mass (each
    // body's own central tensor moved by parallel axes from its centre to
    // the common one: never back from the origin, which far from it leaves
    // but a few digits).
    double io[9], ic[9] = {0};
    for (int k = 0; k < 9; ++k) io[k] = density * inertia[k];
    for (size_t b = 0; b < each.size(); ++b) {
        const KN::MassProps& m = each[b];
        const double d[3] = {m.centre[0] - c[0], m.centre[1] - c[1], m.centre[2] - c[2]};
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                ic[3 * i + j] += density * (central[b][3 * i + j] + (shells ? m.area : m.volume) * ((i == j ? d2 : 0) - d[i] * d[j]));
    }
    for (int k = 0; k < 3; ++k) {
        props[9 + k] = io[4 * k];
        props[12 + k] = ic[4 * k];
    }
    props[15] = (ic[0] + ic[4] + ic[8]) / 2;
    // Products of inertia (integrals of yz, xz, xy): the tensor's negated
    // off-diagonal terms.
    const int off[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
        props[16 + k] = -io[3 * off[k][0] + off[k][1]];
        props[19 + k] = -ic[3 * off[k][0] + off[k][1]];
    }
    if (count == 1) {
        for (int k = 0; k < 9; ++k) props[22 + k] = single.axes[k];
        for (int k = 0; k < 3; ++k) props[31 + k] = density * single.principal[k];
    }
    for (int k = 0; k < 3; ++k) {
        props[34 + k] = mass > 0 ? std::sqrt(props[9 + k] / mass) : 0;
        props[37 + k] = mass > 0 ? std::sqrt(props[12 + k] / mass) : 0;
    }
    props[40] = mass > 0 ? std::sqrt(props[15] / mass) : 0;
    props[46] = density;
    statistics[0] = adaptive ? accuracy : 1.0;
    statistics[1] = density;
    statistics[2] = volume_error;
    statistics[3] = area_error;
}

void pxmass(const int* list, const int* kind, double props[47], PXMASS_statistics_s* statistics, int* code) {
    const int c = solids_coded([&] {
        HOST__check_fault("pxmass");
        if (!list || !kind || !props || !statistics) solids_bad("mass properties");
        if (*kind != 2) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "mass properties of kind %d", *kind);
        std::vector<int> tags(static_cast<size_t>(KI_colist(*list)));
        if (tags.empty()) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "no body to measure");
        KI_gtinli(*list, 1, static_cast<int>(tags.size()), tags.data());
        const int units = DENS_good_units(pxdens.units) ? pxdens.units : 4;
        std::vector<tag_t> bodies;
        double density = 0;
        int faces = 0, edges = 0;
        for (int t : tags) {
            const tag_t body = static_cast<tag_t>(t);
            const tag_t proto = OCC_is_entity_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body;
            const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(proto));
            if (!b) ERROR_raise("solids", __LINE__, FEAT_ERR_no_kernel_body, "not a body: %u", body);
            density = ES_ask_solid_density(*b) * DENS_from_kg_m3[units];
            bodies.push_back(body);
            const KN::Body shape = FEAT_ask_body_shape(proto);
            faces += KN::face_count(shape);
            edges += KN::edge_count(shape);
        }
        double stats[PX_mass_statistics_count];
        PX_ask_mass_props_3d(bodies.data(), static_cast<int>(bodies.size()), density, pxdens.accuracy, props, stats);
        *statistics = PXMASS_statistics_s{};
        for (int i = 0; i < 4; ++i) statistics->values[i] = stats[i];
        statistics->counts[0] = static_cast<int32_t>(bodies.size());
        statistics->counts[1] = units;
        statistics->counts[2] = faces;
        statistics->counts[3] = edges;
    });
    if (code) *code = c;
}

// --- Interference ----------------------------------------------------------------------

void pxintf(const tag_t* target, const tag_t* tool, const int* mode, const int* x, int* bodies, const int* y,
            int* count, int* code) {
    (void)x;
    (void)y;
    if (bodies) *bodies = 0;
    if (count) *count = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxintf");
        if (!target || !tool || !mode || !bodies || !count) solids_bad("interference");
        const KN::Entity a = ASSY_ask_occurrence_solid(*target);
        const KN::Entity b = ASSY_ask_occurrence_solid(*tool);
        if (*mode == 1) {
            *count = KN::clearance(a, b, 0).kind == KN::clearance_touching ? 1 : 0;
            return;
        }
        if (*mode != 2) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "interference mode %d", *mode);
        const KN::Body shared = KN::common(a, b);
        if (shared.IsNull()) return;
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) ERROR_raise("solids", __LINE__, FEAT_ERR_no_kernel_body, "no work part");
        KI_entity_guard list(KI_crlist(KI_list_integers));
        const int made = static_cast<int>(ES_create_solid_body(part, shared));
        KI_ptinli(list.get(), 0, 1, &made);
        *count = 1;
        *bodies = list.release();
    });
    if (code) *code = c;
}

void pxkill(const tag_t* body) {
    if (body && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(*body))) OM_delete_object(*body);
}

void pxprc1(const int* list, int* n, void (*fn)(const tag_t*), int* z) {
    if (z) *z = 0;
    if (n) *n = 0;
    if (!list || !fn) return;
    std::vector<int> tags(static_cast<size_t>(KI_colist(*list)));
    if (!tags.empty()) KI_gtinli(*list, 1, static_cast<int>(tags.size()), tags.data());
    for (int t : tags) {
        const tag_t tag = static_cast<tag_t>(t);
        fn(&tag);
    }
    if (n) *n = static_cast<int>(tags.size());
}

// --- Rays -------------------------------------------------------------------------------

void PX_transform_of_occurrence(tag_t occurrence, bool invert, int* transform) {
    double t[16], m[12];
    OCC_ask_transform_of_occurrence(occurrence, t);
    std::memcpy(m, t, sizeof m);
    if (invert) {
        // A motion: the inverse is the transposed rotation and the turned-back translation.
        double r[12];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) r[4 * i + j] = m[4 * j + i];
            r[4 * i + 3] = -(m[i] * m[3] + m[4 + i] * m[7] + m[8 + i] * m[11]);
        }
        std::memcpy(m, r, sizeof m);
    }
    *transform = KI_create_transform(m);
}

void rayfir(const int* bodies, const int* transforms, const int* zero, const double origin[3],
            const double direction[3], int* n, int* points, int* faces, int* hits, int* code) {
    (void)zero;
    if (n) *n = 0;
    if (points) *points = 0;
    if (faces) *faces = 0;
    if (hits) *hits = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("rayfir");
        if (!bodies || !transforms || !n || !points || !faces || !hits || !solids_finite(origin, 3) ||
            !solids_finite(direction, 3))
            solids_bad("ray");
        const int count = KI_colist(*bodies);
        if (KI_colist(*transforms) != count) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "a transformation per body");
        std::vector<int> body_tags(static_cast<size_t>(count)), placing(static_cast<size_t>(count));
        if (count > 0) {
            KI_gttgli(*bodies, 1, count, body_tags.data());
            KI_gttgli(*transforms, 1, count, placing.data());
        }
        std::vector<KN::Entity> entities;
        entities.reserve(body_tags.size());
        for (int i = 0; i < count; ++i) {
            double m[12];
            KI_ask_transform(placing[static_cast<size_t>(i)], m);
            entities.push_back(KN::body_entity(KI_ask_body(body_tags[static_cast<size_t>(i)]), m));
        }
        const std::vector<KN::RayHit> found =
            KN::ray_hits(entities, origin, direction, std::numeric_limits<int>::max());
        std::vector<double> xyz;
        xyz.reserve(found.size() * 3);
        std::vector<int> face_tags, indexes;
        for (const KN::RayHit& h : found) {
            xyz.insert(xyz.end(), h.point, h.point + 3);
            const tag_t host = solids_host_body(body_tags[static_cast<size_t>(h.body)]);
            tag_t face = 0;
            if (host) {
                const TOPO_body& t = TOPO_ask_body(host);
                if (h.face >= 0 && static_cast<size_t>(h.face) < t.faces.size()) face = t.faces[static_cast<size_t>(h.face)];
            }
            face_tags.push_back(face ? TOPO_ask_kernel_tag(face) : 0);
            indexes.push_back(h.body + 1);
        }
        KI_entity_guard p(KI_crlist_of_reals(xyz)), f(KI_crlist(KI_list_tags)), b(KI_crlist(KI_list_integers));
        if (!found.empty()) {
            KI_pttgli(f.get(), 0, static_cast<int>(face_tags.size()), face_tags.data());
            KI_ptinli(b.get(), 0, static_cast<int>(indexes.size()), indexes.data());
        }
        *n = static_cast<int>(found.size());
        *points = p.release();
        *faces = f.release();
        *hits = b.release();
    });
    if (code) *code = c;
}

void idsoff(const int* face, int* surface, int* sense, int* code) {
    if (surface) *surface = 0;
    if (sense) *sense = 0;
    const int c = solids_coded([&] {
        if (!face || !surface || !sense) solids_bad("surface of a face");
        KN::Body body;
        int index = -1;
        KI_ask_face(*face, &body, &index);
        *surface = *face;
    });
    if (code) *code = c;
}

void enpogs(const int* surface, const double point[3], double normal[3], int* code) {
    const int c = solids_coded([&] {
        if (!surface || !normal || !solids_finite(point, 3)) solids_bad("surface normal");
        KN::Body body;
        int index = -1;
        KI_ask_face(*surface, &body, &index);
        const KN::FaceClosest at = KN::face_closest_point(KN::topology(body), index, point, false, KN_distance_tolerance);
        std::memcpy(normal, at.normal, 3 * sizeof(double));
    });
    if (code) *code = c;
}

void idcoen(const int* body, const int* kind, int* list, int* n, int* code) {
    if (list) *list = 0;
    if (n) *n = 0;
    const int c = solids_coded([&] {
        if (!body || !kind || !list || !n) solids_bad("entities of a body");
        if (*kind != 5004 && *kind != 5005 && *kind != 5002)
            ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "entity kind %d", *kind);
        std::vector<int> tags;
        const tag_t object = *body < KI_first_handle ? TOPO_ask_object_of_kernel_tag(*body) : 0;
        TOPO_entity face;
        if (*kind != 5004 && object && TOPO_ask_face(object, &face)) {
            // The edges of one face, in the body's order of edges.
            const TOPO_body& t = TOPO_ask_body(face.body);
            for (int e : KN::face_edges(t.topology, face.index)) tags.push_back(TOPO_ask_kernel_tag(t.edges[static_cast<size_t>(e)]));
        } else {
            const tag_t host = solids_host_body(*body);
            if (!host) ERROR_raise("solids", __LINE__, KI_ERR_invalid_entity, "no host body of %d", *body);
            const TOPO_body& t = TOPO_ask_body(host);
            for (tag_t e : *kind == 5004 ? t.faces : t.edges) tags.push_back(TOPO_ask_kernel_tag(e));
        }
        KI_entity_guard l(KI_crlist(KI_list_tags));
        if (!tags.empty()) KI_pttgli(l.get(), 0, static_cast<int>(tags.size()), tags.data());
        *n = static_cast<int>(tags.size());
        *list = l.release();
    });
    if (code) *code = c;
}

void enbyty(const int* body, int* type, int* code) {
    if (type) *type = 0;
    const int c = solids_coded([&] {
        if (!body || !type) solids_bad("body type");
        switch (KI_ask_body(*body).Kind()) {
            case KN::body_solid: *type = 5601; break;
            case KN::body_sheet: *type = 5602; break;
            case KN::body_wire: *type = 5603; break;
            default: *type = 0; break;
        }
    });
    if (code) *code = c;
}

void idscen(const int* face, const int* kind, int* surface, int* code) {
    if (surface) *surface = 0;
    const int c = solids_coded([&] {
        if (!face || !kind || !surface) solids_bad("surface of a face");
        if (*kind != 2003) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "entity kind %d", *kind);
        if (*face == 0) return;
        KN::Body body;
        int index = -1;
        KI_ask_face(*face, &body, &index);
        if (!KN::face_surface_of(KN::topology(body), index).IsNull()) *surface = *face;
    });
    if (code) *code = c;
}

// --- Occurrences ----------------------------------------------------------------------

void OCC_untransform_point(const double in[3], tag_t occurrence, double out[3]) {
    if (!OCC_is_entity_occurrence(occurrence)) {
        if (out != in) std::memcpy(out, in, 3 * sizeof(double));
        return;
    }
    double t[16];
    OCC_ask_transform_of_occurrence(occurrence, t);
    const double d[3] = {in[0] - t[3], in[1] - t[7], in[2] - t[11]};
    for (int i = 0; i < 3; ++i) out[i] = t[i] * d[0] + t[4 + i] * d[1] + t[8 + i] * d[2];
}

void OCC_transform_direction(const double in[3], tag_t occurrence, double out[3]) {
    if (!OCC_is_entity_occurrence(occurrence)) {
        if (out != in) std::memcpy(out, in, 3 * sizeof(double));
        return;
    }
    double t[16];
    OCC_ask_transform_of_occurrence(occurrence, t);
    const double v[3] = {in[0], in[1], in[2]};
    for (int i = 0; i < 3; ++i) out[i] = t[4 * i] * v[0] + t[4 * i + 1] * v[1] + t[4 * i + 2] * v[2];
}

// --- Combining, face sheets and copies ------------------------------------------

namespace {

// The host body of a kernel tag that is a built body of the work part.
tag_t solids_work_body(int kernel_tag) {
    const tag_t b = solids_host_body(kernel_tag);
    const auto* body = b ? OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(b)) : nullptr;
    if (!body || body->shape.IsNull() || PART_ask_part_of_object(b) != CONTEXT_ask_work_part())
        ERROR_raise("solids", __LINE__, KI_ERR_invalid_entity, "no body of the work part: %d", kernel_tag);
    return b;
}

// Deletes a body, with the feature that makes it when one does.
void solids_delete_body(tag_t body) {
    if (FEAT_record* f = FEAT_ask_creator(body)) {
        int error = 0;
        ui_delete_feature({f->Tag()}, &error);
        if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be deleted", body);
        return;
    }
    OM_delete_object(body);
}

// The booleans of bodies: the target, then the tools; the results.
std::vector<tag_t> solids_boolean(int sign, const std::vector<tag_t>& bodies) {
    for (tag_t b : bodies) {
        int error = 0;
        ui_add_cmod_data(b, &error);  // a root feature for a body none builds
        if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be combined", b);
    }
    FEAT_record* f = nullptr;
    const int error =
        FEAT_create_boolean(sign, bodies[0], std::vector<tag_t>(bodies.begin() + 1, bodies.end()), &f);
    if (error) ERROR_raise("solids", __LINE__, error, "boolean of %zu bodies", bodies.size());
    std::vector<tag_t> made = {f->body};
    made.insert(made.end(), f->pieces.begin(), f->pieces.end());
    std::vector<tag_t> out;
    for (tag_t t : made) {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        if (b && !b->shape.IsNull()) out.push_back(t);  // none when nothing is left
    }
    return out;
}

// Sheets sewn by a SEW feature on the first (a root feature first for a
// body none builds): the first becomes the sewn body, the others are
// consumed by it; its history goes on.
std::vector<tag_t> solids_sew(const std::vector<tag_t>& sheets) {
    for (tag_t b : sheets) {
        int error = 0;
        ui_add_cmod_data(b, &error);
        if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be sewn", b);
    }
    FEAT_record* f = nullptr;
    const int error = FEAT_create_sew(sheets[0], std::vector<tag_t>(sheets.begin() + 1, sheets.end()), &f);
    if (error) ERROR_raise("solids", __LINE__, error, "sewing of %zu sheets", sheets.size());
    return {f->body};
}

}  // namespace

void pxjoin(const int* operation, const int* list, int* output, int* n, int* code) {
    if (output) *output = 0;
    if (n) *n = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxjoin");
        if (!operation || !list || !output || !n) solids_bad("join");
        const int count = KI_colist(*list);
        std::vector<int> kernel(static_cast<size_t>(count));
        if (count > 0) KI_gttgli(*list, 1, count, kernel.data());
        if (*operation < 1 || *operation > 4)
            ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "join operation %d", *operation);
        if (count < 2) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "join of %d bodies", count);
        std::vector<tag_t> bodies;
        for (int k : kernel) bodies.push_back(solids_work_body(k));
        std::vector<tag_t> results = UNDO_run_under_invisible_mark([&] {
            if (*operation != 3) return solids_boolean(*operation == 4 ? 3 : *operation, bodies);
            return solids_sew(bodies);
        });
        KI_entity_guard out(KI_crlist(KI_list_integers));
        for (tag_t t : results) KI_ptinli(out.get(), 0, 1, reinterpret_cast<const int*>(&t));
        *n = static_cast<int>(results.size());
        *output = out.release();
    });
    if (code) *code = c;
}

void occ_idcoen(const tag_t* body, const int* kind, const int* list, int* n) {
    if (n) *n = 0;
    HOST__check_fault("occ_idcoen");
    if (!body || !kind || !list) solids_bad("entities of a body");
    if (*kind != 5004 && *kind != 5002) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "entity kind %d", *kind);
    const tag_t proto = OCC_is_entity_occurrence(*body) ? OCC_ask_prototype_of_occ(*body) : *body;
    KI_colist(*list);  // raises for no such list
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(proto))) return;
    const TOPO_body& t = TOPO_ask_body(proto);
    const std::vector<tag_t>& objects = *kind == 5004 ? t.faces : t.edges;
    for (tag_t e : objects) KI_ptinli(*list, 0, 1, reinterpret_cast<const int*>(&e));
    if (n) *n = static_cast<int>(objects.size());
}

void KI_enbyty(int body, int* type) {
    int code = 0;
    enbyty(&body, type, &code);
    if (code) ERROR_raise("solids", __LINE__, code, "no body: %d", body);
}

int PX_face_ask_type(tag_t face) { return pxpsus(face); }

int px_ftn_ask_tags_of_face(const tag_t* face, const int* option, int* kernel_sheet, int* kernel_face, int* other) {
    TOPO_entity e;
    const int tag = face && TOPO_ask_face(*face, &e) ? TOPO_ask_kernel_tag(*face) : 0;
    if (kernel_sheet) *kernel_sheet = 0;
    if (kernel_face) *kernel_face = tag;
    if (other) *other = option && *option == 1 ? tag : 0;
    return 0;
}

void crshfa(const int* kernel_face, int* kernel_sheet, int* code) {
    if (kernel_sheet) *kernel_sheet = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("crshfa");
        if (!kernel_face || !kernel_sheet) solids_bad("sheet of a face");
        KN::Body body;
        int index = -1;
        KI_ask_face(*kernel_face, &body, &index);
        *kernel_sheet = KI_hold_body(KN::face_sheet(KN::topology(body), index).body);
    });
    if (code) *code = c;
}

int PX_ask_tag_of_body(tag_t body, int* kernel_body) {
    es7010(&body, kernel_body);
    return 0;
}

void KI_copyen(int kernel_body, int* new_kernel_body) {
    if (new_kernel_body) *new_kernel_body = 0;
    HOST__check_fault("KI_copyen");
    const KN::Body b = KI_ask_body(kernel_body);
    if (new_kernel_body) *new_kernel_body = KI_hold_body(b);
}

void strip_qv_body(int* kernel_body) { (void)kernel_body; }

// --- Blends of edges picked by points --------------------------------------------

namespace {

// The kernel tag of the object of `objects` (the faces or edges of `t`)
// nearest to a point within the distance tolerance, or 0.
int solids_nearest(const TOPO_body& t, const std::vector<tag_t>& objects, KN::EntityKind kind, const double xyz[3]) {
    KN::Entity point;
    point.kind = KN::entity_point;
    for (int i = 0; i < 3; ++i) point.point[i] = xyz[i];
    double best = srfc1().distance;
    tag_t found = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        KN::Entity e;
        e.topology = t.topology;
        e.kind = kind;
        e.index = static_cast<int>(i);
        double pa[3], pb[3];
        const double d = KN::min_distance(e, point, pa, pb);
        if (d < best || (d <= best && !found)) {
            best = d;
            found = objects[i];
        }
    }
    return found ? TOPO_ask_kernel_tag(found) : 0;
}

void solids_at_point(const int* body, const double xyz[3], int* out, bool faces) {
    if (out) *out = 0;
    if (!body || !xyz || !out) solids_bad("entity at a point");
    if (!solids_finite(xyz, 3)) solids_bad("entity at a point");
    const tag_t host = solids_host_body(*body);
    if (!host) ERROR_raise("solids", __LINE__, KI_ERR_invalid_entity, "no host body of %d", *body);
    const TOPO_body& t = TOPO_ask_body(host);
    *out = faces ? solids_nearest(t, t.faces, KN::entity_face, xyz) : solids_nearest(t, t.edges, KN::entity_edge, xyz);
}

}  // namespace

void apx003(const int* body, const double xyz[3], int* face) { solids_at_point(body, xyz, face, true); }
void apx002(const int* body, const double xyz[3], int* edge) { solids_at_point(body, xyz, edge, false); }

void pxblend(const int* body, const int* option, const int* edges, const int* count, const double* radius1,
             const double* radius2, int* a, int* b, int* c, const double* tolerance, int* code) {
    (void)option;
    (void)radius2;
    for (int* out : {a, b, c})
        if (out) *out = 0;
    const int failure = solids_coded([&] {
        HOST__check_fault("pxblend");
        if (!body || !edges || !radius1 || !solids_finite(radius1, 1)) solids_bad("blend");
        const tag_t host = solids_work_body(*body);
        const int n = KI_colist(*edges);
        if (count && *count != n) ERROR_raise("solids", __LINE__, KI_ERR_failure, "blend of %d edges, %d listed", *count, n);
        std::vector<int> kernel(static_cast<size_t>(n));
        if (n > 0) KI_gttgli(*edges, 1, n, kernel.data());
        BLEND_ui_data data;
        data.radius = solids_number(*radius1);
        data.tolerance = tolerance ? *tolerance : srfc1().distance;
        // The edges by their place in the body's topology: a body that no
        // feature builds gets one first, which names its edges anew.
        std::vector<int> places;
        for (int k : kernel) {
            const tag_t edge = k < KI_first_handle ? TOPO_ask_object_of_kernel_tag(k) : 0;
            TOPO_entity at;
            if (!edge || !TOPO_ask_edge(edge, &at) || at.body != host)
                ERROR_raise("solids", __LINE__, KI_ERR_invalid_entity, "no edge of the body: %d", k);
            places.push_back(at.index);
        }
        UNDO_run_under_invisible_mark([&] {
            int error = 0;
            ui_add_cmod_data(host, &error);  // a root feature for a body none builds
            if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be blended", host);
            const TOPO_body& t = TOPO_ask_body(host);
            for (int place : places) {
                BLEND_edge_spec e;
                e.edge = t.edges.at(static_cast<size_t>(place));
                data.edges.push_back(e);
            }
            tag_t feature = 0;
            error = BLEND_create_feature(data, &feature);
            if (error) ERROR_raise("solids", __LINE__, error, "blend of %d edges", n);
        });
    });
    if (code) *code = failure;
}

// --- Splits -----------------------------------------------------------------------

namespace {

// A split of a body (SPLIT_BODY, a kind that changes its target: the first
// piece stays the target, the others are its pieces): what cuts it, a plane
// (its origin and normal, version 1 data), or its input, a face by name or
// a body it keeps.
struct SolidsSplitData : TRX::FeatureData {
    int kind = KN::SplitTool::plane;
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
};

// The body split by its tool as it stands at the feature's place.
KN::Result solids_split_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const auto* d = dynamic_cast<const SolidsSplitData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("solids", __LINE__, FEAT_ERR_no_kernel_body, "%s: the body is not built",
                    FREC_ask_proper_name(f).c_str());
    KN::SplitTool tool;
    tool.kind = static_cast<KN::SplitTool::Kind>(d->kind);
    std::memcpy(tool.origin, d->origin, sizeof tool.origin);
    std::memcpy(tool.normal, d->normal, sizeof tool.normal);
    for (const TRX::FeatureInput& in : f.inputs) {
        // A datum plane it follows: where the plane stands now.
        KN::Frame frame;
        if (in.kind == TRX::feature_input_datum) {
            if (!DATUM_ask_plane_frame(in.object, &frame))
                ERROR_raise("solids", __LINE__, FEAT_ERR_bad_input, "%s: the cutting datum plane is gone",
                            FREC_ask_proper_name(f).c_str());
            std::memcpy(tool.origin, frame.origin, sizeof tool.origin);
            std::memcpy(tool.normal, frame.z, sizeof tool.normal);
        }
        if (in.kind == TRX::feature_input_face && !FEAT_face_of_input(in, &tool.topology, &tool.face_index))
            ERROR_raise("solids", __LINE__, FEAT_ERR_bad_input, "%s: the cutting face %s",
                        FREC_ask_proper_name(f).c_str(), FEAT_lost_input_text(in).c_str());
        if (in.kind == TRX::feature_input_kept_body) {
            const KN::Body* cutter = nullptr;
            const KN::NameTable* cutter_names = nullptr;
            tool.tool = FEAT_ask_building_state(in.object, &cutter, &cutter_names) ? *cutter : FEAT_ask_body_shape(in.object);
        }
    }
    return KN::split(*shape, tool, o);
}

void solids_split_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SolidsSplitData&>(data);
    out.PutI32(d.kind);
    for (double v : d.origin) out.PutF64(v);
    for (double v : d.normal) out.PutF64(v);
}
TRX::FeatureDataPtr solids_split_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SolidsSplitData>();
    d->kind = in.GetI32();
    if (d->kind < KN::SplitTool::plane || d->kind > KN::SplitTool::body) return nullptr;
    for (double& v : d->origin) v = in.GetF64();
    for (double& v : d->normal) v = in.GetF64();
    return d;
}

const bool solids_split_registered = [] {
    FeatureKind k;
    k.type = "SPLIT_BODY";
    k.output = feature_output_modify;
    k.build = solids_split_build;
    k.write = solids_split_write;
    k.read = solids_split_read;
    FEAT_register_kind(k);
    return true;
}();

// Splits the bodies of a tag list by the tool (`cutter` the face or body
// object of a face or body tool): the pieces' host tags.
std::vector<tag_t> solids_split(int bodies, const KN::SplitTool& tool, tag_t cutter = 0) {
    const int count = KI_colist(bodies);
    std::vector<int> kernel(static_cast<size_t>(count));
    if (count > 0) KI_gttgli(bodies, 1, count, kernel.data());
    if (count < 1) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "split of %d bodies", count);
    std::vector<tag_t> hosts;
    for (int k : kernel) hosts.push_back(solids_work_body(k));
    return SOLIDS_split_bodies(hosts, tool, cutter);
}

}  // namespace

std::vector<tag_t> SOLIDS_split_bodies(const std::vector<tag_t>& hosts, const KN::SplitTool& tool, tag_t cutter) {
    if (hosts.empty()) ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "split of no body");
    return UNDO_run_under_invisible_mark([&] {
        std::vector<tag_t> pieces;
        for (tag_t b : hosts) {
            const KN::Result r = KN::split(FEAT_ask_body_shape(b), tool);  // the kernel's refusal first
            if (tool.kind == KN::SplitTool::face && !cutter) {
                // A face of no object (a held sheet): nothing to refer to,
                // the pieces are bodies of their own.
                const tag_t part = PART_ask_part_of_object(b);
                solids_delete_body(b);
                for (const KN::Body& piece : r.bodies) {
                    const tag_t made = ES_create_solid_body(part, piece);
                    int error = 0;
                    ui_add_cmod_data(made, &error);
                    if (error) ERROR_raise("solids", __LINE__, error, "piece of body %u", b);
                    pieces.push_back(made);
                }
                continue;
            }
            int error = 0;
            ui_add_cmod_data(b, &error);
            if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be split", b);
            auto d = std::make_shared<SolidsSplitData>();
            d->kind = tool.kind;
            std::memcpy(d->origin, tool.origin, sizeof d->origin);
            std::memcpy(d->normal, tool.normal, sizeof d->normal);
            std::vector<TRX::FeatureInput> inputs;
            KN::Frame datum;
            if (tool.kind == KN::SplitTool::plane && cutter && DATUM_ask_plane_frame(cutter, &datum))
                inputs.push_back(FEAT_input_of_object(cutter));
            if (tool.kind == KN::SplitTool::face) inputs.push_back(FEAT_input_of_object(cutter));
            if (tool.kind == KN::SplitTool::body) inputs.push_back({TRX::feature_input_kept_body, cutter, std::string(), 0});
            FEAT_record* f = nullptr;
            error = FEAT_create_tool_feature("SPLIT_BODY", 1, b, d, {}, inputs, &f);
            if (error) ERROR_raise("solids", __LINE__, error, "body %u cannot be split", b);
            pieces.push_back(f->body);
            for (tag_t p : f->pieces)
                if (const auto* piece = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(p)); piece && !piece->shape.IsNull())
                    pieces.push_back(p);
        }
        return pieces;
    });
}

void pxsplt(const int* bodies, const int* tags, const int* count, const tag_t* cutter, int* output, int* n,
            int* code) {
    if (output) *output = 0;
    if (n) *n = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxsplt");
        if (!bodies || !tags || !count || !cutter || !output || !n) solids_bad("split");
        if (KI_colist(*tags) != *count || KI_colist(*bodies) != *count)
            ERROR_raise("solids", __LINE__, KI_ERR_failure, "split of %d bodies", *count);
        KN::SplitTool tool;
        TOPO_entity face;
        if (PLANE_is_plane(*cutter)) {
            double data[6];
            ES_ask_plane_data(*cutter, data);
            tool.kind = KN::SplitTool::plane;
            std::memcpy(tool.origin, data, sizeof tool.origin);
            std::memcpy(tool.normal, data + 3, sizeof tool.normal);
        } else if (TOPO_ask_face(*cutter, &face)) {
            tool.kind = KN::SplitTool::face;
            tool.topology = face.topology;
            tool.face_index = face.index;
        } else {
            ERROR_raise("solids", __LINE__, KN_ERR_bad_parameter, "object %u cuts nothing", *cutter);
        }
        const std::vector<tag_t> pieces = solids_split(*bodies, tool, *cutter);
        KI_entity_guard out(KI_crlist(KI_list_integers));
        for (tag_t t : pieces) KI_ptinli(out.get(), 0, 1, reinterpret_cast<const int*>(&t));
        *n = static_cast<int>(pieces.size());
        *output = out.release();
    });
    if (code) *code = c;
}

void cm_ftn_split_solid(const int* bodies, const int* cutter, int* output, int* n, int* code) {
    if (output) *output = 0;
    if (n) *n = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("cm_ftn_split_solid");
        if (!bodies || !cutter || !output || !n) solids_bad("split");
        KN::SplitTool tool;
        tool.kind = KN::SplitTool::body;
        tool.tool = KI_ask_body(*cutter);
        const std::vector<tag_t> pieces = solids_split(*bodies, tool, solids_host_body(*cutter));
        KI_entity_guard out(KI_crlist(KI_list_tags));
        for (tag_t t : pieces) {
            const int kernel = TOPO_ask_kernel_tag(t);
            KI_pttgli(out.get(), 0, 1, &kernel);
        }
        *n = static_cast<int>(pieces.size());
        *output = out.release();
    });
    if (code) *code = c;
}

void PX_look_checking(int kernel_tag, tag_t* body) {
    if (body) *body = solids_host_body(kernel_tag);
}

// --- Divisions by a plane ---------------------------------------------------------------

namespace {

// The face of a plane given as a held sheet of pxplsu or a face's kernel tag.
void solids_plane_face(int surface, KN::Topology* topology, int* face) {
    if (surface >= KI_first_handle) {
        *topology = KN::topology(KI_ask_body(surface));
        *face = 0;
    } else {
        KN::Body body;
        KI_ask_face(surface, &body, face);
        *topology = KN::topology(body);
    }
}

}  // namespace

void pxplsu(const double origin[3], const double normal[3], int* surface, int* code) {
    if (surface) *surface = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxplsu");
        if (!surface || !solids_finite(origin, 3) || !solids_finite(normal, 3)) solids_bad("plane surface");
        const double n = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        if (!(n > 0)) solids_bad("plane surface");
        // A square sheet of the plane, far wider than any part.
        const double z[3] = {normal[0] / n, normal[1] / n, normal[2] / n};
        const double seed[3] = {std::fabs(z[0]) < 0.9 ? 1.0 : 0.0, std::fabs(z[0]) < 0.9 ? 0.0 : 1.0, 0};
        double x[3] = {seed[1] * z[2] - seed[2] * z[1], seed[2] * z[0] - seed[0] * z[2], seed[0] * z[1] - seed[1] * z[0]};
        const double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (double& v : x) v /= xl;
        const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
        constexpr double half = 1e5;
        KN::Frame f{{origin[0] - half * (x[0] + y[0]), origin[1] - half * (x[1] + y[1]), origin[2] - half * (x[2] + y[2])},
                    {x[0], x[1], x[2]},
                    {y[0], y[1], y[2]},
                    {z[0], z[1], z[2]}};
        *surface = KI_hold_body(KN::make_sheet(f, 2 * half, 2 * half).body);
    });
    if (code) *code = c;
}

void pxcuts(const int* bodies, const int* tags, const int* count, const int* surface, int* first, int* n_first,
            int* second, int* n_second, int* code) {
    for (int* out : {first, n_first, second, n_second})
        if (out) *out = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxcuts");
        if (!bodies || !tags || !count || !surface || !first || !n_first || !second || !n_second) solids_bad("divide");
        if (KI_colist(*tags) != *count || KI_colist(*bodies) != *count)
            ERROR_raise("solids", __LINE__, KI_ERR_failure, "division of %d bodies", *count);
        // The plane: a held sheet of pxplsu, or a face of a body.
        KN::SplitTool tool;
        tool.kind = KN::SplitTool::face;
        solids_plane_face(*surface, &tool.topology, &tool.face_index);
        double centre[3], area = 0;
        KN::face_area_centre(tool.topology, tool.face_index, &area, centre);
        const KN::FaceClosest at = KN::face_closest_point(tool.topology, tool.face_index, centre, false, KN_distance_tolerance);
        // A held sheet is no object to refer to: a plane one (pxplsu's)
        // divides by its plane, which the split feature keeps as numbers,
        // so each body's history goes on.
        if (*surface >= KI_first_handle && KN::face_surface(tool.topology, tool.face_index).kind == KN::surface_plane) {
            tool.kind = KN::SplitTool::plane;
            std::memcpy(tool.origin, at.point, sizeof tool.origin);
            std::memcpy(tool.normal, at.normal, sizeof tool.normal);
        }
        const std::vector<tag_t> pieces = solids_split(*bodies, tool);
        KI_entity_guard above(KI_crlist(KI_list_integers)), below(KI_crlist(KI_list_integers));
        for (tag_t t : pieces) {
            double m[3];
            KN::centre_of_mass(FEAT_ask_body_shape(t), m);
            const double side = (m[0] - at.point[0]) * at.normal[0] + (m[1] - at.point[1]) * at.normal[1] +
                                (m[2] - at.point[2]) * at.normal[2];
            KI_ptinli((side > 0 ? above : below).get(), 0, 1, reinterpret_cast<const int*>(&t));
        }
        *n_first = KI_colist(above.get());
        *n_second = KI_colist(below.get());
        *first = above.release();
        *second = below.release();
    });
    if (code) *code = c;
}

// --- Sections by a plane -----------------------------------------------------------------

void pxsect(const int* bodies, const int* tags, const int* count, const int* surface, int* output, int* n, int* code) {
    if (output) *output = 0;
    if (n) *n = 0;
    const int c = solids_coded([&] {
        HOST__check_fault("pxsect");
        if (!bodies || !tags || !count || !surface || !output || !n) solids_bad("section");
        if (KI_colist(*tags) != *count || KI_colist(*bodies) != *count)
            ERROR_raise("solids", __LINE__, KI_ERR_failure, "section of %d bodies", *count);
        KN::FaceSet plane;
        plane.faces.push_back({KN::Topology(), 0});
        solids_plane_face(*surface, &plane.faces[0].topology, &plane.faces[0].face);
        std::vector<int> kernel(static_cast<size_t>(*count));
        if (*count > 0) KI_gttgli(*bodies, 1, *count, kernel.data());
        std::vector<KN::Curve> curves;
        for (int k : kernel) {
            KN::FaceSet body;
            const KN::Topology t = KN::topology(KI_ask_body(k));
            for (int f = 0; f < KN::face_count(t); ++f) body.faces.push_back({t, f});
            for (const KN::SectionCurve& s : KN::intersect_face_sets(body, plane)) curves.push_back(s.curve);
        }
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) ERROR_raise("solids", __LINE__, PART_ERR_no_work_part, "no work part for a section");
        *output = UNDO_run_under_invisible_mark([&] {
            KI_entity_guard out(KI_crlist(KI_list_integers));
            for (const KN::Curve& curve : curves) {
                tag_t made = 0;
                if (KN::ask_kind(curve) == KN::curve_line) {
                    const KN::Range r = KN::ask_range(curve);
                    double ends[6], d[3];
                    KN::evaluate(curve, r.start, 0, ends);
                    KN::evaluate(curve, r.end, 0, d);
                    std::memcpy(ends + 3, d, sizeof d);
                    made = ES_create_line_in_part(part, ends);
                } else {
                    const KN::BSplineData data = KN::ask_bspline(curve);
                    made = SPLINE_create(data, data.knots.front(), data.knots.back());
                }
                KI_ptinli(out.get(), 0, 1, reinterpret_cast<const int*>(&made));
            }
            return out.release();
        });
        *n = static_cast<int>(curves.size());
    });
    if (code) *code = c;
}

int PX_placed_copy_of_occurrence(tag_t occurrence) {
    if (!OCC_is_occurrence(occurrence)) return 0;
    int kernel = 0;
    es7010_occ(&occurrence, &kernel);
    if (!kernel) return 0;
    double m[16];
    OCC_ask_transform_of_occurrence(occurrence, m);
    return KI_hold_body(KN::transformed(KI_ask_body(kernel), m).body);
}

void gt600(const tag_t* curve) {
    if (!curve) return;
    HOST__check_fault("gt600");
}
