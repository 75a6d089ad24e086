// Positioning constraints of form features: the objects, their storage,
// their geometry in the link face's coordinates and the placement the
// update gives a feature from its dimensions.  See position.h.
#include "host/feat/position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "host/topo/topo.h"

namespace {

constexpr int kPosPayloadVersion = 1;
constexpr double kPosPi = 3.14159265358979323846;

// --- The index of constraints by feature ---------------------------------------

struct PosIndex {
    uint64_t change = ~uint64_t(0);
    std::map<tag_t, std::vector<tag_t>> by_feature;
    std::set<tag_t> parts;  // scanned since the change
};
PosIndex& pos_index() {
    static auto* s = new PosIndex;
    return *s;
}
const HOST_reset_registration pos_registration{
    {"positioning constraints", HOST_RESET_service, nullptr, [] { pos_index() = PosIndex(); }}};

const std::vector<tag_t>& pos_constraints_of(tag_t feature, tag_t part) {
    PosIndex& ix = pos_index();
    if (ix.change != OM_ask_change_count()) {
        ix.by_feature.clear();
        ix.parts.clear();
        ix.change = OM_ask_change_count();
    }
    // Each part is scanned once per change of the store: all its features' lists.
    if (ix.parts.insert(part).second)
        for (tag_t t : OM_ask_part_objects(part))
            if (const auto* c = OM_cast<TRX::FEATURE_CONSTRAINT>(TAG_ask_pointer_of_tag(t)))
                ix.by_feature[c->feature].push_back(t);
    return ix.by_feature[feature];
}

TRX::FEATURE_CONSTRAINT* pos_constraint(tag_t t) { return OM_cast<TRX::FEATURE_CONSTRAINT>(TAG_ask_pointer_of_tag(t)); }

// The dimensions of a feature, in creation order.
std::vector<const TRX::DIM_CONSTRAINT_PARMS*> pos_dimensions(const FEAT_record& f) {
    std::vector<const TRX::DIM_CONSTRAINT_PARMS*> out;
    for (tag_t t : FEAT_ask_constraints(f))
        if (const TRX::FEATURE_CONSTRAINT* c = pos_constraint(t))
            if (const auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(TAG_ask_pointer_of_tag(c->parms)))
                out.push_back(d);
    return out;
}

// --- Vectors -----------------------------------------------------------------------

double pos_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void pos_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
bool pos_unit(double v[3]) {
    const double n = std::sqrt(pos_dot(v, v));
    if (!(n > 1e-12)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// A point's coordinates in the plane of the frame.
void pos_project(const KN::Frame& fr, const double p[3], double out[2]) {
    const double v[3] = {p[0] - fr.origin[0], p[1] - fr.origin[1], p[2] - fr.origin[2]};
    out[0] = pos_dot(v, fr.x);
    out[1] = pos_dot(v, fr.y);
}

// --- References as they stand now -------------------------------------------------

// The topology and index of an association's entity: in the replay's state
// of its body while a builder runs (its edges named from its faces), else
// as the body stands.
bool pos_entity(const POS_association& a, KN::Topology* t, int* index) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state_with_edges(a.body, &shape, &names)) {
        const KN::Lookup l = KN::resolve(*names, static_cast<KN::EntityKind>(a.kind), a.name);
        if (l.outcome != KN::name_found || l.indices.empty()) return false;
        *t = KN::topology(*shape);
        *index = l.indices.front();
        return true;
    }
    TOPO_entity e;
    if (a.kind == KN::entity_edge) {
        if (!TOPO_ask_edge(TOPO_ask_edge_of_name(a.body, a.name), &e)) return false;
    } else {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_face;
        in.object = a.body;
        in.entity = a.name;
        if (!TOPO_ask_face(FEAT_object_of_input(in), &e)) return false;
    }
    *t = e.topology;
    *index = e.index;
    return true;
}

// What became of an association's entity that pos_entity does not find,
// in the words of a failing feature's message.
std::string pos_lost_text(const POS_association& a) {
    TRX::FeatureInput in;
    in.kind = a.kind == KN::entity_edge ? TRX::feature_input_edge : TRX::feature_input_face;
    in.object = a.body;
    in.entity = a.name;
    return FEAT_lost_input_text(in);
}

// The trace of a reference on the frame's plane as two points of the plane:
// an edge's ends (a closed edge: its one point twice), a planar face's line
// across the plane (from its point nearest the frame origin, one unit
// along).  False when it does not resolve or a face gives no line.
bool pos_trace(const POS_association& a, const KN::Frame& fr, double seg[2][2]) {
    KN::Topology t;
    int index = -1;
    if (!pos_entity(a, &t, &index)) return false;
    if (a.kind == KN::entity_edge) {
        const std::vector<int> v = KN::edge_vertices(t, index);
        if (v.empty()) return false;
        double p0[3], p1[3];
        KN::vertex_point(t, v.front(), p0);
        KN::vertex_point(t, v.back(), p1);
        pos_project(fr, p0, seg[0]);
        pos_project(fr, p1, seg[1]);
        return true;
    }
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane) return false;
    double n[3] = {s.direction[0], s.direction[1], s.direction[2]};
    double u[3];
    pos_cross(n, fr.z, u);
    const double uu = pos_dot(u, u);
    if (!(uu > 1e-12)) return false;
    // The point of both planes nearest the frame's origin.
    const double d1 = pos_dot(n, s.point), d2 = pos_dot(fr.z, fr.origin);
    double a1[3], a2[3];
    pos_cross(fr.z, u, a1);
    pos_cross(u, n, a2);
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = (d1 * a1[i] + d2 * a2[i]) / uu;
    pos_unit(u);
    const double q[3] = {p[0] + u[0], p[1] + u[1], p[2] + u[2]};
    pos_project(fr, p, seg[0]);
    pos_project(fr, q, seg[1]);
    return true;
}

// The unit direction of a segment, false when it has no length.
bool pos_direction(const double seg[2][2], double dir[2]) {
    dir[0] = seg[1][0] - seg[0][0];
    dir[1] = seg[1][1] - seg[0][1];
    const double n = std::hypot(dir[0], dir[1]);
    if (!(n > 1e-9)) return false;
    dir[0] /= n;
    dir[1] /= n;
    return true;
}

// The placement frame and the feature's placed point and X in it.
struct PosPlaced {
    KN::Frame frame;
    double point[2];
    double x[2];
};
PosPlaced pos_placed(const FEAT_record& f) {
    PosPlaced out;
    out.frame = rpo_ask_face1_csys(f);
    FEAT_form_data d;
    if (!FORMF_ask_placed_data(f, &d))
        ERROR_raise("position", __LINE__, POS_ERR_wrong_class, "%s is no form feature", f.type.c_str());
    pos_project(out.frame, d.loc, out.point);
    out.x[0] = pos_dot(d.xdir, out.frame.x);
    out.x[1] = pos_dot(d.xdir, out.frame.y);
    const double n = std::hypot(out.x[0], out.x[1]);
    if (n > 1e-9) {
        out.x[0] /= n;
        out.x[1] /= n;
    } else {
        out.x[0] = 1;
        out.x[1] = 0;
    }
    return out;
}

const POS_association* pos_first_target(const TRX::DIM_CONSTRAINT_PARMS& d) {
    for (const POS_association& a : d.associations)
        if (a.side == 0) return &a;
    return nullptr;
}

// --- Storage ------------------------------------------------------------------------

void pos_check_version(PART_STORE::Reader& in) {
    if (in.GetI32() != kPosPayloadVersion) throw std::runtime_error("positioning constraint of an unknown version");
}

void pos_constraint_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const TRX::FEATURE_CONSTRAINT&>(o);
    out.PutI32(kPosPayloadVersion);
    out.PutRef(c.feature);
    out.PutRef(c.parms);
}
std::unique_ptr<TRX::OM::Object> pos_constraint_read(PART_STORE::Reader& in) {
    pos_check_version(in);
    std::unique_ptr<TRX::FEATURE_CONSTRAINT> c(new TRX::FEATURE_CONSTRAINT);
    c->feature_pid = in.GetRef();
    c->parms_pid = in.GetRef();
    return c;
}
void pos_constraint_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<TRX::FEATURE_CONSTRAINT&>(o);
    c.feature = pids.TagOf(c.feature_pid);
    c.parms = pids.TagOf(c.parms_pid);
}

// The link face's payload: version 2 adds its references and flip (a
// version 1 payload is the version alone).
constexpr int32_t kPosLinkPayloadVersion = 2;
void pos_put_associations(PART_STORE::Writer& out, const std::vector<POS_association>& list) {
    out.PutI32(static_cast<int32_t>(list.size()));
    for (const POS_association& a : list) {
        out.PutI32(a.side);
        out.PutRef(a.body);
        out.PutI32(a.kind);
        out.PutString(a.name);
    }
}
std::vector<POS_association> pos_get_associations(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 16) throw std::runtime_error("bad association count");
    std::vector<POS_association> out;
    for (int32_t i = 0; i < n; ++i) {
        POS_association a;
        a.side = in.GetI32();
        a.body_pid = in.GetRef();
        a.kind = in.GetI32();
        a.name = in.GetString();
        out.push_back(std::move(a));
    }
    return out;
}
void pos_link_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const TRX::LINK_FACE_PARMS&>(o);
    out.PutI32(kPosLinkPayloadVersion);
    pos_put_associations(out, l.refs);
    out.PutBool(l.flip_x);
}
std::unique_ptr<TRX::OM::Object> pos_link_read(PART_STORE::Reader& in) {
    const int32_t v = in.GetI32();
    if (v < 1 || v > kPosLinkPayloadVersion) throw std::runtime_error("link face of an unknown version");
    std::unique_ptr<TRX::LINK_FACE_PARMS> l(new TRX::LINK_FACE_PARMS);
    if (v >= 2) {
        l->refs = pos_get_associations(in);
        l->flip_x = in.GetBool();
    }
    return l;
}
void pos_link_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (POS_association& a : static_cast<TRX::LINK_FACE_PARMS&>(o).refs) a.body = pids.TagOf(a.body_pid);
}

// A dimension's payload: version 2 adds the qualifier pairs of its target
// and tool (a version 1 payload reads them as 0).
constexpr int32_t kPosDimPayloadVersion = 2;
void pos_dim_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TRX::DIM_CONSTRAINT_PARMS&>(o);
    out.PutI32(kPosDimPayloadVersion);
    out.PutRef(d.expression);
    pos_put_associations(out, d.associations);
    for (int v : {d.target_qualifier[0], d.target_qualifier[1], d.tool_qualifier[0], d.tool_qualifier[1]}) out.PutI32(v);
}
template <class T>
std::unique_ptr<TRX::OM::Object> pos_dim_read(PART_STORE::Reader& in) {
    const int32_t v = in.GetI32();
    if (v < 1 || v > kPosDimPayloadVersion) throw std::runtime_error("positioning dimension of an unknown version");
    std::unique_ptr<T> d(new T);
    d->expression_pid = in.GetRef();
    d->associations = pos_get_associations(in);
    if (v >= 2)
        for (int* q : {&d->target_qualifier[0], &d->target_qualifier[1], &d->tool_qualifier[0], &d->tool_qualifier[1]})
            *q = in.GetI32();
    return d;
}
void pos_dim_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<TRX::DIM_CONSTRAINT_PARMS&>(o);
    d.expression = pids.TagOf(d.expression_pid);
    for (POS_association& a : d.associations) a.body = pids.TagOf(a.body_pid);
}

const bool pos_registered = [] {
    PART_STORE::RegisterClass("FEATURE_CONSTRAINT", pos_constraint_write, pos_constraint_read, pos_constraint_resolve);
    PART_STORE::RegisterClass("LINK_FACE_PARMS", pos_link_write, pos_link_read, pos_link_resolve);
    PART_STORE::RegisterClass("PERP_DIST_PARMS", pos_dim_write, pos_dim_read<TRX::PERP_DIST_PARMS>, pos_dim_resolve);
    PART_STORE::RegisterClass("PARA_DIST_PARMS", pos_dim_write, pos_dim_read<TRX::PARA_DIST_PARMS>, pos_dim_resolve);
    PART_STORE::RegisterClass("HORZ_DIME_PARMS", pos_dim_write, pos_dim_read<TRX::HORZ_DIME_PARMS>, pos_dim_resolve);
    PART_STORE::RegisterClass("VERT_DIME_PARMS", pos_dim_write, pos_dim_read<TRX::VERT_DIME_PARMS>, pos_dim_resolve);
    PART_STORE::RegisterClass("ANGLE_EDGE_PARMS", pos_dim_write, pos_dim_read<TRX::ANGLE_EDGE_PARMS>,
                              pos_dim_resolve);
    PART_STORE::RegisterClass("PARA_EDGE_PARMS", pos_dim_write, pos_dim_read<TRX::PARA_EDGE_PARMS>, pos_dim_resolve);
    return true;
}();

TRX::DIM_CONSTRAINT_PARMS* pos_new_dimension(tag_t part, int kind) {
    switch (kind) {
        case POS_perpendicular: return OM_create<TRX::PERP_DIST_PARMS>(part);
        case POS_parallel: return OM_create<TRX::PARA_DIST_PARMS>(part);
        case POS_horizontal: return OM_create<TRX::HORZ_DIME_PARMS>(part);
        case POS_vertical: return OM_create<TRX::VERT_DIME_PARMS>(part);
        case POS_angle: return OM_create<TRX::ANGLE_EDGE_PARMS>(part);
        case POS_parallel_edge: return OM_create<TRX::PARA_EDGE_PARMS>(part);
        default: return nullptr;
    }
}

tag_t pos_add(FEAT_record& f, tag_t parms) {
    auto* c = OM_create<TRX::FEATURE_CONSTRAINT>(f.OwningPart());
    c->feature = f.Tag();
    c->parms = parms;
    return c->Tag();
}

}  // namespace

// --- Inquiry ------------------------------------------------------------------------

std::vector<tag_t> FEAT_ask_constraints(const FEAT_record& f) { return pos_constraints_of(f.Tag(), f.OwningPart()); }

std::vector<FEAT_positioning_constraint> FEAT_ask_positioning_constraints(const FEAT_record& f) {
    std::vector<FEAT_positioning_constraint> out;
    for (tag_t t : FEAT_ask_constraints(f)) {
        FEAT_positioning_constraint c;
        c.constraint = t;
        TRX::OM::Object* parms = nullptr;
        if (POS_ask_parms(t, &parms) == 0) {
            c.type = TRX::OM::ClassName(parms->GetClassId());
            if (const auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(parms)) c.expression = d->expression;
        }
        out.push_back(c);
    }
    return out;
}

int POS_ask_parms(tag_t constraint, TRX::OM::Object** parms) {
    const TRX::FEATURE_CONSTRAINT* c = pos_constraint(constraint);
    TRX::OM::Object* p = c ? TAG_ask_pointer_of_tag(c->parms) : nullptr;
    if (!p) return POS_ERR_no_parms;
    if (!OM_cast<TRX::LINK_FACE_PARMS>(p) && !OM_cast<TRX::DIM_CONSTRAINT_PARMS>(p)) return POS_ERR_not_known_class;
    *parms = p;
    return 0;
}

tag_t rpo_ask_link_face_constraint(const FEAT_record& f) {
    for (tag_t t : FEAT_ask_constraints(f))
        if (const TRX::FEATURE_CONSTRAINT* c = pos_constraint(t))
            if (OM_cast<TRX::LINK_FACE_PARMS>(TAG_ask_pointer_of_tag(c->parms))) return t;
    return 0;
}

KN::Frame rpo_ask_face1_csys(const FEAT_record& f) {
    if (f.inputs.empty()) ERROR_raise("position", __LINE__, FEAT_ERR_no_kernel_body, "%s has no placement", f.type.c_str());
    KN::Frame fr;
    if (!DATUM_ask_plane_frame(f.inputs[0].object, &fr)) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &f.inputs[0], "placement face", FEAT_ERR_no_kernel_body, &t, &index);
        const KN::SurfaceData s = KN::face_surface(t, index);
        const double sign = s.kind == KN::surface_plane && !s.forward ? -1 : 1;
        for (int i = 0; i < 3; ++i) {
            fr.origin[i] = s.point[i];
            fr.z[i] = sign * s.direction[i];
        }
        if (!pos_unit(fr.z)) ERROR_raise("position", __LINE__, FORMF_ERR_not_planar, "the placement has no normal");
        // X: the absolute X laid into the plane, else the absolute Y.
        const double axes[2][3] = {{1, 0, 0}, {0, 1, 0}};
        for (const double* a : axes) {
            const double k = pos_dot(a, fr.z);
            for (int i = 0; i < 3; ++i) fr.x[i] = a[i] - k * fr.z[i];
            if (std::sqrt(pos_dot(fr.x, fr.x)) > 1e-3) break;
        }
        pos_unit(fr.x);
        pos_cross(fr.z, fr.x, fr.y);
    }
    return fr;
}

POS_dim_geometry RPO_get_dim_geometry(const FEAT_record& f, const TRX::DIM_CONSTRAINT_PARMS& dim, int index) {
    if (index < 1 || index > static_cast<int>(dim.associations.size()))
        ERROR_raise("position", __LINE__, FEAT_ERR_bad_input, "association %d of %zu", index, dim.associations.size());
    const POS_association& a = dim.associations[index - 1];
    const PosPlaced placed = pos_placed(f);
    POS_dim_geometry g;
    if (a.side == 0) {
        KN::Topology t;
        int at = -1;
        if (!pos_entity(a, &t, &at))
            ERROR_raise("position", __LINE__, FEAT_ERR_no_kernel_body, "the target reference \"%s\" %s",
                        a.name.c_str(), pos_lost_text(a).c_str());
        if (!pos_trace(a, placed.frame, g.b))
            ERROR_raise("position", __LINE__, FEAT_ERR_no_kernel_body, "the target reference \"%s\" gives no line",
                        a.name.c_str());
        if (!pos_direction(g.b, g.a)) {
            g.d[0] = g.b[0][0];
            g.d[1] = g.b[0][1];
            return g;
        }
        const double k = (placed.point[0] - g.b[0][0]) * g.a[0] + (placed.point[1] - g.b[0][1]) * g.a[1];
        g.d[0] = g.b[0][0] + k * g.a[0];
        g.d[1] = g.b[0][1] + k * g.a[1];
        return g;
    }
    g.d[0] = placed.point[0];
    g.d[1] = placed.point[1];
    g.a[0] = placed.x[0];
    g.a[1] = placed.x[1];
    double dir[2];
    if (!(pos_trace(a, placed.frame, g.b) && a.kind == KN::entity_edge && pos_direction(g.b, dir))) {
        g.b[0][0] = g.d[0];
        g.b[0][1] = g.d[1];
        g.b[1][0] = g.d[0] + g.a[0];
        g.b[1][1] = g.d[1] + g.a[1];
    }
    return g;
}

// --- Building -------------------------------------------------------------------------

size_t FEAT_position_input_count(const FEAT_record& f) {
    size_t n = 0;
    for (const TRX::DIM_CONSTRAINT_PARMS* d : pos_dimensions(f))
        for (const POS_association& a : d->associations) n += a.side == 0 ? 1 : 0;
    return std::min(n, f.inputs.size());
}

void FEAT_position_form_data(const FEAT_record& f, FEAT_form_data* data) {
    const std::vector<const TRX::DIM_CONSTRAINT_PARMS*> dims = pos_dimensions(f);
    if (dims.empty() || f.inputs.empty()) return;
    const KN::Frame fr = rpo_ask_face1_csys(f);
    double p[2], x[2];
    pos_project(fr, data->loc, p);
    const double h = (data->loc[0] - fr.origin[0]) * fr.z[0] + (data->loc[1] - fr.origin[1]) * fr.z[1] +
                     (data->loc[2] - fr.origin[2]) * fr.z[2];
    x[0] = pos_dot(data->xdir, fr.x);
    x[1] = pos_dot(data->xdir, fr.y);
    bool turned = false;
    for (const TRX::DIM_CONSTRAINT_PARMS* d : dims) {
        const POS_association* target = pos_first_target(*d);
        double seg[2][2], t[2];
        if (!target || !EXP::of_tag(d->expression)) continue;  // nothing to hold
        // A target that split, merged or went fails the feature: it is never
        // left where the lost reference last held it.
        KN::Topology tt;
        int at = -1;
        if (!pos_entity(*target, &tt, &at))
            ERROR_raise("position", __LINE__, FEAT_ERR_no_kernel_body, "%s: the positioning reference %s %s",
                        FREC_ask_proper_name(f).c_str(), target->name.c_str(), pos_lost_text(*target).c_str());
        if (!pos_trace(*target, fr, seg)) continue;  // a face that gives no line: nothing to hold
        const double value = EXP::ask_value(d->expression);
        const bool line = pos_direction(seg, t);
        const double n[2] = {-t[1], t[0]};
        const double rel[2] = {p[0] - seg[0][0], p[1] - seg[0][1]};
        const int kind = d->Kind();
        // Moves the point across the target line until it is `value` away, on its side.
        auto across = [&] {
            const double s = rel[0] * n[0] + rel[1] * n[1];
            const double k = (s < 0 ? -value : value) - s;
            p[0] += k * n[0];
            p[1] += k * n[1];
        };
        if ((kind == POS_perpendicular || kind == POS_parallel_edge) && line) {
            if (kind == POS_parallel_edge) {
                x[0] = t[0];
                x[1] = t[1];
                turned = true;
            }
            across();
        } else if (kind == POS_horizontal || kind == POS_vertical) {
            const int i = kind == POS_horizontal ? 0 : 1;
            p[i] = seg[0][i] + (rel[i] < 0 ? -value : value);
        } else if (kind == POS_angle && line) {
            const double a = std::atan2(t[1], t[0]) + value * kPosPi / 180;
            x[0] = std::cos(a);
            x[1] = std::sin(a);
            turned = true;
        } else if (kind == POS_parallel || kind == POS_perpendicular || kind == POS_parallel_edge) {
            // Straight from the target's first point (also a perpendicular to a point).
            const double r = std::hypot(rel[0], rel[1]);
            const double u[2] = {r > 1e-9 ? rel[0] / r : 1.0, r > 1e-9 ? rel[1] / r : 0.0};
            p[0] = seg[0][0] + value * u[0];
            p[1] = seg[0][1] + value * u[1];
        }
    }
    for (int i = 0; i < 3; ++i) data->loc[i] = fr.origin[i] + p[0] * fr.x[i] + p[1] * fr.y[i] + h * fr.z[i];
    if (turned)
        for (int i = 0; i < 3; ++i) data->xdir[i] = x[0] * fr.x[i] + x[1] * fr.y[i];
}

std::string FEAT_position_fingerprint(const FEAT_record& f) {
    std::string out;
    char buf[64];
    for (const TRX::DIM_CONSTRAINT_PARMS* d : pos_dimensions(f)) {
        const double v = EXP::of_tag(d->expression) ? EXP::ask_value(d->expression) : 0;
        std::snprintf(buf, sizeof buf, "%d:%.17g", d->Kind(), v);
        out += buf;
        for (const POS_association& a : d->associations)
            out += "|" + std::to_string(a.side) + "," + std::to_string(a.body) + "," + std::to_string(a.kind) + "," +
                   a.name;
        out += ";";
    }
    return out;
}

void FEAT_position_erase(FEAT_record& f) {
    for (tag_t t : FEAT_ask_constraints(f)) {
        const TRX::FEATURE_CONSTRAINT* c = pos_constraint(t);
        const tag_t parms = c ? c->parms : 0;
        OM_delete_object(t);
        if (pos_constraint(parms) == nullptr && TAG_ask_pointer_of_tag(parms)) {
            if (OM_cast<TRX::LINK_FACE_PARMS>(TAG_ask_pointer_of_tag(parms)) ||
                OM_cast<TRX::DIM_CONSTRAINT_PARMS>(TAG_ask_pointer_of_tag(parms)))
                OM_delete_object(parms);
        }
    }
}

// --- Making ---------------------------------------------------------------------------

void FEAT_position_add_link_face(FEAT_record& f) {
    if (rpo_ask_link_face_constraint(f)) return;
    pos_add(f, OM_create<TRX::LINK_FACE_PARMS>(f.OwningPart())->Tag());
}

tag_t FEAT_position_add_dimension(FEAT_record& f, int kind, const std::string& expression,
                                  const std::vector<POS_association>& associations) {
    const tag_t part = f.OwningPart();
    std::vector<TRX::FeatureInput> inputs = f.inputs;
    for (const POS_association& a : associations) {
        const auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(a.body));
        if (!body || a.name.empty() || (a.kind != KN::entity_edge && a.kind != KN::entity_face) || a.side < 0 ||
            a.side > 1)
            ERROR_raise("position", __LINE__, FEAT_ERR_bad_input, "an association names no face or edge");
        if (a.side != 0) continue;
        TRX::FeatureInput in;
        in.kind = a.kind == KN::entity_edge ? TRX::feature_input_edge : TRX::feature_input_face;
        in.object = a.body;
        in.entity = a.name;
        inputs.push_back(in);
    }
    if (kind < POS_perpendicular || kind > POS_parallel_edge)
        ERROR_raise("position", __LINE__, FEAT_ERR_bad_input, "dimension kind %d", kind);
    FEAT_set_inputs(&f, inputs);
    TRX::DIM_CONSTRAINT_PARMS* d = pos_new_dimension(part, kind);
    d->expression = FEAT__size_expression(part, f.Tag(), TRX::UString::FromUtf8(expression.c_str()));
    d->associations = associations;
    return pos_add(f, d->Tag());
}

// --- The test-control surface -----------------------------------------------------------

int HOST_TEST_add_positioning_dimension(uint32_t feature, int kind, const char* expression,
                                        const std::vector<HOST_TEST_association>& associations,
                                        uint32_t* constraint) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return FEAT_ERR_not_a_feature;
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        std::vector<POS_association> as;
        for (const HOST_TEST_association& h : associations) {
            POS_association a;
            a.side = h.side;
            a.body = TOPO_ask_body_of(h.object);
            a.kind = OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(h.object)) ? KN::entity_face : KN::entity_edge;
            a.name = TOPO_ask_name(h.object);
            as.push_back(a);
        }
        *constraint = FEAT_position_add_dimension(*f, kind, expression ? expression : "", as);
    } catch (const TRX::Error::Exception& e) {
        UNDO_QV_roll_back_and_delete(mark);
        return e.askCode();
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

uint32_t HOST_TEST_add_bare_constraint(uint32_t feature, uint32_t parms) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f ? pos_add(*f, parms) : 0;
}

extern "C" __attribute__((visibility("default"))) int HOST_TEST_add_perpendicular_distance(
    uint32_t feature, const char* expression, uint32_t target_edge, uint32_t* constraint) {
    if (!constraint) return FEAT_ERR_bad_input;
    return HOST_TEST_add_positioning_dimension(feature, POS_perpendicular, expression, {{target_edge, 0}}, constraint);
}

// --- Re-pointing ------------------------------------------------------------------------

FEAT_record* RPO_ask_frec_of_rpo_dim(tag_t dimension_parms) {
    for (tag_t t : OM_ask_part_objects(TAG_ask_pointer_of_tag(dimension_parms)
                                           ? TAG_ask_pointer_of_tag(dimension_parms)->OwningPart()
                                           : 0))
        if (const TRX::FEATURE_CONSTRAINT* c = pos_constraint(t))
            if (c->parms == dimension_parms) return CM_ask_object_of_eid(c->feature);
    return nullptr;
}

std::vector<tag_t> RPO_CL_get_centerlines(const FEAT_record& f) {
    TRX::LINK_FACE_PARMS* link = nullptr;
    if (const tag_t c = rpo_ask_link_face_constraint(f))
        if (const TRX::FEATURE_CONSTRAINT* con = pos_constraint(c))
            link = OM_cast<TRX::LINK_FACE_PARMS>(TAG_ask_pointer_of_tag(con->parms));
    // A groove sits on a turned face: it has none.
    if (!link || f.type.find("GROOVE") != std::string::npos) return {};
    std::vector<tag_t> out;
    for (const POS_association& a : link->refs)
        if (a.side >= 4 && TAG_ask_pointer_of_tag(a.body)) out.push_back(a.body);
    if (out.size() == 2) return out;
    // Made on first ask, through the feature's placed location along its
    // X and Y directions, and kept with its link face.
    FEAT_form_data d;
    if (!FORMF_ask_placed_data(f, &d)) return {};
    double y[3];
    pos_cross(d.dir, d.xdir, y);
    OM_note_modify(link);
    link->refs.erase(std::remove_if(link->refs.begin(), link->refs.end(),
                                    [](const POS_association& a) { return a.side >= 4; }),
                     link->refs.end());
    out.clear();
    const double* along[2] = {d.xdir, y};
    for (int k = 0; k < 2; ++k) {
        double coords[6];
        for (int i = 0; i < 3; ++i) {
            coords[i] = d.loc[i] - 10 * along[k][i];
            coords[3 + i] = d.loc[i] + 10 * along[k][i];
        }
        POS_association a;
        a.side = 4 + k;
        a.kind = 0;
        a.body = ES_create_line_in_part(f.OwningPart(), coords);
        link->refs.push_back(a);
        out.push_back(a.body);
    }
    return out;
}
bool RPO_CL_is_cl_of_feat(const FEAT_record& f, tag_t object) {
    const std::vector<tag_t> cl = RPO_CL_get_centerlines(f);
    return std::find(cl.begin(), cl.end(), object) != cl.end();
}

void RPO_set_dim_references(tag_t dimension_parms, const POS_association& tool, const int tool_qualifier[2],
                            const POS_association& target, const int target_qualifier[2], const double*) {
    auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(TAG_ask_pointer_of_tag(dimension_parms));
    FEAT_record* f = d ? RPO_ask_frec_of_rpo_dim(dimension_parms) : nullptr;
    if (!f) ERROR_raise("position", __LINE__, POS_ERR_no_parms, "no positioning dimension");
    // The feature's inputs: its own, then the target references of its
    // dimensions in order, this one's new target in its place.
    const size_t own = f->inputs.size() - FEAT_position_input_count(*f);
    std::vector<POS_association> associations;
    POS_association t = target;
    t.side = 0;
    associations.push_back(t);
    POS_association u = tool;
    u.side = 1;
    if (u.body) associations.push_back(u);
    std::vector<TRX::FeatureInput> inputs(f->inputs.begin(), f->inputs.begin() + own);
    for (const TRX::DIM_CONSTRAINT_PARMS* other : pos_dimensions(*f))
        for (const POS_association& a : other == d ? associations : other->associations) {
            if (a.side != 0) continue;
            TRX::FeatureInput in;
            if (a.kind == KN::entity_face || a.kind == KN::entity_edge) {
                in.kind = a.kind == KN::entity_edge ? TRX::feature_input_edge : TRX::feature_input_face;
                in.object = a.body;
                in.entity = a.name;
            } else {
                in = FEAT_input_of_object(a.body);
            }
            inputs.push_back(in);
        }
    FEAT_set_inputs(f, inputs);
    OM_note_modify(d);
    d->associations = associations;
    std::copy(tool_qualifier, tool_qualifier + 2, d->tool_qualifier);
    std::copy(target_qualifier, target_qualifier + 2, d->target_qualifier);
}
