// Smart face collectors: their rules, what they resolve to, and their
// payload in the part file.
#include "host/so/collector.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

using TRX::SC_collector;

namespace {

SC_collector* collector_of(tag_t t) { return OM_cast<SC_collector>(TAG_ask_pointer_of_tag(t)); }

bool collector_is_face(tag_t t) { return OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t)) != nullptr; }

constexpr int32_t kCollectorPayloadVersion = 2;

// Version 1: context, rule count; per rule its type, then (13) its faces
// as body and name, or (17) its body.  Version 2: each rule ends with its
// value.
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

tag_t SC_create_collector(tag_t entity, const std::vector<SC_face_rule>& rules) {
    const TRX::OM::Object* e = entity ? TAG_ask_pointer_of_tag(entity) : nullptr;
    tag_t part = e ? (OM_cast<TRX::Part>(e) ? entity : e->OwningPart()) : 0;
    if (!part) ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "no part for the collector of %u", entity);
    std::vector<SC_collector::Rule> made;
    auto face = [](tag_t t) -> SC_collector::Face {
        if (!collector_is_face(t)) ERROR_raise("collector", __LINE__, SC_ERR_not_a_face, "object %u is no face", t);
        return {TOPO_ask_body_of(t), TOPO_ask_name(t), 0};
    };
    for (const SC_face_rule& in : rules) {
        SC_collector::Rule r;
        r.type = in.type;
        if (in.type == SC_rule_region_faces || in.type == SC_rule_region_value_faces) {
            if (!in.seed) ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "a region rule without a seed face");
            r.faces.push_back(face(in.seed));
            if (in.type == SC_rule_region_value_faces) r.value = in.value;
        } else if (in.type != SC_rule_single_faces) {
            ERROR_raise("collector", __LINE__, SC_ERR_bad_rule, "a face collector takes no rule %d", in.type);
        }
        for (tag_t t : in.faces) r.faces.push_back(face(t));
        made.push_back(std::move(r));
    }
    auto* c = OM_create<SC_collector>(part);
    c->context = entity;
    c->rules = std::move(made);
    return c->Tag();
}

double SC_ask_rule_value(tag_t collector, size_t rule) {
    const SC_collector* c = collector_of(collector);
    return c && rule < c->rules.size() && c->rules[rule].type == SC_rule_region_value_faces ? c->rules[rule].value : 0;
}

std::vector<tag_t> SC_ask_faces(tag_t collector) {
    std::vector<tag_t> out;
    const SC_collector* c = collector_of(collector);
    if (!c) return out;
    auto add = [&](tag_t t) {
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (const SC_collector::Rule& r : c->rules) {
        if (r.type == SC_rule_body_faces) {
            if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(r.body)))
                for (tag_t f : TOPO_ask_body(r.body).faces) add(f);
            continue;
        }
        if (r.type != SC_rule_single_faces && r.type != SC_rule_region_faces && r.type != SC_rule_region_value_faces)
            continue;
        for (const SC_collector::Face& f : r.faces) {
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_face;
            in.object = f.body;
            in.entity = f.name;
            add(FEAT_object_of_input(in));
        }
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
    for (const auto& [body, name] : SC_ask_edge_names(collector)) {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_edge;
        in.object = body;
        in.entity = name;
        if (tag_t t = FEAT_object_of_input(in); t && std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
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
        if (r.type != SC_rule_curves) continue;
        for (const SC_collector::Face& e : r.faces) {
            tag_t t = e.body;
            if (!e.name.empty()) {
                TRX::FeatureInput in;
                in.kind = TRX::feature_input_edge;
                in.object = e.body;
                in.entity = e.name;
                t = FEAT_object_of_input(in);
            } else if (!TAG_ask_pointer_of_tag(t) || !CURVE_has_kernel_curve(t)) {
                t = 0;
            }
            if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        }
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
