// Clearance datasets: what they hold, how they are stored, their settings
// and the objects they name by persistent parts.  The run is clear_run.cpp.
#include "host/clear/clear.h"
#include "host/disp/color.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/clear/clear_internal.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

using TRX::CLEAR_dataset;

bool CLEAR_key::operator==(const CLEAR_key& o) const {
    return kernel_id == o.kernel_id && std::memcmp(placement, o.placement, sizeof placement) == 0;
}

namespace clear {

// The parts that have held datasets in this session: the only ones the
// delete hook looks into.
std::set<tag_t>& parts_with_datasets() {
    static auto& s = *new std::set<tag_t>;
    return s;
}

CLEAR_dataset* dataset_of(tag_t tag) {
    CLEAR_dataset* d = OM_cast<CLEAR_dataset>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
    if (!d) ERROR_raise("clear", __LINE__, CLEAR_ERR_not_dataset, "Tag %u is not a clearance dataset", tag);
    return d;
}

void check_part(tag_t part) {
    if (!OM_cast<TRX::Part>(part ? TAG_ask_pointer_of_tag(part) : nullptr))
        ERROR_raise("clear", __LINE__, CLEAR_ERR_not_part, "Tag %u is not a part", part);
}

void check_name(const char* name) {
    if (!name || !*name || std::strlen(name) > CLEAR_max_text)
        ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_name, "a dataset name must have 1 to 132 characters");
}

void check_text(const char* text) {
    if (!text || std::strlen(text) > CLEAR_max_text)
        ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_name, "a text may have at most 132 characters");
}

void changed(CLEAR_dataset* d) {
    OM_note_modify(d);
    ++d->settings.version;
}

std::vector<CLEAR_dataset*> datasets_of(tag_t part) {
    std::vector<CLEAR_dataset*> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (CLEAR_dataset* d = OM_cast<CLEAR_dataset>(TAG_ask_pointer_of_tag(t))) out.push_back(d);
    return out;
}

CLEAR_dataset* find(tag_t part, const char* name) {
    for (CLEAR_dataset* d : datasets_of(part))
        if (d->settings.name == name) return d;
    return nullptr;
}

// --- Objects by persistent parts ----------------------------------------------------------

CLEAR_ref ref_of(tag_t part, tag_t object) {
    CLEAR_ref r;
    if (!object || !TAG_ask_pointer_of_tag(object))
        ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_object, "Tag %u names no object", object);
    if (!ASSY_ref_of_object(part, object, &r))
        ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_object, "Tag %u is not in the dataset's assembly", object);
    return r;
}

tag_t tag_of(tag_t part, const CLEAR_ref& r) { return ASSY_object_of_ref(part, r); }

CLEAR_pair pair_of(tag_t part, tag_t a, tag_t b) {
    CLEAR_ref ra = ref_of(part, a), rb = ref_of(part, b);
    return rb < ra ? CLEAR_pair(rb, ra) : CLEAR_pair(ra, rb);
}

// Bodies (type 70, subtype 0) and faceted models (139).
bool is_list_object(tag_t t) {
    if (!t || !TAG_ask_pointer_of_tag(t)) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(t, &type, &subtype);
    return (type == 70 && subtype == 0) || type == 139;
}

// The saved interference bodies of the part's datasets: never objects of a run.
std::set<tag_t> saved_bodies(tag_t part) {
    std::set<tag_t> out;
    for (CLEAR_dataset* d : datasets_of(part))
        for (const CLEAR_interference& i : d->results.interferences) out.insert(i.bodies.begin(), i.bodies.end());
    return out;
}

std::vector<tag_t> gathered(tag_t part, int type) {
    std::vector<tag_t> out;
    std::set<tag_t> saved = saved_bodies(part);
    if (type == 1)
        for (tag_t t : OM_ask_part_objects(part))
            if (is_list_object(t) && !saved.count(t)) out.push_back(t);
    if (const assy::Tree* tree = assy::tree_of(part)) {
        for (tag_t po : tree->order) {
            TRX::PartOccurrence* occ = assy::part_occ_of(po);
            if (po == tree->root || !occ || occ->suppressed || occ->parent_suppressed) continue;
            tag_t child = OCC_ask_part_of_part_occ(po);
            if (!child) continue;
            for (tag_t t : OM_ask_part_objects(child))
                if (is_list_object(t) && !OCC_is_occurrence(t)) out.push_back(assy::entity_occurrence(po, t));
        }
    }
    return out;
}

std::vector<tag_t> list_objects(CLEAR_dataset* d, int list) {
    const CLEAR_list& l = list == 1 ? d->settings.list1 : d->settings.list2;
    tag_t part = d->OwningPart();
    if (l.type == 1 || l.type == 5) return gathered(part, l.type);
    std::vector<tag_t> out;
    if (l.type == 2 || l.type == 4)
        for (const CLEAR_ref& r : l.objects)
            if (tag_t t = tag_of(part, r)) out.push_back(t);
    return out;
}

tag_t live(tag_t t) { return t && TAG_ask_pointer_of_tag(t) ? t : 0; }

std::vector<tag_t> live_bodies(const CLEAR_interference& i) {
    std::vector<tag_t> out;
    for (tag_t t : i.bodies)
        if (live(t)) out.push_back(t);
    return out;
}

double zone_value(tag_t exp) { return live(exp) ? EXP::ask_value(exp) : 0.0; }

// The zone of an object: its own (code 1) or the default (0).
int object_zone(const CLEAR_dataset* d, const CLEAR_ref& r, tag_t* exp) {
    auto it = d->settings.object_zones.find(r);
    if (it != d->settings.object_zones.end() && live(it->second)) {
        *exp = it->second;
        return 1;
    }
    *exp = live(d->settings.default_zone);
    return 0;
}

int pair_zone(const CLEAR_dataset* d, const CLEAR_pair& p, tag_t* exp) {
    auto it = d->settings.pair_zones.find(p);
    if (it != d->settings.pair_zones.end() && live(it->second)) {
        *exp = it->second;
        return 2;
    }
    tag_t e1 = 0, e2 = 0;
    int c1 = object_zone(d, p.first, &e1), c2 = object_zone(d, p.second, &e2);
    if (c1 || c2) {
        if (!c2 || (c1 && zone_value(e1) >= zone_value(e2)))
            *exp = e1;
        else
            *exp = e2;
        return 1;
    }
    *exp = live(d->settings.default_zone);
    return 0;
}

void set_text(char* out, const std::string& text) {
    std::strncpy(out, text.c_str(), CLEAR_max_text);
    out[CLEAR_max_text] = '\0';
}

// Whether the pair is checked, and why.
bool included(CLEAR_dataset* d, tag_t a, tag_t b, int* reason, std::string* text, bool known_formed) {
    tag_t part = d->OwningPart();
    CLEAR_pair p = pair_of(part, a, b);
    auto setting = d->settings.pairs.find(p);
    if (setting != d->settings.pairs.end() && setting->second.excluded) {
        *reason = CLEAR_reason_excluded;
        *text = setting->second.text;
        return false;
    }
    if (!known_formed && !formed(d, a, b)) {
        *reason = CLEAR_reason_not_in_lists;
        *text = "The object lists do not form this pair";
        return false;
    }
    int rule = rule_excluding(d, a, b, p);
    if (rule && setting != d->settings.pairs.end()) {
        *reason = CLEAR_reason_user_included;
        *text = setting->second.text;
        return true;
    }
    static const char* const kRuleTexts[4] = {
        "Excluded by rule: both objects are in one component",
        "Excluded by rule: both objects are occurrences of one body",
        "Excluded by rule: an object is a faceted model",
        "Excluded by rule: both objects are on one layer",
    };
    if (rule) {
        *reason = CLEAR_reason_rule_component + rule - 1;
        *text = kRuleTexts[rule - 1];
        return false;
    }
    *reason = CLEAR_reason_included;
    text->clear();
    return true;
}

bool formed(CLEAR_dataset* d, tag_t a, tag_t b) {
    if (a == b) return false;
    std::vector<tag_t> l1 = list_objects(d, 1);
    auto in = [](const std::vector<tag_t>& v, tag_t t) { return std::find(v.begin(), v.end(), t) != v.end(); };
    if (d->settings.list2.type == -1) return in(l1, a) && in(l1, b);
    std::vector<tag_t> l2 = list_objects(d, 2);
    return (in(l1, a) && in(l2, b)) || (in(l2, a) && in(l1, b));
}

int layer_of(tag_t t) {
    tag_t proto = OCC_is_entity_occurrence(t) ? OCC_ask_prototype_of_occ(t) : t;
    return ES_ask_entity_layer(proto);
}

int rule_excluding(const CLEAR_dataset* d, tag_t a, tag_t b, const CLEAR_pair& p) {
    const bool* rules = d->settings.rules;
    if (rules[0] && p.first.path == p.second.path) return 1;
    if (rules[1] && OCC_is_entity_occurrence(a) && OCC_is_entity_occurrence(b) &&
        OCC_ask_prototype_of_occ(a) == OCC_ask_prototype_of_occ(b))
        return 2;
    if (rules[2] && (RM_ask_entity_type(a) == 139 || RM_ask_entity_type(b) == 139)) return 3;
    if (rules[3] && layer_of(a) == layer_of(b)) return 4;
    return 0;
}

// --- Storage ------------------------------------------------------------------------------

constexpr int kClearPayloadVersion = 1;

void put_ref(PART_STORE::Writer& out, const CLEAR_ref& r) {
    out.PutI32(static_cast<int32_t>(r.path.size()));
    for (uint64_t x : r.path) out.PutI64(static_cast<int64_t>(x));
    out.PutI64(static_cast<int64_t>(r.pid));
}
int get_count(PART_STORE::Reader& in) {
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    return n;
}
CLEAR_ref get_ref(PART_STORE::Reader& in) {
    CLEAR_ref r;
    for (int i = 0, n = get_count(in); i < n; ++i) r.path.push_back(static_cast<uint64_t>(in.GetI64()));
    r.pid = static_cast<uint64_t>(in.GetI64());
    return r;
}
void put_pair(PART_STORE::Writer& out, const CLEAR_pair& p) {
    put_ref(out, p.first);
    put_ref(out, p.second);
}
CLEAR_pair get_pair(PART_STORE::Reader& in) {
    CLEAR_ref a = get_ref(in);
    return CLEAR_pair(a, get_ref(in));
}
void put_list(PART_STORE::Writer& out, const CLEAR_list& l) {
    out.PutI32(l.type);
    out.PutI32(static_cast<int32_t>(l.objects.size()));
    for (const CLEAR_ref& r : l.objects) put_ref(out, r);
}
CLEAR_list get_list(PART_STORE::Reader& in) {
    CLEAR_list l;
    l.type = in.GetI32();
    for (int i = 0, n = get_count(in); i < n; ++i) l.objects.push_back(get_ref(in));
    return l;
}
void put_point(PART_STORE::Writer& out, const double p[3]) {
    for (int k = 0; k < 3; ++k) out.PutF64(p[k]);
}
void get_point(PART_STORE::Reader& in, double p[3]) {
    for (int k = 0; k < 3; ++k) p[k] = in.GetF64();
}

void write_dataset(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const CLEAR_dataset&>(o);
    const CLEAR_settings& s = d.settings;
    out.PutI32(kClearPayloadVersion);
    out.PutString(s.name);
    out.PutI32(s.version);
    put_list(out, s.list1);
    put_list(out, s.list2);
    out.PutRef(live(s.default_zone));
    out.PutI32(static_cast<int32_t>(s.object_zones.size()));
    for (const auto& z : s.object_zones) {
        put_ref(out, z.first);
        out.PutRef(live(z.second));
    }
    out.PutI32(static_cast<int32_t>(s.pair_zones.size()));
    for (const auto& z : s.pair_zones) {
        put_pair(out, z.first);
        out.PutRef(live(z.second));
    }
    for (bool r : s.rules) out.PutBool(r);
    out.PutI32(static_cast<int32_t>(s.pairs.size()));
    for (const auto& p : s.pairs) {
        put_pair(out, p.first);
        out.PutBool(p.second.excluded);
        out.PutString(p.second.text);
    }
    out.PutI32(s.options);
    out.PutI32(s.mode);
    out.PutBool(s.save);
    out.PutI32(s.layer);
    for (int c : s.colours) out.PutI32(c);
    out.PutI32(s.save_extra);
    const CLEAR_results& r = d.results;
    out.PutI32(static_cast<int32_t>(r.interferences.size()));
    for (const CLEAR_interference& i : r.interferences) {
        put_pair(out, i.pair);
        out.PutI32(i.kind);
        out.PutBool(i.is_new);
        std::vector<tag_t> bodies = live_bodies(i);
        out.PutI32(static_cast<int32_t>(bodies.size()));
        for (tag_t t : bodies) out.PutRef(t);
        put_point(out, i.point1);
        put_point(out, i.point2);
        out.PutString(i.text);
        out.PutI32(i.number);
    }
    for (int w : r.summary) out.PutI32(w);
    out.PutI32(r.next_number);
    out.PutI32(static_cast<int32_t>(r.keys.size()));
    for (const auto& k : r.keys) {
        put_ref(out, k.first);
        out.PutI64(static_cast<int64_t>(k.second.kernel_id));
        for (double x : k.second.placement) out.PutF64(x);
    }
}

template <class T>
std::unique_ptr<TRX::OM::Object> read_dataset(PART_STORE::Reader& in) {
    std::unique_ptr<T> d(new T);
    int v = in.GetI32();
    if (v < 1) throw std::runtime_error("bad clearance payload version");
    if (v > kClearPayloadVersion) throw PART_STORE::Refused{641014};
    CLEAR_settings& s = d->settings;
    s.name = in.GetString();
    s.version = in.GetI32();
    s.list1 = get_list(in);
    s.list2 = get_list(in);
    d->default_zone_pid = in.GetRef();
    for (int i = 0, n = get_count(in); i < n; ++i) {
        CLEAR_ref r = get_ref(in);
        d->object_zone_pids[r] = in.GetRef();
    }
    for (int i = 0, n = get_count(in); i < n; ++i) {
        CLEAR_pair p = get_pair(in);
        d->pair_zone_pids[p] = in.GetRef();
    }
    for (bool& r : s.rules) r = in.GetBool();
    for (int i = 0, n = get_count(in); i < n; ++i) {
        CLEAR_pair p = get_pair(in);
        CLEAR_pair_setting& ps = s.pairs[p];
        ps.excluded = in.GetBool();
        ps.text = in.GetString();
    }
    s.options = in.GetI32();
    s.mode = in.GetI32();
    s.save = in.GetBool();
    s.layer = in.GetI32();
    for (int& c : s.colours) c = in.GetI32();
    s.save_extra = in.GetI32();
    CLEAR_results& r = d->results;
    for (int i = 0, n = get_count(in); i < n; ++i) {
        CLEAR_interference f;
        f.pair = get_pair(in);
        f.kind = in.GetI32();
        f.is_new = in.GetBool();
        std::vector<uint64_t> pids;
        for (int k = 0, m = get_count(in); k < m; ++k) pids.push_back(in.GetRef());
        d->body_pids.push_back(pids);
        get_point(in, f.point1);
        get_point(in, f.point2);
        f.text = in.GetString();
        f.number = in.GetI32();
        r.interferences.push_back(f);
    }
    for (int& w : r.summary) w = in.GetI32();
    r.next_number = in.GetI32();
    for (int i = 0, n = get_count(in); i < n; ++i) {
        CLEAR_ref ref = get_ref(in);
        CLEAR_key& k = r.keys[ref];
        k.kernel_id = static_cast<uint64_t>(in.GetI64());
        for (double& x : k.placement) x = in.GetF64();
    }
    return d;
}

void resolve_dataset(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<CLEAR_dataset&>(o);
    d.settings.default_zone = pids.TagOf(d.default_zone_pid);
    for (const auto& z : d.object_zone_pids) d.settings.object_zones[z.first] = pids.TagOf(z.second);
    for (const auto& z : d.pair_zone_pids) d.settings.pair_zones[z.first] = pids.TagOf(z.second);
    for (size_t i = 0; i < d.body_pids.size() && i < d.results.interferences.size(); ++i)
        for (uint64_t pid : d.body_pids[i])
            if (tag_t t = pids.TagOf(pid)) d.results.interferences[i].bodies.push_back(t);
    d.default_zone_pid = 0;
    d.object_zone_pids.clear();
    d.pair_zone_pids.clear();
    d.body_pids.clear();
}

// A dataset entering the store (made, or read from a part file).
void note_added(TRX::OM::Object& o, tag_t part) {
    if (OM_cast<CLEAR_dataset>(&o)) parts_with_datasets().insert(part);
}

// Whether a reference leads through a component: its part occurrence or
// one above it is an occurrence of the instance.
bool through_instance(tag_t part, const CLEAR_ref& r, tag_t instance) {
    if (r.path.empty()) return false;
    const tag_t root = ASSY_ask_root_occurrence(part);
    for (TRX::PartOccurrence* occ = assy::part_occ_of(root ? ASSY_follow_path(root, r.path) : 0); occ;
         occ = assy::part_occ_of(occ->parent))
        if (occ->instance == instance) return true;
    return false;
}

// Deleting an object drops every list entry, zone, pair and result that
// names it: a body, the prototype of an occurrence, or a component (an
// instance) that an occurrence lies in.  An interference that goes takes
// its saved common solids with it, as a run takes those of the run before;
// a deleted saved solid leaves its interference.  The changes are noted
// for undo with the delete.
void note_deleted(tag_t tag) {
    if (parts_with_datasets().empty()) return;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || OM_cast<CLEAR_dataset>(o)) return;
    const bool object = is_list_object(tag);
    const bool instance = OM_cast<TRX::Instance>(o) != nullptr;
    std::vector<tag_t> orphans;
    for (tag_t part : std::vector<tag_t>(parts_with_datasets().begin(), parts_with_datasets().end())) {
        if (!TAG_ask_pointer_of_tag(part)) continue;
        for (CLEAR_dataset* d : datasets_of(part)) {
            auto names = [&](const CLEAR_ref& r) {
                if (instance) return through_instance(part, r, tag);
                if (!object) return false;
                tag_t t = tag_of(part, r);
                return t == tag || (t && OCC_is_entity_occurrence(t) && OCC_ask_prototype_of_occ(t) == tag);
            };
            auto names_pair = [&](const CLEAR_pair& p) { return names(p.first) || names(p.second); };
            bool hit = false;
            CLEAR_settings s = d->settings;
            CLEAR_results r = d->results;
            for (CLEAR_list* l : {&s.list1, &s.list2}) {
                auto end = std::remove_if(l->objects.begin(), l->objects.end(), names);
                hit |= end != l->objects.end();
                l->objects.erase(end, l->objects.end());
            }
            for (auto it = s.object_zones.begin(); it != s.object_zones.end();)
                it = names(it->first) ? (hit = true, s.object_zones.erase(it)) : std::next(it);
            for (auto it = s.pair_zones.begin(); it != s.pair_zones.end();)
                it = names_pair(it->first) ? (hit = true, s.pair_zones.erase(it)) : std::next(it);
            for (auto it = s.pairs.begin(); it != s.pairs.end();)
                it = names_pair(it->first) ? (hit = true, s.pairs.erase(it)) : std::next(it);
            for (auto it = r.interferences.begin(); it != r.interferences.end();) {
                if (names_pair(it->pair)) {
                    hit = true;
                    for (tag_t b : it->bodies)
                        if (b != tag && live(b)) orphans.push_back(b);
                    it = r.interferences.erase(it);
                    continue;
                }
                auto b = std::find(it->bodies.begin(), it->bodies.end(), tag);
                if (b != it->bodies.end()) {
                    hit = true;
                    it->bodies.erase(b);
                }
                ++it;
            }
            if (!hit) continue;
            OM_note_modify(d);
            d->settings = std::move(s);
            d->results = std::move(r);
        }
    }
    // No interference names them now: their deletes find nothing to drop.
    for (tag_t b : orphans)
        if (live(b)) OM_delete_object(b);
}

const bool clear_registered = [] {
    PART_STORE::RegisterClass("CLEAR_dataset", write_dataset, read_dataset<CLEAR_dataset>, resolve_dataset);
    PART_STORE::RegisterClass("CLEAR_dataset_variant", write_dataset, read_dataset<TRX::CLEAR_dataset_variant>,
                              resolve_dataset);
    OM_register_add_hook("clearance", note_added);
    OM_register_delete_hook("clearance", note_deleted);
    return true;
}();

void clear_reset() { parts_with_datasets().clear(); }
const HOST_reset_registration clear_registration{{"clearance datasets", HOST_RESET_service, nullptr, clear_reset}};

}  // namespace clear

using namespace clear;

TRX::OM::ClassId CLEAR_dataset_class_id() { return CLEAR_dataset::ThisClassId(); }

tag_t CLEAR__create_variant_dataset(tag_t part, const char* name) {
    check_part(part);
    check_name(name);
    auto* d = OM_create<TRX::CLEAR_dataset_variant>(part);
    d->settings.name = name;
    return d->Tag();
}

// --- Datasets ----------------------------------------------------------------------------

int CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset) {
    check_part(part);
    check_name(name);
    if (find(part, name)) return CLEAR_ERR_name_used;
    CLEAR_dataset* d = OM_create<CLEAR_dataset>(part);
    d->settings.name = name;
    *dataset = d->Tag();
    return 0;
}

int CLEAR_find_dataset_for_zyapi(tag_t part, const char* name, tag_t* dataset) {
    check_part(part);
    check_name(name);
    CLEAR_dataset* d = find(part, name);
    *dataset = d ? d->Tag() : 0;
    return d ? 0 : CLEAR_ERR_not_found;
}

int CLEAR_count_datasets_for_zyapi(tag_t part) {
    check_part(part);
    return static_cast<int>(datasets_of(part).size());
}

tag_t CLEAR_ask_next_dataset_for_zyapi(tag_t part, tag_t previous) {
    check_part(part);
    bool past = previous == 0;
    for (CLEAR_dataset* d : datasets_of(part)) {
        if (past) return d->Tag();
        past = d->Tag() == previous;
    }
    return 0;
}

void CLEAR_ask_dataset_name(tag_t dataset, char* name, int* version) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (name) set_text(name, d->settings.name);
    if (version) *version = d->settings.version;
}

int CLEAR_copy_dataset(tag_t dataset, const char* name, int option, tag_t* copy) {
    CLEAR_dataset* d = dataset_of(dataset);
    check_name(name);
    if (option < 0 || option > 2) return CLEAR_ERR_bad_copy_option;
    tag_t part = d->OwningPart();
    if (find(part, name)) return CLEAR_ERR_name_used;
    CLEAR_dataset* n = OM_create<CLEAR_dataset>(part);
    n->settings = d->settings;
    n->settings.name = name;
    n->settings.version = 1;
    if (option == 1) {
        n->results = d->results;
        // The saved bodies stay the original's.
        for (CLEAR_interference& i : n->results.interferences) i.bodies.clear();
    }
    if (option == 2) {
        CLEAR_settings kept;
        kept.name = name;
        kept.list1 = d->settings.list1;
        kept.list2 = d->settings.list2;
        kept.options = d->settings.options;
        kept.mode = d->settings.mode;
        kept.save = d->settings.save;
        kept.layer = d->settings.layer;
        std::memcpy(kept.colours, d->settings.colours, sizeof kept.colours);
        kept.save_extra = d->settings.save_extra;
        n->settings = kept;
    }
    *copy = n->Tag();
    return 0;
}

int CLEAR_rename_dataset(tag_t dataset, const char* name) {
    CLEAR_dataset* d = dataset_of(dataset);
    check_name(name);
    CLEAR_dataset* other = find(d->OwningPart(), name);
    if (other == d) return 0;
    if (other) return CLEAR_ERR_name_used;
    changed(d);
    d->settings.name = name;
    return 0;
}

void CLEAR_delete_dataset(tag_t dataset) { OM_delete_object(dataset_of(dataset)->Tag()); }

int CLEAR_delete_all(tag_t part) {
    check_part(part);
    for (CLEAR_dataset* d : datasets_of(part)) OM_delete_object(d->Tag());
    return 0;
}

// --- Lists ---------------------------------------------------------------------------------

int CLEAR_ask_n_lists(tag_t dataset) { return dataset_of(dataset)->settings.list2.type == -1 ? 1 : 2; }

void CLEAR_ask_list_data(tag_t dataset, int* n_lists, int* type1, int* type2, tag_t* list1, tag_t* list2, int* count1,
                         int* count2) {
    CLEAR_dataset* d = dataset_of(dataset);
    *n_lists = d->settings.list2.type == -1 ? 1 : 2;
    *type1 = d->settings.list1.type;
    *type2 = d->settings.list2.type;
    *list1 = *list2 = 0;
    *count1 = static_cast<int>(list_objects(d, 1).size());
    *count2 = static_cast<int>(list_objects(d, 2).size());
}

int CLEAR_ask_obj_list(tag_t dataset, int list, int* count, tag_t** objects) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (list != 1 && list != 2) return CLEAR_ERR_bad_list_number;
    if (int code = HOST__fault_code("clearance lists")) return code;
    std::vector<tag_t> v = list_objects(d, list);
    *objects = assy::host_tags(v);
    *count = static_cast<int>(v.size());
    return 0;
}

int CLEAR_ask_obj_all_but_list(tag_t dataset, int list, tag_t** objects) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (list != 1 && list != 2)
        ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_list_number, "list %d", list);
    std::vector<tag_t> in = list_objects(d, list), out;
    for (tag_t t : gathered(d->OwningPart(), 1))
        if (std::find(in.begin(), in.end(), t) == in.end()) out.push_back(t);
    *objects = assy::host_tags(out);
    return static_cast<int>(out.size());
}

bool CLEAR_is_list_object(tag_t object) { return is_list_object(object); }

int CLEAR_set_obj_list(tag_t dataset, int list, int type, int count, const tag_t* objects, int) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (list != 1 && list != 2) return CLEAR_ERR_bad_list_number;
    if ((type != 1 && type != 2 && type != 4 && type != 5 && type != -1) || (type == -1 && list == 1))
        return CLEAR_ERR_bad_list_type;
    CLEAR_list l;
    l.type = type;
    if (type == 2 || type == 4) {
        if (count < 0 || (count > 0 && !objects)) return CLEAR_ERR_null_pointer;
        for (int i = 0; i < count; ++i) {
            if (!is_list_object(objects[i])) return CLEAR_ERR_bad_object;
            CLEAR_ref r = ref_of(d->OwningPart(), objects[i]);
            if (std::find(l.objects.begin(), l.objects.end(), r) == l.objects.end()) l.objects.push_back(r);
        }
    }
    changed(d);
    (list == 1 ? d->settings.list1 : d->settings.list2) = l;
    return 0;
}

// --- Zones ------------------------------------------------------------------------------------

namespace {
void clear_check_zone(tag_t exp) {
    TRX::OM::Object* o = exp ? TAG_ask_pointer_of_tag(exp) : nullptr;
    if (!o || o->GetClassId() != EXP_class_id())
        ERROR_raise("clear", __LINE__, CLEAR_ERR_not_expression, "Tag %u is not an expression", exp);
}
}  // namespace

void CLEAR_ask_default_clear_zone(tag_t dataset, tag_t* exp, double* value) {
    CLEAR_dataset* d = dataset_of(dataset);
    *exp = live(d->settings.default_zone);
    if (value) *value = zone_value(*exp);
}

int CLEAR_ask_object_clearance_zone(tag_t dataset, tag_t object, tag_t* exp, double* value) {
    CLEAR_dataset* d = dataset_of(dataset);
    int code = object_zone(d, ref_of(d->OwningPart(), object), exp);
    if (value) *value = zone_value(*exp);
    return code;
}

int CLEAR_ask_pair_clearance_zone(tag_t dataset, tag_t object1, tag_t object2, tag_t* exp, double* value) {
    CLEAR_dataset* d = dataset_of(dataset);
    int code = pair_zone(d, pair_of(d->OwningPart(), object1, object2), exp);
    if (value) *value = zone_value(*exp);
    return code;
}

void CLEAR_set_default_clear_zone(tag_t dataset, tag_t exp) {
    CLEAR_dataset* d = dataset_of(dataset);
    clear_check_zone(exp);
    changed(d);
    d->settings.default_zone = exp;
}

void CLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t exp) {
    CLEAR_dataset* d = dataset_of(dataset);
    clear_check_zone(exp);
    CLEAR_ref r = ref_of(d->OwningPart(), object);
    changed(d);
    d->settings.object_zones[r] = exp;
}

void CLEAR_set_pairs_clearance_zone(tag_t dataset, int count, const tag_t* objects, tag_t exp) {
    CLEAR_dataset* d = dataset_of(dataset);
    clear_check_zone(exp);
    if (count != 2 || !objects) ERROR_raise("clear", __LINE__, CLEAR_ERR_null_pointer, "a pair is two objects");
    CLEAR_pair p = pair_of(d->OwningPart(), objects[0], objects[1]);
    changed(d);
    d->settings.pair_zones[p] = exp;
}

// --- Rules, pairs, preferences ------------------------------------------------------------------

void CLEAR_ask_exclude_rules(tag_t dataset, bool* rule1, bool* rule2, bool* rule3, bool* rule4) {
    const bool* r = dataset_of(dataset)->settings.rules;
    *rule1 = r[0];
    *rule2 = r[1];
    *rule3 = r[2];
    *rule4 = r[3];
}

void CLEAR_set_exclude_rules(tag_t dataset, bool rule1, bool rule2, bool rule3, bool rule4) {
    CLEAR_dataset* d = dataset_of(dataset);
    changed(d);
    bool* r = d->settings.rules;
    r[0] = rule1;
    r[1] = rule2;
    r[2] = rule3;
    r[3] = rule4;
}

void CLEAR_set_pairs_exclusion(tag_t dataset, int count, const tag_t* objects, bool exclude, const char* text) {
    CLEAR_dataset* d = dataset_of(dataset);
    check_text(text);
    if (count != 2 || !objects) ERROR_raise("clear", __LINE__, CLEAR_ERR_null_pointer, "a pair is two objects");
    CLEAR_pair p = pair_of(d->OwningPart(), objects[0], objects[1]);
    changed(d);
    d->settings.pairs[p] = CLEAR_pair_setting{exclude, text};
}

bool CLEAR_is_pair_included(tag_t dataset, tag_t object1, tag_t object2, int* reason, char* text) {
    CLEAR_dataset* d = dataset_of(dataset);
    std::string why;
    int code = 0;
    bool in = included(d, object1, object2, &code, &why, false);
    if (reason) *reason = code;
    if (text) set_text(text, why);
    return in;
}

void CLEAR_ask_preferences(tag_t dataset, int* options, int* mode) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (options) *options = d->settings.options;
    if (mode) *mode = d->settings.mode;
}

int CLEAR_set_preferences(tag_t dataset, int options, int mode) {
    CLEAR_dataset* d = dataset_of(dataset);
    HOST__check_fault("clearance preferences");
    if (options & ~CLEAR_option_mask) return CLEAR_ERR_bad_bits;
    if (mode != 1 && mode != 2 && mode != 3 && mode != 6 && mode != 11) return CLEAR_ERR_bad_mode;
    changed(d);
    d->settings.options = options;
    d->settings.mode = mode;
    return 0;
}

void CLEAR_ask_save_interf_options(tag_t dataset, bool* save, int* layer, int* colour1, int* colour2, int* colour3,
                                   int* extra) {
    const CLEAR_settings& s = dataset_of(dataset)->settings;
    *save = s.save;
    *layer = s.layer;
    *colour1 = s.colours[0];
    *colour2 = s.colours[1];
    *colour3 = s.colours[2];
    *extra = s.save_extra;
}

void CLEAR_set_save_interf_options(tag_t dataset, bool save, int layer, int colour1, int colour2, int colour3,
                                   int extra) {
    CLEAR_dataset* d = dataset_of(dataset);
    if (layer < 1 || layer > 256) ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_layer, "layer %d", layer);
    for (int c : {colour1, colour2, colour3})
        if (c < 0 || c >= UICO_ask_color_count())
            ERROR_raise("clear", __LINE__, CLEAR_ERR_bad_colour, "colour %d", c);
    changed(d);
    CLEAR_settings& s = d->settings;
    s.save = save;
    s.layer = layer;
    s.colours[0] = colour1;
    s.colours[1] = colour2;
    s.colours[2] = colour3;
    s.save_extra = extra;
}

