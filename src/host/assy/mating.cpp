// Mating conditions: the condition objects, their persistent form and the
// solver that positions a component by its constraints (see mating.h).
#include "host/assy/mating.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "host/assy/assy_internal.h"
#include "host/assy/structure.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/kernel/solve.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace mating_store {

// --- Persistent form --------------------------------------------------------------------

// An object of a constraint by persistent parts, in the part that its side's
// path leads to: a face, edge or body by its topology reference, another
// object by its persistent id; `occurrence` when the object was given as
// an occurrence.
struct McObjectRef {
    int kind = 0;  // 0 none, 1 topology reference, 2 persistent id
    bool occurrence = false;
    TOPO_reference topo;
    uint64_t pid = 0;
};

struct McStoredConstraint {
    ASSY_mc_constraint values;  // every field but the tags and paths
    McObjectRef a, b;
    std::vector<uint64_t> from_path, to_path, second_from_path, second_to_path;
};

}  // namespace mating_store
using namespace mating_store;

namespace TRX {
class MatingCondition : public OM::Object {
    TRX_OM_CLASS(MatingCondition, OM::Object)
public:
    int EntityType() const override { return 206; }
    uint64_t instance_pid = 0;
    bool has_name = false;
    std::string name;
    bool suppressed = false;
    int suppress_reason = 0;
    bool is_override = false;
    uint8_t option_byte = 0;
    std::vector<McStoredConstraint> constraints;
};
}  // namespace TRX

using TRX::MatingCondition;

namespace {

MatingCondition* mc_of(tag_t tag) { return OM_cast<MatingCondition>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr); }

MatingCondition* mc_checked(tag_t tag) {
    MatingCondition* c = mc_of(tag);
    if (!c) ERROR_raise("mating", __LINE__, ASSY_ERR_no_condition, "Tag %u is no mating condition", tag);
    return c;
}

void mc_put_path(PART_STORE::Writer& out, const std::vector<uint64_t>& p) {
    out.PutI32(static_cast<int32_t>(p.size()));
    for (uint64_t v : p) out.PutI64(static_cast<int64_t>(v));
}
std::vector<uint64_t> mc_get_path(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw std::runtime_error("bad path");
    std::vector<uint64_t> p(static_cast<size_t>(n));
    for (uint64_t& v : p) v = static_cast<uint64_t>(in.GetI64());
    return p;
}
void mc_put_object(PART_STORE::Writer& out, const McObjectRef& r) {
    out.PutI32(r.kind);
    out.PutBool(r.occurrence);
    if (r.kind == 1) TOPO_put_reference(out, r.topo);
    if (r.kind == 2) out.PutI64(static_cast<int64_t>(r.pid));
}
McObjectRef mc_get_object(PART_STORE::Reader& in) {
    McObjectRef r;
    r.kind = in.GetI32();
    r.occurrence = in.GetBool();
    if (r.kind == 1) r.topo = TOPO_get_reference(in);
    else if (r.kind == 2) r.pid = static_cast<uint64_t>(in.GetI64());
    else if (r.kind != 0) throw std::runtime_error("bad object reference");
    return r;
}

void mc_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const MatingCondition&>(o);
    out.PutI32(1);
    out.PutI64(static_cast<int64_t>(c.instance_pid));
    out.PutBool(c.has_name);
    out.PutString(c.name);
    out.PutBool(c.suppressed);
    out.PutI32(c.suppress_reason);
    out.PutBool(c.is_override);
    out.PutI32(c.option_byte);
    out.PutI32(static_cast<int32_t>(c.constraints.size()));
    for (const McStoredConstraint& s : c.constraints) {
        const ASSY_mc_constraint& v = s.values;
        for (int x : {v.type, v.from_type, v.to_type, v.from_value, v.to_value, v.value, v.sub_type,
                      v.second_from_type, v.second_from_value, v.second_to_type, v.second_to_value,
                      v.help_point_flags, v.status})
            out.PutI32(x);
        out.PutBool(v.has_name);
        out.PutString(v.name);
        out.PutBool(v.flag_a);
        for (double d : v.from_help_point) out.PutF64(d);
        for (double d : v.to_help_point) out.PutF64(d);
        mc_put_object(out, s.a);
        mc_put_object(out, s.b);
        for (const auto* p : {&s.from_path, &s.to_path, &s.second_from_path, &s.second_to_path}) mc_put_path(out, *p);
    }
}

std::unique_ptr<TRX::OM::Object> mc_read(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("mating condition of a newer format");
    std::unique_ptr<MatingCondition> c(new MatingCondition);
    c->instance_pid = static_cast<uint64_t>(in.GetI64());
    c->has_name = in.GetBool();
    c->name = in.GetString();
    c->suppressed = in.GetBool();
    c->suppress_reason = in.GetI32();
    c->is_override = in.GetBool();
    c->option_byte = static_cast<uint8_t>(in.GetI32());
    const int32_t n = in.GetI32();
    if (n < 0 || n > 300) throw std::runtime_error("bad constraint count");
    for (int32_t i = 0; i < n; ++i) {
        McStoredConstraint s;
        ASSY_mc_constraint& v = s.values;
        for (int* x : {&v.type, &v.from_type, &v.to_type, &v.from_value, &v.to_value, &v.value, &v.sub_type,
                       &v.second_from_type, &v.second_from_value, &v.second_to_type, &v.second_to_value,
                       &v.help_point_flags, &v.status})
            *x = in.GetI32();
        v.has_name = in.GetBool();
        v.name = in.GetString();
        v.flag_a = in.GetBool();
        for (double& d : v.from_help_point) d = in.GetF64();
        for (double& d : v.to_help_point) d = in.GetF64();
        s.a = mc_get_object(in);
        s.b = mc_get_object(in);
        for (auto* p : {&s.from_path, &s.to_path, &s.second_from_path, &s.second_to_path}) *p = mc_get_path(in);
        c->constraints.push_back(std::move(s));
    }
    return c;
}

const bool mc_registered = [] {
    PART_STORE::RegisterClass("MatingCondition", mc_write, mc_read);
    return true;
}();

// --- Paths and objects -------------------------------------------------------------------

tag_t mc_instance_of(const MatingCondition& c) {
    tag_t t = assy::tag_of_pid(c.OwningPart(), c.instance_pid);
    return ASSY_is_a(t, ASSY_class::instance) ? t : 0;
}

std::vector<uint64_t> mc_pids_of(const std::vector<tag_t>& path) {
    std::vector<uint64_t> out;
    for (tag_t t : path) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        out.push_back(o ? o->PersistentId() : 0);
    }
    return out;
}

// The instance tags of a pid path in `part`'s tree (empty when one is gone).
std::vector<tag_t> mc_tags_of(tag_t part, const std::vector<uint64_t>& pids) {
    std::vector<tag_t> out;
    tag_t at = ASSY_ask_root_occurrence(part);
    for (size_t i = 0; i < pids.size(); ++i) {
        at = at ? ASSY_follow_path(at, {pids[i]}) : 0;
        if (!at) return {};
        out.push_back(OCC_ask_instance_of_part_occ(at));
    }
    return out;
}

McObjectRef mc_ref_of(tag_t object) {
    McObjectRef r;
    if (!object || !TAG_ask_pointer_of_tag(object)) return r;
    if (OCC_is_entity_occurrence(object)) {
        r.occurrence = true;
        object = OCC_ask_prototype_of_occ(object);
    }
    if (TOPO_ask_reference(object, &r.topo)) {
        r.kind = 1;
    } else if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(object)) {
        r.kind = 2;
        r.pid = o->PersistentId();
    }
    return r;
}

// The object a reference names now in the part of `side_occ` (its
// occurrence there when it was given as one); 0 when gone.
tag_t mc_object_of(const McObjectRef& r, tag_t part, tag_t side_occ) {
    tag_t proto = 0;
    if (r.kind == 1) {
        TOPO_outcome out;
        if (TOPO_resolve_reference(part, r.topo, &out) == 0 && !out.tags.empty()) proto = out.tags.front();
    } else if (r.kind == 2) {
        proto = assy::tag_of_pid(part, r.pid);
    }
    if (!proto || !r.occurrence) return proto;
    return side_occ ? OCC_find_occurrence(side_occ, proto) : 0;
}

// --- Geometry of a side ------------------------------------------------------------------

struct McGeom {
    enum Kind { none, point, line, circle, plane, sphere } kind = none;
    Eigen::Vector3d p = Eigen::Vector3d::Zero();
    Eigen::Vector3d d = Eigen::Vector3d::UnitZ();
    double r = 0;
    bool has_dir() const { return kind == line || kind == circle || kind == plane; }
};

Eigen::Matrix4d mc_matrix(const double t[16]) {
    Eigen::Matrix4d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m(i, j) = t[4 * i + j];
    return m;
}

McGeom mc_moved(const McGeom& g, const Eigen::Matrix3d& R, const Eigen::Vector3d& t) {
    McGeom out = g;
    out.p = R * g.p + t;
    out.d = (R * g.d).normalized();
    return out;
}

// The geometry of a prototype object in its own part's coordinates;
// kind none for an object that gives none.
McGeom mc_geometry_of(tag_t proto) {
    McGeom g;
    TOPO_entity e;
    if (TOPO_ask_face(proto, &e)) {
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        g.p = Eigen::Vector3d(s.point[0], s.point[1], s.point[2]);
        g.d = Eigen::Vector3d(s.direction[0], s.direction[1], s.direction[2]).normalized();
        switch (s.kind) {
            case KN::surface_plane:
                g.kind = McGeom::plane;
                if (!s.forward) g.d = -g.d;
                break;
            case KN::surface_cylinder:
            case KN::surface_cone:
                g.kind = McGeom::line;
                g.r = s.r1;
                break;
            case KN::surface_sphere:
                g.kind = McGeom::sphere;
                g.r = s.r1;
                break;
            case KN::surface_torus:
                g.kind = McGeom::circle;
                g.r = s.r1;
                break;
            default: break;
        }
        return g;
    }
    if (TOPO_ask_edge(proto, &e)) {
        const KN::Curve c = KN::edge_curve(e.topology, e.index);
        const KN::CurveKind k = KN::ask_kind(c);
        if (k == KN::curve_line || k == KN::curve_circle) {
            const KN::ConicData cd = KN::ask_conic(c);
            g.p = Eigen::Vector3d(cd.frame.origin[0], cd.frame.origin[1], cd.frame.origin[2]);
            const double* d = k == KN::curve_line ? cd.frame.x : cd.frame.z;
            g.d = Eigen::Vector3d(d[0], d[1], d[2]).normalized();
            g.kind = k == KN::curve_line ? McGeom::line : McGeom::circle;
            g.r = cd.r1;
        }
        return g;
    }
    if (auto* pt = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(proto))) {
        g.kind = McGeom::point;
        g.p = Eigen::Vector3d(pt->xyz[0], pt->xyz[1], pt->xyz[2]);
    }
    return g;
}

// Whether the geometry a side gives fits its geometry type (0: any).
bool mc_fits(int type, const McGeom& g) {
    switch (type) {
        case ASSY_mc_geom_none: return g.kind != McGeom::none;
        case ASSY_mc_geom_point: return g.kind == McGeom::point || g.kind == McGeom::sphere;
        case ASSY_mc_geom_line: return g.kind == McGeom::line;
        case ASSY_mc_geom_circle: return g.kind == McGeom::circle;
        case ASSY_mc_geom_plane: return g.kind == McGeom::plane;
        case ASSY_mc_geom_cylinder:
        case ASSY_mc_geom_cone: return g.kind == McGeom::line;
        case ASSY_mc_geom_sphere: return g.kind == McGeom::sphere;
        case ASSY_mc_geom_torus: return g.kind == McGeom::circle;
        default: return false;
    }
}

bool mc_known_type(int type) {
    return (type >= ASSY_mc_parallel && type <= ASSY_mc_distance) || type == ASSY_mc_concentric ||
           type == ASSY_mc_center || type == ASSY_mc_tangent;
}

// Where everything of a record is: the assembly part, the component's part
// occurrence and its transform.
struct McFrame {
    tag_t assembly = 0;
    tag_t component_occ = 0;
    Eigen::Matrix4d component = Eigen::Matrix4d::Identity();
};

bool mc_frame_of(tag_t instance, McFrame* f) {
    if (!ASSY_is_a(instance, ASSY_class::instance)) return false;
    f->assembly = OCC_ask_parent_of_instance(instance);
    const tag_t root = ASSY_ask_root_occurrence(f->assembly);
    f->component_occ = root ? OCC_ask_part_occ_of_instance(root, instance) : 0;
    if (!f->component_occ) return false;
    double t[16];
    OCC_ask_transform_of_part_occ(f->component_occ, t);
    f->component = mc_matrix(t);
    return true;
}

bool mc_below(tag_t occ, tag_t ancestor) {
    for (tag_t at = occ; at; at = assy::part_occ_of(at) ? assy::part_occ_of(at)->parent : 0)
        if (at == ancestor) return true;
    return false;
}

// One side of a constraint resolved: its part occurrence, its prototype
// and its geometry in the assembly's coordinates.
struct McSide {
    tag_t occ = 0;    // 0: an object of the assembly part itself
    tag_t proto = 0;
    McGeom geom;
};

// 0, or the structure state of a side that cannot be resolved.
int mc_side(const McFrame& f, tag_t object, const std::vector<tag_t>& path, bool from, McSide* s) {
    if (!object || !TAG_ask_pointer_of_tag(object)) return ASSY_mc_state_no_object;
    s->proto = object;
    s->occ = 0;
    if (OCC_is_entity_occurrence(object)) {
        s->proto = OCC_ask_prototype_of_occ(object);
        s->occ = OCC_ask_part_occurrence(object);
    }
    if (!path.empty()) {
        s->occ = ASSY_part_occ_of_instance_path(f.assembly, path);
        if (!s->occ) return ASSY_mc_state_no_object;
    } else if (!s->occ && from) {
        s->occ = f.component_occ;
    }
    if (from && !mc_below(s->occ, f.component_occ)) return ASSY_mc_state_not_in_component;
    if (!from && s->occ && mc_below(s->occ, f.component_occ)) return ASSY_mc_state_in_component;
    s->geom = mc_geometry_of(s->proto);
    if (s->occ) {
        double t[16];
        OCC_ask_transform_of_part_occ(s->occ, t);
        const Eigen::Matrix4d m = mc_matrix(t);
        s->geom = mc_moved(s->geom, m.block<3, 3>(0, 0), m.block<3, 1>(0, 3));
    }
    return 0;
}

// --- The solver --------------------------------------------------------------------------

Eigen::Matrix3d mc_rotation(const Eigen::Vector3d& w) {
    const double a = w.norm();
    if (a < 1e-300) return Eigen::Matrix3d::Identity();
    return Eigen::AngleAxisd(a, w / a).toRotationMatrix();
}

Eigen::Vector3d mc_perp(const Eigen::Vector3d& v, const Eigen::Vector3d& d) { return v - v.dot(d) * d; }

// A constraint between the moving side (local: in the component's
// coordinates) and the fixed side.
struct McTerm {
    int type = 0;
    int sub_type = 0;
    double value = 0;
    McGeom local;
    McGeom fixed;
};

// The residuals of a term with the component placed by (R, t); false when
// this solver cannot use the pair.
bool mc_residuals(const McTerm& term, const Eigen::Matrix3d& R, const Eigen::Vector3d& t, std::vector<double>* r) {
    const McGeom F = mc_moved(term.local, R, t);
    const McGeom& T = term.fixed;
    auto push3 = [&](const Eigen::Vector3d& v) { r->insert(r->end(), {v.x(), v.y(), v.z()}); };
    const bool fp = F.kind == McGeom::point || F.kind == McGeom::sphere;
    const bool tp = T.kind == McGeom::point || T.kind == McGeom::sphere;
    switch (term.type) {
        case ASSY_mc_parallel:
            if (!F.has_dir() || !T.has_dir()) return false;
            push3(F.d.cross(T.d));
            return true;
        case ASSY_mc_perpendicular:
            if (!F.has_dir() || !T.has_dir()) return false;
            r->push_back(F.d.dot(T.d));
            return true;
        case ASSY_mc_orient:
            if (!F.has_dir() || !T.has_dir()) return false;
            push3(F.d - T.d);
            return true;
        case ASSY_mc_angle:
            if (!F.has_dir() || !T.has_dir()) return false;
            r->push_back(F.d.dot(T.d) - std::cos(term.value * M_PI / 180.0));
            return true;
        case ASSY_mc_concentric:
            if (F.kind != McGeom::circle || T.kind != McGeom::circle) return false;
            push3(F.p - T.p);
            push3(F.d.cross(T.d));
            return true;
        case ASSY_mc_distance:
            if (F.kind == McGeom::plane && T.kind == McGeom::plane) {
                push3(F.d.cross(T.d));
                r->push_back((F.p - T.p).dot(T.d) - term.value);
                return true;
            }
            if (fp && tp) {
                r->push_back((F.p - T.p).norm() - term.value);
                return true;
            }
            if (fp && T.kind == McGeom::plane) {
                r->push_back((F.p - T.p).dot(T.d) - term.value);
                return true;
            }
            return false;
        case ASSY_mc_mate:
        case ASSY_mc_align: {
            const double s = term.type == ASSY_mc_mate ? -1.0 : 1.0;
            if (fp && tp) {
                push3(F.p - T.p);
                return true;
            }
            if (fp && T.kind == McGeom::plane) {
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (tp && F.kind == McGeom::plane) {
                r->push_back((T.p - F.p).dot(F.d));
                return true;
            }
            if (fp && T.kind == McGeom::line) {
                push3(mc_perp(F.p - T.p, T.d));
                return true;
            }
            if (tp && F.kind == McGeom::line) {
                push3(mc_perp(T.p - F.p, F.d));
                return true;
            }
            if (F.kind == McGeom::plane && T.kind == McGeom::plane) {
                push3(F.d - s * T.d);
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (F.kind == McGeom::line && T.kind == McGeom::plane) {
                r->push_back(F.d.dot(T.d));
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (F.kind == McGeom::plane && T.kind == McGeom::line) {
                r->push_back(T.d.dot(F.d));
                r->push_back((T.p - F.p).dot(F.d));
                return true;
            }
            if ((F.kind == McGeom::line || F.kind == McGeom::circle) &&
                (T.kind == McGeom::line || T.kind == McGeom::circle)) {
                push3(F.d - s * T.d);
                if (F.kind == McGeom::circle && T.kind == McGeom::circle)
                    push3(F.p - T.p);
                else
                    push3(mc_perp(F.p - T.p, T.d));
                return true;
            }
            if (F.has_dir() && T.has_dir()) {  // a circle against a plane
                push3(F.d - s * T.d);
                const McGeom& pl = T.kind == McGeom::plane ? T : F;
                r->push_back((F.p - T.p).dot(pl.d));
                return true;
            }
            return false;
        }
        case ASSY_mc_center:
            // One object centred on another: their centres together (a
            // plane takes the other's centre on it, an axis through it).
            // The forms with second objects are not solved here.
            if (term.sub_type != 0) return false;
            if (F.kind == McGeom::plane && T.kind == McGeom::plane) {
                push3(F.d.cross(T.d));
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (T.kind == McGeom::plane) {
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (F.kind == McGeom::plane) {
                r->push_back((T.p - F.p).dot(F.d));
                return true;
            }
            if (T.kind == McGeom::line) {
                push3(mc_perp(F.p - T.p, T.d));
                if (F.kind == McGeom::line) push3(F.d.cross(T.d));
                return true;
            }
            if (F.kind == McGeom::line) {
                push3(mc_perp(T.p - F.p, F.d));
                return true;
            }
            push3(F.p - T.p);
            return true;
        case ASSY_mc_tangent: {
            // Touching from outside: planes opposed and together; a plane
            // and a cylinder or sphere, the axis or centre at the radius
            // along the plane's outward normal (an axis parallel to it);
            // cylinders and spheres, their axes or centres at the sum of
            // the radii (axes parallel).
            const bool fr = F.kind == McGeom::line || F.kind == McGeom::sphere;
            const bool tr = T.kind == McGeom::line || T.kind == McGeom::sphere;
            if (F.kind == McGeom::plane && T.kind == McGeom::plane) {
                push3(F.d + T.d);
                r->push_back((F.p - T.p).dot(T.d));
                return true;
            }
            if (fr && T.kind == McGeom::plane) {
                if (F.kind == McGeom::line) r->push_back(F.d.dot(T.d));
                r->push_back((F.p - T.p).dot(T.d) - F.r);
                return true;
            }
            if (tr && F.kind == McGeom::plane) {
                if (T.kind == McGeom::line) r->push_back(T.d.dot(F.d));
                r->push_back((T.p - F.p).dot(F.d) - T.r);
                return true;
            }
            if (fr && tr) {
                double apart = 0;
                if (F.kind == McGeom::line && T.kind == McGeom::line) {
                    push3(F.d.cross(T.d));
                    apart = mc_perp(F.p - T.p, T.d).norm();
                } else if (T.kind == McGeom::line) {
                    apart = mc_perp(F.p - T.p, T.d).norm();
                } else if (F.kind == McGeom::line) {
                    apart = mc_perp(T.p - F.p, F.d).norm();
                } else {
                    apart = (F.p - T.p).norm();
                }
                r->push_back(apart - (F.r + T.r));
                return true;
            }
            return false;
        }
        default: return false;
    }
}

struct McSystem {
    std::vector<McTerm> terms;
    Eigen::Matrix3d R0 = Eigen::Matrix3d::Identity();
    Eigen::Vector3d t0 = Eigen::Vector3d::Zero();
    double scale = 1;  // lengths are divided by it, so rotations and moves weigh alike

    void placement(const double* x, Eigen::Matrix3d* R, Eigen::Vector3d* t) const {
        *R = mc_rotation(Eigen::Vector3d(x[0], x[1], x[2])) * R0;
        *t = t0 + scale * Eigen::Vector3d(x[3], x[4], x[5]);
    }
    // Residuals of every term (false: a term this solver cannot use); the
    // rows of each term are counted in `rows`.
    bool residuals(const double* x, std::vector<double>* r, std::vector<int>* rows = nullptr) const {
        Eigen::Matrix3d R;
        Eigen::Vector3d t;
        placement(x, &R, &t);
        r->clear();
        for (const McTerm& term : terms) {
            const size_t before = r->size();
            if (!mc_residuals(term, R, t, r)) return false;
            if (rows) rows->push_back(static_cast<int>(r->size() - before));
        }
        return true;
    }
    Eigen::VectorXd vector(const double* x) const {
        std::vector<double> r;
        residuals(x, &r);
        return Eigen::Map<Eigen::VectorXd>(r.data(), static_cast<Eigen::Index>(r.size()));
    }
    Eigen::MatrixXd jacobian(const double* x) const {
        const Eigen::VectorXd r0 = vector(x);
        Eigen::MatrixXd J(r0.size(), 6);
        for (int k = 0; k < 6; ++k) {
            double xp[6], xm[6];
            std::copy(x, x + 6, xp);
            std::copy(x, x + 6, xm);
            const double h = 1e-7;
            xp[k] += h;
            xm[k] -= h;
            J.col(k) = (vector(xp) - vector(xm)) / (2 * h);
        }
        return J;
    }
};

int mc_rank(const Eigen::MatrixXd& J) {
    if (J.rows() == 0) return 0;
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(J);
    const Eigen::VectorXd sv = svd.singularValues();
    int rank = 0;
    for (Eigen::Index i = 0; i < sv.size(); ++i)
        if (sv(i) > 1e-6) ++rank;
    return rank;
}

}  // namespace

bool ASSY_mc_geometry_has_help_point(int geometry_type) {
    return geometry_type == ASSY_mc_geom_cylinder || geometry_type == ASSY_mc_geom_cone ||
           geometry_type == ASSY_mc_geom_sphere || geometry_type == ASSY_mc_geom_torus;
}

std::vector<tag_t> ASSY_instance_path_of(tag_t part_occ) {
    std::vector<tag_t> p;
    assy::sync();
    for (const TRX::PartOccurrence* occ = assy::part_occ_of(part_occ); occ && occ->instance;
         occ = assy::part_occ_of(occ->parent))
        p.push_back(occ->instance);
    std::reverse(p.begin(), p.end());
    return p;
}

tag_t ASSY_part_occ_of_instance_path(tag_t part, const std::vector<tag_t>& path) {
    tag_t at = ASSY_ask_root_occurrence(part);
    for (tag_t inst : path) {
        if (!at) return 0;
        at = OCC_ask_part_occ_of_instance(at, inst);
    }
    return at;
}

void ASSY_check_mating_condition(const ASSY_mc_record& record, int* state, tag_t* object) {
    *state = ASSY_mc_state_valid;
    *object = 0;
    McFrame f;
    if (!mc_frame_of(record.component, &f)) {
        *state = ASSY_mc_state_no_component;
        *object = record.component;
        return;
    }
    for (const ASSY_mc_constraint& c : record.constraints) {
        if (!mc_known_type(c.type)) {
            *state = ASSY_mc_state_bad_type;
            *object = c.tag_a;
            return;
        }
        for (const double* p : {c.from_help_point, c.to_help_point})
            for (int k = 0; k < 3; ++k)
                if (!std::isfinite(p[k])) {
                    *state = ASSY_mc_state_bad_help_point;
                    *object = p == c.from_help_point ? c.tag_a : c.tag_b;
                    return;
                }
        McSide a, b;
        if (int s = mc_side(f, c.tag_a, c.from_path, true, &a)) {
            *state = s;
            *object = c.tag_a;
            return;
        }
        if (int s = mc_side(f, c.tag_b, c.to_path, false, &b)) {
            *state = s;
            *object = c.tag_b;
            return;
        }
        if (!mc_fits(c.from_type, a.geom)) {
            *state = ASSY_mc_state_bad_geometry;
            *object = c.tag_a;
            return;
        }
        if (!mc_fits(c.to_type, b.geom)) {
            *state = ASSY_mc_state_bad_geometry;
            *object = c.tag_b;
            return;
        }
    }
}

namespace {
ASSY_mc_record* mc_seen = nullptr;
void mc_seen_reset() { mc_seen = nullptr; }
const HOST_reset_registration mc_seen_registration{{"mating records seen", HOST_RESET_service, nullptr, mc_seen_reset}};
}  // namespace

void HOST_TEST_capture_mc_records(ASSY_mc_record* seen) { mc_seen = seen; }

ASSY_mc_solution ASSY_process_mating_condition(const ASSY_mc_record& record) {
    HOST__check_fault("ASSY_process_mating_condition");
    if (mc_seen) *mc_seen = record;
    ASSY_mc_solution sol;
    McFrame f;
    if (record.constraints.empty() || !mc_frame_of(record.component, &f)) return sol;  // nothing to solve
    sol.has_result = true;
    McSystem sys;
    sys.R0 = f.component.block<3, 3>(0, 0);
    sys.t0 = f.component.block<3, 1>(0, 3);
    const Eigen::Matrix4d to_local = f.component.inverse();
    double extent = 0;
    for (const ASSY_mc_constraint& c : record.constraints) {
        McSide a, b;
        if (mc_side(f, c.tag_a, c.from_path, true, &a) || mc_side(f, c.tag_b, c.to_path, false, &b) ||
            a.geom.kind == McGeom::none || b.geom.kind == McGeom::none) {
            sol.result = ASSY_mc_result_unusable;
            break;
        }
        McTerm term;
        term.type = c.type;
        term.sub_type = c.sub_type;
        term.value = c.value;
        term.local = mc_moved(a.geom, to_local.block<3, 3>(0, 0), to_local.block<3, 1>(0, 3));
        term.fixed = b.geom;
        extent = std::max({extent, term.local.p.norm(), (b.geom.p - sys.t0).norm()});
        sys.terms.push_back(term);
    }
    sol.words[1] = static_cast<int32_t>(record.constraints.size());
    double x[6] = {0, 0, 0, 0, 0, 0};
    std::vector<double> r;
    if (sol.result == 0 && !sys.residuals(x, &r)) sol.result = ASSY_mc_result_unusable;
    if (sol.result == ASSY_mc_result_unusable) {
        sol.words[0] = sol.result;
        std::memcpy(sol.transform, Eigen::Matrix4d(f.component.transpose()).data(), sizeof sol.transform);
        return sol;
    }
    sys.scale = std::max(1.0, extent);
    const KN::Objective objective = [&](const double* v, double* g) {
        auto sum = [&](const double* y) {
            const Eigen::VectorXd e = sys.vector(y);
            return e.squaredNorm();
        };
        const double value = sum(v);
        if (g)
            for (int k = 0; k < 6; ++k) {
                double p[6], m[6];
                std::copy(v, v + 6, p);
                std::copy(v, v + 6, m);
                p[k] += 1e-7;
                m[k] -= 1e-7;
                g[k] = (sum(p) - sum(m)) / 2e-7;
            }
        return value;
    };
    const KN::Minimum m = KN::minimize(6, objective, x);
    // Gauss-Newton steps take the minimum to the precision of the geometry.
    int steps = 0;
    for (; steps < 30; ++steps) {
        const Eigen::VectorXd e = sys.vector(x);
        if (e.norm() < 1e-13) break;
        const Eigen::MatrixXd J = sys.jacobian(x);
        const Eigen::VectorXd dx = J.completeOrthogonalDecomposition().solve(-e);
        double y[6];
        for (int k = 0; k < 6; ++k) y[k] = x[k] + dx(k);
        if (sys.vector(y).norm() >= e.norm()) break;
        std::copy(y, y + 6, x);
    }
    std::vector<int> rows;
    sys.residuals(x, &r, &rows);
    int met = 0, first_unmet = 0;
    for (size_t i = 0, at = 0; i < rows.size(); at += rows[i], ++i) {
        double worst = 0;
        for (int k = 0; k < rows[i]; ++k) worst = std::max(worst, std::fabs(r[at + k]));
        if (worst <= 1e-6 * sys.scale) ++met;
        else if (!first_unmet) first_unmet = static_cast<int>(i) + 1;
    }
    const Eigen::MatrixXd J = sys.jacobian(x);
    const int rank = mc_rank(J);
    int redundant = 0, first_redundant = 0;
    for (size_t i = 0, at = 0; i < rows.size(); at += rows[i], ++i) {
        Eigen::MatrixXd without(J.rows() - rows[i], 6);
        without << J.topRows(static_cast<Eigen::Index>(at)),
            J.bottomRows(J.rows() - static_cast<Eigen::Index>(at) - rows[i]);
        if (mc_rank(without) == rank) {
            ++redundant;
            if (!first_redundant) first_redundant = static_cast<int>(i) + 1;
        }
    }
    if (first_unmet)
        sol.result = m.converged || steps > 0 ? ASSY_mc_result_inconsistent : ASSY_mc_result_no_convergence;
    else
        sol.result = redundant ? ASSY_mc_result_redundant : ASSY_mc_result_solved;
    Eigen::Matrix3d R;
    Eigen::Vector3d t;
    sys.placement(x, &R, &t);
    Eigen::Matrix4d M = Eigen::Matrix4d::Identity();
    M.block<3, 3>(0, 0) = R;
    M.block<3, 1>(0, 3) = t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) sol.transform[4 * i + j] = std::fabs(M(i, j)) < 1e-14 ? 0.0 : M(i, j);
    sol.words[0] = sol.result;
    sol.words[2] = met;
    sol.words[3] = 6 - rank;
    sol.words[4] = rank;
    sol.words[5] = redundant;
    sol.words[6] = m.iterations + steps;
    sol.words[7] = first_redundant;
    sol.words[26] = first_unmet;
    return sol;
}

void ASSY_mc_set_constraint_status(ASSY_mc_record* record) {
    for (ASSY_mc_constraint& c : record->constraints) c.status = 0;
    McFrame f;
    if (!mc_frame_of(record->component, &f)) return;
    for (ASSY_mc_constraint& c : record->constraints) {
        McSide a, b;
        if (mc_side(f, c.tag_a, c.from_path, true, &a) || mc_side(f, c.tag_b, c.to_path, false, &b)) continue;
        McTerm term;
        term.type = c.type;
        term.sub_type = c.sub_type;
        term.value = c.value;
        term.local = a.geom;  // already where the component sits
        term.fixed = b.geom;
        std::vector<double> r;
        if (!mc_residuals(term, Eigen::Matrix3d::Identity(), Eigen::Vector3d::Zero(), &r)) continue;
        double worst = 0;
        for (double v : r) worst = std::max(worst, std::fabs(v));
        c.status = worst <= 1e-6 ? 1 : 0;
    }
}

// --- Conditions as objects -----------------------------------------------------------------

tag_t ASSY_ask_mc_of_instance(tag_t instance) {
    if (!ASSY_is_a(instance, ASSY_class::instance)) return 0;
    const uint64_t pid = TAG_ask_pointer_of_tag(instance)->PersistentId();
    MatingCondition* c = OM_find_in_part<MatingCondition>(
        OCC_ask_parent_of_instance(instance), [&](const MatingCondition& m) { return m.instance_pid == pid; });
    return c ? c->Tag() : 0;
}

tag_t ASSY_create_mc(tag_t instance) {
    if (tag_t c = ASSY_ask_mc_of_instance(instance)) return c;
    if (!ASSY_is_a(instance, ASSY_class::instance))
        ERROR_raise("mating", __LINE__, ASSY_ERR_not_instance, "Tag %u is no instance", instance);
    MatingCondition* c = OM_create<MatingCondition>(OCC_ask_parent_of_instance(instance));
    c->instance_pid = TAG_ask_pointer_of_tag(instance)->PersistentId();
    return c->Tag();
}

int ASSY_set_mc(tag_t condition, const ASSY_mc_record& record) {
    HOST__check_fault("ASSY_set_mc");
    MatingCondition* c = mc_checked(condition);
    const tag_t instance = mc_instance_of(*c);
    McFrame f;
    if (!mc_frame_of(instance, &f)) return ASSY_ERR_not_instance;
    OM_note_modify(c);
    c->has_name = record.has_name;
    c->name = record.has_name ? record.name : std::string();
    c->is_override = record.is_override;
    c->option_byte = record.option_byte;
    if (record.suppressed && !c->suppressed) c->suppress_reason = 0;
    c->suppressed = c->suppressed || record.suppressed;
    c->constraints.clear();
    for (const ASSY_mc_constraint& v : record.constraints) {
        McStoredConstraint s;
        s.values = v;
        s.values.tag_a = s.values.tag_b = 0;
        s.values.from_path.clear();
        s.values.to_path.clear();
        s.values.second_from_path.clear();
        s.values.second_to_path.clear();
        s.a = mc_ref_of(v.tag_a);
        s.b = mc_ref_of(v.tag_b);
        s.from_path = mc_pids_of(v.from_path);
        s.to_path = mc_pids_of(v.to_path);
        s.second_from_path = mc_pids_of(v.second_from_path);
        s.second_to_path = mc_pids_of(v.second_to_path);
        c->constraints.push_back(std::move(s));
    }
    if (c->suppressed) return 0;  // a suppressed condition moves nothing
    ASSY_mc_record own = record;
    own.component = instance;
    const ASSY_mc_solution sol = ASSY_process_mating_condition(own);
    if (!sol.has_result) return 0;
    if (sol.result != ASSY_mc_result_solved && sol.result != ASSY_mc_result_redundant) return 0;
    return ASSY_reposition_component(instance, sol.transform);
}

ASSY_mc_record ASSY_ask_mc(tag_t condition) {
    MatingCondition* c = mc_checked(condition);
    ASSY_mc_record r;
    r.component = mc_instance_of(*c);
    r.has_name = c->has_name;
    r.name = c->name;
    r.suppressed = c->suppressed;
    r.is_override = c->is_override;
    r.option_byte = c->option_byte;
    const tag_t assembly = c->OwningPart();
    McFrame f;
    const bool placed = mc_frame_of(r.component, &f);
    for (const McStoredConstraint& s : c->constraints) {
        ASSY_mc_constraint v = s.values;
        v.from_path = mc_tags_of(assembly, s.from_path);
        v.to_path = mc_tags_of(assembly, s.to_path);
        v.second_from_path = mc_tags_of(assembly, s.second_from_path);
        v.second_to_path = mc_tags_of(assembly, s.second_to_path);
        if (placed) {
            const tag_t from_occ = s.from_path.empty() ? f.component_occ
                                                      : ASSY_part_occ_of_instance_path(assembly, v.from_path);
            const tag_t to_occ = s.to_path.empty() ? 0 : ASSY_part_occ_of_instance_path(assembly, v.to_path);
            v.tag_a = from_occ ? mc_object_of(s.a, OCC_ask_part_of_part_occ(from_occ), from_occ) : 0;
            v.tag_b = s.to_path.empty() ? mc_object_of(s.b, assembly, 0)
                                        : (to_occ ? mc_object_of(s.b, OCC_ask_part_of_part_occ(to_occ), to_occ) : 0);
        }
        r.constraints.push_back(std::move(v));
    }
    ASSY_mc_set_constraint_status(&r);
    return r;
}

tag_t ASSY_ask_instance_of_mc(tag_t condition) { return mc_instance_of(*mc_checked(condition)); }

bool ASSY_is_mc_suppressed(tag_t condition) { return mc_checked(condition)->suppressed; }

void ASSY_suppress_mc(tag_t condition, int reason) {
    MatingCondition* c = mc_checked(condition);
    OM_note_modify(c);
    c->suppressed = true;
    c->suppress_reason = reason;
}

void ASSY_unsuppress_mc(tag_t condition) {
    MatingCondition* c = mc_checked(condition);
    if (!c->suppressed) return;
    OM_note_modify(c);
    c->suppressed = false;
    c->suppress_reason = 0;
    // Unsuppressed, the condition positions its component again.
    const ASSY_mc_record r = ASSY_ask_mc(condition);
    const ASSY_mc_solution sol = ASSY_process_mating_condition(r);
    if (sol.has_result && (sol.result == ASSY_mc_result_solved || sol.result == ASSY_mc_result_redundant))
        ASSY_reposition_component(r.component, sol.transform);
}

void ASSY_delete_mc(tag_t condition) {
    mc_checked(condition);
    OM_delete_object(condition);
}

bool ASSY_mc_has_inherited(tag_t condition) {
    mc_checked(condition);
    return false;
}

tag_t OCC_ask_override(tag_t, int) { return 0; }

std::vector<tag_t> ASSY_ask_mcs_referring_to(tag_t instance) {
    std::vector<tag_t> out;
    TRX::OM::Object* inst = instance ? TAG_ask_pointer_of_tag(instance) : nullptr;
    if (!inst) return out;
    const uint64_t pid = inst->PersistentId();
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i)
        for (tag_t t : OM_ask_part_objects(PART_ask_nth_part(i))) {
            MatingCondition* c = mc_of(t);
            if (!c) continue;
            bool refers = c->instance_pid == pid;
            for (const McStoredConstraint& s : c->constraints)
                for (const auto* p : {&s.from_path, &s.to_path, &s.second_from_path, &s.second_to_path})
                    refers = refers || std::find(p->begin(), p->end(), pid) != p->end();
            if (refers) out.push_back(t);
        }
    return out;
}

// --- Older-format aligns -------------------------------------------------------------------

namespace {
struct McPrev16 {
    ASSY_prev16_align_s align;
    bool converted = false;
};
std::map<tag_t, std::vector<McPrev16>>& mc_prev16() {
    static std::map<tag_t, std::vector<McPrev16>> aligns;
    return aligns;
}
void mc_reset() { mc_prev16().clear(); }
const HOST_reset_registration mc_reset_registration{{"mating aligns", HOST_RESET_service, nullptr, mc_reset}};
}  // namespace

void HOST_TEST_plant_prev16_align(uint32_t part, uint32_t component, uint32_t from_object, uint32_t to_object,
                                  int kind, double offset) {
    mc_prev16()[part].push_back(McPrev16{{component, from_object, to_object, kind, offset}, false});
}

int ASSY_find_prev16_aligns(tag_t tag, bool all, int* count, ASSY_prev16_align_s** aligns) {
    *count = 0;
    *aligns = nullptr;
    tag_t part = ASSY_is_a(tag, ASSY_class::instance) ? OCC_ask_parent_of_instance(tag) : tag;
    if (!ASSY_is_a(part, ASSY_class::part)) return ASSY_ERR_null_argument;
    std::vector<ASSY_prev16_align_s> found;
    for (const McPrev16& a : mc_prev16()[part])
        if (all || !a.converted)
            if (tag == part || a.align.component == tag) found.push_back(a.align);
    if (found.empty()) return 0;
    *aligns = static_cast<ASSY_prev16_align_s*>(SM_alloc(found.size() * sizeof(ASSY_prev16_align_s)));
    std::memcpy(*aligns, found.data(), found.size() * sizeof(ASSY_prev16_align_s));
    *count = static_cast<int>(found.size());
    return 0;
}

int ASSY_convert_prev16_aligns(int count, const ASSY_prev16_align_s* aligns, int* made, tag_t** conditions) {
    *made = 0;
    *conditions = nullptr;
    if (count < 0 || (count > 0 && !aligns)) return ASSY_ERR_null_argument;
    std::map<tag_t, ASSY_mc_record> by_component;
    std::vector<tag_t> order;
    for (int i = 0; i < count; ++i) {
        const ASSY_prev16_align_s& a = aligns[i];
        if (!ASSY_is_a(a.component, ASSY_class::instance)) return ASSY_ERR_not_instance;
        ASSY_mc_record& r = by_component[a.component];
        if (!r.component) order.push_back(a.component);
        r.component = a.component;
        ASSY_mc_constraint c;
        c.tag_a = a.from_object;
        c.tag_b = a.to_object;
        c.type = a.offset != 0 ? ASSY_mc_distance : (a.kind == 1 ? ASSY_mc_mate : ASSY_mc_align);
        c.value = static_cast<int>(std::lround(a.offset));
        r.constraints.push_back(c);
    }
    std::vector<tag_t> made_list;
    for (tag_t component : order) {
        const tag_t mc = ASSY_create_mc(component);
        if (int rc = ASSY_set_mc(mc, by_component[component])) return rc;
        made_list.push_back(mc);
    }
    for (auto& [part, list] : mc_prev16())
        for (McPrev16& p : list)
            for (int i = 0; i < count; ++i)
                if (std::memcmp(&p.align, &aligns[i], sizeof p.align) == 0) p.converted = true;
    if (!made_list.empty()) {
        *conditions = static_cast<tag_t*>(SM_alloc(made_list.size() * sizeof(tag_t)));
        std::memcpy(*conditions, made_list.data(), made_list.size() * sizeof(tag_t));
    }
    *made = static_cast<int>(made_list.size());
    return 0;
}

int ASSY_free_prev16_aligns(int, ASSY_prev16_align_s* aligns) {
    SM_free(aligns);
    return 0;
}
