// Idealise features (ideal_feature.h): the validation objects, the feature
// kind and its builder over the kernel's defeature_small, creation,
// inquiry and edit, and the promotion of occurrence bodies.
#include "host/ideal/ideal_feature.h"

#include <algorithm>
#include <memory>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/boolean.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/defeature.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_ref.h"
#include "host/part/part_store.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

// The feature's data: the parameters as given (the expressions by kind,
// the sizes they had) and how its face inputs divide: first the kept
// faces, then the removed ones (with the container's faces), then the
// region's (its seed face first).
struct IdealizeFeatureData : TRX::FeatureData {
    bool region = false;
    tag_t exps[IDEALIZE_num_exp_kinds] = {};
    double hole_diameter = 0;
    double blend_radius = 0;
    int kept = 0, removed = 0, within = 0;
    tag_t region_exp = 0;
    // As read back: the lasting names of the expressions (and container)
    // and of the region's expression (host/part/part_ref.h); those of
    // another part are found when asked, once that part is loaded.
    PART_object_ref exp_refs[IDEALIZE_num_exp_kinds];
    PART_object_ref region_ref;
    // What the last build could not remove: edge indices of its result.
    mutable std::vector<int> failing_edges;
};

const IdealizeFeatureData* idealize_data(const FEAT_record& f) {
    return dynamic_cast<const IdealizeFeatureData*>(f.data.get());
}

bool idealize_is_face_of(tag_t face, tag_t body) {
    return face && OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) && TOPO_ask_body_of(face) == body;
}

double idealize_value(tag_t exp) {
    double v = 0;
    if (exp) EXP_ask_value_of_exp(exp, &v);
    return v;
}

// --- The kind -----------------------------------------------------------------------------

KN::Result idealize_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const IdealizeFeatureData* d = idealize_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("ideal_feature", __LINE__, FEAT_ERR_no_kernel_body, "the idealised body is not built");
    KN::DefeatureSpec spec;
    spec.hole_diameter = d->hole_diameter;
    spec.blend_radius = d->blend_radius;
    int k = 0;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_face) continue;
        const int at = k++;
        const KN::Lookup l = KN::resolve(*names, KN::entity_face, in.entity);
        if (l.outcome != KN::name_found || l.indices.empty()) continue;  // gone: nothing to keep or remove
        std::vector<int>& into = at < d->kept ? spec.kept : at < d->kept + d->removed ? spec.removed : spec.within;
        into.push_back(l.indices.front());
    }
    // A region whose faces are all gone looks at nothing.
    if (d->region && spec.within.empty()) spec.hole_diameter = spec.blend_radius = 0;
    KN::DefeatureOutcome out = KN::defeature_small(*shape, spec, o);
    d->failing_edges.clear();
    const KN::History& h = out.result.inputs.front();
    for (int e : out.failing_edges)
        if (e < static_cast<int>(h.edges.size()))
            for (int m : h.edges[e].modified) d->failing_edges.push_back(m);
    return out.result;
}

// Version 2 adds the expressions (and the container) and the region's
// expression, by reference; a version 1 feature reads them as none.
// Version 3 adds their lasting names, so that those of another part are
// kept: a version 2 feature reads those as none.
constexpr int kIdealizePayloadVersion = 3;

// The stored reference of an expression slot: the live tag's, else the one
// read back.
PART_object_ref idealize_ref(tag_t exp, const PART_object_ref& read, tag_t owner) {
    PART_object_ref r;
    return PART_make_object_ref(exp, owner, &r) ? r : read;
}
// The expression of a slot now: the live tag; else, read back, the object
// its lasting names find; 0 for a slot never given.  One that was given and
// cannot be found now (deleted, or its part not loaded), of this part or
// another, raises IDEALIZE_ERR_exp_not_found: never NULL_TAG as if none had
// been given.
tag_t idealize_exp_now(tag_t exp, const PART_object_ref& read, tag_t owner) {
    if (exp && TAG_ask_pointer_of_tag(exp)) return exp;
    if (!exp && !read.pid) return 0;
    if (const tag_t t = read.pid ? PART_find_object_ref(read, owner) : 0) return t;
    ERROR_raise("ideal_feature", __LINE__, IDEALIZE_ERR_exp_not_found,
                "expression %llu of %s is not found (deleted, or its part not loaded)",
                static_cast<unsigned long long>(read.pid), read.file.empty() ? "this part" : read.file.c_str());
}

void idealize_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const IdealizeFeatureData&>(data);
    out.PutI32(d.region ? 1 : 0);
    out.PutF64(d.hole_diameter);
    out.PutF64(d.blend_radius);
    out.PutI32(d.kept);
    out.PutI32(d.removed);
    out.PutI32(d.within);
    for (tag_t e : d.exps) out.PutRef(e && TAG_ask_pointer_of_tag(e) ? e : 0);
    out.PutRef(d.region_exp && TAG_ask_pointer_of_tag(d.region_exp) ? d.region_exp : 0);
    for (int k = 0; k < IDEALIZE_num_exp_kinds; ++k)
        PART_put_object_ref(out, idealize_ref(d.exps[k], d.exp_refs[k], out.Part()), out.Part());
    PART_put_object_ref(out, idealize_ref(d.region_exp, d.region_ref, out.Part()), out.Part());
}
TRX::FeatureDataPtr idealize_read(PART_STORE::Reader& in, int version) {
    if (version < 1 || version > kIdealizePayloadVersion) return nullptr;
    auto d = std::make_shared<IdealizeFeatureData>();
    d->region = in.GetI32() != 0;
    d->hole_diameter = in.GetF64();
    d->blend_radius = in.GetF64();
    d->kept = in.GetI32();
    d->removed = in.GetI32();
    d->within = in.GetI32();
    if (d->kept < 0 || d->removed < 0 || d->within < 0) return nullptr;
    if (version < 2) return d;
    for (PART_object_ref& r : d->exp_refs) r.pid = in.GetRef();
    d->region_ref.pid = in.GetRef();
    if (version < 3) return d;
    for (PART_object_ref& r : d->exp_refs) r = PART_get_object_ref(in);
    d->region_ref = PART_get_object_ref(in);
    return d;
}
void idealize_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<IdealizeFeatureData&>(data);
    for (int k = 0; k < IDEALIZE_num_exp_kinds; ++k) {
        PART_resolve_object_ref(d.exp_refs[k], pids);
        d.exps[k] = d.exp_refs[k].tag;
    }
    PART_resolve_object_ref(d.region_ref, pids);
    d.region_exp = d.region_ref.tag;
}

const bool idealize_registered = [] {
    FeatureKind k;
    k.type = IDEALIZE_feature_type;
    k.data_version = kIdealizePayloadVersion;
    k.output = feature_output_modify;
    k.build = idealize_build;
    k.write = idealize_write;
    k.read = idealize_read;
    k.resolve = idealize_resolve;
    FEAT_register_kind(k);
    return true;
}();

// The data and face inputs of parameters (and a region): the faces of the
// container are removed faces.
std::shared_ptr<IdealizeFeatureData> idealize_data_of(const IDEALIZE__parms_t& p, const IDEALIZE_region_t* region,
                                                      tag_t owner, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<IdealizeFeatureData>();
    std::copy(p.exps, p.exps + IDEALIZE_num_exp_kinds, d->exps);
    // Their lasting names as given, so one deleted later is still known
    // (and reported) at the next save and after it.
    for (int k = 0; k < IDEALIZE_num_exp_kinds; ++k) PART_make_object_ref(p.exps[k], owner, &d->exp_refs[k]);
    d->hole_diameter = idealize_value(p.exps[0]);
    d->blend_radius = idealize_value(p.exps[1]);
    for (tag_t t : p.faces[0]) inputs->push_back(FEAT_input_of_object(t));
    d->kept = static_cast<int>(inputs->size());
    std::vector<tag_t> removed = p.faces[1];
    if (p.container_set && SC_is_collector(p.exps[IDEALIZE_parm_face_container]))
        for (tag_t t : SC_ask_faces(p.exps[IDEALIZE_parm_face_container])) removed.push_back(t);
    for (tag_t t : removed) inputs->push_back(FEAT_input_of_object(t));
    d->removed = static_cast<int>(inputs->size()) - d->kept;
    if (region) {
        d->region = true;
        d->region_exp = region->expression;
        PART_make_object_ref(region->expression, owner, &d->region_ref);
        inputs->push_back(FEAT_input_of_object(region->seed_face));
        for (tag_t t : region->faces)
            if (t != region->seed_face) inputs->push_back(FEAT_input_of_object(t));
        d->within = static_cast<int>(inputs->size()) - d->kept - d->removed;
    }
    return d;
}

// The face inputs from `from` on, `count` of them, as live faces.
std::vector<tag_t> idealize_faces(const FEAT_record& f, int from, int count) {
    std::vector<tag_t> out;
    int k = 0;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_face) continue;
        if (k >= from && k < from + count)
            if (tag_t t = FEAT_object_of_input(in)) out.push_back(t);
        ++k;
    }
    return out;
}

// The part of an object made the work part for a while.
class IdealizeWorkPart {
public:
    explicit IdealizeWorkPart(tag_t object) : old_(CONTEXT_ask_work_part()) {
        const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
        const tag_t part = o ? o->OwningPart() : 0;
        if (part && part != old_) CONTEXT_set_work_part(part);
    }
    ~IdealizeWorkPart() {
        if (old_ != CONTEXT_ask_work_part() && PART_is_live_part(old_)) CONTEXT_set_work_part(old_);
    }
    IdealizeWorkPart(const IdealizeWorkPart&) = delete;
    IdealizeWorkPart& operator=(const IdealizeWorkPart&) = delete;

private:
    tag_t old_;
};

int idealize_create(tag_t body, const IDEALIZE__parms_t& parms, const IDEALIZE_region_t* region,
                    FEAT_record** feature) {
    *feature = nullptr;
    std::vector<TRX::FeatureInput> inputs;
    const TRX::OM::Object* b = TAG_ask_pointer_of_tag(body);
    std::shared_ptr<IdealizeFeatureData> d = idealize_data_of(parms, region, b ? b->OwningPart() : 0, &inputs);
    IdealizeWorkPart work(body);
    return FEAT_create_tool_feature(IDEALIZE_feature_type, 1, body, d, {}, inputs, feature);
}

}  // namespace

// --- Validation ---------------------------------------------------------------------------

IDEALIZE_check_object IDEALIZE_make_check(tag_t body, const IDEALIZE_region_t* region) {
    IDEALIZE_check_object o;
    o.body = body;
    const bool sheet = body && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body)) && ES_solid_is_a_sheet_body(body);
    if (region) {
        o.kind = sheet ? IDEALIZE_region_sheet_parms : IDEALIZE_region_solid_parms;
        o.seed_face = region->seed_face;
        o.faces = region->faces;
        o.expression = region->expression;
    } else {
        o.kind = sheet ? IDEALIZE_body_sheet_parms : IDEALIZE_body_solid_parms;
    }
    return o;
}

void IDEALIZE__set_super_parms(IDEALIZE_check_object& object, const IDEALIZE__parms_t& parms) {
    object.parms.container_set = parms.container_set;
    std::copy(parms.exps, parms.exps + IDEALIZE_num_exp_kinds, object.parms.exps);
    for (int k = 0; k < IDEALIZE_num_face_kinds; ++k) object.parms.faces[k] = parms.faces[k];
}

int IDEALIZE_check(const IDEALIZE_check_object& o, int, int) {
    const bool region = o.kind == IDEALIZE_region_sheet_parms || o.kind == IDEALIZE_region_solid_parms;
    if (region && !o.seed_face) return IDEALIZE_ERR_no_seed_face;
    const TRX::OM::Object* b = o.body ? TAG_ask_pointer_of_tag(o.body) : nullptr;
    if (!OM_cast<TRX::SolidBody>(b)) return IDEALIZE_ERR_not_a_body;
    if (!PART_is_idealized_part(b->OwningPart())) return IDEALIZE_ERR_other_part;
    if (o.kind == IDEALIZE_body_sheet_parms || o.kind == IDEALIZE_region_sheet_parms) return IDEALIZE_ERR_sheet;
    const IDEALIZE__parms_t& p = o.parms;
    for (int k = 0; k < IDEALIZE_parm_face_container; ++k) {
        if (!p.exps[k]) continue;
        double v = 0;
        if (!OM_cast<TRX::EXP_expression>(TAG_ask_pointer_of_tag(p.exps[k])) || EXP_ask_value_of_exp(p.exps[k], &v) != 0 ||
            !(v >= 0))
            return IDEALIZE_ERR_bad_size;
    }
    for (const std::vector<tag_t>* list : {&p.faces[0], &p.faces[1], &o.faces})
        for (tag_t t : *list)
            if (!idealize_is_face_of(t, o.body)) return IDEALIZE_ERR_bad_face;
    if (region && !idealize_is_face_of(o.seed_face, o.body)) return IDEALIZE_ERR_bad_face;
    for (tag_t t : p.faces[1])
        if (std::find(p.faces[0].begin(), p.faces[0].end(), t) != p.faces[0].end()) return IDEALIZE_ERR_kept_and_removed;
    const tag_t container = p.container_set ? p.exps[IDEALIZE_parm_face_container] : 0;
    if (container) {
        if (!SC_is_collector(container)) return IDEALIZE_ERR_bad_face;
        for (tag_t t : SC_ask_faces(container))
            if (!idealize_is_face_of(t, o.body)) return IDEALIZE_ERR_bad_face;
    }
    if (idealize_value(p.exps[0]) <= 0 && idealize_value(p.exps[1]) <= 0 && p.faces[1].empty() &&
        (!container || SC_ask_faces(container).empty()))
        return IDEALIZE_ERR_nothing_to_do;
    return 0;
}

// --- Features -----------------------------------------------------------------------------

FEAT_record* IDEALIZE_ask_feature(tag_t tag) {
    FEAT_record* f = tag ? CM_ask_object_of_eid(tag) : nullptr;
    return f && idealize_data(*f) ? f : nullptr;
}

int IDEALIZE_create_body_frec(tag_t body, const IDEALIZE__parms_t& parms, FEAT_record** feature) {
    return idealize_create(body, parms, nullptr, feature);
}

int IDEALIZE_create_region_frec(const IDEALIZE_region_t& region, const IDEALIZE__parms_t& parms,
                                FEAT_record** feature) {
    return idealize_create(PX_face_ask_body_sm(region.seed_face), parms, &region, feature);
}

void IDEALIZE_ask_frec(FEAT_record* feature, IDEALIZE__parms_t** parms, bool* is_region, IDEALIZE_region_t** data) {
    const IdealizeFeatureData* d = feature ? idealize_data(*feature) : nullptr;
    if (!d) ERROR_raise("ideal_feature", __LINE__, IDEALIZE_ERR_not_a_feature, "no idealise feature");
    const tag_t owner = feature->OwningPart();
    tag_t exps[IDEALIZE_num_exp_kinds];
    for (int k = 0; k < IDEALIZE_num_exp_kinds; ++k) exps[k] = idealize_exp_now(d->exps[k], d->exp_refs[k], owner);
    const tag_t region_exp = idealize_exp_now(d->region_exp, d->region_ref, owner);
    IDEALIZE__parms_t* p = IDEALIZE_alloc_parms();
    std::copy(exps, exps + IDEALIZE_num_exp_kinds, p->exps);
    p->container_set = p->exps[IDEALIZE_parm_face_container] ? 1 : 0;
    p->faces[0] = idealize_faces(*feature, 0, d->kept);
    if (!p->container_set) p->faces[1] = idealize_faces(*feature, d->kept, d->removed);
    std::vector<tag_t> within = idealize_faces(*feature, d->kept + d->removed, d->within);
    const tag_t seed = d->region && !within.empty() ? within.front() : 0;
    if (!within.empty()) within.erase(within.begin());
    IDEALIZE_region_t* r =
        IDEALIZE_alloc_region(seed, static_cast<int>(within.size()), within.data(),
                              region_exp);
    r->body = feature->body;
    *parms = p;
    *is_region = d->region;
    *data = r;
}

int IDEALIZE_edit_frec(FEAT_record* feature, const IDEALIZE__parms_t& parms, bool own_container) {
    const IdealizeFeatureData* old = feature ? idealize_data(*feature) : nullptr;
    if (!old) return IDEALIZE_ERR_not_a_feature;
    IDEALIZE__parms_t* p = nullptr;
    bool is_region = false;
    IDEALIZE_region_t* region = nullptr;
    IDEALIZE_ask_frec(feature, &p, &is_region, &region);
    IDEALIZE_free_parms(p);
    if (is_region) region->faces.insert(region->faces.begin(), region->seed_face);
    std::vector<TRX::FeatureInput> inputs;
    std::shared_ptr<IdealizeFeatureData> d;
    try {
        d = idealize_data_of(parms, is_region ? region : nullptr, feature->OwningPart(), &inputs);
    } catch (...) {
        IDEALIZE_free_region(region);
        throw;
    }
    IDEALIZE_free_region(region);
    IdealizeWorkPart work(feature->body);
    // The feature's own container, when the new parameters name another,
    // goes with the edit (and comes back with its undo).
    const tag_t old_container = old->exps[IDEALIZE_parm_face_container];
    const bool drop_container = own_container && old_container && old_container != d->exps[IDEALIZE_parm_face_container] &&
                                TAG_ask_pointer_of_tag(old_container) && SC_is_collector(old_container);
    try {
        UNDO_run_under_invisible_mark([&] {
            FEAT_set_feature_data(feature, d);
            FEAT_set_inputs(feature, inputs);
            UPDATE_log_object_to_update(feature);
            FEAT_update_all();
            if (drop_container) OM_delete_object(old_container);
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

std::vector<tag_t> IDEALIZE_ask_frec_failing_edges(const FEAT_record* feature) {
    std::vector<tag_t> out;
    const IdealizeFeatureData* d = feature ? idealize_data(*feature) : nullptr;
    if (!d || !feature->body) return out;
    const TOPO_body& b = TOPO_ask_body(feature->body);
    for (int e : d->failing_edges)
        if (e >= 0 && e < static_cast<int>(b.edges.size())) out.push_back(b.edges[static_cast<size_t>(e)]);
    return out;
}

// --- Promotion ----------------------------------------------------------------------------

tag_t PX_face_ask_body_sm(tag_t face) {
    if (face && OCC_is_occurrence(face)) face = OCC_ask_prototype_of_occ(face);
    return face && OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) ? TOPO_ask_body_of(face) : 0;
}

int SFMOD_prom_body(tag_t occurrence, tag_t* promoted, std::vector<tag_t>* faces) {
    *promoted = 0;
    const tag_t prototype = OCC_is_occurrence(occurrence) ? OCC_ask_prototype_of_occ(occurrence) : 0;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(prototype))) return IDEALIZE_ERR_promote;
    const tag_t part = CM__ask_current_part_ptr();
    try {
        const KN::Body solid = ASSY_ask_occurrence_body(occurrence);
        const std::vector<tag_t> before = TOPO_ask_body(prototype).faces;
        UNDO_run_under_invisible_mark([&] {
            *promoted = ES_create_solid_body(part, solid);
            int error = 0;
            ui_add_cmod_data(*promoted, &error);
            if (error) ERROR_raise("ideal_feature", __LINE__, error, "the promotion of body %u", occurrence);
        });
        if (faces) {
            const std::vector<tag_t>& after = TOPO_ask_body(*promoted).faces;
            for (tag_t& t : *faces) {
                if (!t || !OCC_is_occurrence(t)) continue;
                const tag_t proto = OCC_ask_prototype_of_occ(t);
                const auto at = std::find(before.begin(), before.end(), proto);
                if (at != before.end() && static_cast<size_t>(at - before.begin()) < after.size())
                    t = after[static_cast<size_t>(at - before.begin())];
            }
        }
    } catch (const TRX::Error::Exception& e) {
        *promoted = 0;
        return e.askCode();
    }
    return 0;
}
