// Assembly cuts: the ASSEMBLY_CUT feature kind and the own solids it gives
// the target occurrences (see acut.h).
#include "host/assy/acut.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "host/assy/assy_internal.h"
#include "host/assy/occ_cache.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/kernel/topology.h"
#include "host/om/om_gone.h"
#include "host/sm/sm.h"
#include "host/testing_kept.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kAcutType = "ASSEMBLY_CUT";

// The kind's data: the option and the bodies by persistent parts.
struct AcutData : TRX::FeatureData {
    bool option = false;
    std::vector<ASSY_occ_ref> targets;
    std::vector<ASSY_occ_ref> tools;
};

const AcutData* acut_data_of(const FEAT_record& f) {
    return f.type == kAcutType ? dynamic_cast<const AcutData*>(f.data.get()) : nullptr;
}

void acut_put_refs(PART_STORE::Writer& out, const std::vector<ASSY_occ_ref>& refs) {
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const ASSY_occ_ref& r : refs) ASSY_put_occ_ref(out, r);
}

// A count read from a payload: never more entries than bytes are left.
size_t acut_count(PART_STORE::Reader& in, size_t entry_bytes) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / entry_bytes)
        ERROR_raise("acut", __LINE__, PART_ERR_corrupt, "assembly cut: bad count %d", n);
    return static_cast<size_t>(n);
}

std::vector<ASSY_occ_ref> acut_get_refs(PART_STORE::Reader& in) {
    std::vector<ASSY_occ_ref> refs(acut_count(in, 12));
    for (ASSY_occ_ref& r : refs) r = ASSY_get_occ_ref(in);
    return refs;
}

void acut_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const AcutData& d = static_cast<const AcutData&>(data);
    out.PutBool(d.option);
    acut_put_refs(out, d.targets);
    acut_put_refs(out, d.tools);
}

TRX::FeatureDataPtr acut_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<AcutData>();
    d->option = in.GetBool();
    d->targets = acut_get_refs(in);
    d->tools = acut_get_refs(in);
    return d;
}

// --- Placed solids and cut results, cached with their occurrences --------------------------

// Each cache is filed under the body occurrence the solid is made for (see
// occ_cache.h): its prototype placed (one entry), the cut results of the
// cuts that target it (one per cut in turn), its own named shape (one).
constexpr size_t kAcutCutsKept = 8;
struct AcutCache {
    OccCache<KN::Body> placed{1};              // prototype body id and placement
    OccCache<KN::Body> cut{kAcutCutsKept};      // target body id and tool body ids
    OccCache<TOPO_own_shape> own{1};            // the same, in the component's coordinates, named
};
// Never destroyed: objects may go (and the gone routine run) as the
// process ends.
AcutCache& acut_cache() {
    static auto& c = *new AcutCache;
    return c;
}

void acut_forget(const tag_t* tags, size_t count) {
    AcutCache& c = acut_cache();
    c.placed.forget(tags, count);
    c.cut.forget(tags, count);
    c.own.forget(tags, count);
}
const bool acut_gone_registered = (OM_register_gone_hook("assembly cuts", acut_forget), true);

std::string acut_id_text(uint64_t id) { return std::to_string(id); }

// The placement of an occurrence (`t`, as OCC_ask_transform_of_occurrence
// gives it) and its text for the keys of the cache.
std::string acut_placement_text(tag_t occ, double t[16]) {
    OCC_ask_transform_of_occurrence(occ, t);
    std::string key;
    char buf[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, ",%.17g", t[i]);
        key += buf;
    }
    return key;
}

// The prototype's kernel body of a body occurrence moved to where its
// component sits (assembly coordinates); raises for an occurrence without
// a built body.
}  // namespace

KN::Body ACUT__placed_prototype(tag_t occ) {
    TRX::EntityOccurrence* e = assy::entity_occ_of(occ);
    if (!e) ERROR_raise("acut", __LINE__, ACUT_ERR_not_in_assembly, "Tag %u is no body occurrence", occ);
    const KN::Body shape = FEAT_ask_body_shape(e->prototype);
    if (shape.IsNull()) ERROR_raise("acut", __LINE__, FEAT_ERR_no_kernel_body, "Tag %u has no solid", occ);
    double t[16];
    const std::string key = acut_id_text(shape.Id()) + acut_placement_text(occ, t);
    return acut_cache().placed.get(occ, key, [&] { return KN::transformed(shape, t).body; });
}

namespace {

// `target` (the body occurrence `occ`'s solid as the cuts before left it)
// less the tools; the occurrence keeps the results of its `cuts` cuts.
KN::Body acut_subtract(tag_t occ, const KN::Body& target, const std::vector<KN::Body>& tools, size_t cuts) {
    if (tools.empty()) return target;
    std::string key = acut_id_text(target.Id());
    for (const KN::Body& t : tools) key += "-" + acut_id_text(t.Id());
    return acut_cache().cut.get(
        occ, key,
        [&] {
            KN::Result r = KN::subtract_all(target, tools);
            if (r.body.IsNull()) ERROR_raise("acut", __LINE__, ACUT_ERR_cut_failed, "the cut leaves nothing");
            return r.body;
        },
        std::max<size_t>(cuts, 1));
}

// The occurrences a cut's references name now in `part`; raises when one
// is gone.
std::vector<tag_t> acut_resolve(tag_t part, const std::vector<ASSY_occ_ref>& refs) {
    std::vector<tag_t> out;
    for (const ASSY_occ_ref& r : refs) {
        tag_t t = ASSY_object_of_ref(part, r);
        if (!t) ERROR_raise("acut", __LINE__, ACUT_ERR_not_in_assembly, "a body of the cut is gone");
        out.push_back(t);
    }
    return out;
}

std::vector<KN::Body> acut_placed_tools(tag_t part, const AcutData& d) {
    std::vector<KN::Body> tools;
    for (tag_t t : acut_resolve(part, d.tools)) tools.push_back(ACUT__placed_prototype(t));
    return tools;
}

std::vector<const FEAT_record*> acut_cuts_targeting(tag_t body_occ);

// Builds the cut: every target less the tools (the kernel's work is
// cached for the own solids asked later).
void acut_solve(FEAT_record& f) {
    const AcutData* d = acut_data_of(f);
    if (!d) ERROR_raise("acut", __LINE__, ACUT_ERR_not_a_cut, "not an assembly cut");
    const tag_t part = f.OwningPart();
    const std::vector<KN::Body> tools = acut_placed_tools(part, *d);
    for (tag_t t : acut_resolve(part, d->targets))
        acut_subtract(t, ACUT__placed_prototype(t), tools, acut_cuts_targeting(t).size());
}

// What the cut is built from now: each body's kernel id and placement.
std::string acut_fingerprint(const FEAT_record& f) {
    const AcutData* d = acut_data_of(f);
    if (!d) return std::string();
    std::string key = d->option ? "1" : "0";
    const tag_t part = f.OwningPart();
    for (const auto* list : {&d->targets, &d->tools}) {
        key += "|";
        for (const ASSY_occ_ref& r : *list) {
            tag_t t = ASSY_object_of_ref(part, r);
            TRX::EntityOccurrence* e = t ? assy::entity_occ_of(t) : nullptr;
            if (!e) {
                key += "gone;";
                continue;
            }
            double m[16];
            key += acut_id_text(FEAT_ask_body_shape(e->prototype).Id()) + acut_placement_text(t, m) + ";";
        }
    }
    return key;
}

const bool acut_registered = [] {
    FeatureKind k;
    k.type = kAcutType;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.write = acut_write;
    k.read = acut_read;
    k.solve = acut_solve;
    k.fingerprint = acut_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

bool acut_is_body_occ(tag_t t) {
    TRX::EntityOccurrence* e = assy::entity_occ_of(t);
    return e && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(e->prototype)) != nullptr;
}

// The data of a cut in `part`, or the code that refuses it.
int acut_make_data(tag_t part, bool option, int n_targets, const tag_t* targets, int n_tools, const tag_t* tools,
                   std::shared_ptr<AcutData>* out) {
    if (n_targets < 1 || !targets) return ACUT_ERR_no_targets;
    if (n_tools < 0 || (n_tools > 0 && !tools)) return ACUT_ERR_not_in_assembly;
    auto d = std::make_shared<AcutData>();
    d->option = option;
    auto add = [&](std::vector<ASSY_occ_ref>& list, tag_t body) {
        ASSY_occ_ref r;
        if (!acut_is_body_occ(body) || !ASSY_ref_of_object(part, body, &r) || r.path.empty())
            return ACUT_ERR_not_in_assembly;
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
        return 0;
    };
    for (int i = 0; i < n_targets; ++i)
        if (int rc = add(d->targets, targets[i])) return rc;
    for (int i = 0; i < n_tools; ++i)
        if (int rc = add(d->tools, tools[i])) return rc;
    for (const ASSY_occ_ref& r : d->tools)
        if (std::find(d->targets.begin(), d->targets.end(), r) != d->targets.end()) return ACUT_ERR_target_is_tool;
    *out = std::move(d);
    return 0;
}

}  // namespace

int ACUT_create(tag_t owner, bool option, int n_targets, const tag_t* targets, int n_tools, const tag_t* tools,
                TRX::FEATURE_RECORD** record) {
    *record = nullptr;
    HOST__check_fault("ACUT_create");
    const tag_t part = owner ? owner : CONTEXT_ask_work_part();
    if (!part || !ASSY_is_a(part, ASSY_class::part)) return ACUT_ERR_bad_owner;
    std::shared_ptr<AcutData> d;
    if (int rc = acut_make_data(part, option, n_targets, targets, n_tools, tools, &d)) return rc;
    *record = FEAT_create_curve_feature(part, kAcutType, d, {}, 0);
    return 0;
}

int ACUT_recreate(TRX::FEATURE_RECORD* record, int n_targets, const tag_t* targets, int n_tools, const tag_t* tools,
                  bool option) {
    HOST__check_fault("ACUT_recreate");
    if (!ACUT_is_acut_frec(record)) return ACUT_ERR_not_a_cut;
    std::shared_ptr<AcutData> d;
    if (int rc = acut_make_data(record->OwningPart(), option, n_targets, targets, n_tools, tools, &d)) return rc;
    OM_note_modify(record);
    FEAT_edit_curve_feature(record, kAcutType, d, {});
    return 0;
}

void ACUT_ask_bodies_of_acut_frec(tag_t feature, int* n_targets, tag_t** targets, int* n_tools, tag_t** tools) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    const AcutData* d = f ? acut_data_of(*f) : nullptr;
    if (!d) ERROR_raise("acut", __LINE__, ACUT_ERR_not_a_cut, "Tag %u is not an assembly cut", feature);
    auto give = [&](const std::vector<ASSY_occ_ref>& refs, int* n, tag_t** out) {
        *n = static_cast<int>(refs.size());
        *out = nullptr;
        if (refs.empty()) return;
        *out = static_cast<tag_t*>(SM_alloc(refs.size() * sizeof(tag_t)));
        for (size_t i = 0; i < refs.size(); ++i) (*out)[i] = ASSY_object_of_ref(f->OwningPart(), refs[i]);
    };
    give(d->targets, n_targets, targets);
    give(d->tools, n_tools, tools);
}

bool ACUT_is_acut_frec(const TRX::FEATURE_RECORD* record) { return record && acut_data_of(*record) != nullptr; }

bool ACUT_is_acut_error(int code) { return code >= ACUT_ERR_first && code <= ACUT_ERR_last; }

namespace {

// The active, built cuts of the occurrence's tree that target it, in
// history order.
std::vector<const FEAT_record*> acut_cuts_targeting(tag_t body_occ) {
    std::vector<const FEAT_record*> cuts;
    TRX::EntityOccurrence* e = assy::entity_occ_of(body_occ);
    if (!e) return cuts;
    const tag_t part = e->OwningPart();
    ASSY_occ_ref ref;
    bool have_ref = false;
    for (FEAT_record* f : FEAT_ask_features(part)) {
        const AcutData* d = acut_data_of(*f);
        if (!d || !FEAT_is_active(*f) || f->status != TRX::feature_built) continue;
        if (!have_ref) {
            if (!ASSY_ref_of_object(part, body_occ, &ref)) return cuts;
            have_ref = true;
        }
        if (std::find(d->targets.begin(), d->targets.end(), ref) != d->targets.end()) cuts.push_back(f);
    }
    return cuts;
}

}  // namespace

std::vector<std::vector<KN::Body>> ACUT__cuts_of(tag_t body_occ) {
    std::vector<std::vector<KN::Body>> cuts;
    for (const FEAT_record* f : acut_cuts_targeting(body_occ))
        cuts.push_back(acut_placed_tools(f->OwningPart(), *acut_data_of(*f)));
    return cuts;
}

bool ACUT_is_cut(tag_t body_occ) { return !acut_cuts_targeting(body_occ).empty(); }

bool ACUT__own_solid(tag_t body_occ, KN::Body* out) {
    try {
        const std::vector<std::vector<KN::Body>> cuts = ACUT__cuts_of(body_occ);
        if (cuts.empty()) return false;
        KN::Body current = ACUT__placed_prototype(body_occ);
        for (const std::vector<KN::Body>& tools : cuts) current = acut_subtract(body_occ, current, tools, cuts.size());
        *out = current;
        return true;
    } catch (const TRX::Error::Exception&) {
        return false;  // a cut that cannot be built now: the update says why
    }
}

void ACUT__reset() {
    AcutCache& c = acut_cache();
    c.placed.clear();
    c.cut.clear();
    c.own.clear();
}

int HOST_TEST_assembly_cut_solids_kept() {
    const AcutCache& c = acut_cache();
    return static_cast<int>(c.placed.size() + c.cut.size() + c.own.size());
}

namespace {

// The inverse of a 3x4 motion (rows: the 3x3 part, then the move).
void acut_inverse(const double t[12], double out[12]) {
    const double a = t[0], b = t[1], c = t[2], d = t[4], e = t[5], f = t[6], g = t[8], h = t[9], k = t[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    const double m[9] = {(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det,
                         (f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det,
                         (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 3; ++i) out[4 * r + i] = m[3 * r + i];
        out[4 * r + 3] = -(m[3 * r] * t[3] + m[3 * r + 1] * t[7] + m[3 * r + 2] * t[11]);
    }
}

// The faces and edges of a body occurrence (TOPO_register_own_shapes): the
// prototype's body and names, or, where cuts apply, the prototype less the
// tools of each cut in turn, in the component's own coordinates (as the
// faces of every occurrence answer), its names carried from the
// prototype's through each cut (the faces a cut makes: "<cut's
// prefix>:beside(...)").  Cached by what it is made of.  A cut that cannot
// be made now leaves the prototype's, as the measures do.
bool acut_own_shape(tag_t object, TOPO_own_shape* out) {
    if (!acut_is_body_occ(object)) return false;
    if (!out) return true;
    const tag_t proto = assy::entity_occ_of(object)->prototype;
    out->shape = FEAT_ask_body_shape(proto);
    out->names = KN::NameTable();
    if (out->shape.IsNull()) return true;
    out->names = TOPO_ask_body_names(proto);
    try {
        const std::vector<const FEAT_record*> cuts = acut_cuts_targeting(object);
        if (cuts.empty()) return true;
        std::vector<std::string> prefixes;
        std::vector<std::vector<KN::Body>> tools;
        double t[16];
        std::string key = acut_id_text(out->shape.Id()) + acut_placement_text(object, t);
        for (const FEAT_record* f : cuts) {
            prefixes.push_back(FEAT_name_prefix(*f));
            tools.push_back(acut_placed_tools(f->OwningPart(), *acut_data_of(*f)));
            key += "|" + prefixes.back();
            for (const KN::Body& b : tools.back()) key += "-" + acut_id_text(b.Id());
        }
        *out = acut_cache().own.get(object, key, [&] {
            double back[12];
            acut_inverse(t, back);
            TOPO_own_shape own = *out;
            for (size_t i = 0; i < tools.size(); ++i) {
                std::vector<KN::Body> local;
                for (const KN::Body& b : tools[i]) local.push_back(KN::transformed(b, back).body);
                KN::Result r = KN::subtract_all(own.shape, local);
                if (r.body.IsNull() || r.inputs.empty())
                    ERROR_raise("acut", __LINE__, ACUT_ERR_cut_failed, "the cut leaves nothing");
                r.inputs.resize(1);
                r.labels.clear();
                own.names = KN::carry_names(r, {&own.names}, prefixes[i]);
                own.shape = r.body;
            }
            return own;
        });
    } catch (const TRX::Error::Exception&) {
        // a cut that cannot be made now: the update says why
    }
    return true;
}

const bool acut_own_shapes_registered = [] {
    TOPO_register_own_shapes(acut_own_shape);
    return true;
}();

}  // namespace

namespace {
const HOST_reset_registration acut_reset_registration{{"assembly cuts", HOST_RESET_service, nullptr, ACUT__reset}};
}  // namespace
