// Sequences and steps of both sequencing layers: what they hold, how they
// are stored, and the layers' functions over them.
#include "host/seq/seq.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/testing.h"

using TRX::MSEQ_sequence;
using TRX::MSEQ_step;
using TRX::SEQ_sequence;
using TRX::SEQ_sequence_base;
using TRX::SEQ_step;
using TRX::SEQ_step_base;

namespace {

using SeqPath = std::vector<uint64_t>;

// --- Objects of either layer ----------------------------------------------------

SEQ_sequence_base* seq_sequence_of(tag_t tag) {
    return OM_cast<SEQ_sequence_base>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
}
SEQ_step_base* seq_step_of(tag_t tag) { return OM_cast<SEQ_step_base>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr); }

// A sequence of the given layer, else the layer's refusal.
SEQ_sequence_base* seq_checked_sequence(tag_t tag, bool newer) {
    if (tag && !TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::SEQ_sequence");
    SEQ_sequence_base* s = seq_sequence_of(tag);
    if (!s || s->Newer() != newer)
        ERROR_raise("seq", __LINE__, SEQ_ERR_not_sequence, "Tag %u is not a sequence of this layer", tag);
    return s;
}
SEQ_step_base* seq_checked_step(tag_t tag, bool newer) {
    if (tag && !TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::SEQ_step");
    SEQ_step_base* s = seq_step_of(tag);
    if (!s || s->Newer() != newer)
        ERROR_raise("seq", __LINE__, SEQ_ERR_not_step, "Tag %u is not a step of this layer", tag);
    return s;
}

void seq_check_text(const char* text, bool is_name) {
    if (!text) ERROR_raise("seq", __LINE__, ERROR_bad_argument_code, "no text");
    if (std::strlen(text) > SEQ_max_text)
        ERROR_raise("seq", __LINE__, ERROR_bad_argument_code, "a text longer than %zu bytes", SEQ_max_text);
    if (is_name && !*text) ERROR_raise("seq", __LINE__, ERROR_bad_argument_code, "an empty name");
}

// --- Component occurrences by instance path ---------------------------------------

SeqPath seq_path_of(const TRX::PartOccurrence* occ) { return occ ? ASSY_ask_path_of_part_occ(occ->Tag()) : SeqPath(); }

// The component occurrences of the part's own tree, in tree order.
std::vector<TRX::PartOccurrence*> seq_components(tag_t part) {
    std::vector<TRX::PartOccurrence*> out;
    const assy::Tree* tree = assy::tree_of(part);
    if (!tree) return out;
    for (tag_t t : tree->order)
        if (t != tree->root)
            if (TRX::PartOccurrence* o = assy::part_occ_of(t)) out.push_back(o);
    return out;
}

// The path of a component occurrence of the sequence's part, or empty for
// anything else.
SeqPath seq_component_path(const SEQ_sequence_base* s, tag_t part_occ) {
    TRX::PartOccurrence* occ = part_occ ? assy::part_occ_of(part_occ) : nullptr;
    if (!occ || !occ->parent || occ->OwningPart() != s->OwningPart()) return SeqPath();
    return seq_path_of(occ);
}

// The occurrence below `from` along `path`, 0 when the path is gone.
tag_t seq_follow(tag_t from, const SeqPath& path) { return ASSY_follow_path(from, path); }

bool seq_has(const std::vector<SeqPath>& marks, const SeqPath& p) {
    return std::find(marks.begin(), marks.end(), p) != marks.end();
}

// A change of a mark list.
int seq_mark(SEQ_sequence_base* s, std::vector<SeqPath> SEQ_sequence_base::*marks, tag_t part_occ, bool on,
             int option, int wanted) {
    if (option != wanted) return ERROR_bad_argument_code;
    SeqPath p = seq_component_path(s, part_occ);
    if (p.empty()) return SEQ_ERR_not_in_part;
    std::vector<SeqPath>& list = s->*marks;
    auto it = std::find(list.begin(), list.end(), p);
    if ((it != list.end()) == on) return 0;
    OM_note_modify(s);
    if (on)
        list.push_back(p);
    else
        list.erase(it);
    return 0;
}

bool seq_is_assemble(const SEQ_step_base* st, bool newer) {
    return st->kind == (newer ? MSEQ_kind_assemble : SEQ_kind_assemble);
}
bool seq_is_disassemble(const SEQ_step_base* st, bool newer) {
    return st->kind == (newer ? MSEQ_kind_disassemble : SEQ_kind_disassemble);
}

// The live steps of a sequence, in order.
std::vector<SEQ_step_base*> seq_live_steps(const SEQ_sequence_base* s) {
    std::vector<SEQ_step_base*> out;
    for (tag_t t : s->steps)
        if (SEQ_step_base* st = seq_step_of(t)) out.push_back(st);
    return out;
}

// Position of a step in its sequence (0-based), -1 when it is not there.
int seq_index_of(const SEQ_sequence_base* s, tag_t step) {
    auto it = std::find(s->steps.begin(), s->steps.end(), step);
    return it == s->steps.end() ? -1 : static_cast<int>(it - s->steps.begin());
}

tag_t* seq_host_tags(const std::vector<tag_t>& v) { return assy::host_tags(v); }

// --- Storage ---------------------------------------------------------------------------

constexpr int kSeqPayloadVersion = 1;

void seq_put_paths(PART_STORE::Writer& out, const std::vector<SeqPath>& paths) {
    out.PutI32(static_cast<int32_t>(paths.size()));
    for (const SeqPath& p : paths) {
        out.PutI32(static_cast<int32_t>(p.size()));
        for (uint64_t x : p) out.PutI64(static_cast<int64_t>(x));
    }
}
int seq_get_count(PART_STORE::Reader& in) {
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    return n;
}
SeqPath seq_get_path(PART_STORE::Reader& in) {
    int m = in.GetI32();
    if (m < 1) throw std::runtime_error("empty path");
    SeqPath p;
    for (int k = 0; k < m; ++k) p.push_back(static_cast<uint64_t>(in.GetI64()));
    return p;
}
std::vector<SeqPath> seq_get_paths(PART_STORE::Reader& in) {
    std::vector<SeqPath> out;
    for (int i = 0, n = seq_get_count(in); i < n; ++i) out.push_back(seq_get_path(in));
    return out;
}
void seq_check_version(PART_STORE::Reader& in) {
    int v = in.GetI32();
    if (v < 1) throw std::runtime_error("bad sequence payload version");
    if (v > kSeqPayloadVersion) throw PART_STORE::Refused{641014};
}

void seq_write_sequence(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SEQ_sequence_base&>(o);
    out.PutI32(kSeqPayloadVersion);
    out.PutString(s.description);
    out.PutI32(s.increment);
    out.PutI32(s.type);
    out.PutRef(s.current);
    out.PutI32(static_cast<int32_t>(s.steps.size()));
    for (tag_t t : s.steps) out.PutRef(t);
    seq_put_paths(out, s.preassembled);
    seq_put_paths(out, s.ignored);
}
template <class T>
std::unique_ptr<TRX::OM::Object> seq_read_sequence(PART_STORE::Reader& in) {
    std::unique_ptr<T> s(new T);
    seq_check_version(in);
    s->description = in.GetString();
    s->increment = in.GetI32();
    s->type = in.GetI32();
    s->current_pid = in.GetRef();
    for (int i = 0, n = seq_get_count(in); i < n; ++i) s->step_pids.push_back(in.GetRef());
    s->preassembled = seq_get_paths(in);
    s->ignored = seq_get_paths(in);
    return s;
}
void seq_resolve_sequence(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SEQ_sequence_base&>(o);
    s.steps.clear();
    for (uint64_t pid : s.step_pids)
        if (tag_t t = pids.TagOf(pid)) s.steps.push_back(t);
    s.step_pids.clear();
    s.current = pids.TagOf(s.current_pid);
    s.current_pid = 0;
}

void seq_write_step(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& st = static_cast<const SEQ_step_base&>(o);
    out.PutI32(kSeqPayloadVersion);
    out.PutRef(st.sequence);
    out.PutI32(st.kind);
    out.PutF64(st.time);
    out.PutF64(st.cost);
    out.PutString(st.text);
    out.PutI32(static_cast<int32_t>(st.path.size()));
    for (uint64_t x : st.path) out.PutI64(static_cast<int64_t>(x));
}
template <class T>
std::unique_ptr<TRX::OM::Object> seq_read_step(PART_STORE::Reader& in) {
    std::unique_ptr<T> st(new T);
    seq_check_version(in);
    st->sequence_pid = in.GetRef();
    st->kind = in.GetI32();
    st->time = in.GetF64();
    st->cost = in.GetF64();
    st->text = in.GetString();
    st->path = seq_get_path(in);
    return st;
}
void seq_resolve_step(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& st = static_cast<SEQ_step_base&>(o);
    st.sequence = pids.TagOf(st.sequence_pid);
    st.sequence_pid = 0;
}

const bool seq_registered = [] {
    PART_STORE::RegisterClass("SEQ_sequence", seq_write_sequence, seq_read_sequence<SEQ_sequence>,
                              seq_resolve_sequence);
    PART_STORE::RegisterClass("MSEQ_sequence", seq_write_sequence, seq_read_sequence<MSEQ_sequence>,
                              seq_resolve_sequence);
    PART_STORE::RegisterClass("SEQ_step", seq_write_step, seq_read_step<SEQ_step>, seq_resolve_step);
    PART_STORE::RegisterClass("MSEQ_step", seq_write_step, seq_read_step<MSEQ_step>, seq_resolve_step);
    return true;
}();

// --- Session state ----------------------------------------------------------------------

TRX::SEQ_module_root& seq_old_root() {
    static auto& r = *new TRX::SEQ_module_root;
    return r;
}
TRX::MSEQ_module_root& seq_new_root() {
    static auto& r = *new TRX::MSEQ_module_root;
    return r;
}
void seq_left(std::vector<std::string>* out) {
    if (seq_new_root().active) out->push_back("sequencing active");
}
void seq_reset() {
    seq_old_root().active = 0;
    TRX::MSEQ_module_root& n = seq_new_root();
    n.active = false;
    n.context = 0;
    n.current.clear();
}
const HOST_reset_registration seq_registration{{"sequencing", HOST_RESET_service, seq_left, seq_reset}};

// --- Shared operations -----------------------------------------------------------------

template <class Seq>
Seq* seq_create(tag_t part, const char* name, int type) {
    if (!part) ERROR_raise("seq", __LINE__, SEQ_ERR_no_part, "no part");
    assy::checked_part(part);
    seq_check_text(name, true);
    bool newer = std::is_same<Seq, MSEQ_sequence>::value;
    if (!(newer ? MSEQ_is_sequence_name_unique(part, name) : SEQ_is_sequence_name_unique(part, name)))
        ERROR_raise("seq", __LINE__, SEQ_ERR_name_used, "A sequence named %s exists in the part", name);
    Seq* s = OM_create<Seq>(part);
    s->SetName(name);
    s->type = type;
    return s;
}

bool seq_name_unique(tag_t part, const char* name, bool newer) {
    if (!name) return true;
    for (tag_t t : OM_ask_part_objects(part))
        if (SEQ_sequence_base* s = seq_sequence_of(t))
            if (s->Newer() == newer && s->Name() == name) return false;
    return true;
}

void seq_delete_sequence(tag_t sequence, bool newer) {
    SEQ_sequence_base* s = seq_checked_sequence(sequence, newer);
    for (tag_t t : s->steps)
        if (seq_step_of(t)) OM_delete_object(t);
    OM_delete_object(sequence);
    if (newer) {
        seq_new_root().current.erase(sequence);
        if (seq_new_root().context == sequence) seq_new_root().context = 0;
    } else if (seq_old_root().active == sequence) {
        seq_old_root().active = 0;
    }
}

tag_t seq_create_step(tag_t sequence, tag_t part_occ, int kind, double time, double cost, const char* text,
                      tag_t reference, bool newer, int* error) {
    *error = 0;
    SEQ_sequence_base* s = seq_checked_sequence(sequence, newer);
    SeqPath p = seq_component_path(s, part_occ);
    if (p.empty()) ERROR_raise("seq", __LINE__, SEQ_ERR_not_in_part, "Tag %u is no component of the part", part_occ);
    int at = static_cast<int>(s->steps.size());
    if (reference) {
        SEQ_step_base* ref = seq_step_of(reference);
        int i = seq_index_of(s, reference);
        if (!ref || ref->Newer() != newer || i < 0) {
            *error = SEQ_ERR_not_step;
            return 0;
        }
        at = i + 1;
    }
    // A time or cost that is not a number would make the sequence's own
    // sums none.
    if (!text || std::strlen(text) > SEQ_max_text || !std::isfinite(time) || !std::isfinite(cost)) {
        *error = ERROR_bad_argument_code;
        return 0;
    }
    SEQ_step_base* st = newer ? static_cast<SEQ_step_base*>(OM_create<MSEQ_step>(s->OwningPart()))
                              : static_cast<SEQ_step_base*>(OM_create<SEQ_step>(s->OwningPart()));
    st->sequence = sequence;
    st->path = p;
    st->kind = kind;
    st->time = time;
    st->cost = cost;
    st->text = text;
    OM_note_modify(s);
    s->steps.insert(s->steps.begin() + at, st->Tag());
    return st->Tag();
}

int seq_steps_of_component(tag_t sequence, tag_t part_occ, bool newer, const std::vector<int>* kinds,
                           tag_t** out) {
    SEQ_sequence_base* s = seq_checked_sequence(sequence, newer);
    *out = nullptr;
    SeqPath p = seq_component_path(s, part_occ);
    std::vector<tag_t> v;
    if (!p.empty())
        for (SEQ_step_base* st : seq_live_steps(s))
            if (st->path == p && (!kinds || std::count(kinds->begin(), kinds->end(), st->kind)))
                v.push_back(st->Tag());
    *out = seq_host_tags(v);
    return static_cast<int>(v.size());
}

void seq_move_step(tag_t step, tag_t target, bool newer) {
    SEQ_step_base* st = seq_checked_step(step, newer);
    SEQ_step_base* to = seq_checked_step(target, newer);
    SEQ_sequence_base* s = seq_checked_sequence(st->sequence, newer);
    int from = seq_index_of(s, step), dest = seq_index_of(s, target);
    if (to->sequence != st->sequence || from < 0 || dest < 0)
        ERROR_raise("seq", __LINE__, SEQ_ERR_not_step, "Step %u is not of the step's sequence", target);
    if (from == dest) return;
    OM_note_modify(s);
    s->steps.erase(s->steps.begin() + from);
    s->steps.insert(s->steps.begin() + dest, step);
}

void seq_delete_step(tag_t sequence, tag_t step, bool newer) {
    SEQ_sequence_base* s = seq_checked_sequence(sequence, newer);
    seq_checked_step(step, newer);
    int i = seq_index_of(s, step);
    if (i < 0) ERROR_raise("seq", __LINE__, SEQ_ERR_not_step, "Step %u is not of the sequence", step);
    // The step before a deleted current step becomes current.
    tag_t before = i > 0 ? s->steps[static_cast<size_t>(i - 1)] : 0;
    OM_note_modify(s);
    s->steps.erase(s->steps.begin() + i);
    if (s->current == step) s->current = before;
    auto& cur = seq_new_root().current;
    auto it = cur.find(sequence);
    if (it != cur.end() && it->second == step) it->second = before;
    OM_delete_object(step);
}

void seq_set_value(tag_t step, bool newer, double SEQ_step_base::*field, double value) {
    SEQ_step_base* st = seq_checked_step(step, newer);
    if (!std::isfinite(value)) ERROR_raise("seq", __LINE__, ERROR_bad_argument_code, "a step's value of %g", value);
    OM_note_modify(st);
    st->*field = value;
}

// The current step of a sequence as a position: 0 before the first step,
// i for the i-th.
int seq_position(const SEQ_sequence_base* s, tag_t current) {
    int i = current ? seq_index_of(s, current) : -1;
    return i < 0 ? 0 : i + 1;
}
tag_t seq_step_at(const SEQ_sequence_base* s, int position) {
    return position <= 0 ? 0 : s->steps[static_cast<size_t>(position - 1)];
}
// Playback: one forward (+1), one back (-1), to the end (+big), to the start.
int seq_moved(int position, int n, int how) {
    switch (how) {
        case 0: return std::min(position + 1, n);
        case 1: return std::max(position - 1, 0);
        case 2: return n;
        default: return 0;
    }
}

// The context sequence of the newer layer, live.
SEQ_sequence_base* seq_context() {
    tag_t c = seq_new_root().context;
    SEQ_sequence_base* s = seq_sequence_of(c);
    if (!s || !s->Newer())
        ERROR_raise("seq", __LINE__, SEQ_ERR_not_active, "There is no context sequence");
    return s;
}

void seq_playback_new(int how) {
    SEQ_sequence_base* s = seq_context();
    tag_t cur = MSEQ_ask_current_step(s->Tag());
    int n = static_cast<int>(s->steps.size());
    seq_new_root().current[s->Tag()] = seq_step_at(s, seq_moved(seq_position(s, cur), n, how));
}

void seq_playback_old(SEQ_sequence_base* s, int how) {
    int n = static_cast<int>(s->steps.size());
    tag_t next = seq_step_at(s, seq_moved(seq_position(s, s->CurrentStep()), n, how));
    if (next == s->current) return;
    OM_note_modify(s);
    s->current = next;
}

}  // namespace

// --- Sequence and step ----------------------------------------------------------------------

bool SEQ_sequence_base::Newer() const { return OM_cast<const MSEQ_sequence>(this) != nullptr; }
bool SEQ_step_base::Newer() const { return OM_cast<const MSEQ_step>(this) != nullptr; }

void SEQ_sequence_base::SetSequenceName(const char* name) {
    seq_check_text(name, true);
    OM_note_modify(this);
    SetName(name);
}

void SEQ_sequence_base::SetDescription(const char* text) {
    seq_check_text(text, false);
    OM_note_modify(this);
    description = text;
}

void SEQ_sequence_base::SetStepIncrement(int value) {
    if (value == increment) return;
    OM_note_modify(this);
    increment = value;
}

double SEQ_sequence_base::TotalTime() const {
    double t = 0;
    for (SEQ_step_base* st : seq_live_steps(this)) t += st->time;
    return t;
}
double SEQ_sequence_base::TotalCost() const {
    double c = 0;
    for (SEQ_step_base* st : seq_live_steps(this)) c += st->cost;
    return c;
}

int SEQ_sequence_base::Steps(tag_t** out) const {
    std::vector<tag_t> v;
    for (SEQ_step_base* st : seq_live_steps(this)) v.push_back(st->Tag());
    *out = seq_host_tags(v);
    return static_cast<int>(v.size());
}

int SEQ_sequence_base::UnprocessedPartOccs(tag_t** out) const {
    std::vector<SeqPath> named;
    for (SEQ_step_base* st : seq_live_steps(this)) named.push_back(st->path);
    std::vector<tag_t> v;
    for (TRX::PartOccurrence* occ : seq_components(OwningPart())) {
        SeqPath p = seq_path_of(occ);
        if (!seq_has(named, p) && !seq_has(preassembled, p) && !seq_has(ignored, p)) v.push_back(occ->Tag());
    }
    *out = seq_host_tags(v);
    return static_cast<int>(v.size());
}

int SEQ_sequence_base::Preassemble(tag_t part_occ, int option) {
    return seq_mark(this, &SEQ_sequence_base::preassembled, part_occ, true, option, 0);
}
int SEQ_sequence_base::RemovePreassembled(tag_t part_occ, int option) {
    return seq_mark(this, &SEQ_sequence_base::preassembled, part_occ, false, option, 3);
}
int SEQ_sequence_base::Ignore(tag_t part_occ, int option) {
    return seq_mark(this, &SEQ_sequence_base::ignored, part_occ, true, option, 3);
}
int SEQ_sequence_base::RemoveIgnored(tag_t part_occ, int option) {
    return seq_mark(this, &SEQ_sequence_base::ignored, part_occ, false, option, 3);
}
bool SEQ_sequence_base::IsPreassembled(tag_t part_occ) const {
    SeqPath p = seq_component_path(this, part_occ);
    return !p.empty() && seq_has(preassembled, p);
}
bool SEQ_sequence_base::IsIgnored(tag_t part_occ) const {
    SeqPath p = seq_component_path(this, part_occ);
    return !p.empty() && seq_has(ignored, p);
}

tag_t SEQ_sequence_base::CurrentStep() const { return seq_index_of(this, current) < 0 ? 0 : current; }

int SEQ_step_base::Number() const {
    SEQ_sequence_base* s = seq_sequence_of(sequence);
    int i = s ? seq_index_of(s, Tag()) : -1;
    return i < 0 ? 0 : (i + 1) * s->increment;
}

tag_t SEQ_step_base::PartOccurrence(tag_t context) const {
    SEQ_sequence_base* s = seq_sequence_of(sequence);
    if (!s) return 0;
    tag_t from = 0;
    if (context) {
        TRX::PartOccurrence* ctx = assy::checked_part_occ(context);
        if (assy::part_of_file(ctx->file) != s->OwningPart())
            ERROR_raise("seq", __LINE__, SEQ_ERR_not_in_part, "Occurrence %u is not of the sequence's part", context);
        from = context;
    } else {
        const assy::Tree* tree = assy::tree_of(s->OwningPart());
        if (!tree) return 0;
        from = tree->root;
    }
    return seq_follow(from, path);
}

tag_t SEQ_step_base::Sequence() const { return seq_sequence_of(sequence) ? sequence : 0; }

tag_t TRX::SEQ_module_root::CurrentSequence(int) const {
    SEQ_sequence_base* s = seq_sequence_of(active);
    return s && !s->Newer() ? active : 0;
}

void TRX::SEQ_module_root::Activate(int mode, SEQ_sequence_base* sequence, SEQ_step_base* step) {
    if (!sequence || sequence->Newer()) ERROR_raise("seq", __LINE__, SEQ_ERR_not_sequence, "no sequence");
    if (mode == 0) {
        active = sequence->Tag();
        return;
    }
    if (!step || seq_index_of(sequence, step->Tag()) < 0)
        ERROR_raise("seq", __LINE__, SEQ_ERR_not_step, "The step is not of the sequence");
    if (sequence->current == step->Tag()) return;
    OM_note_modify(sequence);
    sequence->current = step->Tag();
}

tag_t TRX::MSEQ_module_root::CurrentSequence() const {
    SEQ_sequence_base* s = seq_sequence_of(context);
    return s && s->Newer() ? context : 0;
}

TRX::OM::ClassId SEQ_class_id(SEQ_class c) {
    switch (c) {
        case SEQ_class::sequence: return SEQ_sequence::ThisClassId();
        case SEQ_class::step: return SEQ_step::ThisClassId();
        case SEQ_class::mseq_sequence: return MSEQ_sequence::ThisClassId();
        case SEQ_class::mseq_step: return MSEQ_step::ThisClassId();
    }
    return 0;
}

bool ASMO_enabled() {
    const char* v = ENV_translate_variable("ZYHOST_NEW_SEQUENCING");
    return !(v && std::strcmp(v, "0") == 0);
}

TRX::SEQ_module_root* SEQ__ask_module_root() { return &seq_old_root(); }
TRX::MSEQ_module_root* MSEQ__ask_module_root() { return &seq_new_root(); }

// --- Newer layer -------------------------------------------------------------------------

void MSEQ_enter_sequencing() {
    HOST__check_fault("MSEQ_enter_sequencing");
    seq_new_root().active = true;
}
void MSEQ_exit_sequencing() {
    TRX::MSEQ_module_root& r = seq_new_root();
    r.active = false;
    r.context = 0;
    r.current.clear();
}

TRX::MSEQ_sequence* MSEQ_create_typed_sequence(tag_t part, const char* name, int, bool, int type) {
    if (type < 1 || type > 3) ERROR_raise("seq", __LINE__, SEQ_ERR_bad_sequence_type, "Invalid sequence type %d", type);
    return seq_create<MSEQ_sequence>(part, name, type);
}

bool MSEQ_is_sequence_name_unique(tag_t part, const char* name) { return seq_name_unique(part, name, true); }

void MSEQ_make_context_sequence_with_defaults(tag_t sequence) {
    seq_checked_sequence(sequence, true);
    seq_new_root().context = sequence;
}

tag_t MSEQ_ask_context_sequence() { return seq_new_root().CurrentSequence(); }

tag_t MSEQ_capture_arrangement(const char* name, int* count, int** array) {
    *count = 0;
    *array = nullptr;
    SEQ_sequence_base* s = seq_context();
    tag_t part = s->OwningPart();
    int upto = seq_position(s, MSEQ_ask_current_step(s->Tag()));
    std::vector<SEQ_step_base*> steps;
    for (int i = 0; i < upto; ++i)
        if (SEQ_step_base* st = seq_step_of(s->steps[static_cast<size_t>(i)])) steps.push_back(st);
    std::vector<TRX::PartOccurrence*> comps = seq_components(part);
    std::vector<int> flags;
    for (TRX::PartOccurrence* occ : comps) {
        SeqPath p = seq_path_of(occ);
        bool placed = false;
        for (SEQ_step_base* st : steps)
            if (st->path == p) {
                if (seq_is_assemble(st, true)) placed = true;
                if (seq_is_disassemble(st, true)) placed = false;
            }
        flags.push_back(placed || seq_has(s->preassembled, p) ? 1 : 0);
    }
    // The positions of the part's own components as they stand now.
    std::vector<std::pair<tag_t, std::vector<double>>> positions;
    for (TRX::PartOccurrence* occ : comps)
        if (assy::part_occ_of(occ->parent) && !assy::part_occ_of(occ->parent)->parent)
            positions.emplace_back(occ->instance, std::vector<double>(occ->transform, occ->transform + 16));
    tag_t arrangement = CONFG_create_configuration(part, name);
    for (const auto& pos : positions) CONFG_set_position(arrangement, pos.first, pos.second.data());
    if (!flags.empty()) {
        *array = static_cast<int*>(SM_alloc(flags.size() * sizeof(int)));
        std::memcpy(*array, flags.data(), flags.size() * sizeof(int));
    }
    *count = static_cast<int>(flags.size());
    return arrangement;
}

void MSEQ_delete_sequence(tag_t sequence) { seq_delete_sequence(sequence, true); }

tag_t MSEQ_create_assemble_step(tag_t sequence, tag_t part_occ, double time, double cost, const char* text,
                                tag_t reference, int, int* error) {
    return seq_create_step(sequence, part_occ, MSEQ_kind_assemble, time, cost, text, reference, true, error);
}
tag_t MSEQ_create_disassemble_step(tag_t sequence, tag_t part_occ, double time, double cost, const char* text,
                                   tag_t reference, int, int* error) {
    return seq_create_step(sequence, part_occ, MSEQ_kind_disassemble, time, cost, text, reference, true, error);
}

int MSEQ_ask_all_steps_of_component(tag_t sequence, tag_t part_occ, tag_t** steps) {
    return seq_steps_of_component(sequence, part_occ, true, nullptr, steps);
}

void MSEQ_move_step(tag_t step, tag_t target) { seq_move_step(step, target, true); }
void MSEQ_delete_step(tag_t sequence, tag_t step) { seq_delete_step(sequence, step, true); }
void MSEQ_set_step_time(tag_t step, double time) { seq_set_value(step, true, &SEQ_step_base::time, time); }
void MSEQ_set_step_cost(tag_t step, double cost) { seq_set_value(step, true, &SEQ_step_base::cost, cost); }

tag_t MSEQ_ask_current_step(tag_t sequence) {
    SEQ_sequence_base* s = seq_checked_sequence(sequence, true);
    auto& cur = seq_new_root().current;
    auto it = cur.find(sequence);
    if (it == cur.end()) return 0;
    return seq_index_of(s, it->second) < 0 ? 0 : it->second;
}

void MSEQ_init_options(MSEQ_options_t* options) { *options = MSEQ_options_t{1, 0, 10}; }
void MSEQ_free_options(MSEQ_options_t* options) { *options = MSEQ_options_t{}; }

void MSEQ_make_current_step(int, tag_t step, const MSEQ_options_t*) {
    SEQ_step_base* st = seq_checked_step(step, true);
    SEQ_sequence_base* s = seq_checked_sequence(st->sequence, true);
    if (seq_index_of(s, step) < 0) ERROR_raise("seq", __LINE__, SEQ_ERR_not_step, "The step is not of the sequence");
    seq_new_root().current[s->Tag()] = step;
}

void MSEQ_playback_stepforward(const MSEQ_options_t*) { seq_playback_new(0); }
void MSEQ_playback_stepreverse(const MSEQ_options_t*) { seq_playback_new(1); }
void MSEQ_playback_play(const MSEQ_options_t*, bool) { seq_playback_new(2); }
void MSEQ_playback_reverseplay(const MSEQ_options_t*, bool) { seq_playback_new(3); }

// --- Older layer ---------------------------------------------------------------------------

TRX::SEQ_sequence* SEQ_create_sequence(tag_t part, const char* name, int, bool, int* error) {
    *error = 0;
    try {
        return seq_create<SEQ_sequence>(part, name, 1);
    } catch (const TRX::Error::Exception& e) {
        *error = e.askCode();
        return nullptr;
    }
}

bool SEQ_is_sequence_name_unique(tag_t part, const char* name) { return seq_name_unique(part, name, false); }
void SEQ_delete_sequence(tag_t sequence) { seq_delete_sequence(sequence, false); }

tag_t SEQ_create_step(tag_t sequence, tag_t part_occ, int kind, double time, double cost, const char* text,
                      tag_t reference, bool, int* error) {
    return seq_create_step(sequence, part_occ, kind, time, cost, text, reference, false, error);
}

int SEQ_ask_steps_of_component(tag_t sequence, tag_t part_occ, int n_kinds, const int* kinds, tag_t** steps) {
    std::vector<int> k(kinds, kinds + std::max(n_kinds, 0));
    return seq_steps_of_component(sequence, part_occ, false, &k, steps);
}

void SEQ_move_step(tag_t step, tag_t target) { seq_move_step(step, target, false); }
void SEQ_delete_step(tag_t sequence, tag_t step) { seq_delete_step(sequence, step, false); }
void SEQ_set_step_time(tag_t step, double time) { seq_set_value(step, false, &SEQ_step_base::time, time); }
void SEQ_set_step_cost(tag_t step, double cost) { seq_set_value(step, false, &SEQ_step_base::cost, cost); }

void SEQ_playback_stepforward(tag_t sequence) { seq_playback_old(seq_checked_sequence(sequence, false), 0); }
void SEQ_playback_stepreverse(tag_t sequence) { seq_playback_old(seq_checked_sequence(sequence, false), 1); }

namespace {
SEQ_sequence_base* seq_active_old() {
    tag_t a = seq_old_root().CurrentSequence(0);
    if (!a) ERROR_raise("seq", __LINE__, SEQ_ERR_not_active, "There is no active sequence");
    return seq_sequence_of(a);
}
}  // namespace

void SEQ_playback_play(bool) { seq_playback_old(seq_active_old(), 2); }
void SEQ_playback_reverseplay(bool) { seq_playback_old(seq_active_old(), 3); }

// --- Occurrence service ------------------------------------------------------------------

namespace {
void seq_of_part(tag_t part, bool newer, int* count, tag_t** out) {
    *count = 0;
    *out = nullptr;
    assy::checked_part(part);
    std::vector<tag_t> v;
    for (tag_t t : OM_ask_part_objects(part))
        if (SEQ_sequence_base* s = seq_sequence_of(t))
            if (s->Newer() == newer) v.push_back(t);
    *out = seq_host_tags(v);
    *count = static_cast<int>(v.size());
}
}  // namespace

void OCC_ask_seq_motions(tag_t part, int* count, tag_t** sequences) { seq_of_part(part, true, count, sequences); }
void OCC_ask_sequences(tag_t part, int* count, tag_t** sequences) { seq_of_part(part, false, count, sequences); }

// --- Testing surface ----------------------------------------------------------------------

bool HOST_TEST_set_step_kind(uint32_t step, int kind) {
    SEQ_step_base* st = seq_step_of(step);
    if (!st) return false;
    OM_note_modify(st);
    st->kind = kind;
    return true;
}

bool HOST_TEST_set_sequence_type(uint32_t sequence, int type) {
    SEQ_sequence_base* s = seq_sequence_of(sequence);
    if (!s) return false;
    OM_note_modify(s);
    s->type = type;
    return true;
}
