// The mechanism service: values, session state, the objects' serialisers,
// mechanisms, default names and the geometry the objects refer to.
#include "host/motion/motion.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

#include "host/csys/csys.h"
#include "host/curve/crv_join.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/disp/disp.h"
#include "host/kernel/curves.h"
#include "host/masspr/masspr.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/so/so.h"

using namespace TRX::KMC;

namespace {

bool motion_initialised = false;
int motion_solver_type = 0;

const HOST_reset_registration motion_registration{{"mechanisms", HOST_RESET_service, nullptr, [] {
                                                       motion_initialised = false;
                                                       motion_solver_type = 0;
                                                   }}};

// --- Serialisers: one per class, from the class's field list ---------------------

constexpr int motion_format = 1;

struct MotionWriter {
    PART_STORE::Writer& out;
    void operator()(int& v) { out.PutI32(v); }
    void operator()(bool& v) { out.PutBool(v); }
    void operator()(double& v) { out.PutF64(v); }
    void operator()(Value& v) { out.PutF64(v.si), out.PutI32(v.kind); }
    void operator()(std::vector<std::string>& v) {
        out.PutI32(static_cast<int>(v.size()));
        for (const std::string& s : v) out.PutString(s);
    }
    void operator()(std::vector<double>& v) {
        out.PutI32(static_cast<int>(v.size()));
        for (double d : v) out.PutF64(d);
    }
    void ref(tag_t& t) {
        TOPO_reference r;
        TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (o && TOPO_ask_reference(t, &r) && r.kind != KN::entity_body) {
            out.PutI32(2);
            TOPO_put_reference(out, r);
        } else {
            out.PutI32(o ? 1 : 0);
            if (o) out.PutRef(t);
        }
    }
    void refs(std::vector<tag_t>& v) {
        out.PutI32(static_cast<int>(v.size()));
        for (tag_t& t : v) ref(t);
    }
};

struct MotionReader {
    PART_STORE::Reader& in;
    std::vector<PendingRef>& pending;
    void operator()(int& v) { v = in.GetI32(); }
    void operator()(bool& v) { v = in.GetBool(); }
    void operator()(double& v) { v = in.GetF64(); }
    void operator()(Value& v) { v.si = in.GetF64(), v.kind = in.GetI32(); }
    void operator()(std::vector<std::string>& v) {
        int n = in.GetI32();
        if (n < 0 || n > 1000000) throw std::runtime_error("bad line count");
        v.clear();
        for (int i = 0; i < n; ++i) v.push_back(in.GetString());
    }
    void operator()(std::vector<double>& v) {
        int n = in.GetI32();
        if (n < 0 || n > 1000000) throw std::runtime_error("bad value count");
        v.clear();
        for (int i = 0; i < n; ++i) v.push_back(in.GetF64());
    }
    void ref(tag_t& t) {
        PendingRef p;
        p.form = in.GetI32();
        if (p.form == 1) p.pid = static_cast<uint64_t>(in.GetI64());
        else if (p.form == 2) p.topo = TOPO_get_reference(in);
        else if (p.form != 0) throw std::runtime_error("bad reference");
        pending.push_back(p);
        t = 0;
    }
    void refs(std::vector<tag_t>& v) {
        int n = in.GetI32();
        if (n < 0 || n > 1000000) throw std::runtime_error("bad count");
        v.assign(static_cast<size_t>(n), 0);
        for (tag_t& t : v) ref(t);
    }
};

struct MotionResolver {
    tag_t part;
    const PART_STORE::PidMap& pids;
    std::vector<PendingRef>& pending;
    size_t next = 0;
    template <class T> void operator()(T&) {}
    void ref(tag_t& t) {
        if (next >= pending.size()) return;
        const PendingRef& p = pending[next++];
        if (p.form == 1) t = pids.TagOf(p.pid);
        if (p.form == 2) {
            TOPO_outcome o;
            if (TOPO_resolve_reference(part, p.topo, &o) == 0 && !o.tags.empty()) t = o.tags.front();
        }
    }
    void refs(std::vector<tag_t>& v) {
        for (tag_t& t : v) ref(t);
    }
};

template <class T>
void motion_register(const char* name) {
    PART_STORE::RegisterClass(
        name,
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            out.PutI32(motion_format);
            MotionWriter w{out};
            const_cast<T&>(static_cast<const T&>(o)).Fields(w);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            if (in.GetI32() != motion_format) throw std::runtime_error("unknown mechanism object form");
            auto o = std::make_unique<T>();
            MotionReader r{in, o->pending};
            o->Fields(r);
            return o;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            T& t = static_cast<T&>(o);
            MotionResolver r{o.OwningPart(), pids, t.pending};
            t.Fields(r);
            t.pending.clear();
        });
}

const bool motion_registered = [] {
    motion_register<Mechanism>("Mechanism");
    motion_register<Link>("Link");
    motion_register<Marker>("Marker");
    motion_register<Joint>("Joint");
    motion_register<Coupler>("Coupler");
    motion_register<Spring>("Spring");
    motion_register<Force>("Force");
    motion_register<Bushing>("Bushing");
    motion_register<Contact>("Contact");
    motion_register<Function>("Function");
    motion_register<Trace>("Trace");
    motion_register<Interference>("Interference");
    motion_register<Measure>("Measure");
    return true;
}();

int motion_units() {
    tag_t part = CONTEXT_ask_work_part();
    return part ? PART_ask_units(part) : 0;
}

}  // namespace

// --- Values --------------------------------------------------------------------------

double KMC_unit_factor(int kind, int units) {
    const bool en = units == 1;
    const double deg = M_PI / 180.0;
    const double len = en ? 0.0254 : 0.001;
    const double mass = en ? 0.45359237 : 1.0;
    const double force = en ? 4.4482216152605 : 1.0;
    switch (kind) {
        case 0: return len;
        case 3: return mass;
        case 7: return deg;
        case 8: return len;
        case 9: return len;
        case 10: return force;
        case 11: return force / len;
        case 13: return force * len;
        case 24: return deg;
        case 25: return deg;
        case 29: return mass * len * len;
        case 41: return force / len;
        case 72: return force * len / deg;
        case 74: return force * len / deg;
        default: return 1.0;
    }
}

void KMC_init_value_with_exp(KMC_value_with_exp_s* value) { *value = KMC_value_with_exp_s{}; }

void KMC_set_value_with_exp_from_double(double value, int kind, KMC_value_with_exp_s* out) {
    out->kind = kind;
    const double factor = KMC_unit_factor(kind, motion_units());
    double si = value * factor;
    // The number asked back is the number given: the SI value is moved by
    // an ulp or two where the product's rounding would change it.
    for (int i = 0; i < 4 && std::isfinite(si) && si / factor != value; ++i)
        si = std::nextafter(si, si / factor < value ? HUGE_VAL : -HUGE_VAL);
    out->si = si / factor == value ? si : value * factor;
}

double KMC_get_number_value_with_default_unit(const KMC_value_with_exp_s* value) {
    return value->si / KMC_unit_factor(value->kind, motion_units());
}

// --- Session state ---------------------------------------------------------------------

bool KMC_is_mech_initialized() { return motion_initialised; }
void KMC_set_mech_initialized(bool on) { motion_initialised = on; }
int KMC_get_default_motion_solver_type() { return 0; }
int KMC_get_motion_solver_type() { return motion_solver_type; }
void KMC_set_motion_solver_type(int type) { motion_solver_type = type; }

// --- Mechanisms ------------------------------------------------------------------------

std::vector<tag_t> KMC_get_mechanism_tags_in_part(tag_t part) {
    std::vector<tag_t> out;
    if (!part) return out;
    for (tag_t t : OM_ask_part_objects(part))
        if (OM_cast<Mechanism>(TAG_ask_pointer_of_tag(t))) out.push_back(t);
    return out;
}

tag_t KMC_get_current_mech_tag() {
    std::vector<tag_t> m = KMC_get_mechanism_tags_in_part(CONTEXT_ask_work_part());
    return m.empty() ? 0 : m.front();
}

tag_t KMC_create_mech(tag_t part) {
    Mechanism* m = OM_create<Mechanism>(part);
    OM_note_modify(m);
    m->SetName("motion");
    m->mech = m->Tag();
    return m->Tag();
}

int KMC_init_mech() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) return KMC_ERR_invalid_scenario;
    if (KMC_get_mechanism_tags_in_part(part).empty()) KMC_create_mech(part);
    motion_initialised = true;
    return 0;
}

tag_t KMC_get_master_part_tag(tag_t part) {
    if (!part) return 0;
    if (tag_t m = PART__ask_cae_link_part(part, "master")) return m;
    if (tag_t fem = PART__ask_cae_link_part(part, "fem")) return PART__ask_cae_link_part(fem, "master");
    return 0;
}

std::vector<tag_t> KMC_mech_get_objects_of_type(tag_t mech, int type) {
    std::vector<tag_t> out;
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    if (!m) return out;
    for (tag_t t : OM_ask_part_objects(m->OwningPart())) {
        MotionObject* o = OM_cast<MotionObject>(TAG_ask_pointer_of_tag(t));
        if (!o || o->mech != mech || t == mech) continue;
        if (type == 0 || o->EntityType() == type) out.push_back(t);
    }
    return out;
}

// --- Names ---------------------------------------------------------------------------

void KMC_create_name(int kind, char name[32]) {
    const char* prefix = "OBJ";
    switch (kind) {
        case 30: prefix = "PS"; break;
        case 86: prefix = "J"; break;
        case 87: prefix = "L"; break;
        case 88: prefix = "S"; break;
        case 90: prefix = "G"; break;
        case 97: prefix = "A"; break;
        case 98: prefix = "D"; break;
        case 99: prefix = "T"; break;
        case 145: prefix = "B"; break;
        case 176: prefix = "C"; break;
        default: break;
    }
    std::set<std::string> used;
    if (tag_t part = CONTEXT_ask_work_part())
        for (tag_t t : OM_ask_part_objects(part))
            if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); OM_cast<MotionObject>(o)) used.insert(o->Name());
    for (int n = 1;; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%03d", prefix, n);
        if (!used.count(buf)) {
            std::memcpy(name, buf, std::strlen(buf) + 1);
            return;
        }
    }
}

// --- Geometry ---------------------------------------------------------------------------

tag_t KMC__get_link_from_geom(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return 0;
    if (OM_cast<Link>(o)) return object;
    tag_t body = TOPO_ask_body_of(object);
    for (tag_t t : OM_ask_part_objects(o->OwningPart())) {
        Link* l = OM_cast<Link>(TAG_ask_pointer_of_tag(t));
        if (!l) continue;
        for (tag_t g : l->geometry)
            if (g == object || (body && g == body)) return t;
    }
    return 0;
}

int KMC_is_geometry_valid_for_link(tag_t link, tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    for (tag_t t : OM_ask_part_objects(o->OwningPart())) {
        Link* l = OM_cast<Link>(TAG_ask_pointer_of_tag(t));
        if (!l || t == link) continue;
        for (tag_t g : l->geometry)
            if (g == object) return 1;
    }
    return 0;
}

bool KMC__calculate_mass_props(tag_t link, double* mass, double centre[3], double inertia[6]) {
    Link* l = OM_cast<Link>(TAG_ask_pointer_of_tag(link));
    if (!l) return false;
    double m = 0, c[3] = {0, 0, 0};
    std::vector<MASSPR_props_s> parts;
    for (tag_t g : l->geometry) {
        if (!MASSPR_is_valid_solid(g)) continue;
        MASSPR_props_s p{};
        MASSPR_establish_values(g, false, 1.0, &p);  // kg, mm, kg mm^2
        parts.push_back(p);
        m += p.mass;
        for (int i = 0; i < 3; ++i) c[i] += p.mass * p.centre[i];
    }
    if (parts.empty() || m <= 0) return false;
    for (double& v : c) v /= m;
    // Each body's tensor moved to the common centre (parallel axes).
    double t[6] = {0, 0, 0, 0, 0, 0};
    for (const MASSPR_props_s& p : parts) {
        double d[3] = {p.centre[0] - c[0], p.centre[1] - c[1], p.centre[2] - c[2]};
        t[0] += p.inertia[0] + p.mass * (d[1] * d[1] + d[2] * d[2]);
        t[1] += p.inertia[1] + p.mass * (d[0] * d[0] + d[2] * d[2]);
        t[2] += p.inertia[2] + p.mass * (d[0] * d[0] + d[1] * d[1]);
        t[3] += p.inertia[3] - p.mass * d[0] * d[1];
        t[4] += p.inertia[4] - p.mass * d[0] * d[2];
        t[5] += p.inertia[5] - p.mass * d[1] * d[2];
    }
    *mass = m;
    for (int i = 0; i < 3; ++i) centre[i] = c[i] * 1e-3;
    for (int i = 0; i < 6; ++i) inertia[i] = t[i] * 1e-6;
    return true;
}

void DIRR_ask_direction(tag_t object, double origin[3], double vector[3]) {
    if (SO_ask_direction(object, origin, vector)) return;
    TOPO_entity face;
    if (TOPO_ask_face(object, &face)) {
        KN::SurfaceData s = KN::face_surface(face.topology, face.index);
        if (s.kind != KN::surface_plane)
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
        double sign = s.forward ? 1.0 : -1.0;
        for (int i = 0; i < 3; ++i) origin[i] = s.point[i], vector[i] = sign * s.direction[i];
        return;
    }
    if (CURVE_has_kernel_curve(object)) {
        double c[6];
        ES_ask_coordinates_of_line(object, c);  // raises for a curve that is not straight
        double v[3] = {c[3] - c[0], c[4] - c[1], c[5] - c[2]};
        double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (n <= 0) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
        for (int i = 0; i < 3; ++i) origin[i] = c[i], vector[i] = v[i] / n;
        return;
    }
    ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
}

tag_t DIRR_reverse_dirr(tag_t direction) {
    double o[3], v[3];
    DIRR_ask_direction(direction, o, v);
    double r[3] = {-v[0], -v[1], -v[2]};
    return DIRR_create_doubles(CONTEXT_ask_work_part(), SO_update_within_modeling, o, r);
}

tag_t KMC_matrix_from_direction(tag_t direction) {
    double o[3], z[3];
    DIRR_ask_direction(direction, o, z);
    // A perpendicular: the axis least aligned with Z, crossed.
    int k = std::fabs(z[0]) <= std::fabs(z[1]) && std::fabs(z[0]) <= std::fabs(z[2]) ? 0
            : std::fabs(z[1]) <= std::fabs(z[2])                                     ? 1
                                                                                     : 2;
    double e[3] = {0, 0, 0};
    e[k] = 1;
    double x[3] = {e[1] * z[2] - e[2] * z[1], e[2] * z[0] - e[0] * z[2], e[0] * z[1] - e[1] * z[0]};
    double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (double& v : x) v /= n;
    double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    double m[9] = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
    return ES_create_matrix_in_part(CONTEXT_ask_work_part(), m, 3);
}

bool KMC_point_coords(tag_t point, double xyz[3]) {
    TRX::OM::Object* o = point ? TAG_ask_pointer_of_tag(point) : nullptr;
    if (!o) return false;
    if (Marker* m = OM_cast<Marker>(o)) return KMC_point_coords(m->origin, xyz);
    if (SO_ask_point(point, xyz)) return true;
    if (o->EntityType() != CURVE_point_type) return false;
    ES_ask_coordinates_of_point(point, xyz);
    return true;
}

tag_t KMC_join_curves(const std::vector<tag_t>& curves) {
    if (curves.size() == 1) return curves.front();
    // The curve joiner's exact union: the curves in any order, either way round.
    CRV_JOIN_fit_s exact;
    exact.method = 1;
    KN::Curve joined;
    if (CRV_JOIN_join_objects(curves, true, exact, std::sqrt(EQ_ask_length_squared_tolerance()), &joined) != 0)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    KN::BSplineData data = KN::ask_bspline(joined);
    tag_t spline = SPLINE_create(data, data.knots.front(), data.knots.back());
    ES_layer_move_entity(spline, 258);
    return spline;
}
