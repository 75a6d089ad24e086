// The model update of the feature service: a walk over each part's
// features in history order (a topological order of the feature graph:
// every edit that would put a feature before its inputs is refused), which
// reuses each feature's cached result while what it stores and the states
// of its inputs are as they were, and builds the rest through the kernel.
// Curve kinds (sketches, datums, curves) and assembly kinds (sets, cuts,
// deformations) are solved at their place in the walk, reading the bodies
// as built up to there; a failure of any kind is
// a failed feature under the update's option, and the features that read
// what failed are left out.  Runs of subtracts on one body are combined
// into one multi-tool operation, and so are runs of unites.  See
// docs/host/feat.md, "The update".
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>

#include "host/so/so.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_reading.h"
#include "host/feat/feat_trial.h"
#include "host/feat/fset.h"
#include "host/feat/srfc.h"
#include "host/feat/update_report.h"
#include "host/kernel/sew.h"
#include "host/kernel/storage.h"
#include "host/om/om_notes.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/part/part_store_whole.h"
#include "host/reset.h"
#include "host/topo/topo.h"

using TRX::FEATURE_RECORD;
using TRX::FeatureBodyState;
using TRX::FeatureBodyStatePtr;
using TRX::FeatureHistory;
using TRX::SolidBody;

namespace {

int feat_update_fail_option = FEAT_update_fail_undo;
long feat_update_builds = 0;

// The base of a body's combined run as last built: the state it started
// from (by id), its pieces (tools, mirror images) and the state after them;
// and the pieces of the whole run as last built.
// In memory, outside undo, as the features' results are.
struct FeatUpdateRunBase {
    uint64_t start = 0;
    std::vector<uint64_t> pieces;  // the kernel bodies of its tools, by id, sorted
    FeatureBodyStatePtr state;
    std::vector<uint64_t> last;    // every piece of the run's last build
};
std::map<tag_t, FeatUpdateRunBase>& feat_update_run_bases() {
    static auto* m = new std::map<tag_t, FeatUpdateRunBase>;
    return *m;
}

// The base of a body's grouped replay as last built (subtracts with the
// edge operations among them, built as one multi-tool subtract and one
// operation per setting of the edge operations): the state it started from
// (by id), its members (a subtract by its tool's id, an edge operation by
// its key), the reach of each edge operation it made (boxes), the state
// after them; and the members of the whole group as last built.  In
// memory, outside undo, as the features' results are.
struct FeatUpdateGroupBase {
    uint64_t start = 0;
    std::vector<std::string> members;  // sorted
    std::vector<std::array<double, 6>> reaches;
    FeatureBodyStatePtr cut;    // the state its edge operations were built on
    FeatureBodyStatePtr state;
    std::vector<std::string> last;
};
std::map<tag_t, FeatUpdateGroupBase>& feat_update_group_bases() {
    static auto* m = new std::map<tag_t, FeatUpdateGroupBase>;
    return *m;
}

// Gives a feature the tool it built.  The tool is kept for the session
// (not stored), but undo gives back the tool of the state it restores, so
// what reads it (a mirror set, `tool_volume` of the knowledge language)
// never sees a tool of an undone update.
void feat_update_set_tool(FEATURE_RECORD& f, const KN::Body& tool) {
    if (f.tool.Id() == tool.Id()) return;
    const tag_t t = f.Tag();
    OM_note_derived(&f, [t, was = f.tool] {
        if (FEATURE_RECORD* g = OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(t))) g->tool = was;
    });
    f.tool = tool;
}

// The walk's state before a part's last body feature (the last feature
// that changes a body, when it builds on its target: a tool combined by a
// sign, or a modify kind), so that after a reopen an edit of it, or of
// what follows it, builds from there: by part, in memory, outside undo as
// the features' results are, and stored with the part by a save that
// finds it standing (FEAT__stored_walk_state).  The other bodies stood as
// the walk leaves them.
struct FeatUpdateResume {
    tag_t last = 0;              // the feature
    tag_t body = 0;              // its target
    FeatureBodyStatePtr prior;   // the target's state before it (null while only read)
    uint64_t after = 0;          // the id of the target's state it left
    uint64_t version = 0;        // read from a file: the target's geometry version then
    // What the features before it store (feat_update_signature); empty
    // when a creation recorded it (used by a save only).
    std::string signature;
    std::string body_bytes, names_bytes;  // read from a file, parsed at the first use
};
std::map<tag_t, FeatUpdateResume>& feat_update_resumes() {
    static auto* m = new std::map<tag_t, FeatUpdateResume>;
    return *m;
}

void feat_update_reset() {
    feat_update_fail_option = FEAT_update_fail_undo;
    feat_update_builds = 0;
    feat_update_run_bases().clear();
    feat_update_group_bases().clear();
    feat_update_resumes().clear();
    FEAT__forget_indexes();
}
const HOST_reset_registration feat_update_registration{
    {"feature update", HOST_RESET_service, nullptr, feat_update_reset}};

// A run of features gets one multi-tool operation from this many on.
constexpr size_t kCombineFrom = 3;

// The signs whose consecutive tools on one body are combined into runs:
// unites and subtracts (each a chain whose order does not change its
// result).
bool feat_update_runs(int sign) { return sign == KN::boolean_unite || sign == KN::boolean_subtract; }

void feat_update_set_status(FEATURE_RECORD& f, int status, int code) {
    const bool message = status == TRX::feature_built && !f.failure_message.empty();
    if (f.status == status && f.status_code == code && !message) return;
    OM_note_modify(&f);
    f.status = status;
    f.status_code = code;
    if (message) f.failure_message.clear();
}

void feat_update_set_out_of_date(FEATURE_RECORD& f, bool flag) {
    if (f.out_of_date == flag) return;
    OM_note_modify(&f);
    f.out_of_date = flag;
}

// Empties a feature's cache (a curve kind's holds its key alone: cleared
// without building a whole empty cache).
void feat_update_clear_cache(TRX::FeatureCache& c) {
    if (c.has_state || c.input_id || !c.outputs.empty() || !c.tool.IsNull() || !c.group.empty() || c.input ||
        !c.tool_names.empty() || !c.tool_names.face_origins.empty() || !c.tool_names.edge_origins.empty())
        c = TRX::FeatureCache();
    else
        c.key.clear();
}

// Raised through the walk when a feature fails under the stop option.
struct FeatUpdateStop {
    FEATURE_RECORD* at;
};

// What a feature stores that its build reads, as bytes: a feature whose
// key and input are as they were when it was built is not built again.
// Last, for a tool or modify kind with a fingerprint, what it reads beyond its
// record (left out with `stored_only`: what the feature itself stores is a
// prefix of its key).
// A body kind whose fingerprint says what it reads beyond its record
// (curves no feature makes, other parts): built again when that changes.
bool feat_update_reads_beyond(const FeatureKind& kind) {
    return (kind.output == feature_output_tool || kind.output == feature_output_modify) && kind.fingerprint;
}

std::string feat_update_key(const FEATURE_RECORD& f, const FeatureKind& kind, const std::vector<double>& values,
                            bool stored_only = false) {
    PART_STORE::Writer w(0);
    w.PutString(f.type);
    w.PutI32(f.sign);
    w.PutI64(f.body);
    w.PutBool(f.has_tolerance);
    w.PutF64(FEAT__options_of(f).tolerance);
    w.PutI32(static_cast<int32_t>(values.size()));
    for (double v : values) w.PutF64(v);
    w.PutI32(static_cast<int32_t>(f.inputs.size()));
    for (const TRX::FeatureInput& in : f.inputs) {
        w.PutI32(in.kind);
        w.PutI64(in.object);
        w.PutString(in.entity);
    }
    if (f.data && kind.write) kind.write(*f.data, w);
    if (feat_update_reads_beyond(kind) && !stored_only) w.PutString(kind.fingerprint(f));
    return w.Bytes();
}

FeatureBodyStatePtr feat_update_state(KN::Body body, KN::NameTable names) {
    auto s = std::make_shared<FeatureBodyState>();
    s->body = std::move(body);
    s->names = std::move(names);
    return s;
}

// True when the kind takes in its tool-body inputs: a boolean of bodies,
// or a tool kind that makes them part of its result.
bool feat_update_consumes(const FeatureKind& kind) {
    return kind.output == feature_output_combine || kind.consumes_tools;
}

// The body kinds whose results the stored state stands for.
bool feat_update_body_kind(const FeatureKind& kind) {
    return kind.output == feature_output_tool || kind.output == feature_output_modify ||
           kind.output == feature_output_combine;
}

// What the features before `end` store and read of their part, as bytes
// that stay the same across a save (references by persistent id): their
// payloads, the values of their sizes, their options, the extras other
// services keep on them; and the part's current feature.  False when one of
// them is of a sort whose result the stored state does not stand for: not
// a body kind, a kind that reads beyond its record (a fingerprint), one
// that reads curves or datums, one that failed or was left out of date.
bool feat_update_signature(tag_t part, const std::vector<FEATURE_RECORD*>& all, size_t end, std::string* out) {
    PART_STORE::Writer w(part);
    const FeatureHistory* h = FEAT__history_of(part);
    w.PutRef(h ? h->current : 0);
    for (size_t i = 0; i < end && i < all.size(); ++i) {
        const FEATURE_RECORD& f = *all[i];
        const FeatureKind* kind = FEAT_kind_of(f);
        if (!kind || !f.data || !feat_update_body_kind(*kind) || kind->fingerprint || f.out_of_date ||
            f.status == TRX::feature_failed || (f.status == TRX::feature_inactive && !f.suppressed))
            return false;
        for (const TRX::FeatureInput& in : f.inputs)
            if (in.kind == TRX::feature_input_curve || in.kind == TRX::feature_input_datum) return false;
        w.PutString(FEAT__stored_bytes(f));
        const std::vector<double> values = FEAT__size_values(f);
        w.PutI32(static_cast<int32_t>(values.size()));
        for (double v : values) w.PutF64(v);
        const KN::Options o = FEAT__options_of(f);
        w.PutF64(o.tolerance);
        w.PutF64(o.fuzzy);
        w.PutI32(static_cast<int32_t>(f.Extras().size()));
        for (const auto& [key, bytes] : f.Extras()) {
            w.PutString(key);
            w.PutString(bytes);
        }
    }
    *out = w.Bytes();
    return true;
}

// The index in `all` of the part's last body feature when a stored state
// can stand before it: active, a tool combined by a sign or a modify kind;
// nothing after it that makes or changes a body, no assembly kind, and
// nothing from it on that reads another feature's output (what the walk
// skips has no result in memory).  `all.size()` when none.
size_t feat_update_resume_index(tag_t part, const std::vector<FEATURE_RECORD*>& all) {
    const FeatureHistory* h = FEAT__history_of(part);
    const FEATURE_RECORD* current = h && h->current ? CM_ask_object_of_eid(h->current) : nullptr;
    for (size_t i = all.size(); i-- > 0;) {
        const FEATURE_RECORD& f = *all[i];
        const FeatureKind* kind = FEAT_kind_of(f);
        if (!kind || !f.data) return all.size();
        for (const TRX::FeatureInput& in : f.inputs)
            if (in.kind == TRX::feature_input_feature) return all.size();
        if (kind->output == feature_output_assembly) return all.size();
        if (!feat_update_body_kind(*kind)) continue;
        if (f.suppressed || (current && f.time_stamp > current->time_stamp)) return all.size();
        const bool on_target = (kind->output == feature_output_tool && f.sign != 0 && f.pieces.empty()) ||
                               kind->output == feature_output_modify;
        return on_target && f.body ? i : all.size();
    }
    return all.size();
}

uint64_t feat_update_check(const std::string& a, const std::string& b) {
    uint64_t x = 1469598103934665603ull;  // FNV-1a
    for (const std::string* s : {&a, &b})
        for (unsigned char c : *s) x = (x ^ c) * 1099511628211ull;
    return x;
}

// The target's state of a stored state read from a file, read at its first
// use; null (and the stored state dropped) when it cannot be read.
FeatureBodyStatePtr feat_update_resume_prior(FeatUpdateResume& r) {
    if (r.prior) return r.prior;
    try {
        if (r.body_bytes.empty() || KN::stored_version(r.names_bytes) > KN::kNamesStoreVersion) return nullptr;
        KN::Body body = KN::read_body(r.body_bytes);
        KN::NameTable names = KN::read_names(r.names_bytes);
        if (body.IsNull() || names.faces.size() != static_cast<size_t>(KN::face_count(body))) return nullptr;
        r.prior = feat_update_state(std::move(body), std::move(names));
    } catch (...) {
        return nullptr;
    }
    r.body_bytes.clear();
    r.names_bytes.clear();
    return r.prior;
}

// A feature to build, with what it was matched by.
struct FeatUpdateItem {
    FEATURE_RECORD* f;
    const FeatureKind* kind;
    std::string key;
    std::vector<double> values;
    // As it was last built: its key and the state it was built on.
    bool kept = false;
};

struct FeatUpdateWalk;
// The walk whose feature is being built (for FEAT_ask_building_state).
const FeatUpdateWalk* feat_update_building = nullptr;
// The walk whose curve kind is being solved (for FEAT_ask_solving_state).
const FeatUpdateWalk* feat_update_solving = nullptr;

// Bumped as each read of a walk's states starts and ends (FEAT_ask_reading_serial).
uint64_t feat_update_reading_serial = 0;
// Makes a walk the one whose states builders and solves read, for a scope.
struct FeatUpdateReading {
    const FeatUpdateWalk* outer;
    explicit FeatUpdateReading(const FeatUpdateWalk* walk) : outer(feat_update_building) {
        feat_update_building = walk;
        ++feat_update_reading_serial;
    }
    ~FeatUpdateReading() {
        feat_update_building = outer;
        ++feat_update_reading_serial;
    }
    FeatUpdateReading(const FeatUpdateReading&) = delete;
    FeatUpdateReading& operator=(const FeatUpdateReading&) = delete;
};

// What a walk that only builds (the rebuild of a deformed component) is
// given: values that replace those of size expressions, and solids that
// take the place of bodies the part builds (the asked body excepted).
struct FeatUpdateOverrides {
    const std::map<tag_t, double>* values = nullptr;
    const std::map<tag_t, KN::Body>* bodies = nullptr;
    tag_t asked = 0;
};

// A walk's states by body object, counting its changes: a curve kind's
// fingerprint read at its place holds at the end of the walk when no state
// changed after it.  (Every change goes through `[]`, `erase` or a whole
// assignment, each counted; a read through `[]` counts too, harmlessly.)
struct FeatUpdateStates : std::map<tag_t, FeatureBodyStatePtr> {
    using Map = std::map<tag_t, FeatureBodyStatePtr>;
    uint64_t changes = 0;
    FeatureBodyStatePtr& operator[](tag_t body) {
        ++changes;
        return Map::operator[](body);
    }
    size_t erase(tag_t body) {
        ++changes;
        return Map::erase(body);
    }
    FeatUpdateStates& operator=(Map&& m) {
        ++changes;
        Map::operator=(std::move(m));
        return *this;
    }
};

// A curve or assembly kind solved (or found as it was) at its place, with
// the count of state changes then.
struct FeatUpdateSolved {
    FEATURE_RECORD* f;
    const FeatureKind* kind;
    uint64_t at;
};

struct FeatUpdateWalk {
    tag_t part = 0;
    // A walk that builds states only: no record changes (status, built
    // values, caches, pieces); a failure raises; curve and assembly kinds
    // keep what they are.
    const FeatUpdateOverrides* dry = nullptr;
    FeatUpdateStates state;  // by body object; absent: not built
    // Per body: features matched by their cache that have no state of their
    // own (members of a combined run), waiting for the run's last member.
    std::map<tag_t, std::vector<FeatUpdateItem>> pending;
    // Curve and assembly kinds solved (or found as they were) at their
    // place, whose key as the finished bodies give it is noted once they
    // are given.
    std::vector<FeatUpdateSolved> solved;
    // Features that failed in this walk, or were left out because a
    // feature they read failed: what reads them is left out too.
    std::set<tag_t> lost;
    // The states whose edges and vertices a builder asked for, named from
    // their faces once (a replay's states name their faces only).
    mutable std::map<FeatureBodyStatePtr, KN::NameTable> edge_names;
    // The topologies of the states a curve kind's solve read.
    mutable std::map<FeatureBodyStatePtr, KN::Topology> topologies;
    // Tools built once in this walk for several features (a pattern's
    // master), by the feature and its key (FEAT_build_shared_tool).
    mutable std::map<std::string, KN::Result> shared;
    // The part's last body feature where a state can stand before it
    // (feat_update_resume_index), and the states before it as this walk
    // built them (its target's, the others'), when it was built or matched
    // on its target's state alone, with nothing failed or waiting.
    tag_t resume_at = 0;
    FeatureBodyStatePtr resume_prior;
    std::map<tag_t, FeatureBodyStatePtr> resume_others;

    // A state's names with its edges and vertices (named from its faces
    // once, when the state carries faces only).
    const KN::NameTable& with_edges(const FeatureBodyStatePtr& s) const {
        if (!s->names.edges.empty() || s->names.faces.empty()) return s->names;
        auto [it, fresh] = edge_names.try_emplace(s);
        if (fresh) {
            it->second = s->names;
            KN::name_edges(s->body, &it->second);
        }
        return it->second;
    }

    // The body's state as built so far (null: not built).
    FeatureBodyStatePtr built(tag_t body) const {
        auto it = state.find(body);
        return it == state.end() ? nullptr : it->second;
    }

    uint64_t target_id(tag_t body) const {
        auto it = state.find(body);
        return it == state.end() || !it->second ? 0 : it->second->body.Id();
    }

    // The feature's key: what it stores, for a boolean of bodies the
    // states of the tools it consumes, and the states of the bodies whose
    // faces, edges or vertices (or whole kept bodies) it reads.
    FeatUpdateItem item(FEATURE_RECORD& f, const FeatureKind* kind) const {
        FeatUpdateItem it{&f, kind, std::string(), FEAT__size_values(f)};
        if (dry && dry->values)
            for (size_t i = 0; i < f.sizes.size() && i < it.values.size(); ++i)
                if (auto v = dry->values->find(f.sizes[i]); v != dry->values->end()) it.values[i] = v->second;
        {
            // A kind's fingerprint reads the bodies as built so far.
            FeatUpdateReading here(this);
            it.key = feat_update_key(f, *kind, it.values);
        }
        for (const TRX::FeatureInput& in : f.inputs)
            if ((feat_update_consumes(*kind) && in.kind == TRX::feature_input_tool_body) ||
                in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge ||
                in.kind == TRX::feature_input_vertex || in.kind == TRX::feature_input_kept_body)
                it.key += "|" + std::to_string(target_id(in.object));
        // A datum it is placed on or follows: where the datum stands now.
        for (const TRX::FeatureInput& in : f.inputs)
            if (in.kind == TRX::feature_input_datum) it.key += "|" + DATUM_place_key(in.object);
        // A smart object it reads: its value now.
        for (const TRX::FeatureInput& in : f.inputs)
            if (in.kind == TRX::feature_input_curve && SO_is_subclass(in.object)) it.key += "|" + SO_value_key(in.object);
        return it;
    }

    // True when every body the feature consumes is built now.
    bool tools_built(const FEATURE_RECORD& f, const FeatureKind& kind) const {
        if (!feat_update_consumes(kind)) return true;
        for (const TRX::FeatureInput& in : f.inputs)
            if ((kind.output == feature_output_combine ? FEAT__is_boolean_tool(in)
                                                       : in.kind == TRX::feature_input_tool_body) &&
                target_id(in.object) == 0)
                return false;
        return true;
    }

    // Records a feature built: its cache, its outputs, its status.
    void finish(const FeatUpdateItem& it, TRX::FeatureCache cache) {
        FEATURE_RECORD& f = *it.f;
        if (!dry && resume_at && f.Tag() == resume_at && cache.has_state && cache.group.empty() && lost.empty() &&
            !failed_any) {
            bool waiting = false;
            for (const auto& [body, members] : pending) waiting |= !members.empty();
            auto st = state.find(f.body);
            if (!waiting && st != state.end() && st->second) {
                resume_prior = st->second;
                resume_others = state;
                resume_others.erase(f.body);
            }
        }
        if (cache.has_state) {
            if (cache.outputs.empty()) state.erase(f.body);  // nothing of it is left
            for (size_t i = 0; i < cache.outputs.size(); ++i) state[i == 0 ? f.body : f.pieces[i - 1]] = cache.outputs[i];
            for (size_t i = cache.outputs.size(); i < f.pieces.size() + 1; ++i)
                if (i > 0) state.erase(f.pieces[i - 1]);
        }
        if (dry) {
            if (feat_update_consumes(*it.kind))
                for (const TRX::FeatureInput& in : f.inputs)
                    if (in.kind == TRX::feature_input_tool_body) state.erase(in.object);
            // A body given from outside stands for what the part builds.
            if (dry->bodies)
                for (tag_t b : {f.body}) {
                    auto g = dry->bodies->find(b);
                    if (g == dry->bodies->end() || b == dry->asked || !state.count(b)) continue;
                    state[b] = feat_update_state(g->second, KN::names_of_plain(g->second, "B" + std::to_string(b)));
                }
            return;
        }
        if (f.built != it.values) {
            OM_note_modify(&f);
            f.built = it.values;
        }
        // The bodies it consumes are hidden while it is built.
        if (feat_update_consumes(*it.kind))
            for (const TRX::FeatureInput& in : f.inputs)
                if (in.kind == TRX::feature_input_tool_body) state.erase(in.object);
        feat_update_set_tool(f, cache.tool);
        f.cache = std::move(cache);
        feat_update_set_status(f, TRX::feature_built, 0);
    }

    // The result of a boolean split into the target's piece and the others,
    // each with the names of its faces; bodies are made for new pieces.
    std::vector<FeatureBodyStatePtr> split(FEATURE_RECORD& f, const KN::Result& r, KN::NameTable names) {
        if (r.bodies.size() <= 1) return {feat_update_state(r.body, std::move(names))};
        std::vector<FeatureBodyStatePtr> out;
        for (const KN::Body& piece : r.bodies)
            out.push_back(feat_update_state(piece, KN::names_of_piece(r.body, names, piece)));
        if (dry) {
            out.resize(std::min(out.size(), f.pieces.size() + 1));  // no bodies are made for it
            return out;
        }
        if (f.pieces.size() < out.size() - 1) {
            OM_note_modify(&f);
            while (f.pieces.size() < out.size() - 1) f.pieces.push_back(OM_create<SolidBody>(part)->Tag());
        }
        return out;
    }

    // Builds one feature on the states as they stand.
    void build_one(const FeatUpdateItem& it) {
        FEATURE_RECORD& f = *it.f;
        try {
            HOST__check_fault("feature build");
            const std::string prefix = FEAT_name_prefix(f);
            ++feat_update_builds;
            if (it.kind->output == feature_output_combine) {
                finish(it, combine_bodies(f, it.key, prefix));
                return;
            }
            KN::Result made;
            {
                FeatUpdateReading here(this);
                made = it.kind->build(f, it.values, FEAT__options_of(f));
            }
            TRX::FeatureCache c;
            c.key = it.key;
            c.has_state = true;
            if (it.kind->output == feature_output_modify) {
                // The target changed in place: its names carried through
                // the builder's history of it.
                auto st = state.find(f.body);
                if (st == state.end() || !st->second)
                    ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: the target body is not built",
                                FREC_ask_proper_name(f).c_str());
                c.input_id = st->second->body.Id();
                c.input = st->second;
                // Carried with the fully named state the builder read (its
                // edges too), so a face made from an edge is named from it
                // at every replay as at creation.
                c.outputs = split(f, made, KN::carry_names(made, {&with_edges(st->second)}, prefix));
                finish(it, std::move(c));
                return;
            }
            c.tool = made.body;
            c.tool_names = it.kind->name ? it.kind->name(f, made, prefix) : KN::names_of_made(made, prefix);
            if (f.sign == 0) {
                // A maker of several solids: the first is its body, the others its pieces.
                c.outputs = split(f, made, c.tool_names);
            } else {
                auto st = state.find(f.body);
                if (st == state.end() || !st->second)
                    ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: the target body is not built",
                                FREC_ask_proper_name(f).c_str());
                c.input_id = st->second->body.Id();
                KN::Result r = KN::boolean(st->second->body, made.body, static_cast<KN::BooleanKind>(f.sign),
                                           FEAT__options_of(f));
                c.outputs = split(f, r, KN::carry_names(r, {&st->second->names, &c.tool_names}, prefix));
            }
            finish(it, std::move(c));
        } catch (const TRX::Error::Exception& e) {
            fail(it, e);
        }
    }

    // A feature whose build failed, under the update option.
    void fail(const FeatUpdateItem& it, const TRX::Error::Exception& e) {
        FEATURE_RECORD& f = *it.f;
        if (dry) throw;
        const int option = feat_update_fail_option;
        const int code = e.askCode();
        if (option == UPDATE_edu_undo) {
            FEAT__update_report_undo(f, code);
            throw;
        }
        if (option != UPDATE_edu_suppress && option != UPDATE_edu_keep && option != UPDATE_edu_stop &&
            option != UPDATE_edu_continue && option != UPDATE_edu_continue_mark)
            throw;
        failed_any = true;
        lost.insert(f.Tag());
        FEAT__update_report_failure(f, code);
        const std::string message = *e.what() ? e.what() : std::string();
        if (f.failure_message != message) {
            OM_note_modify(&f);
            f.failure_message = message;
        }
        if (option == UPDATE_edu_stop) {
            feat_update_set_status(f, TRX::feature_failed, code);
            throw FeatUpdateStop{&f};
        }
        if (option == UPDATE_edu_keep) {
            // Its last good result stands while its inputs are as they were.
            TRX::FeatureCache old = f.cache;
            if (old.has_state && !old.outputs.empty() && (f.sign == 0 || old.input_id == target_id(f.body))) {
                FeatUpdateItem kept = it;
                kept.values = f.built;
                finish(kept, std::move(old));
                feat_update_set_status(f, TRX::feature_failed, code);
                OM_note_modify(&f);
                f.failure_message = message;
                return;
            }
        }
        // The update goes on past it: its bodies stay as they were before
        // it, its failure is reported on it.
        f.cache = TRX::FeatureCache();
        feat_update_set_status(f, TRX::feature_failed, code);
        if (option == UPDATE_edu_suppress && !f.suppressed) {
            OM_note_modify(&f);
            f.suppressed = true;
        }
        if (f.sign == 0) state.erase(f.body);
    }

    // A boolean of bodies: the target with the tools it consumes, a
    // subtract of many in one operation, else one boolean after another.
    TRX::FeatureCache combine_bodies(FEATURE_RECORD& f, const std::string& key, const std::string& prefix) {
        auto st = state.find(f.body);
        if (st == state.end() || !st->second)
            ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: the target body is not built",
                        FREC_ask_proper_name(f).c_str());
        std::vector<FeatureBodyStatePtr> tools;
        for (const TRX::FeatureInput& in : f.inputs)
            if (FEAT__is_boolean_tool(in)) {
                auto t = state.find(in.object);
                if (t == state.end() || !t->second)
                    ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: a tool body is not built",
                                FREC_ask_proper_name(f).c_str());
                tools.push_back(t->second);
            }
        TRX::FeatureCache c;
        c.key = key;
        c.has_state = true;
        c.input_id = st->second->body.Id();
        KN::Options o = FEAT__options_of(f);
        // A boolean of bodies may subtract all of its target.
        o.empty_result = f.sign == KN::boolean_subtract;
        KN::Result r;
        KN::NameTable names;
        if (f.type == FEAT_sew_type) {
            // Sewn: each face named from the sheet face it is (found by
            // its geometry), the new edges from the faces.
            std::vector<KN::Body> sheets = {st->second->body};
            std::vector<const KN::NameTable*> tables = {&st->second->names};
            for (const FeatureBodyStatePtr& t : tools) {
                sheets.push_back(t->body);
                tables.push_back(&t->names);
            }
            const std::vector<double> tolerance = FEAT__size_values(f);
            r = tolerance.empty() ? KN::sew(sheets, o) : KN::sew_within(sheets, tolerance[0], o);
            names = KN::carry_names(r, tables, prefix);
        } else if (tools.size() > 1 && f.sign == KN::boolean_subtract) {
            std::vector<KN::Body> bodies;
            std::vector<const KN::NameTable*> tables = {&st->second->names};
            for (const FeatureBodyStatePtr& t : tools) {
                bodies.push_back(t->body);
                tables.push_back(&t->names);
            }
            r = KN::subtract_all(st->second->body, bodies, o);
            names = KN::carry_names(r, tables, prefix);
        } else {
            FeatureBodyStatePtr cur = st->second;
            for (const FeatureBodyStatePtr& t : tools) {
                r = KN::boolean(cur->body, t->body, static_cast<KN::BooleanKind>(f.sign), o);
                if (r.bodies.empty()) break;
                names = KN::carry_names(r, {&cur->names, &t->names}, prefix);
                cur = feat_update_state(r.body, names);
            }
        }
        if (!r.bodies.empty()) c.outputs = split(f, r, std::move(names));
        return c;
    }

    // Builds a run of unites or subtracts on one body, as one operation
    // where it can.
    void build_run(const std::vector<FeatUpdateItem>& run) {
        bool tools_only = true;
        for (const FeatUpdateItem& it : run) tools_only &= it.kind->output == feature_output_tool;
        if (!tools_only) {
            if (!group(run)) build_in_order(run);
            return;
        }
        if (run.size() >= kCombineFrom && combine(run)) return;
        for (size_t i = 0; i < run.size(); ++i) {
            // Keyed by what the members before it built (a mirror set of
            // its seeds).
            FeatUpdateItem it = run[i];
            if (reads_earlier(run, i)) it.key = item(*it.f, it.kind).key;
            build_one(it);
        }
    }

    // A group of subtracts and other features (group) in its order: each
    // stretch of subtracts as a run, each other feature alone, every one
    // keyed by the states it is built on.
    void build_in_order(const std::vector<FeatUpdateItem>& run) {
        std::vector<FeatUpdateItem> tools;
        auto flush_tools = [&] {
            if (tools.empty()) return;
            for (FeatUpdateItem& t : tools) {
                t = item(*t.f, t.kind);
                t.kept = !t.f->cache.key.empty() && t.f->cache.key == t.key && t.f->cache.input_id == target_id(t.f->body);
            }
            build_run(tools);
            tools.clear();
        };
        for (const FeatUpdateItem& it : run) {
            if (it.kind->output == feature_output_tool) {
                tools.push_back(it);
                continue;
            }
            flush_tools();
            build_one(item(*it.f, it.kind));
        }
        flush_tools();
    }

    // A member's tool and its faces' names: kept from its last build when
    // it is as it was, else built (reading the bodies as the run starts).
    static void member_tool(const FeatUpdateItem& it, KN::Body* tool, KN::NameTable* names) {
        const FEATURE_RECORD& f = *it.f;
        if (it.kept && !f.cache.tool.IsNull()) {
            *tool = f.cache.tool;
            *names = f.cache.tool_names;
            return;
        }
        ++feat_update_builds;
        KN::Result made = it.kind->build(f, it.values, FEAT__options_of(f));
        *names = KN::names_of_made(made, FEAT_name_prefix(f));
        *tool = made.body;
    }

    // True when run member `i` has an earlier member as a parent.
    static bool reads_earlier(const std::vector<FeatUpdateItem>& run, size_t i) {
        for (tag_t p : FEAT_ask_parents(*run[i].f))
            for (size_t j = 0; j < i; ++j)
                if (run[j].f->Tag() == p) return true;
        return false;
    }

    // The run in two operations on the whole body, each one multi-tool
    // unite or subtract of pieces (a member's tool; each image of a mirror
    // set): first the base, then the other pieces.  The members of a run
    // combine with one body by one sign, so their order does not change the
    // result.  The base is the base kept from the run's last build when it
    // started from the same state and all its pieces are still pieces of
    // the run (a member as it was keeps its tool; a mirror set keeps the
    // image of every seed that did not change), so an edit of one member
    // costs its pieces and one operation; else the pieces of the members
    // as they were last built, or all but the last member's when none or
    // all are.  Every member is named through the history as with one
    // boolean each.  False (nothing changed) when the run must go feature
    // by feature: a tool that cannot be made, an operation that fails (a
    // unite's tool that meets nothing before it), a piece that leaves no
    // face (its own boolean gives its code), a body cut apart.
    bool combine(const std::vector<FeatUpdateItem>& given) {
        std::vector<FeatUpdateItem> run = given;
        const tag_t body = run.front().f->body;
        const FeatureBodyStatePtr start = built(body);
        if (!start) return false;
        const KN::Options o = FEAT__options_of(*run.front().f);
        const bool unite = run.front().f->sign == KN::boolean_unite;
        std::vector<KN::Body> tools(run.size());
        std::vector<KN::NameTable> tool_names(run.size());
        struct Piece {
            size_t member;
            KN::Body body;
            KN::NameTable names;
        };
        std::vector<Piece> pieces;
        // One operation of `which` pieces on `on`; null when it must go
        // feature by feature.
        auto apply = [&](const FeatureBodyStatePtr& on, const std::vector<size_t>& which) -> FeatureBodyStatePtr {
            std::vector<KN::Body> bodies;
            std::vector<const KN::NameTable*> tables;
            for (size_t k : which) {
                bodies.push_back(pieces[k].body);
                tables.push_back(&pieces[k].names);
            }
            return apply_tools(on, bodies, tables, unite, o, FEAT_name_prefix(*run.front().f));
        };
        std::vector<size_t> base, fresh;
        FeatureBodyStatePtr between, after;
        try {
            HOST__check_fault("feature build");
            FeatUpdateReading here(this);  // each tool reads the bodies as the run starts
            for (size_t i = 0; i < run.size(); ++i) {
                FEATURE_RECORD& f = *run[i].f;
                const std::string prefix = FEAT_name_prefix(f);
                // A member that reads an earlier one (a mirror set of its
                // seeds) is made from their new tools, and keyed by them.
                if (reads_earlier(run, i)) {
                    run[i].key = item(f, run[i].kind).key;
                    run[i].kept = false;
                }
                member_tool(run[i], &tools[i], &tool_names[i]);
                if (f.type == MIRROR_SET_feature_type) {
                    for (const KN::Result& image : FSET_mirror_images(f, FEAT__options_of(f)))
                        pieces.push_back({i, image.body, KN::names_of_made(image, prefix)});
                } else {
                    pieces.push_back({i, tools[i], tool_names[i]});
                }
                // What later members read of it (finish gives it again).
                feat_update_set_tool(f, tools[i]);
                f.cache.tool_names = tool_names[i];
            }
            // The base: the pieces as they were at the run's last build (a
            // member's kept tool, a kept image), or all but the last
            // member's when none or all are.
            FeatUpdateRunBase& kept = feat_update_run_bases()[body];
            std::vector<uint64_t> unchanged;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const uint64_t id = pieces[k].body.Id();
                const bool was = std::find(kept.last.begin(), kept.last.end(), id) != kept.last.end();
                if (was || run[pieces[k].member].kept) unchanged.push_back(id);
            }
            if (unchanged.empty() || unchanged.size() == pieces.size()) {
                unchanged.clear();
                for (const Piece& piece : pieces)
                    if (piece.member + 1 < run.size()) unchanged.push_back(piece.body.Id());
            }
            for (size_t k = 0; k < pieces.size(); ++k)
                (listed(pieces[k].body.Id(), unchanged) ? base : fresh).push_back(k);
            std::sort(unchanged.begin(), unchanged.end());
            if (kept.state && kept.start == start->body.Id() && kept.pieces == unchanged) {
                between = kept.state;  // the same base on the same start: kept
            } else {
                between = apply(start, base);
                if (!between) return false;
                if (!dry) {
                    kept.start = start->body.Id();
                    kept.pieces = unchanged;
                    kept.state = between;
                }
            }
            if (!dry) {
                kept.last.clear();
                for (const Piece& piece : pieces) kept.last.push_back(piece.body.Id());
            }
            after = apply(between, fresh);
        } catch (const TRX::Error::Exception&) {
            return false;
        }
        if (!after) return false;
        // Each member's cache: its key and tool.  When the base is all but
        // the last member, the last-but-one holds the base's state (naming
        // the members before it) and the last the state after it, built on
        // that; otherwise the last holds the run's result, naming all the
        // members before it.
        bool last_alone = run.size() > 1;
        for (size_t k = 0; k < pieces.size(); ++k) last_alone &= (pieces[k].member + 1 == run.size()) != listed(k, base);
        std::vector<tag_t> members;
        for (size_t i = 0; i < run.size(); ++i) {
            TRX::FeatureCache c;
            c.key = run[i].key;
            c.input_id = start->body.Id();
            c.tool = tools[i];
            c.tool_names = std::move(tool_names[i]);
            if (last_alone && i + 2 == run.size()) {
                c.has_state = true;
                c.outputs = {between};
                c.group = members;
            } else if (i + 1 == run.size()) {
                c.has_state = true;
                c.outputs = {after};
                if (last_alone) {
                    // The next walk reaches it after the last-but-one's
                    // state: keyed on that state, as that walk keys it.
                    c.input_id = between->body.Id();
                    c.key = key_on(run[i], body, between);
                } else {
                    c.group = members;
                }
            }
            members.push_back(run[i].f->Tag());
            finish(run[i], std::move(c));
        }
        return true;
    }

    // One multi-tool unite or subtract of `bodies` (their faces named by
    // `tables`) on `on`; null when the members must go feature by feature:
    // the result is not one body, or a tool leaves no face in it.
    static FeatureBodyStatePtr apply_tools(const FeatureBodyStatePtr& on, const std::vector<KN::Body>& bodies,
                                          const std::vector<const KN::NameTable*>& tables, bool unite,
                                          const KN::Options& o, const std::string& prefix) {
        if (bodies.empty()) return on;
        std::vector<const KN::NameTable*> all = {&on->names};
        all.insert(all.end(), tables.begin(), tables.end());
        const KN::Result r = unite ? KN::unite_all(on->body, bodies, o) : KN::subtract_all(on->body, bodies, o);
        if (r.bodies.size() != 1) return nullptr;
        for (size_t k = 1; k < r.inputs.size(); ++k) {
            bool left = false;
            for (const KN::Fate& fate : r.inputs[k].faces) left |= !fate.deleted && !fate.modified.empty();
            if (!left) return nullptr;
        }
        return feat_update_state(r.body, KN::carry_names(r, all, prefix));
    }

    // True when the item is an operation on edges that the grouped replay
    // may build with others (FeatureKind::edge_reach): every input an edge.
    static bool edge_op(const FeatUpdateItem& it) {
        const FeatureKind& k = *it.kind;
        if (k.output != feature_output_modify || !k.edge_reach || !k.build_on_edges || !it.f->pieces.empty() ||
            it.f->inputs.empty())
            return false;
        for (const TRX::FeatureInput& in : it.f->inputs)
            if (in.kind != TRX::feature_input_edge) return false;
        return k.edge_reach(*it.f, it.values) > 0;
    }

    // A box grown by `by` on every side.
    static std::array<double, 6> grown(const double b[6], double by) {
        return {b[0] - by, b[1] - by, b[2] - by, b[3] + by, b[4] + by, b[5] + by};
    }
    static bool meet(const std::array<double, 6>& a, const std::array<double, 6>& b) {
        for (int k = 0; k < 3; ++k)
            if (a[size_t(k)] > b[size_t(k) + 3] || b[size_t(k)] > a[size_t(k) + 3]) return false;
        return true;
    }

    // The edges an operation of the group names, in state `s` (every piece
    // of one that split), and the box they change (their boxes grown by the
    // operation's reach and `tol`); false when one is not there as a whole
    // edge or in pieces.
    bool edges_in(const FeatUpdateItem& it, const FeatureBodyStatePtr& s, double tol, std::vector<int>* edges,
                  std::array<double, 6>* changed) const {
        const KN::NameTable& names = with_edges(s);
        edges->clear();
        try {
            for (const TRX::FeatureInput& in : it.f->inputs)
                for (int e : FEAT_resolve_every_piece(names, KN::entity_edge, in.entity, FEAT_ERR_no_kernel_body, "edge"))
                    if (!listed(e, *edges)) edges->push_back(e);
        } catch (const TRX::Error::Exception&) {
            return false;
        }
        if (edges->empty()) return false;
        KN::Entity e;
        e.topology = KN::topology(s->body);
        e.kind = KN::entity_edge;
        const double by = it.kind->edge_reach(*it.f, it.values) + tol;
        for (size_t k = 0; k < edges->size(); ++k) {
            e.index = (*edges)[k];
            double b[6];
            KN::box(e, nullptr, false, b);
            const std::array<double, 6> g = grown(b, by);
            if (k == 0) *changed = g;
            for (size_t c = 0; c < 3 && k > 0; ++c) {
                (*changed)[c] = std::min((*changed)[c], g[c]);
                (*changed)[c + 3] = std::max((*changed)[c + 3], g[c + 3]);
            }
        }
        return true;
    }

    // The operations `which` of the group on `on`: one operation per
    // setting (kind, sizes, data, tolerance), each on the edges of all its
    // features, every face it makes named by the feature whose edge made
    // it.  `input` takes, for each, the state it was built on.  Null when
    // the group must go feature by feature: an edge not there, a feature
    // whose edges made no face.
    FeatureBodyStatePtr edge_ops(FeatureBodyStatePtr on, const std::vector<FeatUpdateItem>& run,
                                 const std::vector<size_t>& which, double tol,
                                 std::vector<FeatureBodyStatePtr>* input) {
        std::vector<std::pair<std::string, std::vector<size_t>>> settings;
        for (size_t i : which) {
            const FEATURE_RECORD& f = *run[i].f;
            PART_STORE::Writer w(0);
            w.PutString(f.type);
            for (double v : run[i].values) w.PutF64(v);
            w.PutF64(FEAT__options_of(f).tolerance);
            if (f.data && run[i].kind->write) run[i].kind->write(*f.data, w);
            auto at = std::find_if(settings.begin(), settings.end(), [&](const auto& x) { return x.first == w.Bytes(); });
            if (at == settings.end()) at = settings.insert(settings.end(), {w.Bytes(), {}});
            at->second.push_back(i);
        }
        for (const auto& [setting, members] : settings) {
            const KN::NameTable& names = with_edges(on);
            std::vector<std::vector<std::string>> owner(1, std::vector<std::string>(names.edges.size()));
            std::vector<int> all;
            std::vector<std::vector<int>> own(members.size());
            for (size_t m = 0; m < members.size(); ++m) {
                std::array<double, 6> unused;
                if (!edges_in(run[members[m]], on, tol, &own[m], &unused)) return nullptr;
                for (int e : own[m]) {
                    if (size_t(e) >= names.edges.size() || !owner[0][size_t(e)].empty()) return nullptr;
                    owner[0][size_t(e)] = FEAT_name_prefix(*run[members[m]].f);
                    all.push_back(e);
                }
                (*input)[members[m]] = on;
            }
            const FeatUpdateItem& first = run[members.front()];
            ++feat_update_builds;
            const KN::Result r =
                first.kind->build_on_edges(*first.f, first.values, on->body, all, FEAT__options_of(*first.f));
            if (r.bodies.size() != 1 || r.inputs.size() != 1) return nullptr;
            for (const std::vector<int>& edges : own) {
                bool made = false;
                for (int e : edges)
                    made |= size_t(e) < r.inputs[0].edges.size() && !r.inputs[0].edges[size_t(e)].generated_faces.empty();
                if (!made) return nullptr;
            }
            on = feat_update_state(r.body, KN::carry_names(r, {&names}, FEAT_name_prefix(*first.f), owner));
        }
        return on;
    }

    // A run of subtracts from one body with operations on edges among
    // them (chamfers of the holes' rims), built as one multi-tool subtract
    // of the holes and one operation per setting of the edge operations,
    // when that order cannot change the body: no subtract later in the
    // history than an edge operation reaches the box that operation
    // changes (its edges' boxes grown by its reach), no two edge operations
    // reach each other's, and every edge is there after the subtract.  In
    // two steps, as a combined run: first the base (the members as they
    // were at the group's last build, kept while the group starts from the
    // same state; from a full rebuild, the members before the last stretch
    // of subtracts), then the others, an edge operation whose edges the
    // base does not hold, or that a subtract of the second step reaches,
    // among them.  Each feature names its faces as alone: the tools carry
    // their own names, each face an edge operation makes is named by the
    // feature whose edge made it.  False (nothing changed) when the group
    // must go feature by feature in its order (which names the feature
    // that fails).
    bool group(const std::vector<FeatUpdateItem>& given) {
        std::vector<FeatUpdateItem> run = given;
        const tag_t body = run.front().f->body;
        const FeatureBodyStatePtr start = built(body);
        if (!start) return false;
        std::vector<size_t> cuts, ops;
        for (size_t i = 0; i < run.size(); ++i) {
            const FEATURE_RECORD& f = *run[i].f;
            if (f.body != body) return false;
            if (run[i].kind->output == feature_output_tool && f.sign == KN::boolean_subtract && f.pieces.empty() &&
                f.type != MIRROR_SET_feature_type && !reads_earlier(run, i))
                cuts.push_back(i);
            else if (edge_op(run[i]))
                ops.push_back(i);
            else
                return false;
        }
        if (cuts.empty() || ops.empty()) return false;
        const KN::Options o = FEAT__options_of(*run[cuts.front()].f);
        const double tol = std::max(o.tolerance, KN_distance_tolerance);
        const std::string prefix = FEAT_name_prefix(*run.front().f);
        std::vector<std::string> id(run.size());
        std::vector<KN::Body> tools(run.size());
        std::vector<KN::NameTable> tool_names(run.size());
        // A subtract's tool box, an edge operation's changed box (grown).
        std::vector<std::array<double, 6>> box(run.size());
        std::vector<FeatureBodyStatePtr> input(run.size());
        FeatUpdateGroupBase scratch;
        FeatUpdateGroupBase& kept = dry ? scratch : feat_update_group_bases()[body];
        FeatureBodyStatePtr between, after;
        try {
            HOST__check_fault("feature build");
            {
                FeatUpdateReading here(this);  // each tool reads the bodies as the group starts
                for (size_t i : cuts) {
                    FEATURE_RECORD& f = *run[i].f;
                    member_tool(run[i], &tools[i], &tool_names[i]);
                    if (!dry) {
                        feat_update_set_tool(f, tools[i]);
                        f.cache.tool_names = tool_names[i];
                    }
                    id[i] = "t" + std::to_string(tools[i].Id());
                    double b[6];
                    KN::box(KN::body_entity(tools[i]), nullptr, false, b);
                    box[i] = grown(b, tol);
                }
            }
            for (size_t i : ops) id[i] = "k" + run[i].key;
            auto was = [&](size_t i) { return run[i].kept || listed(id[i], kept.last); };
            std::vector<bool> base(run.size(), false);
            bool stands = kept.state && kept.start == start->body.Id() && !kept.members.empty();
            for (const std::string& m : kept.members) stands = stands && listed(m, id);
            if (stands) {
                for (size_t i = 0; i < run.size(); ++i) base[i] = std::binary_search(kept.members.begin(), kept.members.end(), id[i]);
            } else {
                bool any = false, all = true;
                for (size_t i = 0; i < run.size(); ++i) {
                    any |= was(i);
                    all &= was(i);
                }
                if (any && !all) {
                    for (size_t i = 0; i < run.size(); ++i) base[i] = was(i);
                } else {
                    // Built whole: the members before the last stretch of
                    // subtracts (after the last edge operation before the
                    // last subtract), so that a change of a late member
                    // builds that stretch again on them; else every
                    // subtract but the last.
                    size_t from = 0;
                    for (size_t k : ops)
                        if (k < cuts.back()) from = k + 1;
                    for (size_t i = 0; i < run.size(); ++i)
                        base[i] = from ? i < from : (i < cuts.back() && listed(i, cuts));
                }
            }
            // An edge operation meets no subtract after it in the history,
            // and no other edge operation.
            auto clear = [&](size_t i, const std::vector<size_t>& others) {
                for (size_t h : cuts)
                    if (h > i && meet(box[i], box[h])) return false;
                for (size_t k : others)
                    if (k != i && meet(box[i], box[k])) return false;
                return true;
            };
            std::vector<size_t> done;  // the edge operations of the base
            if (stands) {
                between = kept.state;
                for (size_t i : ops)
                    if (base[i]) input[i] = kept.cut;
                for (size_t i : cuts)
                    for (const std::array<double, 6>& r : kept.reaches)
                        if (!base[i] && meet(r, box[i])) return false;
            } else {
                std::vector<size_t> cut_first;
                for (size_t i : cuts)
                    if (base[i]) cut_first.push_back(i);
                std::vector<KN::Body> bodies;
                std::vector<const KN::NameTable*> tables;
                for (size_t i : cut_first) {
                    bodies.push_back(tools[i]);
                    tables.push_back(&tool_names[i]);
                }
                const FeatureBodyStatePtr cut = apply_tools(start, bodies, tables, false, o, prefix);
                if (!cut) return false;
                // An edge operation whose edges the first subtract does not
                // make, or that a later subtract reaches, is built after it.
                for (size_t i : ops) {
                    if (!base[i]) continue;
                    std::vector<int> edges;
                    base[i] = edges_in(run[i], cut, tol, &edges, &box[i]);
                    for (size_t h : cuts)
                        if (base[i] && !base[h] && meet(box[i], box[h])) base[i] = false;
                    if (base[i]) done.push_back(i);
                }
                for (size_t i : done)
                    if (!clear(i, done)) return false;
                between = done.empty() ? cut : edge_ops(cut, run, done, tol, &input);
                if (!between) return false;
                kept = FeatUpdateGroupBase();
                kept.start = start->body.Id();
                for (size_t i = 0; i < run.size(); ++i)
                    if (base[i]) kept.members.push_back(id[i]);
                std::sort(kept.members.begin(), kept.members.end());
                for (size_t i : done) kept.reaches.push_back(box[i]);
                kept.cut = cut;
                kept.state = between;
            }
            std::vector<KN::Body> bodies;
            std::vector<const KN::NameTable*> tables;
            for (size_t i : cuts)
                if (!base[i]) {
                    bodies.push_back(tools[i]);
                    tables.push_back(&tool_names[i]);
                }
            const FeatureBodyStatePtr cut = apply_tools(between, bodies, tables, false, o, prefix);
            if (!cut) return false;
            std::vector<size_t> later;
            for (size_t i : ops) {
                if (base[i]) continue;
                std::vector<int> edges;
                if (!edges_in(run[i], cut, tol, &edges, &box[i])) return false;
                for (const std::array<double, 6>& r : kept.reaches)
                    if (meet(r, box[i])) return false;
                later.push_back(i);
            }
            for (size_t i : later)
                if (!clear(i, later)) return false;
            after = later.empty() ? cut : edge_ops(cut, run, later, tol, &input);
            if (!after) return false;
            kept.last = id;
        } catch (const TRX::Error::Exception&) {
            return false;
        }
        // Each member's cache: its key, its tool, the state an edge
        // operation was built on; the last holds the group's result,
        // naming the members before it.
        std::vector<tag_t> members;
        for (size_t i = 0; i < run.size(); ++i) {
            TRX::FeatureCache c;
            c.key = run[i].key;
            c.input_id = start->body.Id();
            c.tool = tools[i];
            c.tool_names = std::move(tool_names[i]);
            c.input = input[i];
            if (i + 1 == run.size()) {
                c.has_state = true;
                c.outputs = {after};
                c.group = members;
            }
            members.push_back(run[i].f->Tag());
            finish(run[i], std::move(c));
        }
        return true;
    }

    // The feature's key with `body` at state `s` (the walk's own state of
    // it as it was).
    std::string key_on(const FeatUpdateItem& it, tag_t body, const FeatureBodyStatePtr& s) {
        FeatureBodyStatePtr was = state[body];
        state[body] = s;
        std::string key = item(*it.f, it.kind).key;
        state[body] = was;
        return key;
    }

    template <class T>
    static bool listed(T k, const std::vector<T>& list) {
        return std::find(list.begin(), list.end(), k) != list.end();
    }

    // True when the feature's cache answers for it now.
    bool reuse(const FeatUpdateItem& it) {
        const TRX::FeatureCache& c = it.f->cache;
        if (c.key.empty() || c.key != it.key) return false;
        const tag_t body = it.f->body;
        if (it.f->sign != 0 && c.input_id != target_id(body)) return false;
        std::vector<FeatUpdateItem>& waiting = pending[body];
        if (!c.has_state) {
            // A member of a combined run or group (an edge operation
            // among the subtracts: edge_op), waiting for its last member.
            if (!feat_update_runs(it.f->sign) && !edge_op(it)) return false;
            waiting.push_back(it);
            waiting.back().kept = true;
            return true;
        }
        std::vector<tag_t> before;
        for (const FeatUpdateItem& w : waiting) before.push_back(w.f->Tag());
        if (before != c.group) return false;
        // The members that waited for it stand as the run built them: each
        // is given its cached tool again (an undo gives back the tools of
        // the state it restores, and a mirror set after the run reads them).
        std::vector<FeatUpdateItem> members;
        members.swap(waiting);
        for (const FeatUpdateItem& w : members) finish(w, w.f->cache);
        finish(it, c);
        return true;
    }

    // Every run still waiting, built now.
    void flush_all() {
        bool any = false;
        for (const auto& [body, waiting] : pending) any |= !waiting.empty();
        if (!any) return;
        for (auto& [body, waiting] : std::map<tag_t, std::vector<FeatUpdateItem>>(pending)) flush(body);
    }

    // Members of a combined run whose last member did not come: built now.
    void flush(tag_t body) {
        auto p = pending.find(body);
        if (p == pending.end() || p->second.empty()) return;
        std::vector<FeatUpdateItem> run;
        run.swap(p->second);
        build_run(run);
    }

    // A curve or assembly kind at its place: solved again when what it is
    // solved from, read in the bodies as built up to here, changed; a
    // failure is the feature's, under the update's option.
    void solve_curve(FEATURE_RECORD& f, const FeatureKind* kind) {
        // What waits for the end of a combined run is built first: the
        // solve reads the bodies as they stand here.
        flush_all();
        if (!kind->solve) {
            inactive(f, FEAT_ERR_unknown_kind);
            return;
        }
        FeatUpdateReading here(this);
        const FeatUpdateWalk* outer = feat_update_solving;
        feat_update_solving = this;
        struct Restore {
            const FeatUpdateWalk* to;
            ~Restore() { feat_update_solving = to; }
        } restore{outer};
        try {
            const std::string key = kind->fingerprint ? kind->fingerprint(f) : std::string();
            if (f.solved_for != f.Tag()) {
                f.solved_from.clear();  // a copy's, not its own
                f.solved_for = f.Tag();
            }
            if (key.empty() || key != f.solved_from || f.status != TRX::feature_built || f.cache.key.empty()) {
                f.solved_from.clear();
                HOST__check_fault("feature build");
                ++feat_update_builds;
                if (kind->solve_from)
                    kind->solve_from(f, key);
                else
                    kind->solve(f);
                feat_update_clear_cache(f.cache);
                if (kind->fingerprint && !kind->solve_keeps_fingerprint)
                    f.solved_from = kind->fingerprint(f);
                else
                    f.solved_from = key;
                if (limited) changed.insert(f.Tag());  // what reads it reads what changed
            }
            solved.push_back({&f, kind, state.changes});
            feat_update_set_status(f, TRX::feature_built, 0);
        } catch (const TRX::Error::Exception& e) {
            fail(FeatUpdateItem{&f, kind, std::string(), {}}, e);
        }
    }

    // True when the feature reads the output of a feature that failed in
    // this walk or was left out because of one.
    bool reads_lost(const FEATURE_RECORD& f) const {
        if (lost.empty()) return false;
        for (tag_t p : FEAT_ask_parents(f))
            if (lost.count(p)) return true;
        return false;
    }

    void inactive(FEATURE_RECORD& f, int code) {
        flush(f.body);
        if (!dry) feat_update_set_status(f, TRX::feature_inactive, code);
        if (code == FEAT_ERR_no_kernel_body) lost.insert(f.Tag());
        if (f.sign == 0) state.erase(f.body);
        // Left out because a feature it needs failed: out of date under
        // the option that says so.
        if (code == FEAT_ERR_no_kernel_body && failed_any && feat_update_fail_option == UPDATE_edu_continue_mark)
            feat_update_set_out_of_date(f, true);
    }

    // Whether a feature failed in this walk; the bodies that the stop
    // option leaves as they were.
    bool failed_any = false;
    std::set<tag_t> frozen;

    // The part's dynamic update with immediate children: the walk builds
    // the features whose own definition changed and their immediate
    // children only (see within_limit).
    bool limited = false;
    // Features whose own definition changed in this walk (and curve kinds
    // solved anew), whose immediate children the limit lets build.
    std::set<tag_t> changed;
    // Features the last walk left out of date: changed for this one.
    std::set<tag_t> was_out_of_date;

    // True when what the feature stores (its values, inputs, data), not
    // only what it reads, differs from what it was built from, or it has
    // no result to stand.
    bool own_change(const FEATURE_RECORD& f, const FeatUpdateItem& it) const {
        if (was_out_of_date.count(f.Tag()) || f.status != TRX::feature_built || f.cache.key.empty()) return true;
        const std::string own = feat_update_key(f, *it.kind, it.values, true);
        return f.cache.key.compare(0, own.size(), own) != 0;
    }

    // Whether a feature that must be built may be built in this walk: any
    // feature, unless the walk is limited; then one whose own definition
    // changed, or an immediate child of one (a feature that has it as a
    // parent).
    bool within_limit(const FEATURE_RECORD& f, const FeatUpdateItem& it) {
        if (!limited) return true;
        if (own_change(f, it)) {
            changed.insert(f.Tag());
            return true;
        }
        for (tag_t p : FEAT_ask_parents(f))
            if (changed.count(p)) return true;
        return false;
    }

    // A feature the limit leaves for a later update: not built, out of date;
    // a body of its own keeps its last solid, a body it changes stays as
    // built so far (what the edit and its immediate children gave).
    void leave_out_of_date(FEATURE_RECORD& f) {
        flush(f.body);
        feat_update_set_out_of_date(f, true);
        const TRX::FeatureCache& c = f.cache;
        if (f.sign == 0 && c.has_state)
            for (size_t i = 0; i < c.outputs.size() && i <= f.pieces.size(); ++i)
                state[i == 0 ? f.body : f.pieces[i - 1]] = c.outputs[i];
    }

    // Where the walk can start: at the part's last body feature when the
    // state stored before it stands (what every feature before it stores is
    // as it was then) and the features before it have no results of their
    // own in memory (after a reopen): its target takes the stored state,
    // every other body the features before it build its solid as it stands
    // (as the walk that stored the state left it).  0 otherwise.
    size_t resume(const std::vector<FEATURE_RECORD*>& all) {
        const size_t k = feat_update_resume_index(part, all);
        if (k == all.size()) return 0;
        resume_at = all[k]->Tag();
        auto found = feat_update_resumes().find(part);
        if (found == feat_update_resumes().end()) return 0;
        FeatUpdateResume& r = found->second;
        if (r.last != resume_at || r.body != all[k]->body || r.signature.empty()) return 0;
        bool missing = false;
        for (size_t i = 0; i < k; ++i) missing |= FEAT_is_active(*all[i]) && all[i]->cache.key.empty();
        if (!missing) return 0;
        std::string signature;
        if (!feat_update_signature(part, all, k, &signature) || signature != r.signature) return 0;
        FeatureBodyStatePtr prior = feat_update_resume_prior(r);
        if (!prior) {
            feat_update_resumes().erase(found);
            return 0;
        }
        std::map<tag_t, FeatureBodyStatePtr> at;
        for (size_t i = 0; i < k; ++i) {
            std::vector<tag_t> bodies = all[i]->pieces;
            bodies.push_back(all[i]->body);
            for (tag_t t : bodies)
                if (SolidBody* b = t != r.body ? FEAT__body_of(t) : nullptr; b && !b->shape.IsNull())
                    at[t] = feat_update_state(b->shape, FEAT_ask_body_names(*b));
        }
        at[r.body] = prior;
        state = std::move(at);
        return k;
    }

    void run(const std::vector<FEATURE_RECORD*>& all) {
        if (!dry) {
            const MODL_preferences_s& prefs = MODL_ask_preferences(part);
            limited = prefs.dynamic_update != 0 && prefs.immediate_children != 0;
        }
        const size_t from = dry ? 0 : resume(all);
        for (FEATURE_RECORD* f : all)
            if (f->out_of_date) was_out_of_date.insert(f->Tag());
        for (FEATURE_RECORD* f : all) feat_update_set_out_of_date(*f, false);
        try {
            walk(all, from);
        } catch (const FeatUpdateStop& stop) {
            // It and every feature after it are out of date; the bodies
            // they build keep their solids.
            bool after = false;
            for (FEATURE_RECORD* f : all) {
                after = after || f == stop.at;
                if (!after) continue;
                feat_update_set_out_of_date(*f, true);
                frozen.insert(f->body);
                frozen.insert(f->pieces.begin(), f->pieces.end());
            }
        }
    }

    void walk(const std::vector<FEATURE_RECORD*>& all, size_t from = 0) {
        FeatureHistory* h = FEAT__history_of(part);
        const FEATURE_RECORD* current = h && h->current ? CM_ask_object_of_eid(h->current) : nullptr;
        for (size_t i = from; i < all.size(); ++i) {
            FEATURE_RECORD& f = *all[i];
            const FeatureKind* kind = FEAT_kind_of(f);
            if (!kind || !f.data) {
                inactive(f, FEAT_ERR_unknown_kind);
                continue;
            }
            if (f.suppressed || (current && f.time_stamp > current->time_stamp)) {
                inactive(f, 0);
                continue;
            }
            if (reads_lost(f)) {
                inactive(f, FEAT_ERR_no_kernel_body);  // it reads what failed
                continue;
            }
            if (kind->output == feature_output_curve || kind->output == feature_output_assembly) {
                if (!dry) solve_curve(f, kind);
                continue;
            }
            if ((f.sign != 0 && target_id(f.body) == 0) || !tools_built(f, *kind)) {
                inactive(f, FEAT_ERR_no_kernel_body);  // its target or a tool is not built
                continue;
            }
            FeatUpdateItem it = item(f, kind);
            if (reuse(it)) continue;
            if (!within_limit(f, it)) {
                leave_out_of_date(f);
                continue;
            }
            // Built now: with the members of its run that were waiting, and
            // the subtracts from the same body that follow it.
            std::vector<FeatUpdateItem> run;
            run.swap(pending[f.body]);
            // An edge operation among subtracts (a chamfer of a hole's rim)
            // goes on the run: the subtracts after it may join it (group).
            bool cuts = false;
            for (const FeatUpdateItem& m : run) cuts |= m.f->sign == KN::boolean_subtract && m.kind->output == feature_output_tool;
            const bool among = cuts && edge_op(it);
            const int sign = among ? int(KN::boolean_subtract) : f.sign;
            run.push_back(std::move(it));
            if ((feat_update_runs(f.sign) && kind->output == feature_output_tool && f.pieces.empty()) || among) {
                while (i + 1 < all.size()) {
                    FEATURE_RECORD& g = *all[i + 1];
                    const FeatureKind* gk = FEAT_kind_of(g);
                    // A curve kind that reads nothing (a fixed datum, the
                    // plane of a mirror set after its seeds) is solved at
                    // its place without ending the run: it reads no body.
                    // (Not under the stop option, whose failure must find
                    // the features before it built.)
                    if (gk && g.data && gk->output == feature_output_curve && g.inputs.empty() && !g.suppressed &&
                        !(current && g.time_stamp > current->time_stamp) &&
                        feat_update_fail_option != UPDATE_edu_stop) {
                        if (!dry) solve_curve(g, gk);
                        ++i;
                        continue;
                    }
                    if (!gk || !g.data || g.body != f.body || g.suppressed || !g.pieces.empty() ||
                        (current && g.time_stamp > current->time_stamp) || g.has_tolerance != f.has_tolerance ||
                        (g.has_tolerance && g.tolerance != f.tolerance))
                        break;
                    if (sign == KN::boolean_subtract && gk->output == feature_output_modify && gk->edge_reach) {
                        // An edge operation among the subtracts (group).
                        FeatUpdateItem next = item(g, gk);
                        if (!edge_op(next) || !within_limit(g, next)) break;
                        next.kept = !g.cache.key.empty() && g.cache.key == next.key && g.cache.input_id == target_id(g.body);
                        run.push_back(std::move(next));
                        ++i;
                        continue;
                    }
                    if (gk->output != feature_output_tool || g.sign != sign) break;
                    // A feature that reads a member is built after the run,
                    // on the members' new results; a mirror set of members
                    // reads only their tools, which the run gives it.
                    bool reads_member = false;
                    for (tag_t p : FEAT_ask_parents(g))
                        for (const FeatUpdateItem& m : run) reads_member |= m.f->Tag() == p;
                    if (reads_member && g.type != MIRROR_SET_feature_type) break;
                    FeatUpdateItem next = item(g, gk);
                    if (!within_limit(g, next)) break;
                    next.kept = !g.cache.key.empty() && g.cache.key == next.key && g.cache.input_id == target_id(g.body);
                    run.push_back(std::move(next));
                    ++i;
                }
            }
            if (feat_update_runs(sign))
                build_run(run);
            else
                for (const FeatUpdateItem& r : run) build_one(r);
        }
        flush_all();
    }
};

// Gives a body its new kernel body and names (edges and vertices named now).
void feat_update_give(SolidBody* b, const FeatureBodyStatePtr& s) {
    KN::Body body = s ? s->body : KN::Body();
    if (body.Id() == b->shape.Id() && (s || b->shape.IsNull())) return;
    KN::NameTable names = s ? s->names : KN::NameTable();
    if (!body.IsNull()) KN::name_edges(body, &names);
    // The state kept for undo takes the body's old names by move, not by
    // copy: they are left out of its copy and moved in after the note.
    TRX::OM::Object* saved = OM_note_modify_by(b, [b] {
        KN::NameTable keep = std::move(b->names);
        b->names = KN::NameTable();
        std::unique_ptr<TRX::OM::Object> copy;
        try {
            copy = b->Clone();
        } catch (...) {
            b->names = std::move(keep);
            throw;
        }
        b->names = std::move(keep);
        return copy;
    });
    if (auto* was = static_cast<SolidBody*>(saved)) was->names = std::move(b->names);
    b->shape = body;
    b->names = std::move(names);
    ++b->geometry_version;
}

// After a walk of the whole part: the state before its last body feature
// is kept when the walk built it (see FeatUpdateWalk::resume_prior) and
// every other body stood then as the walk leaves it; else none is kept.
void feat_update_keep_resume(const FeatUpdateWalk& walk, const std::vector<FEATURE_RECORD*>& all) {
    feat_update_resumes().erase(walk.part);
    if (!walk.resume_prior || walk.failed_any || !walk.frozen.empty()) return;
    size_t k = 0;
    while (k < all.size() && all[k]->Tag() != walk.resume_at) ++k;
    if (k == all.size()) return;
    const tag_t target = all[k]->body;
    for (const auto& [body, s] : walk.state)
        if (body != target) {
            auto was = walk.resume_others.find(body);
            if (was == walk.resume_others.end() || was->second != s) return;
        }
    for (const auto& [body, s] : walk.resume_others)
        if (!walk.state.count(body)) return;
    auto after = walk.state.find(target);
    if (after == walk.state.end() || !after->second) return;
    FeatUpdateResume r;
    if (!feat_update_signature(walk.part, all, k, &r.signature)) return;
    r.last = walk.resume_at;
    r.body = target;
    r.prior = walk.resume_prior;
    r.after = after->second->body.Id();
    feat_update_resumes()[walk.part] = std::move(r);
}

// The bodies the part's features build, each once, in tag order.
std::vector<SolidBody*> feat_update_built_bodies(const std::vector<FEATURE_RECORD*>& all) {
    std::vector<tag_t> tags;
    for (FEATURE_RECORD* f : all) {
        tags.push_back(f->body);
        tags.insert(tags.end(), f->pieces.begin(), f->pieces.end());
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    std::vector<SolidBody*> built;
    for (tag_t t : tags)
        if (SolidBody* b = FEAT__body_of(t)) built.push_back(b);
    return built;
}

}  // namespace

uint64_t FEAT_ask_reading_serial() { return feat_update_reading_serial; }

bool FEAT_ask_building_state(tag_t body, const KN::Body** shape, const KN::NameTable** names) {
    if (!feat_update_building) return false;
    auto it = feat_update_building->state.find(body);
    if (it == feat_update_building->state.end() || !it->second) return false;
    *shape = &it->second->body;
    *names = &it->second->names;
    return true;
}

bool FEAT_ask_building_state_with_edges(tag_t body, const KN::Body** shape, const KN::NameTable** names) {
    if (!FEAT_ask_building_state(body, shape, names)) return false;
    *names = &feat_update_building->with_edges(feat_update_building->state.find(body)->second);
    return true;
}

const KN::Body* FEAT__solving_body(tag_t body) {
    if (!feat_update_solving || feat_update_solving != feat_update_building) return nullptr;
    auto it = feat_update_solving->state.find(body);
    return it == feat_update_solving->state.end() || !it->second ? nullptr : &it->second->body;
}

bool FEAT_ask_solving_state(tag_t body, const KN::Topology** topology, const KN::NameTable** names) {
    if (!feat_update_solving || feat_update_solving != feat_update_building) return false;
    const KN::Body* shape = nullptr;
    if (!FEAT_ask_building_state_with_edges(body, &shape, names)) return false;
    const FeatureBodyStatePtr& s = feat_update_solving->state.find(body)->second;
    auto [it, fresh] = feat_update_solving->topologies.try_emplace(s);
    if (fresh) it->second = KN::topology(s->body);
    *topology = &it->second;
    return true;
}

std::string FEAT_outcome_text(KN::Outcome outcome, const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    switch (outcome) {
        case KN::name_split: return "split into " + std::to_string(names.size()) + " pieces: " + list;
        case KN::name_merged: return "merged into " + list;
        case KN::name_found: return "cannot be used";
        default: return "is gone";
    }
}

std::string FEAT_outcome_text(const KN::NameTable& names, KN::EntityKind kind, const KN::Lookup& l) {
    const std::vector<std::string>& all = kind == KN::entity_face ? names.faces : kind == KN::entity_edge ? names.edges
                                                                                                         : names.vertices;
    std::vector<std::string> pieces;
    for (int i : l.indices)
        if (i >= 0 && size_t(i) < all.size()) pieces.push_back(all[size_t(i)]);
    return FEAT_outcome_text(l.outcome, pieces);
}

KN::Result FEAT_build_shared_tool(const FEAT_record& g) {
    const FeatureKind* kind = FEAT_kind_of(g);
    if (!kind || !kind->build || !g.data)
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s cannot be built", FREC_ask_proper_name(g).c_str());
    const FeatUpdateWalk* walk = feat_update_building;
    if (!walk) return kind->build(g, FEAT__size_values(g), FEAT__options_of(g));
    // Its key as the walk would match it, with the state of its target (a
    // tool placed on its target's face reads it).
    const FeatUpdateItem it = walk->item(const_cast<FEAT_record&>(g), kind);
    const std::string key =
        std::to_string(g.Tag()) + "|" + std::to_string(walk->target_id(g.body)) + "|" + it.key;
    auto found = walk->shared.find(key);
    if (found != walk->shared.end()) return found->second;
    KN::Result made = kind->build(g, it.values, FEAT__options_of(g));
    walk->shared.emplace(key, made);
    return made;
}

std::vector<int> FEAT_resolve_every_piece(const KN::NameTable& names, KN::EntityKind kind, const std::string& name,
                                          int code, const char* what) {
    const KN::Lookup l = KN::resolve(names, kind, name);
    const bool takes = l.outcome == KN::name_found || l.outcome == KN::name_split ||
                       (l.outcome == KN::name_merged && kind == KN::entity_face);
    if (!takes || l.indices.empty())
        ERROR_raise("feat", __LINE__, code, "%s %s %s", what, name.c_str(),
                    FEAT_outcome_text(names, kind, l.outcome == KN::name_found ? KN::Lookup() : l).c_str());
    return l.indices;
}

int FEAT_resolve_found(const KN::NameTable& names, KN::EntityKind kind, const std::string& name, int code,
                       const char* what) {
    const KN::Lookup l = KN::resolve(names, kind, name);
    if (l.outcome != KN::name_found || l.indices.size() != 1)
        ERROR_raise("feat", __LINE__, code, "%s %s %s", what, name.c_str(),
                    FEAT_outcome_text(names, kind, l.outcome == KN::name_found ? KN::Lookup() : l).c_str());
    return l.indices.front();
}

void FEAT__replay(tag_t part) {
    const std::vector<FEATURE_RECORD*> all = FEAT_ask_features(part);
    FeatUpdateWalk walk;
    walk.part = part;
    walk.run(all);
    feat_update_keep_resume(walk, all);
    // Bodies that no feature builds (imported solids) keep their solid.
    // Whether each body is given the state the walk ends with: a built
    // body the walk holds no state of (one that failed) goes empty.
    bool as_walked = walk.frozen.empty();
    for (SolidBody* b : feat_update_built_bodies(all)) {
        const tag_t t = b->Tag();
        if (walk.frozen.count(t)) continue;
        auto it = walk.state.find(t);
        const bool held = it != walk.state.end() && it->second;
        as_walked &= held || b->shape.IsNull();
        feat_update_give(b, held ? it->second : FeatureBodyStatePtr());
    }
    // Curve kinds are out of date later when what they read once the
    // bodies are built changes.  A kind that keeps its fingerprint, solved
    // after the last change of a state that each body now holds, read at
    // its place what it reads now.
    for (const FeatUpdateSolved& s : walk.solved) {
        FEATURE_RECORD* f = s.f;
        if (!s.kind->fingerprint) continue;
        if (s.kind->solve_keeps_fingerprint && as_walked && s.at == walk.state.changes && f->solved_for == f->Tag() &&
            !f->solved_from.empty())
            f->cache.key = f->solved_from;
        else
            f->cache.key = s.kind->fingerprint(*f);
    }
    if (FeatureHistory* h = FEAT__history_of(part); h && h->changed) {
        OM_note_modify(h);
        h->changed = false;
    }
}

bool FEAT__out_of_date(tag_t part) {
    FeatureHistory* h = FEAT__history_of(part);
    if (!h) return false;
    if (h->changed) return true;
    for (FEATURE_RECORD* f : FEAT_ask_features(part)) {
        if (f->out_of_date) return true;
        if (!FEAT_is_active(*f)) continue;
        if (f->status == TRX::feature_failed || FEAT__size_values(*f) != f->built) return true;
        const FeatureKind* kind = FEAT_kind_of(*f);
        // A tool kind (or one that changes its target in place) with a
        // fingerprint: built again when what it reads beyond its record changed.
        // (The cached key goes on with the states of the bodies it reads.)
        if (kind && feat_update_reads_beyond(*kind) && f->data) {
            const std::string key = feat_update_key(*f, *kind, FEAT__size_values(*f));
            if (f->cache.key.compare(0, key.size(), key) != 0) return true;
        }
        if (kind && (kind->output == feature_output_curve || kind->output == feature_output_assembly) &&
            kind->fingerprint && f->data &&
            kind->fingerprint(*f) != f->cache.key)
            return true;
    }
    return false;
}

void FEAT__solve_curve(FEATURE_RECORD& f, bool raise) {
    const FeatureKind* kind = FEAT_kind_of(f);
    if (!kind || !f.data || !kind->solve) {
        feat_update_set_status(f, TRX::feature_inactive, FEAT_ERR_unknown_kind);
        return;
    }
    const std::string key = kind->fingerprint ? kind->fingerprint(f) : std::string();
    if (!key.empty() && key == f.cache.key && f.status == TRX::feature_built) return;
    try {
        HOST__check_fault("feature build");
        ++feat_update_builds;
        if (kind->solve_from && kind->fingerprint)
            kind->solve_from(f, key);
        else
            kind->solve(f);
    } catch (const TRX::Error::Exception& e) {
        // A curve that cannot be solved keeps its last geometry and says
        // why (the update reports it: see the walk).
        if (raise) throw;
        f.cache = TRX::FeatureCache();
        feat_update_set_status(f, TRX::feature_failed, e.askCode());
        if (f.failure_message != e.what()) {
            OM_note_modify(&f);
            f.failure_message = e.what();
        }
        return;
    }
    f.cache = TRX::FeatureCache();
    f.cache.key = kind->fingerprint && !kind->solve_keeps_fingerprint ? kind->fingerprint(f) : key;
    feat_update_set_status(f, TRX::feature_built, 0);
}

void FEAT__apply_new(FEAT_record& f) {
    const FeatureKind* kind = FEAT_kind_of(f);
    if (!kind) ERROR_raise("feat", __LINE__, FEAT_ERR_unknown_kind, "feature type %s", f.type.c_str());
    FeatUpdateWalk walk;
    walk.part = f.OwningPart();
    if (f.sign != 0) {
        SolidBody* target = FEAT__body_of(f.body);
        if (!target || target->shape.IsNull())
            ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "no target body for the boolean");
        walk.state[f.body] = feat_update_state(target->shape, FEAT_ask_body_names(*target));
    }
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_tool_body || in.kind == TRX::feature_input_kept_body)
            if (SolidBody* tool = FEAT__body_of(in.object); tool && !tool->shape.IsNull())
                walk.state[in.object] = feat_update_state(tool->shape, FEAT_ask_body_names(*tool));
    FeatUpdateItem it = walk.item(f, kind);
    const FeatureBodyStatePtr before = f.sign != 0 ? walk.state[f.body] : FeatureBodyStatePtr();
    const int option = feat_update_fail_option;
    feat_update_fail_option = FEAT_update_fail_undo;  // a creation that fails leaves nothing
    try {
        walk.build_one(it);
    } catch (...) {
        feat_update_fail_option = option;
        throw;
    }
    feat_update_fail_option = option;
    // A creation at the end of the history on its target's state: the
    // state before it is the part's (a save checks that it stands and
    // what the features before it store); any other creation leaves none.
    feat_update_resumes().erase(walk.part);
    const FeatureHistory* h = FEAT__history_of(walk.part);
    if (before && f.pieces.empty() && (kind->output == feature_output_tool || kind->output == feature_output_modify) &&
        (!h || !h->current || h->current == f.Tag()) && walk.state[f.body]) {
        FeatUpdateResume r;
        r.last = f.Tag();
        r.body = f.body;
        r.prior = before;
        r.after = walk.state[f.body]->body.Id();
        feat_update_resumes()[walk.part] = std::move(r);
    }
    feat_update_give(FEAT__body_of(f.body), walk.state[f.body]);
    for (tag_t p : f.pieces)
        if (SolidBody* b = FEAT__body_of(p)) feat_update_give(b, walk.state[p]);
    for (const TRX::FeatureInput& in : f.inputs)
        if (SolidBody* b = in.kind == TRX::feature_input_tool_body ? FEAT__body_of(in.object) : nullptr)
            feat_update_give(b, walk.state[in.object]);
}

void FEAT_set_update_fail_option(int option) { feat_update_fail_option = option; }
int FEAT_ask_update_fail_option() { return feat_update_fail_option; }
long FEAT_ask_build_count() { return feat_update_builds; }

std::vector<FEAT_record*> FEAT_ask_update_failures(tag_t part) {
    std::vector<FEAT_record*> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->status == TRX::feature_failed) out.push_back(f);
    return out;
}

namespace {

// The part's walk in its building-only mode, with the sizes and bodies
// given in place of its own (none by default: what an edit or a copy asks
// of the history); `asked` is the body the caller wants built.
struct FeatDryWalk {
    FeatUpdateOverrides overrides;
    FeatUpdateWalk walk;
    explicit FeatDryWalk(tag_t part, const std::map<tag_t, double>& values = feat_dry_no_values(),
                         const std::map<tag_t, KN::Body>& bodies = feat_dry_no_bodies(), tag_t asked = 0)
        : overrides{&values, &bodies, asked} {
        walk.part = part;
        walk.dry = &overrides;
    }
    static const std::map<tag_t, double>& feat_dry_no_values() {
        static const std::map<tag_t, double> none;
        return none;
    }
    static const std::map<tag_t, KN::Body>& feat_dry_no_bodies() {
        static const std::map<tag_t, KN::Body> none;
        return none;
    }
};

}  // namespace

KN::Body FEAT_build_body_with_values(tag_t body, const std::map<tag_t, double>& values) {
    return FEAT_build_body_with(body, values, {});
}

KN::Body FEAT_build_body_with(tag_t body, const std::map<tag_t, double>& values,
                              const std::map<tag_t, KN::Body>& bodies) {
    SolidBody* b = FEAT__body_of(body);
    if (!b) ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "Tag %u is no body", body);
    // The part's own walk, building only, with the values and bodies given:
    // every kind, modify kinds included, as the update builds it.
    FeatDryWalk dry(b->OwningPart(), values, bodies, body);
    FeatUpdateWalk& walk = dry.walk;
    for (const auto& [given, solid] : bodies)
        if (given != body) walk.state[given] = feat_update_state(solid, KN::names_of_plain(solid, "B" + std::to_string(given)));
    walk.walk(FEAT_ask_features(walk.part));
    auto it = walk.state.find(body);
    if (it == walk.state.end() || !it->second || it->second->body.IsNull())
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "Tag %u builds no solid", body);
    return it->second->body;
}

void FEAT_try_build(const FEAT_record& f) {
    // The walk up to the feature and through it: nothing in the part
    // changes, and its failure is raised.
    FeatDryWalk dry(f.OwningPart());
    std::vector<FEATURE_RECORD*> upto;
    for (FEATURE_RECORD* g : FEAT_ask_features(dry.walk.part)) {
        upto.push_back(g);
        if (g == &f) break;
        // A history already failing before it is not the feature's to answer for.
        if (g->status == TRX::feature_failed) return;
    }
    dry.walk.walk(upto);
}

std::vector<tag_t> FEAT_objects_read_by(const FEAT_record& f) {
    std::vector<tag_t> out;
    // The walk up to the feature, run once when an input's name is not in
    // its body now.
    FeatDryWalk dry(f.OwningPart());
    FeatUpdateWalk& walk = dry.walk;
    bool walked = false, built = false;
    for (const TRX::FeatureInput& in : f.inputs) {
        const bool face = in.kind == TRX::feature_input_face;
        if (!face && in.kind != TRX::feature_input_edge) {
            out.push_back(in.object);
            continue;
        }
        if (const tag_t now = FEAT_object_of_input(in)) {
            out.push_back(now);
            continue;
        }
        if (!walked) {
            walked = true;
            std::vector<FEATURE_RECORD*> before;
            for (FEATURE_RECORD* g : FEAT_ask_features(walk.part)) {
                if (g == &f) break;
                before.push_back(g);
            }
            try {
                walk.walk(before);
                built = true;
            } catch (const TRX::Error::Exception&) {
                // A history that does not build up to the feature: its
                // inputs not in their bodies now are gone.
            }
        }
        tag_t found = 0;
        const auto it = built ? walk.state.find(in.object) : walk.state.end();
        if (it != walk.state.end() && it->second &&
            KN::resolve(it->second->names, face ? KN::entity_face : KN::entity_edge, in.entity).outcome == KN::name_found)
            found = face ? TOPO_ask_face_of_name(in.object, in.entity) : TOPO_ask_edge_of_name(in.object, in.entity);
        out.push_back(found);
    }
    return out;
}

std::string FEAT__stored_walk_state(tag_t part) {
    auto found = feat_update_resumes().find(part);
    if (found == feat_update_resumes().end() || !PART_STORE::SavingWholePart(part)) return std::string();
    const FeatUpdateResume& r = found->second;
    // It stands only while the part is as the walk (or the creation) that
    // kept it left it: up to date, the feature still the last body
    // feature, its target the solid it built (read from a file: not given
    // new geometry since), and what the features before it store as it
    // was (as the walk found it).
    const FEATURE_RECORD* last = CM_ask_object_of_eid(r.last);
    const SolidBody* target = FEAT__body_of(r.body);
    if (!last || !target || last->body != r.body || last->OwningPart() != part || FEAT__out_of_date(part))
        return std::string();
    const std::vector<FEATURE_RECORD*> all = FEAT_ask_features(part);
    const size_t k = feat_update_resume_index(part, all);
    if (k == all.size() || all[k] != last || last->status != TRX::feature_built) return std::string();
    if (r.prior) {
        const TRX::FeatureCache& c = last->cache;
        if (!c.has_state || c.outputs.empty() || !c.outputs[0] || c.outputs[0]->body.Id() != r.after ||
            target->shape.Id() != r.after || c.input_id != r.prior->body.Id())
            return std::string();
    } else if (target->geometry_version != r.version) {
        return std::string();
    }
    std::string signature;
    if (!feat_update_signature(part, all, k, &signature) || (!r.signature.empty() && signature != r.signature))
        return std::string();
    std::string body = r.prior ? KN::write_body(r.prior->body) : r.body_bytes;
    std::string names = r.prior ? KN::write_names(r.prior->names) : r.names_bytes;
    PART_STORE::Writer w(part);
    w.PutI32(1);
    w.PutRef(r.last);
    w.PutRef(r.body);
    w.PutString(body);
    w.PutString(names);
    w.PutI64(static_cast<int64_t>(feat_update_check(body, names)));
    w.PutString(signature);
    return w.Bytes();
}

void FEAT__read_walk_state(tag_t part, const std::string& bytes, const PART_STORE::PidMap& pids) {
    feat_update_resumes().erase(part);
    if (bytes.empty()) return;
    // A stored state that cannot be read, or does not check, is not used:
    // the first update builds every feature.
    try {
        PART_STORE::Reader in(bytes.data(), bytes.size());
        if (in.GetI32() != 1) return;
        FeatUpdateResume r;
        r.last = pids.TagOf(in.GetRef());
        r.body = pids.TagOf(in.GetRef());
        r.body_bytes = in.GetString();
        r.names_bytes = in.GetString();
        const uint64_t check = static_cast<uint64_t>(in.GetI64());
        r.signature = in.GetString();
        if (!in.AtEnd() || check != feat_update_check(r.body_bytes, r.names_bytes) || r.signature.empty()) return;
        const auto* last = OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(r.last));
        const SolidBody* target = FEAT__body_of(r.body);
        // (The feature's references are resolved in their own step: its
        // target is compared at the first use.)
        if (!last || !target || last->OwningPart() != part || target->OwningPart() != part) return;
        r.version = target->geometry_version;
        feat_update_resumes()[part] = std::move(r);
    } catch (...) {
    }
}

void FEAT__forget_part(tag_t part) {
    auto gone = [part](tag_t t) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        return !o || o->OwningPart() == part;
    };
    for (auto it = feat_update_run_bases().begin(); it != feat_update_run_bases().end();)
        it = gone(it->first) ? feat_update_run_bases().erase(it) : std::next(it);
    for (auto it = feat_update_group_bases().begin(); it != feat_update_group_bases().end();)
        it = gone(it->first) ? feat_update_group_bases().erase(it) : std::next(it);
    feat_update_resumes().erase(part);
    FEAT__forget_part_index(part);
}

size_t FEAT_ask_kept_walk_entries() {
    return feat_update_run_bases().size() + feat_update_group_bases().size() + feat_update_resumes().size() +
           FSET__kept_image_sets();
}

namespace {
const bool feat_update_close_registered = (PART_register_close_fn(FEAT__forget_part), true);
}  // namespace
