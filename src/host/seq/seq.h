// Assembly sequencing: in which order the components of an assembly go
// together or come apart, as sequences of steps with times and costs, and
// the playback of that order.
//
// The host has two sequencing layers, the older (SEQ_*) and the newer
// (MSEQ_*), over one implementation: each layer has its own classes (a
// sequence of one layer is no sequence of the other), its own functions and
// its own session state (its module root); what a sequence and a step hold
// and do is shared.  ASMO_enabled() says which layer the host runs.
//
// Stored with the assembly part: sequences and steps are objects of that
// part.  A step names its component by its instance path (persistent ids,
// the first in the assembly part), so the name survives save and open; the
// marks (preassembled, ignored) are kept the same way.  The session state
// (sequencing entered, the context sequence, the newer layer's current step
// of each sequence, the older layer's active sequence) lives in the module
// roots, which are process-wide and outside the store.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes of sequencing.
constexpr int SEQ_ERR_not_sequence = 3510000;
constexpr int SEQ_ERR_not_step = 3510001;         // also: a reference or target that is no step of the sequence
constexpr int SEQ_ERR_not_in_part = 3510002;      // the part occurrence is no component of the sequence's part
constexpr int SEQ_ERR_no_part = 3510003;
constexpr int SEQ_ERR_bad_sequence_type = 3510025;
constexpr int SEQ_ERR_bad_step_type = 3510026;
constexpr int SEQ_ERR_not_active = 3510027;       // sequencing not entered, or no context sequence
constexpr int SEQ_ERR_old_not_sequence = 3140000;
constexpr int SEQ_ERR_old_no_sequence = 3140001;
constexpr int SEQ_ERR_name_used = 3140020;
constexpr int SEQ_ERR_no_public_value = 65;       // a host type without a public value

// Longest name, description or step text, in bytes.
constexpr size_t SEQ_max_text = 132;
// The step increment of a new sequence.
constexpr int SEQ_default_increment = 10;

// Step kinds.  Older layer: 0 assemble, 1 disassemble.  Newer layer: 3
// assemble, 2 disassemble; kinds 0, 1 and 4 to 7 are other motions that
// this host makes only through its testing surface.
constexpr int SEQ_kind_assemble = 0;
constexpr int SEQ_kind_disassemble = 1;
constexpr int MSEQ_kind_assemble = 3;
constexpr int MSEQ_kind_disassemble = 2;

namespace TRX {

// What a sequence of either layer holds.
class SEQ_sequence_base : public OM::Object {
    TRX_OM_CLASS(SEQ_sequence_base, OM::Object)
public:
    int EntityType() const override { return 160; }
    bool Newer() const;

    // Name and description: the pointers stay valid until the text changes
    // or the sequence goes.  Setting raises ERROR_bad_argument_code for a
    // null or over-long text, and for an empty name.
    const char* SequenceName() const { return Name().c_str(); }
    void SetSequenceName(const char* name);
    const char* Description() const { return description.c_str(); }
    void SetDescription(const char* text);
    int StepIncrement() const { return increment; }
    // Renumbers the steps (a step's number is its position times the
    // increment).
    void SetStepIncrement(int value);
    double TotalTime() const;
    double TotalCost() const;
    // The steps in order (host allocation, null for none); returns the count.
    int Steps(tag_t** out) const;
    // The component occurrences of the assembly's tree, in tree order, that
    // no step names and that are neither preassembled nor ignored (host
    // allocation, null for none); returns the count.
    int UnprocessedPartOccs(tag_t** out) const;
    // Marks.  0, or SEQ_ERR_not_in_part for a tag that is no component
    // occurrence of the sequence's part.  The newer layer passes an option
    // (0 to preassemble, 3 otherwise); any other value is refused with
    // ERROR_bad_argument_code.
    int Preassemble(tag_t part_occ, int option = 0);
    int RemovePreassembled(tag_t part_occ, int option = 3);
    int Ignore(tag_t part_occ, int option = 3);
    int RemoveIgnored(tag_t part_occ, int option = 3);
    bool IsPreassembled(tag_t part_occ) const;
    bool IsIgnored(tag_t part_occ) const;
    // The older layer's current step (stored with the sequence); 0 for none.
    tag_t CurrentStep() const;
    // The newer layer's sequence type (1 assembly, 2 disassembly, 3 service).
    int Type() const { return type; }

    // Stored.
    std::string description;
    int increment = SEQ_default_increment;
    int type = 1;
    std::vector<tag_t> steps;
    std::vector<std::vector<uint64_t>> preassembled, ignored;  // instance paths
    tag_t current = 0;                                          // older layer
    // While loading.
    std::vector<uint64_t> step_pids;
    uint64_t current_pid = 0;
};
class SEQ_sequence : public SEQ_sequence_base {
    TRX_OM_CLASS(SEQ_sequence, SEQ_sequence_base)
};
class MSEQ_sequence : public SEQ_sequence_base {
    TRX_OM_CLASS(MSEQ_sequence, SEQ_sequence_base)
};

// What a step of either layer holds.
class SEQ_step_base : public OM::Object {
    TRX_OM_CLASS(SEQ_step_base, OM::Object)
public:
    int EntityType() const override { return 161; }
    bool Newer() const;
    // Its position in its sequence (from 1) times the sequence's increment.
    int Number() const;
    double Time() const { return time; }
    double Cost() const { return cost; }
    int Kind() const { return kind; }
    // The part occurrence the step names: in the sequence's own tree
    // (context 0), or below `context`, an occurrence of the sequence's part
    // in another tree (else SEQ_ERR_not_in_part).  0 when the component is
    // gone.
    tag_t PartOccurrence(tag_t context) const;
    tag_t Sequence() const;

    // Stored.
    tag_t sequence = 0;
    std::vector<uint64_t> path;
    int kind = 0;
    double time = 0, cost = 0;
    std::string text;
    uint64_t sequence_pid = 0;  // while loading
};
class SEQ_step : public SEQ_step_base {
    TRX_OM_CLASS(SEQ_step, SEQ_step_base)
};
class MSEQ_step : public SEQ_step_base {
    TRX_OM_CLASS(MSEQ_step, SEQ_step_base)
};

// The session state of the older layer: the active sequence.
class SEQ_module_root : public OM::Object {
    TRX_OM_CLASS(SEQ_module_root, OM::Object)
public:
    // The active sequence (0 for none); the argument is the host's and unused.
    tag_t CurrentSequence(int which) const;
    // mode 0: `sequence` becomes the active one; mode 1: `step` becomes the
    // current step of `sequence` (a change of the sequence).
    void Activate(int mode, SEQ_sequence_base* sequence, SEQ_step_base* step);
    tag_t active = 0;
};

// The session state of the newer layer: sequencing entered, the context
// sequence, the current step of each sequence.
class MSEQ_module_root : public OM::Object {
    TRX_OM_CLASS(MSEQ_module_root, OM::Object)
public:
    bool IsSequencingActive() const { return active; }
    tag_t CurrentSequence() const;
    bool active = false;
    tag_t context = 0;
    std::map<tag_t, tag_t> current;  // sequence -> current step
};

}  // namespace TRX

// The classes for code outside the host library.
enum class SEQ_class { sequence, step, mseq_sequence, mseq_step };
TRX::OM::ClassId SEQ_class_id(SEQ_class c);

// Which layer the host runs: the host setting ZYHOST_NEW_SEQUENCING, read
// at every call; "0" is the older layer, anything else (unset too) the newer.
bool ASMO_enabled();

TRX::SEQ_module_root* SEQ__ask_module_root();
TRX::MSEQ_module_root* MSEQ__ask_module_root();

// --- Newer layer -------------------------------------------------------------

void MSEQ_enter_sequencing();
void MSEQ_exit_sequencing();
// A new sequence of `type` (1 to 3) in the assembly part; raises
// SEQ_ERR_name_used for a name in use, ERROR_bad_argument_code for a bad name.
TRX::MSEQ_sequence* MSEQ_create_typed_sequence(tag_t part, const char* name, int option, bool visible, int type);
bool MSEQ_is_sequence_name_unique(tag_t part, const char* name);
void MSEQ_make_context_sequence_with_defaults(tag_t sequence);
tag_t MSEQ_ask_context_sequence();
// An arrangement of the context sequence's part named `name`, holding the
// current positions of its components; *array: one flag per component
// occurrence in tree order, 1 in place at the current step (host
// allocation, null for none).  SEQ_ERR_not_active without a context sequence.
tag_t MSEQ_capture_arrangement(const char* name, int* count, int** array);
void MSEQ_delete_sequence(tag_t sequence);
// A step after `reference` (0: at the end).  A refusal comes back in
// *error (SEQ_ERR_not_step: the reference is no step of the sequence;
// ERROR_bad_argument_code: a null or over-long text) and no step is made.
tag_t MSEQ_create_assemble_step(tag_t sequence, tag_t part_occ, double time, double cost, const char* text,
                                tag_t reference, int option, int* error);
tag_t MSEQ_create_disassemble_step(tag_t sequence, tag_t part_occ, double time, double cost, const char* text,
                                   tag_t reference, int option, int* error);
// The steps that name the part occurrence (host allocation); the count.
int MSEQ_ask_all_steps_of_component(tag_t sequence, tag_t part_occ, tag_t** steps);
// The step takes the target's place (both of one sequence, else
// SEQ_ERR_not_step).
void MSEQ_move_step(tag_t step, tag_t target);
void MSEQ_delete_step(tag_t sequence, tag_t step);
void MSEQ_set_step_time(tag_t step, double time);
void MSEQ_set_step_cost(tag_t step, double cost);
tag_t MSEQ_ask_current_step(tag_t sequence);

struct MSEQ_options_t {
    uint8_t animate;    // show the motions
    uint8_t keep_view;  // leave the view as it is
    int frames;         // frames per motion when animating
};
void MSEQ_init_options(MSEQ_options_t* options);
void MSEQ_free_options(MSEQ_options_t* options);
// mode 1: the step becomes current in its sequence.
void MSEQ_make_current_step(int mode, tag_t step, const MSEQ_options_t* options);
// Playback of the context sequence (SEQ_ERR_not_active without one).
void MSEQ_playback_stepforward(const MSEQ_options_t* options);
void MSEQ_playback_stepreverse(const MSEQ_options_t* options);
void MSEQ_playback_play(const MSEQ_options_t* options, bool to_end);
void MSEQ_playback_reverseplay(const MSEQ_options_t* options, bool to_start);

// --- Older layer ---------------------------------------------------------------

// A new sequence; a refusal comes back in *error (SEQ_ERR_name_used,
// ERROR_bad_argument_code) with a null result.
TRX::SEQ_sequence* SEQ_create_sequence(tag_t part, const char* name, int option, bool visible, int* error);
bool SEQ_is_sequence_name_unique(tag_t part, const char* name);
void SEQ_delete_sequence(tag_t sequence);
tag_t SEQ_create_step(tag_t sequence, tag_t part_occ, int kind, double time, double cost, const char* text,
                      tag_t reference, bool visible, int* error);
// The steps of the given kinds that name the part occurrence (host
// allocation); the count.
int SEQ_ask_steps_of_component(tag_t sequence, tag_t part_occ, int n_kinds, const int* kinds, tag_t** steps);
void SEQ_move_step(tag_t step, tag_t target);
void SEQ_delete_step(tag_t sequence, tag_t step);
void SEQ_set_step_time(tag_t step, double time);
void SEQ_set_step_cost(tag_t step, double cost);
void SEQ_playback_stepforward(tag_t sequence);
void SEQ_playback_stepreverse(tag_t sequence);
// Play and reverse play work on the active sequence (SEQ_ERR_not_active
// without one).
void SEQ_playback_play(bool animate);
void SEQ_playback_reverseplay(bool animate);

// --- Occurrence service ------------------------------------------------------------

// The newer (motions) and older sequences of a part (host allocation, null
// for none).
void OCC_ask_seq_motions(tag_t part, int* count, tag_t** sequences);
void OCC_ask_sequences(tag_t part, int* count, tag_t** sequences);
