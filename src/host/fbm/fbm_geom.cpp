// The feature-based machining geometry's services (fbm_geom.h).
#include "host/fbm/fbm_geom.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace Cam = TRX::Cam;
using TRX::FBM_geom;
using TRX::NCFEAT;

namespace {

// A classification's header data: its geometry and the criteria it was
// made by, in its pool.
struct FBM_supergroup_s {
    tag_t geometry;
    int count;
    char** names;
};

std::unordered_set<const void*>& fbm_live_supergroups() {
    static auto& s = *new std::unordered_set<const void*>;
    return s;
}

// Classifications a program left behind go with the host's reset.
const HOST_reset_registration fbm_geom_registration{{"machining classifications", HOST_RESET_service, nullptr, [] {
                                                        for (const void* r : fbm_live_supergroups())
                                                            CMEM_private_delete_pool(
                                                                RING_ask_pool(static_cast<const RING_header_s*>(r)),
                                                                __LINE__, __FILE__);
                                                        fbm_live_supergroups().clear();
                                                    }}};

Cam::Attribute fbm_own(const std::string& name, int kind) {
    Cam::Attribute a;
    a.name = name;
    a.kind = kind;
    a.own.has = true;
    return a;
}
Cam::Attribute fbm_real(const std::string& name, double v) {
    Cam::Attribute a = fbm_own(name, Cam::value_double);
    a.own.real = v;
    return a;
}
Cam::Attribute fbm_int(const std::string& name, int v) {
    Cam::Attribute a = fbm_own(name, Cam::value_integer);
    a.own.integer = v;
    return a;
}
Cam::Attribute fbm_logical(const std::string& name, bool v) {
    Cam::Attribute a = fbm_own(name, Cam::value_logical);
    a.own.logical = v;
    return a;
}
Cam::Attribute fbm_text(const std::string& name, const std::string& v) {
    Cam::Attribute a = fbm_own(name, Cam::value_string);
    a.own.text = v;
    return a;
}

// The value of a criterion on a feature, for grouping (none: has = false).
Cam::Value fbm_value_of(const NCFEAT* f, const std::string& name, int* kind) {
    Cam::Value v;
    const Cam::Attribute* a = f ? f->FindAttribute(name) : nullptr;
    if (!a) return v;
    *kind = a->kind;
    Cam::AttributeValue(*a, a->kind, &v);
    return v;
}

std::vector<tag_t> fbm_live(const std::vector<tag_t>& tags) {
    std::vector<tag_t> out;
    for (tag_t t : tags)
        if (NCFEAT_of_tag(t)) out.push_back(t);
    return out;
}

// Representatives: the first feature of each group of equal type and equal
// values of every attribute.
std::vector<tag_t> fbm_representatives(const std::vector<tag_t>& features) {
    std::vector<tag_t> reps;
    for (tag_t t : features) {
        const NCFEAT* f = NCFEAT_of_tag(t);
        if (!f) continue;
        bool same_as_one = false;
        for (tag_t r : reps) {
            const NCFEAT* g = NCFEAT_of_tag(r);
            if (g->type_name != f->type_name || g->attributes.size() != f->attributes.size()) continue;
            // Features made with one list of criteria are equal without a look.
            bool same = true;
            for (size_t i = 0; same && !g->attributes.SharesWith(f->attributes) && i < f->attributes.size(); ++i) {
                static const Cam::Value none;
                const Cam::Attribute &a = f->attributes[i], &b = g->attributes[i];
                const Cam::Value* va = Cam::EffectiveValue(a);
                const Cam::Value* vb = Cam::EffectiveValue(b);
                same = a.name == b.name && a.kind == b.kind && Cam::SameValue(a.kind, va ? *va : none, vb ? *vb : none);
            }
            if (same) {
                same_as_one = true;
                break;
            }
        }
        if (!same_as_one) reps.push_back(t);
    }
    return reps;
}

// Whether two found features give equal criteria.
bool fbm_same_criteria(const FBM::Found& a, const FBM::Found& b) {
    return a.kind == b.kind && a.diameter == b.diameter && a.depth == b.depth && a.height == b.height &&
           a.through == b.through && a.bottom == b.bottom && a.step_diameters == b.step_diameters &&
           a.step_depths == b.step_depths && a.walls == b.walls && a.floor_area == b.floor_area;
}

FBM_supergroup_s* fbm_header(RING_header_s* set) { return static_cast<FBM_supergroup_s*>(RING_ask_header_data(set)); }

}  // namespace

std::vector<Cam::Attribute> FBM_attributes_of(const FBM::Found& found) {
    std::vector<Cam::Attribute> out;
    // Room for the catalogue's criteria too (NCFEAT_create adds them).
    out.reserve(7 + 2 * found.step_diameters.size());
    switch (found.kind) {
        case FBM::kind_hole:
        case FBM::kind_step_hole:
            out.push_back(fbm_real("DIAMETER", found.diameter));
            out.push_back(fbm_real("DEPTH", found.depth));
            out.push_back(fbm_logical("THROUGH", found.through));
            out.push_back(fbm_text("BOTTOM", found.bottom));
            out.push_back(fbm_int("STEPS", static_cast<int>(found.step_diameters.size())));
            if (found.kind == FBM::kind_step_hole)
                for (size_t i = 0; i < found.step_diameters.size(); ++i) {
                    out.push_back(fbm_real("DIAMETER_" + std::to_string(i + 1), found.step_diameters[i]));
                    out.push_back(fbm_real("DEPTH_" + std::to_string(i + 1), found.step_depths[i]));
                }
            break;
        case FBM::kind_boss:
            out.push_back(fbm_real("DIAMETER", found.diameter));
            out.push_back(fbm_real("HEIGHT", found.height));
            break;
        case FBM::kind_pocket:
            out.push_back(fbm_real("DEPTH", found.depth));
            out.push_back(fbm_real("FLOOR_AREA", found.floor_area));
            out.push_back(fbm_int("WALLS", found.walls));
            break;
        default: break;
    }
    return out;
}

std::vector<Cam::Attribute> FBM_catalogue_of(const std::string&) {
    // Made once; each feature takes a copy.
    static const std::vector<Cam::Attribute> catalogue = [] {
    Cam::Attribute tolerance;
    tolerance.name = "TOLERANCE";
    tolerance.kind = Cam::value_double;
    tolerance.has_default = true;
    tolerance.default_value.has = true;
    tolerance.default_value.real = 0.03;
    Cam::Attribute finish;
    finish.name = "FINISH";
    finish.kind = Cam::value_string;
    finish.has_default = true;
    finish.default_value.has = true;
    finish.default_value.text = "STANDARD";
    return std::vector<Cam::Attribute>{tolerance, finish};
    }();
    return catalogue;
}

void FBM_recognise_body_into(tag_t body, std::vector<FBM_found_on_body>* out) {
    const TOPO_body& b = TOPO_ask_body(body);
    if (b.topology.IsNull()) return;
    std::vector<FBM::Found> found = FBM::recognise(b.topology);
    out->reserve(out->size() + found.size());
    for (FBM::Found& f : found) {
        FBM_found_on_body& x = out->emplace_back();
        x.body = body;
        x.faces.reserve(f.faces.size());
        for (int i : f.faces)
            if (i >= 0 && static_cast<size_t>(i) < b.faces.size()) x.faces.push_back(b.faces[i]);
        x.found = std::move(f);
    }
}

std::vector<FBM_found_on_body> FBM_recognise_body(tag_t body) {
    std::vector<FBM_found_on_body> out;
    FBM_recognise_body_into(body, &out);
    return out;
}

std::vector<FBM_found_on_body> FBM_recognise_work_part() {
    std::vector<FBM_found_on_body> out;
    tag_t part = CONTEXT_ask_work_part();
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::SolidBody::ThisClassId())) {
        auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        if (body && !body->shape.IsNull()) FBM_recognise_body_into(t, &out);
    }
    return out;
}

NCFEAT* FBM_make_feature(const FBM_found_on_body& f, const std::string& type_name, TRX::OM::ClassId cls) {
    return NCFEAT_create(cls, type_name, f.faces, FBM_attributes_of(f.found));
}

FBM_geom* FBM_geom_of(tag_t geometry) {
    auto* g = OM_cast<FBM_geom>(TAG_ask_pointer_of_tag(geometry));
    if (!g) ERROR_raise("fbm_geom", __LINE__, CAM_ERR_wrong_type, "Tag %d not desired type %s", geometry, "FBM_geom");
    return g;
}

void FBM_geom_set_feature_name(tag_t geometry, const std::string& name) {
    FBM_geom* g = FBM_geom_of(geometry);
    OM_note_modify(g);
    g->feature_name = name;
}

std::string FBM_geom_ask_feature_name(tag_t geometry) { return FBM_geom_of(geometry)->feature_name; }

void FBM_geom_create_nc_features(tag_t geometry) {
    HOST__check_fault("FBM_geom_create_nc_features");
    FBM_geom* g = FBM_geom_of(geometry);
    OM_note_modify(g);
    for (tag_t t : fbm_live(g->features)) OM_delete_object(t);
    g->features.clear();
    g->representatives.clear();
    const int kind = FBM::kind_of_name(g->feature_name);
    if (kind != FBM::kind_none) {
        // Equal features in a row (a pattern of holes) share one list of
        // criteria until one of them changes it.
        const FBM::Found* last = nullptr;
        Cam::AttributeList criteria;
        const std::vector<FBM_found_on_body> found = FBM_recognise_work_part();
        g->features.reserve(found.size());
        for (const FBM_found_on_body& f : found) {
            if (f.found.kind != kind) continue;
            if (!last || !fbm_same_criteria(*last, f.found))
                criteria = NCFEAT_with_catalogue(g->feature_name, FBM_attributes_of(f.found));
            last = &f.found;
            NCFEAT* made = NCFEAT_create_complete(TRX::NCFEAT_mfgftr::ThisClassId(), g->feature_name, f.faces,
                                                  Cam::AttributeList::Sharing(criteria));
            made->groups.push_back(geometry);
            g->features.push_back(made->Tag());
        }
    }
    g->representatives = fbm_representatives(g->features);
}

void FBM_geom_ask_list_of_nc_features(tag_t geometry, int* count, tag_t** tags) {
    std::vector<tag_t> live = fbm_live(FBM_geom_of(geometry)->features);
    *count = static_cast<int>(live.size());
    *tags = static_cast<tag_t*>(SM_alloc(live.empty() ? 1 : live.size() * sizeof(tag_t)));
    std::copy(live.begin(), live.end(), *tags);
}

int FBM_geom_ask_representative_count(tag_t geometry) {
    return static_cast<int>(fbm_live(FBM_geom_of(geometry)->representatives).size());
}

void FBM_geom_ask_representatives(tag_t geometry, tag_t* tags) {
    std::vector<tag_t> live = fbm_live(FBM_geom_of(geometry)->representatives);
    std::copy(live.begin(), live.end(), tags);
}

bool FBM_geom_remove_feature(tag_t geometry, tag_t feature) {
    FBM_geom* g = FBM_geom_of(geometry);
    auto it = std::find(g->features.begin(), g->features.end(), feature);
    if (it == g->features.end()) return false;
    OM_note_modify(g);
    g = FBM_geom_of(geometry);
    g->features.erase(std::find(g->features.begin(), g->features.end(), feature));
    g->representatives = fbm_representatives(g->features);
    return true;
}

void FBM_geom_remove_nc_feature(tag_t geometry, NCFEAT* feature) {
    tag_t t = feature->Tag();
    FBM_geom_remove_feature(geometry, t);
    OM_delete_object(t);
}

void FBM_geom_get_list_of_nc_feature_names(tag_t geometry, CMEM_pool_s* pool, int* count, char*** names) {
    FBM_geom* g = FBM_geom_of(geometry);
    // The hole geometry looks for holes and bosses only.
    const int last = OM_cast<TRX::FBM_hole_geom>(g) ? FBM::kind_boss : FBM::kKindCount;
    *count = last;
    *names = static_cast<char**>(CMEM_private_alloc_in_pool(pool, last, sizeof(char*), __LINE__, __FILE__));
    for (int k = 1; k <= last; ++k) {
        const char* n = FBM::kind_name(k);
        char* copy = static_cast<char*>(CMEM_private_alloc_in_pool(pool, 1, std::strlen(n) + 1, __LINE__, __FILE__));
        std::memcpy(copy, n, std::strlen(n) + 1);
        (*names)[k - 1] = copy;
    }
}

// --- Data ------------------------------------------------------------------------------

int FBM_geom_data::Count(tag_t geometry, tag_t feature, int kind) const {
    const FBM_geom* g = FBM_geom_of(geometry);
    auto it = g->data.find({kind, feature});
    return it == g->data.end() ? 0 : static_cast<int>(it->second.size());
}

void FBM_geom_data::Fill(tag_t geometry, tag_t feature, int kind, int32_t* entries) const {
    const FBM_geom* g = FBM_geom_of(geometry);
    auto it = g->data.find({kind, feature});
    if (it != g->data.end()) std::copy(it->second.begin(), it->second.end(), entries);
}

void FBM_geom_data::Set(tag_t geometry, tag_t feature, int kind, const int32_t* entries, int count) {
    FBM_geom* g = FBM_geom_of(geometry);
    OM_note_modify(g);
    g = FBM_geom_of(geometry);
    if (count <= 0 || !entries)
        g->data.erase({kind, feature});
    else
        g->data[{kind, feature}] = std::vector<int32_t>(entries, entries + count);
}

void FBM_geom_data::Remove(tag_t geometry, tag_t feature, int kind) {
    FBM_geom* g = FBM_geom_of(geometry);
    if (!g->data.count({kind, feature})) return;
    OM_note_modify(g);
    FBM_geom_of(geometry)->data.erase({kind, feature});
}

FBM_geom_data* FBM_geom_ask_fbm_geom_data(tag_t geometry) {
    FBM_geom_of(geometry);
    static FBM_geom_data data;
    return &data;
}

// --- Criteria ----------------------------------------------------------------------------

std::vector<Cam::Attribute> FBM_geom_get_list_of_criteria(tag_t geometry) {
    FBM_geom* g = FBM_geom_of(geometry);
    FBM::Found sample;
    sample.kind = FBM::kind_of_name(g->feature_name);
    if (sample.kind == FBM::kind_none) return {};
    // Every criterion the kind answers; a stepped hole's per-step criteria
    // depend on the hole, and the sample has no steps to offer them.
    std::vector<Cam::Attribute> out = FBM_attributes_of(sample);
    for (Cam::Attribute& a : FBM_catalogue_of(g->feature_name)) out.push_back(std::move(a));
    return out;
}

std::vector<std::string> FBM_geom_get_classification_criteria(tag_t geometry) {
    return FBM_geom_of(geometry)->classification;
}

void FBM_geom_set_classification_attributes(tag_t geometry, const std::vector<std::string>& names) {
    FBM_geom* g = FBM_geom_of(geometry);
    if (g->classification == names) return;
    OM_note_modify(g);
    FBM_geom_of(geometry)->classification = names;
}

// --- Classification ------------------------------------------------------------------------

RING_header_s* FBM_geom_create_a_supergroup(tag_t geometry, CMEM_pool_s* pool) {
    FBM_geom_of(geometry);
    auto* head =
        static_cast<FBM_supergroup_s*>(CMEM_private_alloc_in_pool(pool, 1, sizeof(FBM_supergroup_s), __LINE__, __FILE__));
    head->geometry = geometry;
    RING_header_s* ring = RING_create_in_pool_private(head, 1, pool, __FILE__, __LINE__);
    fbm_live_supergroups().insert(ring);
    return ring;
}

void FBM_geom_check_supergroup(const void* ring) {
    if (!fbm_live_supergroups().count(ring))
        ERROR_raise("fbm_geom", __LINE__, CAM_ERR_invalid_tag, "Invalid classification 0x%p", ring);
}

void FBM_geom_classify(tag_t geometry, RING_header_s* ring) {
    FBM_geom_check_supergroup(ring);
    FBM_geom* g = FBM_geom_of(geometry);
    CMEM_pool_s* pool = RING_ask_pool(ring);
    FBM_supergroup_s* head = fbm_header(ring);
    const std::vector<std::string>& names = g->classification;
    head->count = static_cast<int>(names.size());
    head->names = static_cast<char**>(
        CMEM_private_alloc_in_pool(pool, names.empty() ? 1 : static_cast<int>(names.size()), sizeof(char*), __LINE__, __FILE__));
    for (size_t i = 0; i < names.size(); ++i) {
        char* copy = static_cast<char*>(CMEM_private_alloc_in_pool(pool, 1, names[i].size() + 1, __LINE__, __FILE__));
        std::memcpy(copy, names[i].c_str(), names[i].size() + 1);
        head->names[i] = copy;
    }
    // One set per group of equal values, in order of first appearance.
    struct Group {
        std::vector<Cam::Value> values;
        std::vector<int> kinds;
        RING_header_s* set;
    };
    std::vector<Group> groups;
    for (tag_t t : fbm_live(g->features)) {
        NCFEAT* f = NCFEAT_of_tag(t);
        std::vector<Cam::Value> values;
        std::vector<int> kinds;
        for (const std::string& n : names) {
            int kind = -1;
            values.push_back(fbm_value_of(f, n, &kind));
            kinds.push_back(kind);
        }
        Group* home = nullptr;
        for (Group& gr : groups) {
            bool same = true;
            for (size_t i = 0; same && i < values.size(); ++i)
                same = gr.kinds[i] == kinds[i] && Cam::SameValue(kinds[i], gr.values[i], values[i]);
            if (same) {
                home = &gr;
                break;
            }
        }
        if (!home) {
            RING_member_s* m = RING_append(ring, nullptr);
            groups.push_back({values, kinds, RING_create_node_subring(ring, m, head)});
            home = &groups.back();
        }
        RING_append(home->set, reinterpret_cast<void*>(static_cast<uintptr_t>(t)));
    }
}

void FBM_geom_delete_supergroup(tag_t geometry, RING_header_s* ring) {
    FBM_geom_of(geometry);
    FBM_geom_check_supergroup(ring);
    fbm_live_supergroups().erase(ring);
    RING_delete(ring);
    CMEM_private_delete_pool(RING_ask_pool(ring), __LINE__, __FILE__);
}

void FBM_geom_ask_attributes(tag_t geometry, RING_header_s* set, int* count, char*** names) {
    FBM_geom_of(geometry);
    FBM_supergroup_s* head = fbm_header(set);
    *count = head ? head->count : 0;
    *names = nullptr;
    if (*count <= 0) return;
    *names = static_cast<char**>(SM_alloc(static_cast<size_t>(*count) * sizeof(char*)));
    for (int i = 0; i < *count; ++i) (*names)[i] = SM_string_copy(head->names[i]);
}

void FBM_geom_set_nc_features_from_group(tag_t geometry, RING_header_s* set, int) {
    FBM_geom* g = FBM_geom_of(geometry);
    std::vector<tag_t> features;
    for (RING_member_s* m = RING_ask_first(set); m; m = RING_ask_next(m))
        features.push_back(static_cast<tag_t>(reinterpret_cast<uintptr_t>(RING_ask_node_data(m))));
    OM_note_modify(g);
    g = FBM_geom_of(geometry);
    g->features = fbm_live(features);
    g->representatives = fbm_representatives(g->features);
}

bool FBM_geom_ask_attr_value(tag_t geometry, RING_header_s* set, const std::string& name, int kind, Cam::Value* out) {
    FBM_geom_of(geometry);
    RING_member_s* first = RING_ask_first(set);
    if (!first) return false;
    const NCFEAT* f = NCFEAT_of_tag(static_cast<tag_t>(reinterpret_cast<uintptr_t>(RING_ask_node_data(first))));
    const Cam::Attribute* a = f ? f->FindAttribute(name) : nullptr;
    return a && Cam::AttributeValue(*a, kind, out);
}

int FBM_ask_live_supergroups() { return static_cast<int>(fbm_live_supergroups().size()); }
