// The feature service: records, bodies, the history's order and relatives,
// and the model update that replays it.
#include "host/feat/feat.h"
#include "host/feat/fset.h"
#include "host/feat/iset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/boolean.h"
#include "host/feat/feat_body_readers.h"
#include "host/feat/feat_internal.h"
#include "host/feat/ffedit.h"
#include "host/feat/update_report.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/srfc.h"
#include "host/feat/suppress.h"
#include "host/feat/sweep.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_index.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "host/undo/under_mark.h"
#include "host/om/tag_events.h"

using TRX::FEATURE_RECORD;
using TRX::FeatureHistory;
using TRX::SolidBody;

namespace {

tag_t feat_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("feat", __LINE__, PART_ERR_no_work_part, "no work part");
    return part;
}

// The index of a part's features in history order and its history object,
// kept as the store tells of its objects (tag events), so that neither a
// creation nor an inquiry in a loop walks the part: a feature created is
// added at the end when its time stamp is the latest (the common case); a
// feature deleted or given back by undo, a history object made, deleted or
// given back, or a time stamp changed by a noted modification sends the
// index back to a full build from the part's objects of the two classes.
// A part read from a file has a new tag, so a new index.  The body object
// of each kernel body is kept while nothing in the store changes
// (OM_ask_change_count).
struct FeatIndex {
    bool built = false;
    std::vector<FEATURE_RECORD*> features;
    std::unordered_set<tag_t> tags;  // of `features`
    FeatureHistory* history = nullptr;
    tag_t history_tag = NULL_TAG;
    tag_t first = NULL_TAG;  // an object of the index, to see that its part is still open
    std::vector<tag_t> created;                    // features made since, not yet added
    std::vector<std::pair<tag_t, int>> modified;   // features noted since, with their time stamp then
};
std::map<tag_t, FeatIndex>& feat_indexes() {
    static auto* m = new std::map<tag_t, FeatIndex>;
    return *m;
}
struct FeatBodyIndex {
    uint64_t change = ~uint64_t(0);
    std::map<uint64_t, tag_t> bodies;
};
FeatBodyIndex& feat_body_index() {
    static auto* m = new FeatBodyIndex;
    return *m;
}

void feat_index_observe(TAG_event_t event, tag_t tag, tag_t part) {
    auto it = feat_indexes().find(part);
    if (it == feat_indexes().end() || !it->second.built) return;
    FeatIndex& ix = it->second;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    switch (event) {
        case TAG_event_created:
            if (OM_cast<FEATURE_RECORD>(o))
                ix.created.push_back(tag);
            else if (OM_cast<FeatureHistory>(o))
                ix.built = false;
            break;
        case TAG_event_modified:
            if (const FEATURE_RECORD* f = OM_cast<FEATURE_RECORD>(o)) ix.modified.emplace_back(tag, f->time_stamp);
            break;
        case TAG_event_deleted:
            // The object is on its way out: compared by tag, never asked.
            if (ix.tags.count(tag) || (ix.history_tag != NULL_TAG && ix.history_tag == tag) ||
                std::find(ix.created.begin(), ix.created.end(), tag) != ix.created.end())
                ix.built = false;
            break;
        case TAG_event_restored:
            if (OM_cast<FEATURE_RECORD>(o) || OM_cast<FeatureHistory>(o)) ix.built = false;
            break;
    }
}
const bool feat_index_observer_added = [] {
    // A change concerns the index only for a feature.
    TAG__add_observer(feat_index_observe, {TAG_every_event, {FEATURE_RECORD::ThisClassId()}});
    return true;
}();

void feat_index_build(tag_t part, FeatIndex& ix) {
    ix = FeatIndex();
    const std::vector<tag_t> objects =
        OM_ask_part_objects_of_classes(part, {FEATURE_RECORD::ThisClassId(), FeatureHistory::ThisClassId()});
    for (tag_t t : objects) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (FEAT_record* f = OM_cast<FEATURE_RECORD>(o))
            ix.features.push_back(f);
        else if (!ix.history)
            ix.history = OM_cast<FeatureHistory>(o);
    }
    std::stable_sort(ix.features.begin(), ix.features.end(),
                     [](const FEAT_record* a, const FEAT_record* b) { return a->time_stamp < b->time_stamp; });
    for (const FEAT_record* f : ix.features) ix.tags.insert(f->Tag());
    ix.history_tag = ix.history ? ix.history->Tag() : NULL_TAG;
    ix.first = ix.history ? ix.history_tag : ix.features.empty() ? NULL_TAG : ix.features.front()->Tag();
    ix.built = true;
}

const FeatIndex& feat_index(tag_t part) {
    FeatIndex& ix = feat_indexes()[part];
    // A part that closes takes its objects with it and raises no event: an
    // index whose objects are gone is built again (and is then empty).
    if (ix.built && ix.first != NULL_TAG && !TAG_ask_pointer_of_tag(ix.first)) ix.built = false;
    if (ix.built) {
        for (const auto& [tag, stamp] : ix.modified) {
            const FEAT_record* f = OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(tag));
            if (f && f->time_stamp != stamp) ix.built = false;
        }
        ix.modified.clear();
    }
    if (ix.built) {
        // The new ones in creation order; each must come last in history order.
        for (tag_t t : ix.created) {
            FEAT_record* f = OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(t));
            if (!f || (!ix.features.empty() && f->time_stamp < ix.features.back()->time_stamp) || ix.tags.count(t)) {
                ix.built = false;
                break;
            }
            ix.features.push_back(f);
            ix.tags.insert(t);
            if (ix.first == NULL_TAG) ix.first = t;
        }
        ix.created.clear();
    }
    if (!ix.built) feat_index_build(part, ix);
    return ix;
}

FeatureHistory* history_of(tag_t part) { return part ? feat_index(part).history : nullptr; }
FeatureHistory& ensure_history(tag_t part) { return FEAT__ensure_history(part); }
void note_changed(tag_t part) { FEAT__note_changed(part); }
SolidBody* body_of(tag_t tag) { return FEAT__body_of(tag); }

}  // namespace

void FEAT__forget_indexes() {
    feat_indexes().clear();
    feat_body_index() = FeatBodyIndex();
}

void FEAT__forget_part_index(tag_t part) { feat_indexes().erase(part); }

TRX::FeatureHistory* FEAT__history_of(tag_t part) { return history_of(part); }

TRX::FeatureHistory& FEAT__ensure_history(tag_t part) {
    if (FeatureHistory* h = history_of(part)) return *h;
    return *OM_create<FeatureHistory>(part);
}

void FEAT__note_changed(tag_t part) {
    FeatureHistory& h = ensure_history(part);
    if (h.changed) return;
    OM_note_modify(&h);
    h.changed = true;
}

TRX::SolidBody* FEAT__body_of(tag_t tag) { return OM_cast<SolidBody>(TAG_ask_pointer_of_tag(tag)); }

std::vector<double> FEAT__size_values(const FEAT_record& f) {
    std::vector<double> v;
    v.reserve(f.sizes.size());
    for (tag_t e : f.sizes) v.push_back(EXP::ask_size_value(e));
    return v;
}

KN::Options FEAT__options_of(const FEAT_record& f) {
    KN::Options o;
    // Without a tolerance of its own, the part's modelling distance tolerance.
    o.tolerance = f.has_tolerance ? f.tolerance : MODL_ask_preferences(f.OwningPart()).tolerances.distance;
    return o;
}

namespace {
std::string type_word(const std::string& type) {
    std::string w = type;
    for (size_t i = 1; i < w.size(); ++i) w[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[i])));
    return w;
}
}  // namespace

// --- Records and bodies ---------------------------------------------------------

tag_t CM_ask_eid_of_object(const TRX::OM::Object* record) { return record ? record->Tag() : 0; }

FEAT_record* CM_ask_object_of_eid(tag_t tag) { return OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(tag)); }
FEAT_record* zy_ask_feature_of_eid(tag_t tag) { return CM_ask_object_of_eid(tag); }

uint64_t ES_solid_ask_brakken_tag(tag_t object) {
    SolidBody* b = body_of(object);
    return b && !b->shape.IsNull() ? b->shape.Id() : 0;
}

tag_t zirira(uint64_t kernel_body) {
    if (!kernel_body) return 0;
    FeatBodyIndex& ix = feat_body_index();
    const uint64_t now = OM_ask_change_count();
    if (ix.change != now) {
        ix.bodies.clear();
        for (int i = 0, n = PART_ask_num_parts(); i < n; ++i)
            for (tag_t t : OM_ask_part_objects(PART_ask_nth_part(i)))
                if (SolidBody* b = body_of(t); b && !b->shape.IsNull()) ix.bodies.emplace(b->shape.Id(), t);
        ix.change = now;
    }
    auto it = ix.bodies.find(kernel_body);
    return it == ix.bodies.end() ? 0 : it->second;
}

tag_t CM__ask_current_part_ptr() { return feat_work_part(); }

void BREF_set_current_target(tag_t part, uint64_t kernel_body) {
    tag_t body = zirira(kernel_body);
    if (!body || TAG_ask_pointer_of_tag(body)->OwningPart() != part)
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "the target is not a body of the part");
    FeatureHistory& h = ensure_history(part);
    if (h.target == body) return;
    OM_note_modify(&h);
    h.target = body;
}

void BREF_clear_current_target(tag_t part) {
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return;
    FeatureHistory& h = ensure_history(part);
    if (h.target == 0) return;
    OM_note_modify(&h);
    h.target = 0;
}

KN::Body FEAT_ask_body_shape(tag_t body) {
    // A kind solved at its place in the update reads the body as built there.
    if (const KN::Body* placed = FEAT__solving_body(body)) return *placed;
    SolidBody* b = body_of(body);
    if (const SolidBody::Unread* u = b ? FEAT_body_unread(*b) : nullptr)
        ERROR_raise("feat", __LINE__, u->code, "body %u could not be read from its part file", body);
    if (!b || b->shape.IsNull()) ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "object %u has no solid", body);
    return b->shape;
}

const SolidBody::Unread* FEAT_body_unread(const SolidBody& body) {
    const SolidBody::Unread* u = body.unread.get();
    return u && body.shape.IsNull() && u->geometry_version == body.geometry_version ? u : nullptr;
}

int FEAT_ask_body_unread(tag_t body) {
    const SolidBody* b = body_of(body);
    const SolidBody::Unread* u = b ? FEAT_body_unread(*b) : nullptr;
    return u ? u->code : 0;
}

KN::NameTable FEAT_ask_body_names(const SolidBody& body) {
    if (!body.names.empty() || body.shape.IsNull()) return body.names;
    return KN::names_of_plain(body.shape, "B" + std::to_string(body.PersistentId()));
}

std::string FEAT_name_prefix(const FEAT_record& f) {
    if (FEAT_stored_shape_whole_names(f)) return std::string();  // its labels are whole names
    std::string own = FEAT_stored_shape_prefix(f);
    return own.empty() ? "F" + std::to_string(f.PersistentId()) : own;
}

FEAT_record* FEAT_ask_feature_of_prefix(tag_t part, const std::string& prefix) {
    if (prefix.size() < 2 || (prefix[0] != 'F' && prefix[0] != 'B')) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (FEAT_name_prefix(*f) == prefix) return f;
    return nullptr;
}

std::vector<FEAT_record*> FEAT_ask_features(tag_t part) {
    if (!part) return {};
    return feat_index(part).features;
}

namespace {
// The feature of `part` that makes `body` (whether or not the body object
// is still alive).  Reads the index's list in place: nothing here changes it.
FEAT_record* feat_creator_in(tag_t part, tag_t body) {
    if (!part) return nullptr;
    for (FEAT_record* f : feat_index(part).features) {
        if (f->sign == 0 && f->body == body) return f;
        if (std::find(f->pieces.begin(), f->pieces.end(), body) != f->pieces.end()) return f;
    }
    return nullptr;
}
}  // namespace

FEAT_record* FEAT_ask_creator(tag_t body) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    return o ? feat_creator_in(o->OwningPart(), body) : nullptr;
}

std::vector<TRX::FeatureInput> FEAT_ask_inputs(const FEAT_record& f) {
    std::vector<TRX::FeatureInput> out;
    for (tag_t e : f.sizes) out.push_back({TRX::feature_input_expression, e, std::string(), 0});
    if (f.sign != 0) out.push_back({TRX::feature_input_target, f.body, std::string(), 0});
    out.insert(out.end(), f.inputs.begin(), f.inputs.end());
    return out;
}

namespace {
std::vector<tag_t (*)(tag_t)>& feat_makers() {
    static auto* m = new std::vector<tag_t (*)(tag_t)>;
    return *m;
}
// The feature that makes an object read as an input: the feature whose
// output or piece it is, else the one a service says made it.
FEAT_record* feat_maker_of(tag_t part, tag_t object) {
    if (FEAT_record* p = feat_creator_in(part, object)) return p;
    for (tag_t (*maker)(tag_t) : feat_makers())
        if (FEAT_record* p = CM_ask_object_of_eid(maker(object))) return p;
    return nullptr;
}
}  // namespace

void FEAT_register_maker(tag_t (*maker)(tag_t object)) { feat_makers().push_back(maker); }

namespace {
std::map<std::string, FEAT_body_reader_fn>& feat_body_readers() {
    static auto* m = new std::map<std::string, FEAT_body_reader_fn>;
    return *m;
}
}  // namespace

void FEAT_register_body_reader(const std::string& type, FEAT_body_reader_fn reader) {
    feat_body_readers()[type] = reader;
}

std::vector<tag_t> FEAT_ask_bodies_read(const FEAT_record& f) {
    std::vector<tag_t> out;
    const auto it = feat_body_readers().find(f.type);
    if (it != feat_body_readers().end() && it->second) it->second(f, &out);
    return out;
}

namespace {
// The parents of a feature reading `inputs`; with `measures` false, without
// the features that measure the expressions its sizes rest on.  `sources`
// (null: EXP::ask_measured_sources) gives the measured expressions a size
// rests on.
std::vector<tag_t> feat_parents(const FEAT_record& f, const std::vector<TRX::FeatureInput>& inputs, bool measures,
                                const EXP::SourcesFn* sources = nullptr) {
    std::vector<tag_t> out;
    auto add = [&](const FEAT_record* p) {
        if (p && p != &f && std::find(out.begin(), out.end(), p->Tag()) == out.end()) out.push_back(p->Tag());
    };
    if (f.sign != 0) add(feat_creator_in(f.OwningPart(), f.body));
    // A size that rests on a measured expression: the feature that measures it.
    if (measures)
        for (tag_t size : f.sizes)
            for (tag_t m : sources ? (*sources)(size) : EXP::ask_measured_sources(size))
                if (const tag_t owner = EXP::ask_owner(m)) add(CM_ask_object_of_eid(owner));
    for (const TRX::FeatureInput& in : inputs) {
        if (in.kind == TRX::feature_input_expression) continue;
        if (FEAT_record* p = CM_ask_object_of_eid(in.object))
            add(p);
        else
            add(in.kind == TRX::feature_input_curve ? feat_maker_of(f.OwningPart(), in.object)
                                                    : feat_creator_in(f.OwningPart(), in.object));
    }
    return out;
}

// The features that have `f` as a parent (see feat_parents).
std::vector<tag_t> feat_children(const FEAT_record& f, bool measures) {
    std::vector<tag_t> out;
    for (FEAT_record* g : FEAT_ask_features(f.OwningPart())) {
        const std::vector<tag_t> p = feat_parents(*g, g->inputs, measures);
        if (std::find(p.begin(), p.end(), f.Tag()) != p.end()) out.push_back(g->Tag());
    }
    return out;
}
}  // namespace

std::vector<tag_t> FEAT_ask_parents_of_inputs(const FEAT_record& f, const std::vector<TRX::FeatureInput>& inputs) {
    return feat_parents(f, inputs, true);
}

namespace {
// A change of formulas that would make a feature's size rest on a measure
// whose geometry rests on that feature (a length edited to read a distance
// from the face it drives) closes a cycle through the geometry: the update
// could never settle.  Refused as the measure's own edit refuses it.
void feat_check_measure_cycles(tag_t part, const std::vector<tag_t>& changed, const EXP::SourcesFn& sources) {
    std::vector<tag_t> touched;
    std::unordered_set<tag_t> listed;
    for (tag_t e : changed)
        if (EXP::of_tag(e))
            for (tag_t t : EXP::ask_features(e))
                if (listed.insert(t).second) touched.push_back(t);
    for (tag_t t : touched) {
        const FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f || f->OwningPart() != part) continue;
        // A new cycle runs through a measure a recomputed size rests on:
        // walk from those measures, through parents as they would be.
        std::vector<tag_t> todo;
        for (tag_t size : f->sizes)
            for (tag_t m : sources(size))
                if (const tag_t owner = EXP::ask_owner(m)) todo.push_back(owner);
        std::set<tag_t> seen;
        while (!todo.empty()) {
            const tag_t p = todo.back();
            todo.pop_back();
            if (p == t)
                ERROR_raise("feat", __LINE__, FEAT_ERR_cycle, "%s would rest on a measure of itself",
                            FREC_ask_proper_name(*f).c_str());
            if (!seen.insert(p).second) continue;
            if (const FEAT_record* g = CM_ask_object_of_eid(p)) {
                const std::vector<tag_t> more = feat_parents(*g, g->inputs, true, &sources);
                todo.insert(todo.end(), more.begin(), more.end());
            }
        }
    }
}
const bool feat_measure_check_registered = [] {
    EXP::register_graph_check("features", feat_check_measure_cycles);
    return true;
}();
}  // namespace

std::vector<tag_t> FEAT_ask_parents(const FEAT_record& f) { return FEAT_ask_parents_of_inputs(f, f.inputs); }

std::vector<tag_t> FEAT_ask_children(const FEAT_record& f) { return feat_children(f, true); }

namespace {
// The prefixes of the face names an entity's persistent name is made of
// ("F12" of "E(F12:top F3:wall)"): a letter and digits ending in ':' at
// the start of the name or after a character that is no letter or digit.
std::vector<std::string> feat_name_prefixes_in(const std::string& name) {
    std::vector<std::string> out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!std::isalpha(static_cast<unsigned char>(name[i]))) continue;
        if (i > 0 && std::isalnum(static_cast<unsigned char>(name[i - 1]))) continue;
        size_t j = i + 1;
        while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
        if (j > i + 1 && j < name.size() && name[j] == ':') out.push_back(name.substr(i, j - i));
    }
    return out;
}
}  // namespace

namespace {
// The end of the marks "{...}" opened at `open` (the index of its
// closing brace), names quoted inside counted; npos when it is not closed.
size_t feat_marks_end(const std::string& name, size_t open) {
    int depth = 0;
    for (size_t i = open; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '{' || c == '(' || c == '<') ++depth;
        if (c == '}' || c == ')' || c == '>') --depth;
        if (depth == 0) return i;
    }
    return std::string::npos;
}

// `name` with the marks of its pieces ("root{m1,m2}#n": the faces that
// cut the piece from its root) filtered by `keep`, in the names quoted in
// it too; marks all dropped take their braces and the "#n" after them.
std::string feat_filter_marks(const std::string& name, const std::function<bool(const std::string&)>& keep) {
    std::string out;
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] != '{') {
            out += name[i++];
            continue;
        }
        const size_t close = feat_marks_end(name, i);
        if (close == std::string::npos) {
            out += name.substr(i);
            break;
        }
        std::vector<std::string> kept;
        const std::string inside = name.substr(i + 1, close - i - 1);
        int depth = 0;
        size_t from = 0;
        for (size_t k = 0; k <= inside.size(); ++k) {
            const char c = k < inside.size() ? inside[k] : ',';
            if (c == '{' || c == '(' || c == '<') ++depth;
            if (c == '}' || c == ')' || c == '>') --depth;
            if (c == ',' && depth == 0) {
                const std::string mark = inside.substr(from, k - from);
                if (keep(mark)) kept.push_back(feat_filter_marks(mark, keep));
                from = k + 1;
            }
        }
        i = close + 1;
        if (kept.empty()) {
            // A piece no mark tells apart is its root again.
            if (i < name.size() && name[i] == '#') {
                size_t j = i + 1;
                while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
                if (j > i + 1) i = j;
            }
            continue;
        }
        out += '{';
        for (size_t k = 0; k < kept.size(); ++k) out += (k ? "," : "") + kept[k];
        out += '}';
    }
    return out;
}

// The feature part of a mark ("F31" of "F31:wall 1").
std::string feat_mark_prefix(const std::string& mark) {
    const std::vector<std::string> p = feat_name_prefixes_in(mark);
    return p.empty() || mark.compare(0, p[0].size(), p[0]) != 0 ? std::string() : p[0];
}

// What one feature reads that a delete takes away.
struct FeatReading {
    bool target_gone = false;           // the body it combines with goes
    std::vector<size_t> gone;           // inputs that name what goes
    size_t reads = 0;                   // inputs it reads (not expressions)
    size_t bodies = 0, bodies_gone = 0;  // bodies its data read (FEAT_ask_bodies_read), and those that go
    std::vector<std::pair<size_t, std::string>> renamed;  // entity names that lose marks of what goes
};

struct FeatDeleteWalk {
    std::vector<tag_t> parts;
    std::vector<FEAT_record*> all;
    std::unordered_map<std::string, tag_t> by_prefix;
    std::unordered_set<tag_t> doomed;

    void add_part(tag_t part) {
        if (!part || std::find(parts.begin(), parts.end(), part) != parts.end()) return;
        parts.push_back(part);
        for (FEAT_record* f : FEAT_ask_features(part)) {
            all.push_back(f);
            if (const std::string prefix = FEAT_name_prefix(*f); !prefix.empty()) by_prefix.emplace(prefix, f->Tag());
        }
    }
    bool prefix_goes(const std::string& prefix) const {
        const auto it = by_prefix.find(prefix);
        return it != by_prefix.end() && doomed.count(it->second);
    }
    bool goes(const FEAT_record* f) const { return f && doomed.count(f->Tag()); }

    FeatReading reading(const FEAT_record& g) const {
        FeatReading r;
        const tag_t part = g.OwningPart();
        if (g.sign != 0) r.target_gone = goes(feat_creator_in(part, g.body));
        for (size_t i = 0; i < g.inputs.size(); ++i) {
            const TRX::FeatureInput& in = g.inputs[i];
            if (in.kind == TRX::feature_input_expression) continue;
            ++r.reads;
            bool gone = false;
            if (FEAT_record* p = CM_ask_object_of_eid(in.object)) {
                gone = goes(p);
            } else if (in.kind == TRX::feature_input_curve) {
                gone = goes(feat_maker_of(part, in.object));
            } else {
                gone = goes(feat_creator_in(part, in.object));
                if (!gone && !in.entity.empty()) {
                    // Made of the faces of what goes: gone.  Only cut into
                    // a piece by what goes: the piece is whole again.
                    const std::string own = feat_filter_marks(in.entity, [](const std::string&) { return false; });
                    for (const std::string& prefix : feat_name_prefixes_in(own))
                        if (prefix_goes(prefix)) gone = true;
                    if (!gone) {
                        const std::string whole = feat_filter_marks(
                            in.entity, [&](const std::string& mark) { return !prefix_goes(feat_mark_prefix(mark)); });
                        if (whole != in.entity) r.renamed.emplace_back(i, whole);
                    }
                }
            }
            if (gone) r.gone.push_back(i);
        }
        for (tag_t b : FEAT_ask_bodies_read(g)) {
            ++r.bodies;
            if (goes(feat_creator_in(part, b))) ++r.bodies_gone;
        }
        return r;
    }
    // Whether `g` cannot stand once what is doomed goes.
    bool falls(FEAT_record& g, const FeatReading& r) const {
        if (r.target_gone) return true;
        // Every body its data read goes, and every input it reads.
        if (r.bodies_gone && r.bodies_gone == r.bodies && r.gone.size() == r.reads) return true;
        if (r.gone.empty()) return false;
        const FeatureKind* kind = FEAT_kind_of(g);
        if (r.gone.size() == r.reads || !kind || !kind->lose_inputs) return true;
        return !kind->lose_inputs(g, r.gone, false);
    }
};
}  // namespace

FEAT_delete_plan FEAT_plan_delete(const std::vector<tag_t>& features) {
    FEAT_delete_plan plan;
    FeatDeleteWalk w;
    for (tag_t t : features)
        if (w.doomed.insert(t).second) {
            plan.taken.push_back(t);
            if (FEAT_record* f = CM_ask_object_of_eid(t)) w.add_part(f->OwningPart());
        }
    // Until nothing more falls: each feature that cannot stand without
    // what goes goes with it, in history order.
    for (bool more = true; more;) {
        more = false;
        for (FEAT_record* g : w.all) {
            if (w.doomed.count(g->Tag())) continue;
            if (!w.falls(*g, w.reading(*g))) continue;
            w.doomed.insert(g->Tag());
            plan.taken.push_back(g->Tag());
            more = true;
        }
    }
    // What stays loses the inputs that name what goes and the marks of
    // pieces it cut.
    for (FEAT_record* g : w.all) {
        if (w.doomed.count(g->Tag())) continue;
        FeatReading r = w.reading(*g);
        if (r.gone.empty() && r.renamed.empty()) continue;
        plan.trims.push_back({g->Tag(), r.gone, r.renamed});
    }
    return plan;
}

std::vector<tag_t> FEAT_ask_dependents(const std::vector<tag_t>& features) { return FEAT_plan_delete(features).taken; }

std::string FEAT_name_after_deletes(tag_t part, const std::string& name, bool* gone) {
    // A prefix of a feature's form that names no feature of the part: what
    // that feature made went with it.
    auto deleted = [&](const std::string& prefix) {
        return !prefix.empty() && FEAT_ask_feature_of_prefix(part, prefix) == nullptr &&
               (prefix[0] == 'F' || prefix[0] == 'B');
    };
    *gone = false;
    const std::string own = feat_filter_marks(name, [](const std::string&) { return false; });
    for (const std::string& prefix : feat_name_prefixes_in(own))
        if (deleted(prefix)) *gone = true;
    return feat_filter_marks(name, [&](const std::string& mark) { return !deleted(feat_mark_prefix(mark)); });
}

void FEAT_delete_as_planned(const FEAT_delete_plan& plan, int* error, bool users) {
    *error = 0;
    auto taken = [&](const FEAT_record* f) {
        return f && std::find(plan.taken.begin(), plan.taken.end(), f->Tag()) != plan.taken.end();
    };
    std::vector<FEAT_record*> gaps;
    for (tag_t t : plan.taken) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        // An instance whose set and master stay leaves its position empty
        // for good (a leading member too: its master goes on building at
        // its own place).
        if (!users || !ISET_is_an_instance_frec(*f) || taken(ui_get_iset_feature(*f)) || taken(ui_get_master_feature(*f)) ||
            !ui_get_iset_feature(*f) || !ui_get_master_feature(*f))
            continue;
        gaps.push_back(f);
    }
    for (FEAT_record* f : gaps) ISET_note_instance_deleted(*f);
    for (const FEAT_delete_plan::Trim& trim : plan.trims) {
        FEAT_record* g = CM_ask_object_of_eid(trim.feature);
        if (!g) continue;
        if (!trim.renamed.empty()) {
            OM_note_modify(g);
            for (const auto& [index, name] : trim.renamed)
                if (index < g->inputs.size()) g->inputs[index].entity = name;
        }
        if (!trim.gone.empty()) {
            const FeatureKind* kind = FEAT_kind_of(*g);
            if (!kind || !kind->lose_inputs || !kind->lose_inputs(*g, trim.gone, true))
                ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "%s cannot stand without what is deleted",
                            FREC_ask_proper_name(*g).c_str());
        }
        note_changed(g->OwningPart());
    }
    ui_delete_feature(plan.taken, error);
}

bool FEAT_lose_listed_inputs(FEAT_record& f, const std::vector<size_t>& gone, bool apply, int kind) {
    size_t listed = 0;
    for (const TRX::FeatureInput& in : f.inputs) listed += in.kind == kind;
    for (size_t i : gone)
        if (i >= f.inputs.size() || f.inputs[i].kind != kind) return false;
    if (gone.size() >= listed) return false;
    if (apply) FEAT_drop_inputs(f, gone);
    return true;
}

void FEAT_drop_inputs(FEAT_record& f, const std::vector<size_t>& gone) {
    OM_note_modify(&f);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        if (*it < f.inputs.size()) f.inputs.erase(f.inputs.begin() + static_cast<std::ptrdiff_t>(*it));
    note_changed(f.OwningPart());
}

std::string FREC_ask_proper_name(const FEAT_record& f) {
    return f.AskTypeName() + "(" + std::to_string(f.time_stamp) + ")";
}
std::string FREC_ask_proper_legacy_name(const FEAT_record& f) { return FREC_ask_proper_name(f); }
std::string FREC_ask_displayed_legacy_name(const FEAT_record& f) {
    return f.Name().empty() ? FREC_ask_proper_name(f) : f.Name();
}
std::string FREC_ask_displayed_name(const FEAT_record& f) {
    return f.Name().empty() ? type_word(f.AskTypeName()) + " (" + std::to_string(f.time_stamp) + ")" : f.Name();
}

FEAT_record* CM_part_get_current_feature(tag_t part) {
    std::vector<FEAT_record*> all = FEAT_ask_features(part);
    if (all.empty()) return nullptr;
    FeatureHistory* h = history_of(part);
    if (h && h->current)
        if (FEAT_record* c = CM_ask_object_of_eid(h->current)) return c;
    return all.back();
}

bool FEAT_is_active(const FEAT_record& f) {
    if (f.suppressed) return false;
    FEAT_record* c = CM_part_get_current_feature(f.OwningPart());
    return !c || f.time_stamp <= c->time_stamp;
}

bool FREC_is_not_added_yet(const FEAT_record& f) { return !FEAT_is_active(f); }

bool CF_is_a_control_frec(const FEAT_record& f) { return ISET_is_an_iset_frec(f) || FSET_frec_is_a_group(&f); }

std::vector<FEAT_record*> CF_ask_controlled_frecs(const FEAT_record& f) {
    if (FSET_frec_is_a_group(&f)) return FSET_ask_group_members(&f);
    std::vector<FEAT_record*> out;
    const FEAT_iset_data* d = ISET_ask_iset_data(f);
    if (!d) return out;
    if (FEAT_record* lead = CM_ask_object_of_eid(d->leading)) out.push_back(lead);
    for (tag_t t : ISET_ask_instance_list(f))
        if (FEAT_record* g = CM_ask_object_of_eid(t); g && std::find(out.begin(), out.end(), g) == out.end())
            out.push_back(g);
    return out;
}

FEAT_record* FREC_ask_control_frec(const FEAT_record& f) {
    if (ISET_is_an_instance_frec(f)) return ui_get_iset_feature(f);
    std::vector<FEAT_record*> sets = FSET_frec_ask_groups_of_member(&f);
    FEAT_record* first = nullptr;
    for (FEAT_record* g : sets)
        if (!first || g->time_stamp < first->time_stamp) first = g;
    return first;
}

bool FREC_is_a_controlled_frec(const FEAT_record& f) { return FREC_ask_control_frec(f) != nullptr; }

int FREC_make_current_feature(FEAT_record* f) {
    if (!f) return FEAT_ERR_not_a_feature;
    FeatureHistory& h = ensure_history(f->OwningPart());
    std::vector<FEAT_record*> all = FEAT_ask_features(f->OwningPart());
    tag_t want = all.back() == f ? 0 : f->Tag();
    if (h.current == want) return 0;
    OM_note_modify(&h);
    h.current = want;
    h.changed = true;
    return 0;
}

int FREC_sort_frecs(const FEAT_record* const* a, const FEAT_record* const* b) {
    if ((*a)->time_stamp < (*b)->time_stamp) return -1;
    if ((*a)->time_stamp > (*b)->time_stamp) return 1;
    return 0;
}

void MODL_ask_feat_tolerance(tag_t feature, bool* has, double* tolerance) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "tag %u is not a feature", feature);
    *has = f->has_tolerance;
    *tolerance = f->has_tolerance ? f->tolerance : FEAT_default_tolerance;
}

void MODL_set_feat_tolerance(tag_t feature, double tolerance) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "tag %u is not a feature", feature);
    if (!std::isfinite(tolerance) || tolerance <= 0)
        ERROR_raise("feat", __LINE__, FEAT_ERR_bad_tolerance, "tolerance %g", tolerance);
    OM_note_modify(f);
    f->has_tolerance = true;
    f->tolerance = tolerance;
    note_changed(f->OwningPart());
}

std::vector<tag_t> FREC_ask_all_exps_of_frec(const FEAT_record& f) { return EXP::ask_exps_used_by(f.Tag()); }
std::vector<tag_t> FEAT_ask_features_of_exp(tag_t exp) { return EXP::ask_features_using(exp); }

// --- Primitive builders ---------------------------------------------------------

TRX::UString percent_g(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return TRX::UString::FromUtf8(buf);
}

namespace {

void read_numbers(const TRX::UString* texts, int n, double* out) {
    for (int i = 0; i < n; ++i) {
        std::string s = texts[i].ToUtf8();
        char* end = nullptr;
        out[i] = std::strtod(s.c_str(), &end);
        while (end && *end == ' ') ++end;
        if (s.empty() || !end || *end || !std::isfinite(out[i]))
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_value, "coordinate text \"%s\"", s.c_str());
    }
}

}  // namespace

tag_t FEAT__size_expression(tag_t part, tag_t feature, const TRX::UString& text) {
    std::string t = text.ToUtf8();
    EXP::Assignment a = EXP::dissect(t);
    tag_t e = a.name.empty() ? EXP::create_system(part, a.formula, std::string(), feature) : EXP::create(part, t);
    EXP::add_feature(e, feature);
    return e;
}

namespace {

// A new record of the part, after its current feature (later time stamps
// move up).  `before`: the part's features before it; `inside`: it went
// before the latest feature, so the part must be replayed.
struct FeatNewRecord {
    FEAT_record* f;
    std::vector<FEAT_record*> before;
    bool inside;
};
FeatNewRecord feat_new_record(tag_t part, const char* type, int sign) {
    FeatureHistory& h = ensure_history(part);
    FEAT_record* current = CM_part_get_current_feature(part);
    FeatNewRecord made{nullptr, FEAT_ask_features(part), false};
    made.inside = current != nullptr && made.before.back() != current;
    FEAT_record* f = OM_create<FEATURE_RECORD>(part);
    f->type = type;
    f->sign = sign;
    f->time_stamp = current ? current->time_stamp + 1 : 1;
    // After the latest feature nothing moves up (the index is in time-stamp order).
    const bool after_latest = current && current == made.before.back();
    for (FEAT_record* g : after_latest ? std::vector<FEAT_record*>() : made.before)
        if (g->time_stamp >= f->time_stamp) {
            OM_note_modify(g);
            ++g->time_stamp;
        }
    if (h.current) {
        OM_note_modify(&h);
        h.current = made.inside ? f->Tag() : 0;
    }
    made.f = f;
    return made;
}

// Runs `body` under an invisible mark of its own: on a host error nothing
// it began is left, and the result is the error's code.
template <class F>
int feat_under_mark(F body) {
    try {
        UNDO_run_under_invisible_mark(body);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

// A body of the part that no feature builds (an imported solid) is given
// its stored-shape feature first, so that a feature that changes it starts,
// at every later update too, from the shape it had: without it the replay
// has no state for the body and leaves it without a solid.
void feat_give_root(tag_t part, tag_t body) {
    SolidBody* b = body_of(body);
    if (!b || b->OwningPart() != part || b->shape.IsNull() || FREC_ask_root_frec_of_body(body)) return;
    FEAT_create_body_feature(part, BREP_feature_type, FEAT_stored_shape_data_of_body(*b), body);
}

// The body a signed creation combines with: the part's target, else its
// latest built body (of the features `all`).
tag_t feat_signed_target(tag_t part, FeatureHistory& h, const std::vector<FEAT_record*>& all) {
    SolidBody* target = body_of(h.target);
    if (!target || target->OwningPart() != part || target->shape.IsNull()) {
        // The part's latest built body, when no target was set.
        target = nullptr;
        for (FEAT_record* g : all)
            if (SolidBody* b = body_of(g->body); b && !b->shape.IsNull()) target = b;
    }
    if (!target) ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "no target body for the boolean");
    return target->Tag();
}

// Makes a feature of the work part from its data and applies it.  Runs
// under a mark of its own, so that a failure leaves nothing behind.
// `point` and `direction` are number texts (3 each; no direction: `dir1`
// stays as given).
int feat_build(const char* type, int sign, const TRX::UString* point, const TRX::UString* direction, const double dir1_default[3],
          const std::vector<const TRX::UString*>& sizes, FEAT_record** record) {
    double p[3], dir1[3], dir2[3] = {0, 1, 0};
    std::memcpy(dir1, dir1_default, sizeof dir1);
    FEAT_record* out = nullptr;
    const int rc = feat_under_mark([&] {
        HOST__check_fault("feature builder");
        read_numbers(point, 3, p);
        if (direction) read_numbers(direction, 3, dir1);
        const double* point_values = p;
        tag_t part = feat_work_part();
        FeatureHistory& h = ensure_history(part);
        if (sign < 0 || sign > 3) sign = 0;
        if (sign != 0) feat_give_root(part, feat_signed_target(part, h, FEAT_ask_features(part)));
        FeatNewRecord made = feat_new_record(part, type, sign);
        FEAT_record* f = made.f;
        const std::vector<FEAT_record*>& all = made.before;
        auto data = std::make_shared<FEAT_primitive_data>();
        std::memcpy(data->point, point_values, sizeof data->point);
        std::memcpy(data->dir1, dir1, sizeof data->dir1);
        std::memcpy(data->dir2, dir2, sizeof data->dir2);
        f->data = std::move(data);
        for (const TRX::UString* s : sizes) f->sizes.push_back(FEAT__size_expression(part, f->Tag(), *s));
        f->body = sign == 0 ? OM_create<SolidBody>(part)->Tag() : feat_signed_target(part, h, all);
        // Apply: the bodies as they stand, with the new feature added.
        FEAT__apply_new(*f);
        if (made.inside) note_changed(part);
        out = f;
    });
    if (rc == 0) *record = out;
    return rc;
}

const double kZ[3] = {0, 0, 1};
const double kX[3] = {1, 0, 0};
}  // namespace

FEAT_record* FEAT_create_curve_feature(tag_t part, const char* type, TRX::FeatureDataPtr data,
                                       const std::vector<TRX::FeatureInput>& inputs, tag_t output) {
    return FEAT_create_curve_feature(part, type, std::move(data), inputs, output, {});
}

FEAT_record* FEAT_create_curve_feature(tag_t part, const char* type, TRX::FeatureDataPtr data,
                                       const std::vector<TRX::FeatureInput>& inputs, tag_t output,
                                       const std::vector<tag_t>& sizes) {
    FeatNewRecord made = feat_new_record(part, type, 0);
    FEAT_record* f = made.f;
    f->data = std::move(data);
    f->body = output;
    for (tag_t e : sizes) {
        if (!e) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "a size that names no expression");
        f->sizes.push_back(e);
        EXP::add_feature(e, f->Tag());
    }
    FEAT_set_inputs(f, inputs);
    FEAT__solve_curve(*f, true);
    return f;
}

FEAT_record* FEAT_create_body_feature(tag_t part, const char* type, TRX::FeatureDataPtr data, tag_t body) {
    FeatNewRecord made = feat_new_record(part, type, 0);
    FEAT_record* f = made.f;
    f->data = std::move(data);
    f->body = body ? body : OM_create<SolidBody>(part)->Tag();
    FEAT__apply_new(*f);
    if (made.inside) note_changed(part);
    return f;
}

void FEAT_set_feature_data(FEAT_record* f, TRX::FeatureDataPtr data) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    OM_note_modify(f);
    f->data = std::move(data);
    note_changed(f->OwningPart());
}

void FEAT_drop_size(FEAT_record* f, tag_t exp) {
    EXP::remove_feature(exp, f->Tag());
    if (EXP::ask_owner(exp) == f->Tag() && EXP::ask_features_using(exp).empty()) {
        try {
            EXP::remove(exp);
        } catch (const TRX::Error::Exception&) {
            // Still named by another expression: it stays.
        }
    }
}

void FEAT_edit_sizes(FEAT_record* f, const std::vector<TRX::UString>& texts) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    const tag_t part = f->OwningPart();
    std::vector<tag_t> sizes = f->sizes;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i >= sizes.size()) {
            sizes.push_back(FEAT__size_expression(part, f->Tag(), texts[i]));
            continue;
        }
        const EXP::Assignment a = EXP::dissect(texts[i].ToUtf8());
        const TRX::EXP_expression* e = EXP::of_tag(sizes[i]);
        if (!e) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "a size of %s is gone", FREC_ask_proper_name(*f).c_str());
        if (e->formula != a.formula)
            if (const int rc = EXP_edit_exp(part, sizes[i], TRX::UString::FromUtf8(a.formula.c_str())))
                ERROR_raise("feat", __LINE__, rc, "a size of %s", FREC_ask_proper_name(*f).c_str());
        if (!a.name.empty() && a.name != EXP::of_tag(sizes[i])->name) EXP::rename(sizes[i], a.name);
    }
    if (sizes.size() == f->sizes.size() && texts.size() >= sizes.size()) return;
    const std::vector<tag_t> old = f->sizes;
    sizes.resize(std::min(sizes.size(), texts.size()));
    OM_note_modify(f);
    f->sizes = sizes;
    for (size_t i = sizes.size(); i < old.size(); ++i) FEAT_drop_size(f, old[i]);
    note_changed(part);
}

void FEAT_edit_curve_feature(FEAT_record* f, const char* type, TRX::FeatureDataPtr data,
                             const std::vector<TRX::FeatureInput>& inputs) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    FEAT_set_inputs(f, inputs);
    f->type = type;
    f->data = std::move(data);
    f->cache = TRX::FeatureCache();
    FEAT__solve_curve(*f, true);
}

int FEAT_create_tool_feature(const char* type, int sign, tag_t target, TRX::FeatureDataPtr data,
                             const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                             FEAT_record** record) {
    FEAT_record* out = nullptr;
    const int rc = feat_under_mark([&] {
        HOST__check_fault("feature builder");
        const tag_t part = feat_work_part();
        SolidBody* t = body_of(target);
        if (sign < 1 || sign > 3 || !t || t->OwningPart() != part || t->shape.IsNull())
            ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a built body of the part", target);
        feat_give_root(part, target);
        FeatNewRecord made = feat_new_record(part, type, sign);
        FEAT_record* f = made.f;
        f->data = std::move(data);
        f->body = target;
        for (const TRX::UString& s : sizes) f->sizes.push_back(FEAT__size_expression(part, f->Tag(), s));
        FEAT_set_inputs(f, inputs);
        FEAT__apply_new(*f);
        if (made.inside) note_changed(part);
        out = f;
    });
    if (rc == 0) *record = out;
    return rc;
}

FEAT_record* FEAT_add_tool_feature(const char* type, int sign, tag_t target, TRX::FeatureDataPtr data,
                                   const std::vector<TRX::FeatureInput>& inputs, bool suppressed) {
    const tag_t part = feat_work_part();
    SolidBody* t = body_of(target);
    if (sign < 1 || sign > 3 || !t || t->OwningPart() != part || t->shape.IsNull())
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a built body of the part", target);
    feat_give_root(part, target);
    FEAT_record* f = feat_new_record(part, type, sign).f;
    f->data = std::move(data);
    f->body = target;
    f->suppressed = suppressed;
    FEAT_set_inputs(f, inputs);
    note_changed(part);
    return f;
}

int FEAT_create_signed_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                               const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                               FEAT_record** record) {
    if (sign < 0 || sign > 3) return 1105004;
    FEAT_record* out = nullptr;
    const int rc = feat_under_mark([&] {
        HOST__check_fault("feature builder");
        const tag_t part = feat_work_part();
        FeatureHistory& h = ensure_history(part);
        if (sign != 0) feat_give_root(part, feat_signed_target(part, h, FEAT_ask_features(part)));
        FeatNewRecord made = feat_new_record(part, type, sign);
        FEAT_record* f = made.f;
        f->data = std::move(data);
        f->body = sign == 0 ? OM_create<SolidBody>(part)->Tag() : feat_signed_target(part, h, made.before);
        for (const TRX::UString& s : sizes) f->sizes.push_back(FEAT__size_expression(part, f->Tag(), s));
        FEAT_set_inputs(f, inputs);
        FEAT__apply_new(*f);
        if (made.inside) note_changed(part);
        out = f;
    });
    if (rc == 0) *record = out;
    return rc;
}

int pxcreblk1(int sign, const TRX::UString corner[3], const TRX::UString edges[3], FEAT_record** record) {
    return feat_build("BLOCK", sign, corner, nullptr, kX, {&edges[0], &edges[1], &edges[2]}, record);
}

int pxcrecyl1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString& diameter,
              const TRX::UString direction[3], FEAT_record** record) {
    return feat_build("CYLINDER", sign, origin, direction, kZ, {&height, &diameter}, record);
}

int pxcrecone1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString diameters[2],
               const TRX::UString direction[3], FEAT_record** record) {
    return feat_build("CONE", sign, origin, direction, kZ, {&height, &diameters[0], &diameters[1]}, record);
}

int pxcresphere1(int sign, const TRX::UString centre[3], const TRX::UString& diameter, FEAT_record** record) {
    return feat_build("SPHERE", sign, centre, nullptr, kZ, {&diameter}, record);
}

namespace {

// A feature of a kind that combines its target with the tool bodies it
// consumes (or keeps): a boolean of bodies, a sewing.
int feat_create_combining(const char* type, int sign, tag_t target, const std::vector<tag_t>& tools,
                          FEAT_record** record, bool keep_tools, TRX::FeatureDataPtr data,
                          const std::vector<TRX::UString>& sizes = {}) {
    FEAT_record* out = nullptr;
    const int rc = feat_under_mark([&] {
        HOST__check_fault("feature builder");
        const tag_t part = feat_work_part();
        auto built_body = [&](tag_t t) {
            SolidBody* b = body_of(t);
            if (!b || b->OwningPart() != part || b->shape.IsNull())
                ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a built body of the part", t);
        };
        built_body(target);
        if (tools.empty()) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "a boolean without tools");
        for (size_t i = 0; i < tools.size(); ++i) {
            built_body(tools[i]);
            if (tools[i] == target || std::find(tools.begin(), tools.begin() + i, tools[i]) != tools.begin() + i)
                ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "tool %u given twice or as the target", tools[i]);
        }
        feat_give_root(part, target);
        for (tag_t t : tools) feat_give_root(part, t);
        FeatNewRecord made = feat_new_record(part, type, sign);
        FEAT_record* f = made.f;
        f->data = std::move(data);
        f->body = target;
        const int kind = keep_tools ? TRX::feature_input_kept_body : TRX::feature_input_tool_body;
        for (tag_t t : tools) f->inputs.push_back({kind, t, std::string(), 0});
        for (const TRX::UString& text : sizes) f->sizes.push_back(FEAT__size_expression(part, f->Tag(), text));
        FEAT__apply_new(*f);
        if (made.inside) note_changed(part);
        out = f;
    });
    if (rc == 0) *record = out;
    return rc;
}

}  // namespace

int FEAT_create_boolean(int sign, tag_t target, const std::vector<tag_t>& tools, FEAT_record** record,
                        bool keep_tools, TRX::FeatureDataPtr data) {
    if (sign < 1 || sign > 3) return 1105004;
    return feat_create_combining("BOOLEAN", sign, target, tools, record, keep_tools,
                                 data ? std::move(data) : std::make_shared<FEAT_boolean_data>());
}

int FEAT_create_sew(tag_t target, const std::vector<tag_t>& tools, FEAT_record** record,
                    const TRX::UString* tolerance) {
    std::vector<TRX::UString> sizes;
    if (tolerance) sizes.push_back(*tolerance);
    return feat_create_combining(FEAT_sew_type, 1, target, tools, record, false,
                                 std::make_shared<FEAT_boolean_data>(), sizes);
}

// --- Changes --------------------------------------------------------------------

void UPDATE_log_object_to_update(FEAT_record* f) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    note_changed(f->OwningPart());
}

void ui_delete_feature(const std::vector<tag_t>& features, int* error) {
    // What goes: each listed feature; with a feature that makes a body, the
    // body and every feature that combines with it.  A feature that reads
    // only a listed feature's measured expression stays: the expression
    // stays with it as a plain value (EXP::delete_exps_of_feature).
    std::vector<FEAT_record*> doomed;
    auto add = [&](FEAT_record* f) {
        if (std::find(doomed.begin(), doomed.end(), f) == doomed.end()) doomed.push_back(f);
    };
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        add(f);
        for (tag_t c : feat_children(*f, false)) add(CM_ask_object_of_eid(c));
    }
    std::vector<tag_t> parts;
    for (FEAT_record* f : doomed) {
        tag_t part = f->OwningPart();
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
        FeatureHistory& h = ensure_history(part);
        if (h.current == f->Tag() || (f->sign == 0 && h.target == f->body)) {
            OM_note_modify(&h);
            if (h.current == f->Tag()) h.current = 0;
            if (f->sign == 0 && h.target == f->body) h.target = 0;
        }
        note_changed(part);
    }
    for (FEAT_record* f : doomed) {
        tag_t tag = f->Tag(), body = f->sign == 0 ? f->body : 0;
        const std::vector<tag_t> pieces = f->pieces;
        if (const FeatureKind* kind = FEAT_find_kind(f->type); kind && kind->erase) kind->erase(*f);
        EXP::delete_exps_of_feature(tag);
        OM_delete_object(tag);
        if (body && TAG_ask_pointer_of_tag(body)) OM_delete_object(body);
        for (tag_t p : pieces)
            if (TAG_ask_pointer_of_tag(p)) OM_delete_object(p);
    }
    for (tag_t part : parts) FEAT__replay(part);
    *error = 0;
}

void make_motion_matrix(int kind, const double data[12], double m[16], int* error) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1 : 0;
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(data[i])) {
            *error = FEAT_ERR_bad_motion;
            return;
        }
    switch (kind) {
        case 0:
            m[3] = data[0];
            m[7] = data[1];
            m[11] = data[2];
            break;
        case 1: {
            double a[3] = {data[3], data[4], data[5]};
            double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            if (len < 1e-10) {
                *error = FEAT_ERR_bad_motion;
                return;
            }
            for (double& c : a) c /= len;
            double t = data[6] * M_PI / 180, c = std::cos(t), s = std::sin(t), k = 1 - c;
            double r[9] = {c + a[0] * a[0] * k,        a[0] * a[1] * k - a[2] * s, a[0] * a[2] * k + a[1] * s,
                           a[1] * a[0] * k + a[2] * s, c + a[1] * a[1] * k,        a[1] * a[2] * k - a[0] * s,
                           a[2] * a[0] * k - a[1] * s, a[2] * a[1] * k + a[0] * s, c + a[2] * a[2] * k};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) m[4 * i + j] = r[3 * i + j];
                // The axis point stays where it is.
                m[4 * i + 3] = data[i] - (r[3 * i] * data[0] + r[3 * i + 1] * data[1] + r[3 * i + 2] * data[2]);
            }
            break;
        }
        case 2: {
            for (int i = 0; i < 12; ++i) m[i] = data[i];
            // Rigid only: the rotation's rows orthonormal, right-handed.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double d = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
                    if (std::fabs(d - (i == j ? 1 : 0)) > 1e-9) {
                        *error = FEAT_ERR_bad_motion;
                        return;
                    }
                }
            double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                         m[2] * (m[4] * m[9] - m[5] * m[8]);
            if (det < 0) {
                *error = FEAT_ERR_bad_motion;
                return;
            }
            break;
        }
        default: *error = FEAT_ERR_bad_motion; return;
    }
    *error = 0;
}

void FEAT_transform_defining_points(FEAT_record* f, const double m[16]) {
    const FEAT_primitive_data* old = FEAT_ask_primitive(*f);
    if (!old) return;
    auto d = std::make_shared<FEAT_primitive_data>(*old);
    for (int i = 0; i < 3; ++i) {
        d->point[i] = m[4 * i] * old->point[0] + m[4 * i + 1] * old->point[1] + m[4 * i + 2] * old->point[2] + m[4 * i + 3];
        d->dir1[i] = m[4 * i] * old->dir1[0] + m[4 * i + 1] * old->dir1[1] + m[4 * i + 2] * old->dir1[2];
        d->dir2[i] = m[4 * i] * old->dir2[0] + m[4 * i + 1] * old->dir2[1] + m[4 * i + 2] * old->dir2[2];
    }
    OM_note_modify(f);
    f->data = std::move(d);
    note_changed(f->OwningPart());
}

bool FEAT_can_move(const FEAT_record& f) {
    if (FEAT_ask_primitive(f)) return true;
    const FeatureKind* kind = FEAT_find_kind(f.type);
    return kind && kind->move && f.data;
}

void ui_move_feature(const std::vector<tag_t>& features, int kind, const double data[12], int* error) {
    double m[16];
    make_motion_matrix(kind, data, m, error);
    if (*error) return;
    // Every feature checked before any moves: a refusal changes nothing.
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        if (!FEAT_can_move(*f)) {
            *error = FEAT_ERR_not_movable;
            return;
        }
    }
    // A primitive follows its defining points, which the caller moved; the
    // features are logged for the next update.
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!FEAT_ask_primitive(*f)) FEAT_find_kind(f->type)->move(*f, m);
        note_changed(f->OwningPart());
    }
}

// --- Inputs, suppression, reorder -----------------------------------------------

namespace {
// True when `from` depends on `on`, through parents (the part's graph).
bool feat_depends_on(const FEAT_record& from, const FEAT_record& on) {
    std::vector<tag_t> todo = FEAT_ask_parents(from);
    std::set<tag_t> seen;
    while (!todo.empty()) {
        tag_t t = todo.back();
        todo.pop_back();
        if (t == on.Tag()) return true;
        if (!seen.insert(t).second) continue;
        if (FEAT_record* p = CM_ask_object_of_eid(t)) {
            std::vector<tag_t> more = FEAT_ask_parents(*p);
            todo.insert(todo.end(), more.begin(), more.end());
        }
    }
    return false;
}

// Updates a part now, turning what the update raises into a code.
int feat_update_now(tag_t part) {
    try {
        FEAT__replay(part);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
}  // namespace

void FEAT_set_inputs(FEAT_record* f, const std::vector<TRX::FeatureInput>& inputs) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    for (const TRX::FeatureInput& in : inputs) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(in.object);
        if (!o || o->OwningPart() != f->OwningPart() || in.kind < TRX::feature_input_tool_body ||
            in.kind > TRX::feature_input_vertex)
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "input %u of %s", in.object,
                        FREC_ask_proper_name(*f).c_str());
    }
    for (const TRX::FeatureInput& in : inputs)
        if (in.object == f->Tag())
            ERROR_raise("feat", __LINE__, FEAT_ERR_cycle, "%s would read itself", FREC_ask_proper_name(*f).c_str());
    for (tag_t p : FEAT_ask_parents_of_inputs(*f, inputs)) {
        FEAT_record* parent = CM_ask_object_of_eid(p);
        if (parent == f || (parent && feat_depends_on(*parent, *f)))
            ERROR_raise("feat", __LINE__, FEAT_ERR_cycle, "%s would depend on itself", FREC_ask_proper_name(*f).c_str());
        if (parent && parent->time_stamp > f->time_stamp)
            ERROR_raise("feat", __LINE__, FEAT_ERR_reorder, "%s would come before its input",
                        FREC_ask_proper_name(*f).c_str());
    }
    OM_note_modify(f);
    f->inputs = inputs;
    note_changed(f->OwningPart());
}

bool FMA_can_be_suppressed(const FEAT_record* f) { return f && FEAT_find_kind(f->type) != nullptr; }
bool SUP_ask_suppress_frec(const FEAT_record* f) { return f && f->suppressed; }

namespace {
void feat_set_suppressed(const std::vector<FEAT_record*>& features, bool suppressed, int* error) {
    std::vector<tag_t> parts;
    for (FEAT_record* f : features) {
        if (!f || f->suppressed == suppressed) continue;
        // An idle leading member stays idle: its master builds in its place.
        if (!suppressed && ISET_is_idle_leading_member(*f)) continue;
        OM_note_modify(f);
        f->suppressed = suppressed;
        note_changed(f->OwningPart());
        if (std::find(parts.begin(), parts.end(), f->OwningPart()) == parts.end()) parts.push_back(f->OwningPart());
    }
    *error = 0;
    for (tag_t part : parts)
        if (int code = feat_update_now(part)) {
            *error = code;
            return;
        }
}
}  // namespace

void SUP_suppress_feature_list(const std::vector<FEAT_record*>& features, void*, int* error) {
    std::vector<FEAT_record*> take;
    for (FEAT_record* f : features)
        if (FMA_can_be_suppressed(f) && std::find(take.begin(), take.end(), f) == take.end()) take.push_back(f);
    feat_set_suppressed(take, true, error);
}

void SUP_unsuppress_feature_list(const std::vector<FEAT_record*>& features, std::vector<FEAT_record*>* restored,
                                 int* error) {
    feat_set_suppressed(features, false, error);
    if (restored && !*error)
        for (FEAT_record* f : features)
            if (f && FEAT_is_active(*f)) restored->push_back(f);
}

void reorder_feature(FEAT_record* reference, const std::vector<FEAT_record*>& features, int method, int, int* error,
                     bool) {
    *error = 0;
    if (!reference) {
        *error = FEAT_ERR_not_a_feature;
        return;
    }
    if (method != 1 && method != 2) {
        *error = 1105005;
        return;
    }
    const tag_t part = reference->OwningPart();
    const std::vector<FEAT_record*> before = FEAT_ask_features(part);
    std::vector<FEAT_record*> order = before, moved;
    for (FEAT_record* f : features) {
        if (!f || f->OwningPart() != part) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        if (f != reference && std::find(moved.begin(), moved.end(), f) == moved.end()) moved.push_back(f);
    }
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](FEAT_record* f) { return std::find(moved.begin(), moved.end(), f) != moved.end(); }),
                order.end());
    auto at = std::find(order.begin(), order.end(), reference);
    if (method == 2) ++at;
    order.insert(at, moved.begin(), moved.end());
    // Every feature after all of its parents (a part written before the
    // graph knew a parent may hold a feature before it: the reorder leaves
    // such a pair as it found it).
    std::map<tag_t, size_t> position, was;
    for (size_t i = 0; i < order.size(); ++i) position[order[i]->Tag()] = i;
    for (size_t i = 0; i < before.size(); ++i) was[before[i]->Tag()] = i;
    for (size_t i = 0; i < order.size(); ++i)
        for (tag_t p : FEAT_ask_parents(*order[i])) {
            auto it = position.find(p);
            if (it != position.end() && it->second > i && was[p] < was[order[i]->Tag()]) {
                *error = FEAT_ERR_reorder;
                return;
            }
        }
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->time_stamp != static_cast<int>(i + 1)) {
            OM_note_modify(order[i]);
            order[i]->time_stamp = static_cast<int>(i + 1);
        }
    note_changed(part);
}

void FEAT_rebuild_part(tag_t part) { FEAT__replay(part); }

namespace {
// The loaded parts with features or a feature history (the others have
// nothing to update) in load order, each after the parts its linked
// features read (a cycle, which creation refuses, is broken where it is
// met).
std::vector<tag_t> feat_parts_in_link_order() {
    std::vector<tag_t> parts =
        PART__loaded_parts_holding({TRX::FEATURE_RECORD::ThisClassId(), FeatureHistory::ThisClassId()});
    std::map<tag_t, std::vector<tag_t>> sources;
    bool any = false;
    for (tag_t part : parts)
        for (FEAT_record* f : FEAT_ask_features(part)) {
            const FeatureKind* kind = FEAT_kind_of(*f);
            if (!kind || !kind->source_parts || !f->data) continue;
            std::vector<tag_t> from;
            kind->source_parts(*f, &from);
            for (tag_t s : from)
                if (s != part) {
                    sources[part].push_back(s);
                    any = true;
                }
        }
    if (!any) return parts;
    std::vector<tag_t> order;
    std::set<tag_t> placed, visiting;
    std::function<void(tag_t)> visit = [&](tag_t p) {
        if (placed.count(p) || visiting.count(p)) return;
        visiting.insert(p);
        auto it = sources.find(p);
        if (it != sources.end())
            for (tag_t s : it->second) visit(s);
        visiting.erase(p);
        placed.insert(p);
        order.push_back(p);
    };
    for (tag_t p : parts) visit(p);
    return order;
}


// One part's step of the update.
void feat_update_one_part(tag_t part) {
    // A body deleted as an object takes its features with it.
    std::vector<tag_t> orphans;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->sign == 0 && f->body && !TAG_ask_pointer_of_tag(f->body)) orphans.push_back(f->Tag());
    if (!orphans.empty()) {
        int error = 0;
        ui_delete_feature(orphans, &error);
        if (error) ERROR_raise("feat", __LINE__, error, "features of a deleted body");
    }
    SUP_apply_suppress_exps(part);
    if (FEAT__out_of_date(part)) FEAT__replay(part);
}
}  // namespace

void FEAT_update_all() {
    FEAT__update_report_start();
    for (tag_t part : feat_parts_in_link_order())
        if (PART__part_of_tag(part)) feat_update_one_part(part);
}

int FEAT_update_part(tag_t part) {
    PART__part_of_tag(part);
    FEAT__update_report_start();
    feat_update_one_part(part);
    return FEAT__update_report_status();
}

namespace {
// A part read from a file written before bodies stored their names: its
// bodies are built once more from the values they were built with, which
// names their entities (the geometry comes out as it was).  A part that
// does not build so keeps its bodies, named by the kernel's order.
void name_old_bodies(tag_t part, bool is_new) {
    if (is_new) return;
    bool unnamed = false;
    std::set<tag_t> built;
    for (FEAT_record* f : FEAT_ask_features(part)) built.insert(f->body);
    for (tag_t t : built)
        if (SolidBody* b = body_of(t); b && !b->shape.IsNull() && b->names.empty()) unnamed = true;
    if (!unnamed) return;
    try {
        FEAT__replay(part);
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("feat", __LINE__, "part %u: bodies not named: %s", part, e.what());
    }
}

const bool step_registered = [] {
    UPDATE_register_model_step(FEAT_update_all);
    PART_register_populate_fn(name_old_bodies);
    return true;
}();
}  // namespace
