// The clearance run and its results.
//
// A run forms the pairs of the dataset's lists (within list 1, or list 1
// against list 2, each unordered pair once), sets aside those whose boxes,
// grown by the larger zone that may apply to the pair, do not meet (a
// sort-and-sweep over the boxes, which are cached per measured kernel body
// and placement), drops the excluded ones, and
// asks the kernel for the clearance of each remaining pair.  Everything is
// computed before the dataset changes: a failure leaves it as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/assy/solid.h"
#include "host/clear/clear.h"
#include "host/clear/clear_internal.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/clearance.h"
#include "host/ki/ki.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"

using TRX::CLEAR_dataset;

namespace {

// --- Callbacks -------------------------------------------------------------------------

struct ClearRunCallbacks {
    std::vector<CLEAR_callback_t> list, stored;
};
ClearRunCallbacks& clear_run_callbacks() {
    static auto& c = *new ClearRunCallbacks;
    return c;
}

// --- Boxes, cached per measured kernel body and placement -------------------------------------

struct ClearRunBoxKey {
    uint64_t id;
    double placement[12];
    bool operator<(const ClearRunBoxKey& o) const {
        if (id != o.id) return id < o.id;
        return std::memcmp(placement, o.placement, sizeof placement) < 0;
    }
};
struct ClearRunBox {
    double v[6];
};
std::map<ClearRunBoxKey, ClearRunBox>& clear_run_boxes() {
    static auto& m = *new std::map<ClearRunBoxKey, ClearRunBox>;
    return m;
}
// Enough for the bodies of a large assembly; past it the cache starts again.
constexpr size_t kClearRunBoxCacheLimit = 100000;

void clear_run_reset() {
    clear_run_callbacks().list.clear();
    clear_run_callbacks().stored.clear();
    clear_run_boxes().clear();
}
const HOST_reset_registration clear_run_registration{
    {"clearance callbacks", HOST_RESET_service, nullptr, clear_run_reset}};

// One object of a run.
struct ClearRunObject {
    tag_t tag = 0;
    CLEAR_ref ref;
    bool in1 = false, in2 = false;
    bool checked = false;  // has a solid
    KN::Entity solid;
    CLEAR_key key;
    double box[6] = {0};
    double grow = 0;
};

// The solid a run measures for an object, and its key: the kernel body it
// is built on and its placement (an occurrence's own solid, a cut or a
// deformation, is a body of its own).
KN::Entity clear_run_solid_of(tag_t t, CLEAR_key* key) {
    ASSY_solid_key k;
    KN::Entity solid = ASSY_ask_occurrence_solid(t, &k);
    key->kernel_id = k.id;
    std::memcpy(key->placement, k.placement, sizeof key->placement);
    return solid;
}

void clear_run_box_of(ClearRunObject& o) {
    ClearRunBoxKey key{o.key.kernel_id, {}};
    std::memcpy(key.placement, o.key.placement, sizeof key.placement);
    auto& cache = clear_run_boxes();
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kClearRunBoxCacheLimit) cache.clear();
        ClearRunBox b;
        KN::box(o.solid, nullptr, false, b.v);
        it = cache.emplace(key, b).first;
    }
    std::memcpy(o.box, it->second.v, sizeof o.box);
}

// A pair's zone is never more than the larger grow of its two objects (its
// own zone grows both; otherwise the larger object zone or the default
// applies, and each grow holds its object's zone and the default), so
// boxes that do not meet grown by that larger grow cannot come within it
// (nor within the kernel's distance tolerance, which the kernel's classes
// allow).
bool clear_run_boxes_meet(const ClearRunObject& a, const ClearRunObject& b) {
    const double g = std::max(a.grow, b.grow) + KN_distance_tolerance;
    for (int k = 0; k < 3; ++k)
        if (a.box[k] - g > b.box[3 + k] || b.box[k] > a.box[3 + k] + g) return false;
    return true;
}

// The pairs (indices, i < j) whose grown boxes meet: sorted by the low x
// of each box, each box is compared with the boxes that start before its
// grown end.
std::vector<std::pair<size_t, size_t>> clear_run_sweep(const std::vector<ClearRunObject>& objs) {
    std::vector<size_t> order;
    for (size_t i = 0; i < objs.size(); ++i)
        if (objs[i].checked) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return objs[a].box[0] - objs[a].grow < objs[b].box[0] - objs[b].grow;
    });
    std::vector<std::pair<size_t, size_t>> out;
    std::vector<size_t> active;
    for (size_t i : order) {
        const ClearRunObject& o = objs[i];
        const double low = o.box[0] - o.grow;
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](size_t a) {
                                        return objs[a].box[3] + objs[a].grow + KN_distance_tolerance < low;
                                    }),
                     active.end());
        for (size_t a : active)
            if (clear_run_boxes_meet(objs[a], o)) out.emplace_back(std::min(a, i), std::max(a, i));
        active.push_back(i);
    }
    return out;
}

const CLEAR_interference* clear_run_find(const std::vector<CLEAR_interference>& v, const CLEAR_pair& p) {
    for (const CLEAR_interference& i : v)
        if (i.pair == p) return &i;
    return nullptr;
}

// The interference of a handle (its number), or null.
CLEAR_interference* clear_run_interference(CLEAR_dataset* d, tag_t handle) {
    for (CLEAR_interference& i : d->results.interferences)
        if (static_cast<tag_t>(i.number) == handle) return &i;
    return nullptr;
}

// Whether both objects of an interference exist now.  The results hand
// out only those: an object whose component went, or that a part read from
// a file no longer holds, names nothing.
bool clear_run_names_objects(tag_t part, const CLEAR_interference& i) {
    return clear::tag_of(part, i.pair.first) && clear::tag_of(part, i.pair.second);
}

CLEAR_interference* clear_run_of_pair(CLEAR_dataset* d, tag_t a, tag_t b) {
    if (!a || !b || !TAG_ask_pointer_of_tag(a) || !TAG_ask_pointer_of_tag(b)) return nullptr;
    CLEAR_pair p = clear::pair_of(d->OwningPart(), a, b);
    for (CLEAR_interference& i : d->results.interferences)
        if (i.pair == p) return &i;
    return nullptr;
}

}  // namespace

void CLEAR_add_callback(CLEAR_callback_t callback) {
    if (callback) clear_run_callbacks().list.push_back(callback);
}
int CLEAR_count_callbacks() { return static_cast<int>(clear_run_callbacks().list.size()); }
void CLEAR_store_callbacks() { clear_run_callbacks().stored = clear_run_callbacks().list; }
void CLEAR_reset_callbacks() { clear_run_callbacks().list.clear(); }
void CLEAR_restore_callbacks() { clear_run_callbacks().list = clear_run_callbacks().stored; }

int CLEAR_do_clearance_analysis(tag_t dataset, TRX::OM_tag_map*, bool*) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    HOST__check_fault("clearance");
    for (CLEAR_callback_t cb : std::vector<CLEAR_callback_t>(clear_run_callbacks().list)) cb(dataset, 0);
    const tag_t part = d->OwningPart();
    const CLEAR_settings& s = d->settings;
    const bool one_list = s.list2.type == -1;

    // The objects of both lists, each once.
    std::vector<ClearRunObject> objs;
    std::map<tag_t, size_t> index;
    int n1 = 0, n2 = 0, both = 0;
    for (int list = 1; list <= (one_list ? 1 : 2); ++list) {
        for (tag_t t : clear::list_objects(d, list)) {
            auto it = index.find(t);
            if (it == index.end()) {
                it = index.emplace(t, objs.size()).first;
                objs.emplace_back();
                objs.back().tag = t;
                objs.back().ref = clear::ref_of(part, t);
            }
            ClearRunObject& o = objs[it->second];
            if (list == 1 && !o.in1) {
                o.in1 = true;
                ++n1;
            }
            if (list == 2 && !o.in2) {
                o.in2 = true;
                ++n2;
                if (o.in1) ++both;
            }
        }
    }
    int not_checked = 0;
    int summary[CLEAR_summary_words] = {0};
    int& measures = summary[17];
    int& commons = summary[23];
    for (ClearRunObject& o : objs) {
        if (RM_ask_entity_type(o.tag) == 139 || !ES_solid_ask_brakken_tag(OCC_is_entity_occurrence(o.tag)
                                                                                ? OCC_ask_prototype_of_occ(o.tag)
                                                                                : o.tag)) {
            ++not_checked;
            continue;
        }
        o.checked = true;
        o.solid = clear_run_solid_of(o.tag, &o.key);
        clear_run_box_of(o);
        tag_t exp = 0;
        clear::object_zone(d, o.ref, &exp);
        o.grow = std::max(0.0, clear::zone_value(exp));
    }
    for (const auto& z : s.pair_zones) {
        const double v = std::max(0.0, clear::zone_value(clear::live(z.second)));
        for (ClearRunObject& o : objs)
            if (o.ref == z.first.first || o.ref == z.first.second) o.grow = std::max(o.grow, v);
    }

    // The pairs whose grown boxes meet, then the kernel on those the lists
    // form and nothing excludes.
    const double dflt = clear::zone_value(clear::live(s.default_zone));
    for (ClearRunObject& o : objs) o.grow = std::max(o.grow, dflt);
    std::vector<std::pair<size_t, size_t>> candidates = clear_run_sweep(objs);
    struct Found {
        CLEAR_interference interference;
        KN::Body common;
    };
    std::vector<Found> found;
    int excluded = 0, user_excluded = 0, rule_excluded = 0, user_included = 0, checked_pairs = 0, changed_pairs = 0;
    const auto& old_keys = d->results.keys;
    for (const auto& c : candidates) {
        const ClearRunObject &a = objs[c.first], &b = objs[c.second];
        bool formed = one_list ? (a.in1 && b.in1) : ((a.in1 && b.in2) || (a.in2 && b.in1));
        if (!formed) continue;
        int reason = 0;
        std::string why;
        if (!clear::included(d, a.tag, b.tag, &reason, &why, true)) {
            ++excluded;
            if (reason == CLEAR_reason_excluded) ++user_excluded;
            else ++rule_excluded;
            continue;
        }
        if (reason == CLEAR_reason_user_included) ++user_included;
        ++checked_pairs;
        auto ka = old_keys.find(a.ref), kb = old_keys.find(b.ref);
        if (ka == old_keys.end() || kb == old_keys.end() || !(ka->second == a.key) || !(kb->second == b.key))
            ++changed_pairs;
        CLEAR_pair p = b.ref < a.ref ? CLEAR_pair(b.ref, a.ref) : CLEAR_pair(a.ref, b.ref);
        tag_t zone = 0;
        clear::pair_zone(d, p, &zone);
        ++measures;
        KN::Clearance k = KN::clearance(a.solid, b.solid, clear::zone_value(zone));
        if (k.kind == KN::clearance_touching || k.kind == KN::clearance_hard) ++commons;
        if (k.kind == KN::clearance_clear) continue;
        if (k.kind == KN::clearance_touching && (s.options & CLEAR_option_no_touching)) continue;
        if (k.kind == KN::clearance_soft && (s.options & CLEAR_option_no_soft)) continue;
        Found f;
        CLEAR_interference& i = f.interference;
        i.pair = p;
        i.kind = k.kind == KN::clearance_hard ? CLEAR_kind_hard
                 : k.kind == KN::clearance_touching ? CLEAR_kind_touching
                                                    : CLEAR_kind_soft;
        const bool a_first = p.first == a.ref;
        std::memcpy(i.point1, a_first ? k.point1 : k.point2, sizeof i.point1);
        std::memcpy(i.point2, a_first ? k.point2 : k.point1, sizeof i.point2);
        const CLEAR_interference* before = clear_run_find(d->results.interferences, p);
        i.is_new = before == nullptr;
        if (before && (s.options & CLEAR_option_keep_text)) i.text = before->text;
        if (i.kind == CLEAR_kind_hard && s.save) {
            f.common = KN::common(a.solid, b.solid);
            ++commons;
        }
        found.push_back(std::move(f));
    }
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.interference.pair < y.interference.pair; });

    // Now the dataset changes: the previous run's bodies go, this run's are made.
    OM_note_modify(d);
    std::vector<tag_t> old_bodies;
    for (const CLEAR_interference& i : d->results.interferences)
        old_bodies.insert(old_bodies.end(), i.bodies.begin(), i.bodies.end());
    for (tag_t t : old_bodies)
        if (clear::live(t)) OM_delete_object(t);
    CLEAR_results r;
    r.next_number = d->results.next_number;
    int counts[4] = {0, 0, 0, 0}, fresh = 0, texts = 0, saved = 0;
    for (Found& f : found) {
        CLEAR_interference& i = f.interference;
        i.number = r.next_number++;
        if (!f.common.IsNull()) {
            const tag_t b = ES_create_solid_body(part, f.common);
            ES_layer_move_entity(b, s.layer);
            if (s.colours[0] >= 1) BASE_OBJECT_set_color(b, s.colours[0]);
            i.bodies.push_back(b);
            ++saved;
        }
        ++counts[i.kind];
        fresh += i.is_new;
        texts += !i.text.empty();
        r.interferences.push_back(i);
    }
    for (const ClearRunObject& o : objs)
        if (o.checked) r.keys[o.ref] = o.key;
    const int formed_pairs = one_list ? n1 * (n1 - 1) / 2 : n1 * n2 - both - both * (both - 1) / 2;
    int candidates_formed = 0;
    for (const auto& c : candidates) {
        const ClearRunObject &a = objs[c.first], &b = objs[c.second];
        candidates_formed += one_list ? (a.in1 && b.in1) : ((a.in1 && b.in2) || (a.in2 && b.in1));
    }
    ++d->settings.version;
    summary[0] = n1;
    summary[1] = one_list ? 0 : n2;
    summary[2] = formed_pairs;
    summary[3] = d->results.summary[3] + 1;
    summary[4] = excluded;
    summary[5] = checked_pairs;
    summary[6] = formed_pairs - candidates_formed;
    summary[7] = counts[CLEAR_kind_hard];
    summary[8] = counts[CLEAR_kind_touching];
    summary[9] = counts[CLEAR_kind_soft];
    summary[10] = static_cast<int>(r.interferences.size());
    summary[11] = fresh;
    summary[12] = not_checked;
    summary[13] = saved;
    summary[14] = s.mode;
    summary[15] = s.options;
    summary[16] = d->settings.version;
    summary[18] = user_excluded;
    summary[19] = rule_excluded;
    summary[20] = user_included;
    summary[21] = texts;
    summary[22] = changed_pairs;
    summary[24] = s.list1.type;
    summary[25] = s.list2.type;
    summary[26] = one_list ? 1 : 2;
    std::memcpy(r.summary, summary, sizeof r.summary);
    d->results = std::move(r);
    for (CLEAR_callback_t cb : std::vector<CLEAR_callback_t>(clear_run_callbacks().list)) cb(dataset, 1);
    return 0;
}

int CLEAR_count_interferences(tag_t dataset, int) {
    const CLEAR_dataset* d = clear::dataset_of(dataset);
    const tag_t part = d->OwningPart();
    const auto& v = d->results.interferences;
    auto named = [&](const CLEAR_interference& i) { return clear_run_names_objects(part, i); };
    return static_cast<int>(std::count_if(v.begin(), v.end(), named));
}

int CLEAR_ask_objects_interfere(tag_t dataset, int, tag_t object1, tag_t object2, tag_t* interference, int* index) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    CLEAR_interference* i = clear_run_of_pair(d, object1, object2);
    if (interference) *interference = i ? static_cast<tag_t>(i->number) : 0;
    if (index) *index = i ? static_cast<int>(i - d->results.interferences.data()) : -1;
    return i != nullptr;
}

tag_t CLEAR_ask_next_interf(tag_t dataset, int, tag_t previous, int* index) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    auto& v = d->results.interferences;
    size_t at = 0;
    if (previous) {
        CLEAR_interference* p = clear_run_interference(d, previous);
        if (!p) {
            if (index) *index = -1;
            return 0;
        }
        at = static_cast<size_t>(p - v.data()) + 1;
    }
    while (at < v.size() && !clear_run_names_objects(d->OwningPart(), v[at])) ++at;
    if (index) *index = at < v.size() ? static_cast<int>(at) : -1;
    return at < v.size() ? static_cast<tag_t>(v[at].number) : 0;
}

int CLEAR_ask_interf_pair(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    CLEAR_interference* i = clear_run_interference(d, interference);
    if (!i) return CLEAR_ERR_no_interference;
    *object1 = clear::tag_of(d->OwningPart(), i->pair.first);
    *object2 = clear::tag_of(d->OwningPart(), i->pair.second);
    return 0;
}

int CLEAR_ask_interf_data(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2, int* type, bool* flag,
                          int* count, tag_t** objects, double point1[3], double point2[3], char* text, int* number,
                          void*) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    CLEAR_interference* i = clear_run_interference(d, interference);
    if (!i) return CLEAR_ERR_no_interference;
    if (object1) *object1 = clear::tag_of(d->OwningPart(), i->pair.first);
    if (object2) *object2 = clear::tag_of(d->OwningPart(), i->pair.second);
    std::vector<tag_t> bodies = clear::live_bodies(*i);
    *type = i->kind;
    *flag = i->is_new;
    *count = static_cast<int>(bodies.size());
    *objects = assy::host_tags(bodies);
    std::memcpy(point1, i->point1, 3 * sizeof(double));
    std::memcpy(point2, i->point2, 3 * sizeof(double));
    clear::set_text(text, i->text);
    *number = i->number;
    return 0;
}

int CLEAR_set_interf_text(tag_t dataset, int, tag_t object1, tag_t object2, const char* text) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    clear::check_text(text);
    CLEAR_interference* i = clear_run_of_pair(d, object1, object2);
    if (!i) return CLEAR_ERR_no_interference;
    OM_note_modify(d);
    i = clear_run_of_pair(d, object1, object2);
    i->text = text;
    return 0;
}

int CLEAR_delete_interf(tag_t dataset, int, tag_t object1, tag_t object2) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    if (!clear_run_of_pair(d, object1, object2)) return CLEAR_ERR_no_interference;
    OM_note_modify(d);
    const std::vector<tag_t> bodies = clear_run_of_pair(d, object1, object2)->bodies;
    for (tag_t t : bodies)
        if (clear::live(t)) OM_delete_object(t);
    CLEAR_interference* i = clear_run_of_pair(d, object1, object2);
    d->results.interferences.erase(d->results.interferences.begin() + (i - d->results.interferences.data()));
    return 0;
}

// The run's summary; its counts of results (by kind, in all, new) are of
// the results the dataset answers: one whose objects no longer name what
// was measured (as after a component's body was replaced in its own file)
// is hidden until the next run, and is not counted either.
void CLEAR_ask_results(tag_t dataset, CLEAR_summary_s* summary) {
    const CLEAR_dataset* d = clear::dataset_of(dataset);
    std::memcpy(summary->words, d->results.summary, sizeof summary->words);
    int counts[4] = {0, 0, 0, 0}, all = 0, fresh = 0;
    for (const CLEAR_interference& i : d->results.interferences) {
        if (!clear_run_names_objects(d->OwningPart(), i)) continue;
        if (i.kind >= 0 && i.kind < 4) ++counts[i.kind];
        ++all;
        fresh += i.is_new;
    }
    summary->words[7] = counts[CLEAR_kind_hard];
    summary->words[8] = counts[CLEAR_kind_touching];
    summary->words[9] = counts[CLEAR_kind_soft];
    summary->words[10] = all;
    summary->words[11] = fresh;
}

bool CLEAR_is_pair_changed(tag_t dataset, tag_t object1, tag_t object2) {
    CLEAR_dataset* d = clear::dataset_of(dataset);
    const tag_t part = d->OwningPart();
    for (tag_t t : {object1, object2}) {
        if (!t || !TAG_ask_pointer_of_tag(t)) return true;
        auto it = d->results.keys.find(clear::ref_of(part, t));
        if (it == d->results.keys.end()) return true;
        CLEAR_key now;
        try {
            clear_run_solid_of(t, &now);
        } catch (const TRX::Error::Exception&) {
            return true;  // no solid to measure now
        }
        if (!(it->second == now)) return true;
    }
    return false;
}
