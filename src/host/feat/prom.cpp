// Promotions: the PROMOTION feature kind, its names and the maps between
// base and promoted objects (see prom.h).
#include "host/feat/prom.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "host/assy/acut.h"
#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/boolean.h"
#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/rm/promotion.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kPromType = "PROMOTION";

struct PromData : TRX::FeatureData {
    ASSY_occ_ref base;
};

const PromData* prom_data_of(const FEAT_record& f) {
    return f.type == kPromType ? dynamic_cast<const PromData*>(f.data.get()) : nullptr;
}

[[noreturn]] void prom_raise(int line, int code, const char* text) { ERROR_raise("prom", line, code, "%s", text); }

void prom_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    ASSY_put_occ_ref(out, static_cast<const PromData&>(data).base);
}

TRX::FeatureDataPtr prom_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<PromData>();
    d->base = ASSY_get_occ_ref(in);
    return d;
}

bool prom_is_body_occ(tag_t t) {
    return OCC_is_entity_occurrence(t) && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(OCC_ask_prototype_of_occ(t)));
}

// The base occurrence of a promotion now; raises when it is gone.
tag_t prom_base_occ(const FEAT_record& f) {
    const PromData* d = prom_data_of(f);
    if (!d) prom_raise(__LINE__, PROM_ERR_not_promotion, "not a promotion");
    const tag_t occ = ASSY_object_of_ref(f.OwningPart(), d->base);
    if (!occ || !prom_is_body_occ(occ)) prom_raise(__LINE__, PROM_ERR_base_gone, "the base of the promotion is gone");
    return occ;
}

// --- The promoted solid and its history from the base ------------------------------

// The fates of a chain of two operations: what `first` made of each entity
// of its input, carried on through `second` (whose input is first's result).
std::vector<KN::Fate> prom_compose(const std::vector<KN::Fate>& first, const std::vector<KN::Fate>& second,
                                   const KN::History& h2) {
    std::vector<KN::Fate> out(first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const KN::Fate& a = first[i];
        KN::Fate& c = out[i];
        std::set<int> mod, gf, ge;
        bool same = a.same;
        for (int m : a.modified) {
            if (m < 0 || static_cast<size_t>(m) >= second.size()) continue;
            const KN::Fate& b = second[size_t(m)];
            mod.insert(b.modified.begin(), b.modified.end());
            gf.insert(b.generated_faces.begin(), b.generated_faces.end());
            ge.insert(b.generated_edges.begin(), b.generated_edges.end());
            same = same && b.same;
        }
        // What the first step made from the entity, as the second left it.
        for (int g : a.generated_faces)
            if (g >= 0 && static_cast<size_t>(g) < h2.faces.size())
                gf.insert(h2.faces[size_t(g)].modified.begin(), h2.faces[size_t(g)].modified.end());
        for (int g : a.generated_edges)
            if (g >= 0 && static_cast<size_t>(g) < h2.edges.size())
                ge.insert(h2.edges[size_t(g)].modified.begin(), h2.edges[size_t(g)].modified.end());
        c.modified.assign(mod.begin(), mod.end());
        c.generated_faces.assign(gf.begin(), gf.end());
        c.generated_edges.assign(ge.begin(), ge.end());
        c.deleted = c.modified.empty();
        c.same = same && !c.deleted;
    }
    return out;
}

KN::History prom_compose(const KN::History& h1, const KN::History& h2) {
    KN::History h;
    h.faces = prom_compose(h1.faces, h2.faces, h2);
    h.edges = prom_compose(h1.edges, h2.edges, h2);
    h.vertices = prom_compose(h1.vertices, h2.vertices, h2);
    h.edge_faces = h1.edge_faces;
    return h;
}

// The base's solid where its component sits, less the tools of the cuts
// that target it, with one history: from the prototype's body to the result.
KN::Result prom_promoted_solid(tag_t occ) {
    const tag_t proto = OCC_ask_prototype_of_occ(occ);
    const KN::Body shape = FEAT_ask_body_shape(proto);
    double t[16];
    OCC_ask_transform_of_occurrence(occ, t);
    KN::Result r = KN::transformed(shape, t);
    for (const std::vector<KN::Body>& tools : ACUT__cuts_of(occ)) {
        KN::Result cut = KN::subtract_all(r.body, tools);
        if (cut.body.IsNull() || cut.inputs.empty()) prom_raise(__LINE__, PROM_ERR_base_gone, "the cut base is empty");
        KN::History h = prom_compose(r.inputs[0], cut.inputs[0]);
        r = std::move(cut);
        r.inputs.resize(1);
        r.inputs[0] = std::move(h);
    }
    r.labels.clear();
    return r;
}

KN::Result prom_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    return prom_promoted_solid(prom_base_occ(f));
}

// The promoted body's names: every name of the base under the feature's
// prefix, carried through the history (faces the cuts made: "beside").
KN::NameTable prom_name(const FEAT_record& f, const KN::Result& made, const std::string& prefix) {
    KN::NameTable base = TOPO_ask_body_names(OCC_ask_prototype_of_occ(prom_base_occ(f)));
    const std::string p = prefix + ":";
    for (auto* list : {&base.faces, &base.edges, &base.vertices})
        for (std::string& n : *list) n = p + n;
    for (auto* origins : {&base.face_origins, &base.edge_origins})
        for (std::vector<std::string>& o : *origins)
            for (std::string& n : o) n = p + n;
    return KN::carry_names(made, {&base}, prefix);
}

// What the promotion is built from now: the base prototype's kernel id,
// its placement and its cuts.
std::string prom_fingerprint(const FEAT_record& f) {
    const PromData* d = prom_data_of(f);
    if (!d) return std::string();
    const tag_t occ = ASSY_object_of_ref(f.OwningPart(), d->base);
    if (!occ || !prom_is_body_occ(occ)) return "gone";
    const tag_t proto = OCC_ask_prototype_of_occ(occ);
    std::string key = std::to_string(ES_solid_ask_brakken_tag(proto));
    double t[16];
    OCC_ask_transform_of_occurrence(occ, t);
    char buf[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, ",%.17g", t[i]);
        key += buf;
    }
    KN::Body own;
    if (ACUT__own_solid(occ, &own)) key += "|cut " + std::to_string(own.Id());
    return key;
}

void prom_source_parts(const FEAT_record& f, std::vector<tag_t>* parts) {
    const PromData* d = prom_data_of(f);
    if (!d) return;
    const tag_t occ = ASSY_object_of_ref(f.OwningPart(), d->base);
    if (occ && prom_is_body_occ(occ)) {
        const tag_t part = PART_ask_part_of_object(OCC_ask_prototype_of_occ(occ));
        if (part) parts->push_back(part);
    }
}

const bool prom_registered = [] {
    FeatureKind k;
    k.type = kPromType;
    k.data_version = 1;
    k.output = feature_output_tool;
    k.build = prom_build;
    k.name = prom_name;
    k.write = prom_write;
    k.read = prom_read;
    k.fingerprint = prom_fingerprint;
    k.source_parts = prom_source_parts;
    FEAT_register_kind(k);
    RM_register_promotion_test([](tag_t t) { return PROM_ask_frec_of_object(t) != nullptr; });
    return true;
}();

// The body of a promoted object (itself for a body, its body for a face or
// edge), 0 when it is neither.
tag_t prom_body_of(tag_t object) {
    if (!TAG_ask_pointer_of_tag(object) || OCC_is_occurrence(object)) return 0;
    if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object))) return object;
    return TOPO_ask_body_of(object);
}

// The instances of a reference's path from `part`'s root, top down.
std::vector<tag_t> prom_instances(tag_t part, const std::vector<uint64_t>& path) {
    std::vector<tag_t> out;
    const tag_t root = ASSY_ask_root_occurrence(part);
    for (size_t k = 1; root && k <= path.size(); ++k) {
        const tag_t occ = ASSY_follow_path(root, std::vector<uint64_t>(path.begin(), path.begin() + long(k)));
        const tag_t inst = occ ? OCC_ask_instance_of_part_occ(occ) : 0;
        if (!inst) break;
        out.push_back(inst);
    }
    return out;
}

}  // namespace

void PROM_create_promotion(tag_t object, tag_t part, tag_t* promoted, int* error) {
    *promoted = 0;
    *error = 0;
    HOST__check_fault("PROM_create_promotion");
    if (!part || !ASSY_is_a(part, ASSY_class::part)) {
        *error = PROM_ERR_bad_part;
        return;
    }
    ASSY_occ_ref ref;
    if (!prom_is_body_occ(object) || !ASSY_ref_of_object(part, object, &ref) || ref.path.empty()) {
        *error = PROM_ERR_not_body_occ;
        return;
    }
    if (!FEAT__body_of(OCC_ask_prototype_of_occ(object)) ||
        FEAT_ask_body_shape(OCC_ask_prototype_of_occ(object)).IsNull()) {
        *error = PROM_ERR_base_gone;
        return;
    }
    auto d = std::make_shared<PromData>();
    d->base = ref;
    FEAT_record* f = FEAT_create_body_feature(part, kPromType, d);
    *promoted = f->body;
}

FEAT_record* PROM_ask_frec_of_object(tag_t object) {
    const tag_t body = prom_body_of(object);
    FEAT_record* f = body ? FEAT_ask_creator(body) : nullptr;
    return f && prom_data_of(*f) ? f : nullptr;
}

bool PROM_is_prom_feature_frec(const FEAT_record* record) { return record && prom_data_of(*record); }

bool PROM_is_flex_frec(const FEAT_record*) { return false; }

tag_t PROM_ask_body_of_frec(const FEAT_record* record) {
    return PROM_is_prom_feature_frec(record) && TAG_ask_pointer_of_tag(record->body) ? record->body : 0;
}

tag_t PROM_find_prom_of_base(tag_t base, tag_t promoted) {
    FEAT_record* f = PROM_ask_frec_of_object(promoted);
    if (!f || f->body != promoted) prom_raise(__LINE__, PROM_ERR_not_promotion, "not a promoted body");
    const tag_t occ = prom_base_occ(*f);
    const tag_t proto_body = OCC_ask_prototype_of_occ(occ);
    tag_t object = OCC_is_occurrence(base) ? OCC_ask_prototype_of_occ(base) : base;
    // An occurrence of another component's body is not this base.
    if (OCC_is_occurrence(base) && OCC_ask_part_occurrence(base) != OCC_ask_part_occurrence(occ)) return 0;
    if (object == proto_body) return promoted;
    if (!object || TOPO_ask_body_of(object) != proto_body) return 0;
    const std::string name = FEAT_name_prefix(*f) + ":" + TOPO_ask_name(object);
    TOPO_entity e;
    tag_t face = TOPO_ask_face_of_name(promoted, name);
    if (face && TOPO_ask_face(face, &e)) return face;
    tag_t edge = TOPO_ask_edge_of_name(promoted, name);
    if (edge && TOPO_ask_edge(edge, &e)) return edge;
    return 0;
}

tag_t PROM_find_base_of_prom(tag_t promoted) {
    FEAT_record* f = PROM_ask_frec_of_object(promoted);
    if (!f) return 0;
    const tag_t occ = prom_base_occ(*f);
    if (promoted == f->body) return occ;
    const std::string prefix = FEAT_name_prefix(*f) + ":";
    const std::string name = TOPO_ask_name(promoted);
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const tag_t proto_body = OCC_ask_prototype_of_occ(occ);
    const std::string base_name = name.substr(prefix.size());
    TOPO_entity e;
    tag_t object = 0;
    if (TOPO_ask_face(promoted, &e)) {
        object = TOPO_ask_face_of_name(proto_body, base_name);
        if (object && !TOPO_ask_face(object, &e)) object = 0;
    } else {
        object = TOPO_ask_edge_of_name(proto_body, base_name);
        if (object && !TOPO_ask_edge(object, &e)) object = 0;
    }
    if (!object) return 0;
    const tag_t found = OCC_find_occurrence(OCC_ask_part_occurrence(occ), object);
    return found ? found : object;
}

std::vector<tag_t> PROM_ask_prom_path_of_object(tag_t object) {
    FEAT_record* f = PROM_ask_frec_of_object(object);
    const PromData* d = f ? prom_data_of(*f) : nullptr;
    return d ? prom_instances(f->OwningPart(), d->base.path) : std::vector<tag_t>();
}

std::vector<tag_t> PROM_ask_full_prom_path_of_obj(tag_t object) {
    std::vector<tag_t> path;
    std::set<tag_t> seen;
    for (FEAT_record* f = PROM_ask_frec_of_object(object); f && seen.insert(f->Tag()).second;) {
        const std::vector<tag_t> own = PROM_ask_prom_path_of_object(f->body);
        path.insert(path.end(), own.begin(), own.end());
        const PromData* d = prom_data_of(*f);
        const tag_t occ = ASSY_object_of_ref(f->OwningPart(), d->base);
        f = occ && prom_is_body_occ(occ) ? PROM_ask_frec_of_object(OCC_ask_prototype_of_occ(occ)) : nullptr;
    }
    return path;
}

bool PROM_is_base_body_of_prom(tag_t body) {
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return false;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) {
        const tag_t part = PART_ask_nth_part(i);
        for (FEAT_record* f : FEAT_ask_features(part)) {
            const PromData* d = prom_data_of(*f);
            if (!d) continue;
            const tag_t occ = ASSY_object_of_ref(part, d->base);
            if (occ && prom_is_body_occ(occ) && OCC_ask_prototype_of_occ(occ) == body) return true;
        }
    }
    return false;
}
