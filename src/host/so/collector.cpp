// Smart face collectors: their rules, what they resolve to, and their
// payload in the part file.
#include "host/so/collector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/so/section.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"

using TRX::SC_collector;

namespace {

SC_collector* collector_of(tag_t t) { return OM_cast<SC_collector>(TAG_ask_pointer_of_tag(t)); }

bool collector_is_face(tag_t t) { return OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t)) != nullptr; }

constexpr int32_t kCollectorPayloadVersion = 3;

// Version 1: context, rule count; per rule its type, then (13) its faces
// as body and name, or (17) its body.  Version 2: each rule ends with its
// value.  Version 3: then whether a region rule lists its region, and the
// two angles (every region rule of versions 1 and 2 lists its region).
void collector_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const SC_collector&>(o);
    out.PutI32(kCollectorPayloadVersion);
    out.PutRef(c.context);
    out.PutI32(static_cast<int32_t>(c.rules.size()));
    for (const SC_collector::Rule& r : c.rules) {
        out.PutI32(r.type);
        out.PutRef(r.body);
        out.PutI32(static_cast<int32_t>(r.faces.size()));
        for (const SC_collector::Face& f : r.faces) {
            out.PutRef(f.body);
            out.PutString(f.name);
        }
        out.PutF64(r.value);
        out.PutBool(r.listed);
        out.PutF64(r.angle);
        out.PutF64(r.angle2);
    }
}

std::unique_ptr<TRX::OM::Object> collector_read(PART_STORE::Reader& in) {
    std::unique_ptr<SC_collector> c(new SC_collector);
    const int32_t version = in.GetI32();
    if (version < 1 || version > kCollectorPayloadVersion) throw std::runtime_error("face collector of an unknown version");
    c->context_pid = in.GetRef();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error("face collector with a bad rule count");
    for (int i = 0; i < n; ++i) {
        SC_collector::Rule r;
        r.type = in.GetI32();
        r.body_pid = in.GetRef();
        const int m = in.GetI32();
        if (m < 0 || m > 1 << 24) throw std::runtime_error("face collector with a bad face count");
        for (int k = 0; k < m; ++k) {
            SC_collector::Face f;
            f.body_pid = in.GetRef();
            f.name = in.GetString();
            r.faces.push_back(f);
        }
        if (version >= 2) r.value = in.GetF64();
        if (version >= 3) {
            r.listed = in.GetBool();
            r.angle = in.GetF64();
            r.angle2 = in.GetF64();
        } else {
            r.listed = r.type == SC_rule_region_faces || r.type == SC_rule_region_value_faces;
        }
        c->rules.push_back(r);
    }
    return c;
}

void collector_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<SC_collector&>(o);
    auto tag = [&](uint64_t& pid) {
        const tag_t t = pid ? pids.TagOf(pid) : 0;
        pid = 0;
        return t;
    };
    c.context = tag(c.context_pid);
    for (SC_collector::Rule& r : c.rules) {
        r.body = tag(r.body_pid);
        for (SC_collector::Face& f : r.faces) f.body = tag(f.body_pid);
    }
}

const bool collector_registered = [] {
    PART_STORE::RegisterClass("SC_collector", collector_write, collector_read, collector_resolve);
    return true;
}();

}  // namespace

tag_t SC_collector_from_faces(const std::vector<tag_t>& faces) {
    if (faces.empty()) return 0;
    SC_collector::Rule r;
    for (tag_t t : faces) {
        if (!collector_is_face(t)) return 0;
        r.faces.push_back({TOPO_ask_body_of(t), TOPO_ask_name(t), 0});
    }
    auto* c = OM_create<SC_collector>(TAG_ask_pointer_of_tag(faces[0])->OwningPart());
    c->context = faces[0];
    c->rules.push_back(r);
    return c->Tag();
}

tag_t SC_collector_from_body(tag_t body) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    if (!OM_cast<TRX::SolidBody>(o)) return 0;
    auto* c = OM_create<SC_collector>(o->OwningPart());
    c->context = body;
    SC_collector::Rule r;
    r.type = SC_rule_body_faces;
    r.body = body;
    c->rules.push_back(r);
    return c->Tag();
}

bool SC_is_collector(tag_t object) { return collector_of(object) != nullptr; }

bool SC_rule_input::operator==(const SC_rule_input& o) const {
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-10; };
    return type == o.type && faces == o.faces && seed == o.seed && listed == o.listed && near(value, o.value) &&
           near(angle, o.angle) && near(angle2, o.angle2);
}

int SC_ask_rule_type_class(int type) {
    switch (type) {
        case SC_rule_single_faces: case SC_rule_region_faces: case SC_rule_region_value_faces:
        case SC_rule_feature_faces: case SC_rule_body_faces:
            return 1;
        case SC_rule_public_edges: case SC_rule_edge_chain:
            return 2;
        case SC_rule_public_curves: case SC_rule_feature_curve_rule: case SC_rule_feature_chain:
            return 3;
        default:
            return 0;
    }
}

namespace {

// Rule types as stored and as programs give them: single edges and curves
// differ (1 and 3 stored, 0 and 28 given).
int collector_stored_type(int type) {
    return type == SC_rule_public_edges ? SC_rule_single_edges : type == SC_rule_public_curves ? SC_rule_curves : type;
}
int collector_public_type(int type) {
    return type == SC_rule_single_edges ? SC_rule_public_edges : type == SC_rule_curves ? SC_rule_public_curves : type;
}

// A stored rule of a rule as programs give it, its objects checked to be
// of `part`; raises SC_ERR_bad_rule / SC_ERR_not_a_face as the creation.
SC_collector::Rule collector_make_rule(tag_t part, const SC_rule_input& in, bool wireframe) {
    const int cls = SC_ask_rule_type_class(in.type);
    if (!wireframe && cls != 1)
        ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "a face collector takes no rule %d", in.type);
    if (wireframe && cls != 2 && cls != 3)
        ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "a wireframe collector takes no rule %d", in.type);
    auto live = [part](tag_t t) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        return o && o->OwningPart() == part ? o : nullptr;
    };
    auto named = [&](tag_t t, bool face) -> SC_collector::Face {
        const TRX::OM::Object* o = live(t);
        if (!(face ? OM_cast<TRX::SolidFace>(o) != nullptr : OM_cast<TRX::SolidEdge>(o) != nullptr))
            ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "object %u is no %s of the part", t,
                        face ? "face" : "edge");
        return {TOPO_ask_body_of(t), TOPO_ask_name(t), 0};
    };
    auto feature = [&](tag_t t) -> SC_collector::Face {
        if (!live(t) || !CM_ask_object_of_eid(t))
            ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "object %u is no feature of the part", t);
        return {t, std::string(), 0};
    };
    SC_collector::Rule r;
    r.type = collector_stored_type(in.type);
    r.value = in.value;
    r.angle = in.angle;
    r.angle2 = in.angle2;
    switch (in.type) {
        case SC_rule_region_faces:
        case SC_rule_region_value_faces:
            if (!in.seed) ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "a region rule without a seed face");
            r.listed = in.listed;
            r.faces.push_back(named(in.seed, true));
            for (tag_t t : in.faces) r.faces.push_back(named(t, true));
            break;
        case SC_rule_single_faces:
            for (tag_t t : in.faces) r.faces.push_back(named(t, true));
            break;
        case SC_rule_body_faces:
            if (!OM_cast<TRX::SolidBody>(live(in.seed)))
                ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "object %u is no body of the part", in.seed);
            r.body = in.seed;
            break;
        case SC_rule_public_edges:
            for (tag_t t : in.faces) r.faces.push_back(named(t, false));
            break;
        case SC_rule_edge_chain:
            if (!in.seed) ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "an edge chain without a seed edge");
            if (!(in.angle >= 0 && in.angle < 180))
                ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "an edge chain's angle tolerance of %g", in.angle);
            r.faces.push_back(named(in.seed, false));
            break;
        case SC_rule_public_curves:
            for (tag_t t : in.faces) {
                const TRX::OM::Object* o = live(t);
                if (OM_cast<TRX::SolidEdge>(o))
                    r.faces.push_back(named(t, false));
                else if (o && CURVE_has_kernel_curve(t))
                    r.faces.push_back({t, std::string(), 0});
                else
                    ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "object %u is no curve of the part", t);
            }
            break;
        default:  // 16, 29, 31: features
            for (tag_t t : in.faces) r.faces.push_back(feature(t));
            if (in.type == SC_rule_feature_chain) r.body = in.seed && live(in.seed) ? in.seed : 0;
            break;
    }
    return r;
}

}  // namespace

tag_t SC_create_collector(tag_t entity, const std::vector<SC_rule_input>& rules, bool wireframe) {
    const TRX::OM::Object* e = entity ? TAG_ask_pointer_of_tag(entity) : nullptr;
    tag_t part = e ? (OM_cast<TRX::Part>(e) ? entity : e->OwningPart()) : 0;
    if (!part) ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "no part for the collector of %u", entity);
    std::vector<SC_collector::Rule> made;
    for (const SC_rule_input& in : rules) made.push_back(collector_make_rule(part, in, wireframe));
    auto* c = OM_create<SC_collector>(part);
    c->context = entity;
    c->rules = std::move(made);
    return c->Tag();
}

void SC_collector_add_rule(tag_t collector, const SC_rule_input& rule, bool wireframe) {
    SC_collector* c = collector_of(collector);
    if (!c) ERROR_raise("collector", __LINE__, SC_ERR_rule_not_added, "object %u is no collector", collector);
    SC_collector::Rule r;
    try {
        r = collector_make_rule(c->OwningPart(), rule, wireframe);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise("collector", __LINE__, SC_ERR_rule_not_added, "the collector cannot take the rule");
    }
    OM_note_modify(c);
    c->rules.push_back(std::move(r));
}

double SC_ask_rule_value(tag_t collector, size_t rule) {
    const SC_collector* c = collector_of(collector);
    return c && rule < c->rules.size() && c->rules[rule].type == SC_rule_region_value_faces ? c->rules[rule].value : 0;
}

namespace {

// The object a stored face or edge stands for now (0 when its name went).
tag_t collector_named(const SC_collector::Face& f, bool face) {
    TRX::FeatureInput in;
    in.kind = face ? TRX::feature_input_face : TRX::feature_input_edge;
    in.object = f.body;
    in.entity = f.name;
    return FEAT_object_of_input(in);
}

// The index of a face or edge object among its body's now, -1 if none.
int collector_index(const std::vector<tag_t>& of, tag_t t) {
    const auto at = std::find(of.begin(), of.end(), t);
    return t && at != of.end() ? int(at - of.begin()) : -1;
}

// A region rule's faces: grown from the seed up to the boundary faces
// (rule 15: across edges whose faces meet at under the value, degrees);
// nothing when the seed or a boundary face is gone.
void collector_region(const SC_collector::Rule& r, std::vector<tag_t>* out) {
    if (r.faces.empty()) return;
    const tag_t body = r.faces[0].body;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return;
    const TOPO_body& b = TOPO_ask_body(body);
    std::vector<int> indices;
    for (const SC_collector::Face& f : r.faces) {
        const int i = f.body == body ? collector_index(b.faces, collector_named(f, true)) : -1;
        if (i < 0) return;
        indices.push_back(i);
    }
    const std::vector<int> seeds(indices.begin(), indices.begin() + 1), bounds(indices.begin() + 1, indices.end());
    std::function<bool(int)> crosses;
    if (r.type == SC_rule_region_value_faces) crosses = TOPO_crosses_under_angle(b.topology, r.value);
    for (int i : TOPO_grow_faces(b.topology, seeds, bounds, crosses)) out->push_back(b.faces[size_t(i)]);
}

// A chain of edges from the seed: at each end, the edges that go on
// turning by under the rule's angle (degrees), and from them on.
void collector_edge_chain(const SC_collector::Rule& r, std::vector<tag_t>* out) {
    if (r.faces.empty()) return;
    const tag_t body = r.faces[0].body;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return;
    const TOPO_body& b = TOPO_ask_body(body);
    const int seed = collector_index(b.edges, collector_named(r.faces[0], false));
    if (seed < 0) return;
    const KN::Topology& t = b.topology;
    // The unit direction along which edge `e` leaves vertex `v`.
    auto leaving = [&t](int e, int v, double d[3]) {
        const KN::Curve c = KN::edge_curve(t, e);
        const KN::Range range = KN::ask_range(c);
        double p[3], a[6], z[6];
        KN::vertex_point(t, v, p);
        KN::evaluate(c, range.start, 1, a);
        KN::evaluate(c, range.end, 1, z);
        auto dist = [&p](const double* q) {
            return std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
        };
        const bool at_start = dist(a) <= dist(z);
        const double* at = at_start ? a : z;
        const double len = std::hypot(at[3], at[4], at[5]);
        for (int k = 0; k < 3; ++k) d[k] = len > 0 ? (at_start ? 1 : -1) * at[3 + k] / len : 0;
        return len > 0;
    };
    const double limit = r.angle * M_PI / 180;
    std::vector<char> seen(b.edges.size(), 0);
    std::vector<int> todo{seed};
    seen[size_t(seed)] = 1;
    while (!todo.empty()) {
        const int e = todo.back();
        todo.pop_back();
        out->push_back(b.edges[size_t(e)]);
        for (int v : KN::edge_vertices(t, e)) {
            double in[3];
            if (!leaving(e, v, in)) continue;
            for (int g : KN::vertex_edges(t, v)) {
                double go[3];
                if (g == e || seen[size_t(g)] || !leaving(g, v, go)) continue;
                // Arriving along -in, going on along go: the turn between.
                const double dot = -(in[0] * go[0] + in[1] * go[1] + in[2] * go[2]);
                if (std::acos(std::max(-1.0, std::min(1.0, dot))) < limit + 1e-12) {
                    seen[size_t(g)] = 1;
                    todo.push_back(g);
                }
            }
        }
    }
}

}  // namespace

std::vector<tag_t> SC_ask_faces(tag_t collector) {
    std::vector<tag_t> out;
    const SC_collector* c = collector_of(collector);
    if (!c) return out;
    std::unordered_set<tag_t> seen;
    auto add = [&](tag_t t) {
        if (t && seen.insert(t).second) out.push_back(t);
    };
    for (const SC_collector::Rule& r : c->rules) {
        if (r.type == SC_rule_body_faces) {
            if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(r.body)))
                for (tag_t f : TOPO_ask_body(r.body).faces) add(f);
            continue;
        }
        if (r.type == SC_rule_feature_faces) {
            for (const SC_collector::Face& f : r.faces)
                if (CM_ask_object_of_eid(f.body))
                    for (tag_t t : TOPO_ask_feature_faces(f.body)) add(t);
            continue;
        }
        if ((r.type == SC_rule_region_faces || r.type == SC_rule_region_value_faces) && !r.listed) {
            std::vector<tag_t> region;
            collector_region(r, &region);
            for (tag_t t : region) add(t);
            continue;
        }
        if (r.type != SC_rule_single_faces && r.type != SC_rule_region_faces && r.type != SC_rule_region_value_faces)
            continue;
        for (const SC_collector::Face& f : r.faces) add(collector_named(f, true));
    }
    return out;
}

std::vector<int> SC_ask_rule_types(tag_t collector) {
    std::vector<int> out;
    if (const SC_collector* c = collector_of(collector))
        for (const SC_collector::Rule& r : c->rules) out.push_back(r.type);
    return out;
}

tag_t SC_ask_rule_body(tag_t collector, size_t rule) {
    const SC_collector* c = collector_of(collector);
    return c && rule < c->rules.size() && c->rules[rule].type == SC_rule_body_faces ? c->rules[rule].body : 0;
}

tag_t SC_collector_from_edges(const std::vector<tag_t>& edges) {
    if (edges.empty()) return 0;
    SC_collector::Rule r;
    r.type = SC_rule_single_edges;
    for (tag_t t : edges) {
        if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(t))) return 0;
        r.faces.push_back({TOPO_ask_body_of(t), TOPO_ask_name(t), 0});
    }
    auto* c = OM_create<SC_collector>(TAG_ask_pointer_of_tag(edges[0])->OwningPart());
    c->context = edges[0];
    c->rules.push_back(r);
    return c->Tag();
}

std::vector<std::pair<tag_t, std::string>> SC_ask_edge_names(tag_t collector) {
    std::vector<std::pair<tag_t, std::string>> out;
    if (const SC_collector* c = collector_of(collector))
        for (const SC_collector::Rule& r : c->rules)
            if (r.type == SC_rule_single_edges)
                for (const SC_collector::Face& e : r.faces)
                    if (std::find(out.begin(), out.end(), std::make_pair(e.body, e.name)) == out.end())
                        out.emplace_back(e.body, e.name);
    return out;
}

std::vector<tag_t> SC_ask_edges(tag_t collector) {
    std::vector<tag_t> out;
    std::unordered_set<tag_t> seen;
    auto add = [&](tag_t t) {
        if (t && seen.insert(t).second) out.push_back(t);
    };
    const SC_collector* c = collector_of(collector);
    if (!c) return out;
    for (const SC_collector::Rule& r : c->rules) {
        if (r.type == SC_rule_single_edges) {
            for (const SC_collector::Face& e : r.faces) add(collector_named(e, false));
        } else if (r.type == SC_rule_edge_chain) {
            std::vector<tag_t> chain;
            collector_edge_chain(r, &chain);
            for (tag_t t : chain) add(t);
        }
    }
    return out;
}

tag_t SC_collector_from_curves(const std::vector<tag_t>& curves) {
    if (curves.empty()) return 0;
    SC_collector::Rule r;
    r.type = SC_rule_curves;
    for (tag_t t : curves) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (OM_cast<TRX::SolidEdge>(o))
            r.faces.push_back({TOPO_ask_body_of(t), TOPO_ask_name(t), 0});
        else if (o && CURVE_has_kernel_curve(t))
            r.faces.push_back({t, std::string(), 0});
        else
            return 0;
    }
    auto* c = OM_create<SC_collector>(TAG_ask_pointer_of_tag(curves[0])->OwningPart());
    c->context = curves[0];
    c->rules.push_back(r);
    return c->Tag();
}

std::vector<tag_t> SC_ask_curves(tag_t collector) {
    std::vector<tag_t> out;
    const SC_collector* c = collector_of(collector);
    if (!c) return out;
    for (const SC_collector::Rule& r : c->rules) {
        if (r.type == SC_rule_feature_curve_rule || r.type == SC_rule_feature_chain) {
            for (const SC_collector::Face& f : r.faces) SC_feature_curves(f.body, &out);
            continue;
        }
        if (r.type != SC_rule_curves) continue;
        for (const SC_collector::Face& e : r.faces) {
            tag_t t = e.body;
            if (!e.name.empty())
                t = collector_named(e, false);
            else if (!TAG_ask_pointer_of_tag(t) || !CURVE_has_kernel_curve(t))
                t = 0;
            if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        }
    }
    return out;
}

std::vector<SC_rule_input> SC_ask_rules(tag_t collector) {
    std::vector<SC_rule_input> out;
    const SC_collector* c = collector_of(collector);
    if (!c) return out;
    for (const SC_collector::Rule& r : c->rules) {
        SC_rule_input in;
        in.type = collector_public_type(r.type);
        in.value = r.value;
        in.angle = r.angle;
        in.angle2 = r.angle2;
        in.listed = r.listed;
        const bool faces = SC_ask_rule_type_class(in.type) == 1;
        for (size_t i = 0; i < r.faces.size(); ++i) {
            const SC_collector::Face& f = r.faces[i];
            tag_t t = f.body;
            if (!f.name.empty())
                t = collector_named(f, faces && r.type != SC_rule_curves);
            else if (!TAG_ask_pointer_of_tag(t) && !CM_ask_object_of_eid(t))
                t = 0;
            const bool seed = i == 0 && (r.type == SC_rule_region_faces || r.type == SC_rule_region_value_faces ||
                                         r.type == SC_rule_edge_chain);
            if (seed)
                in.seed = t;
            else if (t)
                in.faces.push_back(t);
        }
        if (r.type == SC_rule_body_faces || r.type == SC_rule_feature_chain) in.seed = r.body;
        out.push_back(std::move(in));
    }
    return out;
}

size_t SC_collector_ask_rule_count(tag_t collector) {
    const SC_collector* c = collector_of(collector);
    return c ? c->rules.size() : 0;
}

void SC_collector_remove_rule(tag_t collector, size_t position) {
    SC_collector* c = collector_of(collector);
    if (!c || position >= c->rules.size())
        ERROR_raise("collector", __LINE__, SC_ERR_rule_not_removed, "the collector has no rule %zu", position);
    OM_note_modify(c);
    c->rules.erase(c->rules.begin() + static_cast<std::ptrdiff_t>(position));
}

void SC_collector_add_rule_of(tag_t collector, tag_t from, size_t position) {
    SC_collector* c = collector_of(collector);
    const SC_collector* f = collector_of(from);
    if (!c || !f || position >= f->rules.size())
        ERROR_raise("collector", __LINE__, SC_ERR_rule_not_added, "no rule %zu to add", position);
    const SC_collector::Rule& r = f->rules[position];
    auto foreign = [c](tag_t t) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        return t && (!o || o->OwningPart() != c->OwningPart());
    };
    bool refused = foreign(r.body);
    for (const SC_collector::Face& e : r.faces) refused = refused || foreign(e.body);
    if (refused)
        ERROR_raise("collector", __LINE__, SC_ERR_rule_not_added, "the rule names objects of another part");
    OM_note_modify(c);
    c->rules.push_back(r);
}

std::vector<tag_t> SC_ask_members(tag_t collector) {
    std::vector<tag_t> out = SC_ask_faces(collector);
    for (tag_t e : SC_ask_edges(collector)) out.push_back(e);
    for (tag_t t : SC_ask_curves(collector))
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}
