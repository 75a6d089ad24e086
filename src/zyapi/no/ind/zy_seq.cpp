// Assembly sequences on the host's two sequencing layers: sequences, their
// marks and totals, steps, the current step and playback.  Each export asks
// the host's switch (ASMO_enabled) where its two paths part; the earliest
// level has the older layer alone and never asks.
#include <cstring>

#include "host/assy/assy.h"
#include "host/occ/ngc.h"
#include "host/seq/seq.h"
#include "host/sm/sm.h"
#include "zy_assem.h"
#include "zy_frame.h"
#include "zy_sys.h"
#include "zy_undo_helpers.h"

namespace {

bool zy_seq_newer() { return !zy::at_level(zy::Level::Earliest) && ASMO_enabled(); }
bool zy_seq_earliest() { return zy::at_level(zy::Level::Earliest); }

// The codes of the sequence and step tests.
int zy_seq_not_sequence() { return zy_seq_earliest() ? SEQ_ERR_old_not_sequence : SEQ_ERR_not_sequence; }
int zy_seq_not_step() { return zy_seq_earliest() ? SEQ_ERR_old_no_sequence : SEQ_ERR_not_step; }

bool zy_seq_is_a(tag_t tag, SEQ_class cls) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), SEQ_class_id(cls));
}

// The sequence test: the sequence of the layer, or null.
TRX::SEQ_sequence_base* zy_seq_sequence(tag_t tag, bool newer) {
    if (!zy_seq_is_a(tag, newer ? SEQ_class::mseq_sequence : SEQ_class::sequence)) return nullptr;
    return static_cast<TRX::SEQ_sequence_base*>(TAG_ask_pointer_of_tag(tag));
}
// The step test.
TRX::SEQ_step_base* zy_seq_step(tag_t tag, bool newer) {
    if (!zy_seq_is_a(tag, newer ? SEQ_class::mseq_step : SEQ_class::step)) return nullptr;
    return static_cast<TRX::SEQ_step_base*>(TAG_ask_pointer_of_tag(tag));
}

bool zy_seq_active() { return !zy_seq_newer() || MSEQ__ask_module_root()->IsSequencingActive(); }

// A newer-layer sequence that becomes the context sequence; NULL_TAG when
// the host made none.
void zy_seq_create_mseq(int type, tag_t part, const char* name, zy_tag_t* sequence) {
    *sequence = NULL_TAG;
    TRX::MSEQ_sequence* s = MSEQ_create_typed_sequence(part, name, 0, true, type);
    if (!s) return;
    *sequence = s->Tag();
    MSEQ_make_context_sequence_with_defaults(s->Tag());
}

// Public step type to the layer's kind; false when refused.
bool zy_seq_kind_of(int type, bool newer, int* kind) {
    int assemble = zy_seq_earliest() ? 0 : ZY_ASSEM_STEP_ASSEMBLE;
    int disassemble = zy_seq_earliest() ? 1 : ZY_ASSEM_STEP_DISASSEMBLE;
    if (type == assemble)
        *kind = newer ? MSEQ_kind_assemble : SEQ_kind_assemble;
    else if (type == disassemble)
        *kind = newer ? MSEQ_kind_disassemble : SEQ_kind_disassemble;
    else
        return false;
    return true;
}

// The layer's kind to the public type; 65 for a kind without one (type 0).
int zy_seq_type_of(int kind, bool newer, int* type) {
    *type = 0;
    if (newer) {
        static const int kPublic[8] = {0, 4, 2, 1, 3, 5, 0, 0};
        if (kind < 0 || kind > 7 || kind == 6) return SEQ_ERR_no_public_value;
        *type = kPublic[kind];
        return 0;
    }
    int low = kind & 0xff;
    if (low > 1) return SEQ_ERR_no_public_value;
    *type = zy_seq_earliest() ? low : low + 1;
    return 0;
}

// The newer layer's options, released on every way out.
struct ZySeqOptions {
    MSEQ_options_t options;
    ZySeqOptions() {
        MSEQ_init_options(&options);
        options.keep_view = 1;
    }
    ~ZySeqOptions() { MSEQ_free_options(&options); }
    ZySeqOptions(const ZySeqOptions&) = delete;
    ZySeqOptions& operator=(const ZySeqOptions&) = delete;
};

// A host array of steps copied into one of the caller's; the host's freed.
zy_tag_t* zy_seq_take_steps(tag_t* host, int count, bool always) {
    zy_tag_t* out = nullptr;
    if (count > 0 || always) {
        out = static_cast<zy_tag_t*>(SM_alloc(static_cast<size_t>(count > 0 ? count : 0) * sizeof(zy_tag_t)));
        if (count > 0) std::memcpy(out, host, static_cast<size_t>(count) * sizeof(zy_tag_t));
    }
    SM_free(host);
    return out;
}

}  // namespace

// --- Entering and leaving -------------------------------------------------------------

ZY_API(cp) int ZY_ASSEM_initialize_sequencing(void) {
    ZY_TRACE("ZY_ASSEM_initialize_sequencing");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_newer()) return 0;
        ZY_UNDO_mark_t mark = 0;
        int error = 0;
        zy::set_undo_mark("Initialize Sequencing", &mark);
        try {
            MSEQ_enter_sequencing();
        } catch (const std::exception& e) {
            error = zy::handle_exception(e, "zy_seq", __LINE__, 3);
            int code = error;
            zy::undo_to_mark(&mark, &error);
            return code;
        }
        zy::delete_undo_mark(&mark, &error);
        return error;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ASSEM_terminate_sequencing(void) {
    ZY_TRACE("ZY_ASSEM_terminate_sequencing");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy_seq_newer()) MSEQ_exit_sequencing();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_FRAME zy_logical_t ZY_ASSEM__is_sequencing_active(void) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM__is_sequencing_active", false);
    try {
        return zy_seq_active() ? 1 : 0;
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_seq", __LINE__, 3);
        return 0;
    }
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_HANDLER int ZY_ASSEM__create_mseq_sequence(int type, zy_tag_t part, const char* name,
                                                                         zy_tag_t* sequence) {
    ZY_CLAIM("ZY_ASSEM__create_mseq_sequence");
    ZY_CHECK_ARG(sequence != NULL, 4);
    *sequence = NULL_TAG;
    ZY_CHECK_INIT();
    try {
        zy_seq_create_mseq(type, part, name, sequence);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_seq", __LINE__, 3);
    }
}

// --- Sequences ---------------------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_create_sequence(const char* name, zy_tag_t part, zy_tag_t* sequence) {
    ZY_TRACE("ZY_ASSEM_create_sequence");
    ZY_CHECK_ARG(sequence != NULL, 3);
    *sequence = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        if (part == NULL_TAG) return SEQ_ERR_no_part;
        if (zy_seq_newer()) {
            zy_seq_create_mseq(ZY_ASSEM_SEQUENCE_ASSEMBLY, part, name, sequence);
            return 0;
        }
        int error = 0;
        TRX::SEQ_sequence* s = SEQ_create_sequence(part, name, 0, true, &error);
        if (error != 0) return error;
        if (s) *sequence = s->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ASSEM_create_typed_sequence(const char* name, int type, zy_tag_t part, zy_tag_t* sequence) {
    ZY_TRACE("ZY_ASSEM_create_typed_sequence");
    ZY_CHECK_ARG(sequence != NULL, 4);
    *sequence = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_newer()) return 0;
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        if (type < ZY_ASSEM_SEQUENCE_ASSEMBLY || type > ZY_ASSEM_SEQUENCE_SERVICE) return SEQ_ERR_bad_sequence_type;
        if (part == NULL_TAG) return SEQ_ERR_no_part;
        zy_seq_create_mseq(type, part, name, sequence);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_sequences_in_part(zy_tag_t part, int* count, zy_tag_t** sequences) {
    ZY_TRACE("ZY_ASSEM_ask_sequences_in_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(sequences != NULL, 3);
    *count = 0;
    *sequences = nullptr;
    ZY_TRY {
        if (part == NULL_TAG) return SEQ_ERR_no_part;
        if (zy_seq_newer())
            OCC_ask_seq_motions(part, count, sequences);
        else
            OCC_ask_sequences(part, count, sequences);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_active_sequence(zy_tag_t* sequence) {
    ZY_TRACE("ZY_ASSEM_ask_active_sequence");
    ZY_CHECK_ARG(sequence != NULL, 1);
    *sequence = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy_seq_newer()) {
            if (TRX::MSEQ_module_root* root = MSEQ__ask_module_root()) *sequence = root->CurrentSequence();
        } else if (TRX::SEQ_module_root* root = SEQ__ask_module_root()) {
            *sequence = root->CurrentSequence(0);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_activate_sequence(zy_tag_t sequence) {
    ZY_TRACE("ZY_ASSEM_activate_sequence");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        bool newer = zy_seq_newer();
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, newer);
        if (!s) return zy_seq_not_sequence();
        if (newer)
            MSEQ_make_context_sequence_with_defaults(sequence);
        else
            SEQ__ask_module_root()->Activate(0, s, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ASSEM_ask_sequence_type(zy_tag_t sequence, int* type) {
    ZY_TRACE("ZY_ASSEM_ask_sequence_type");
    ZY_CHECK_ARG(type != NULL, 2);
    *type = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_newer()) {
            *type = ZY_ASSEM_SEQUENCE_ASSEMBLY;
            return 0;
        }
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, true);
        if (!s) return SEQ_ERR_not_sequence;
        int t = s->Type();
        if (t < 0 || t > 3) return SEQ_ERR_no_public_value;
        *type = t;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_sequence_name(zy_tag_t sequence, const char** name) {
    ZY_TRACE("ZY_ASSEM_ask_sequence_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        *name = s->SequenceName();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_sequence_name(zy_tag_t sequence, const char* name) {
    ZY_TRACE("ZY_ASSEM_set_sequence_name");
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, newer);
        if (!s) return zy_seq_not_sequence();
        tag_t part = PART_ask_part_of_object(sequence);
        bool unique = newer ? MSEQ_is_sequence_name_unique(part, name) : SEQ_is_sequence_name_unique(part, name);
        if (!unique) return SEQ_ERR_name_used;
        s->SetSequenceName(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_sequence_description(zy_tag_t sequence, const char** description) {
    ZY_TRACE("ZY_ASSEM_ask_sequence_description");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(description != NULL, 2);
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        *description = s->Description();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_sequence_description(zy_tag_t sequence, const char* description) {
    ZY_TRACE("ZY_ASSEM_set_sequence_description");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        s->SetDescription(description);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_step_increment(zy_tag_t sequence, int* increment) {
    ZY_TRACE("ZY_ASSEM_ask_step_increment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(increment != NULL, 2);
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        *increment = s->StepIncrement();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_step_increment(zy_tag_t sequence, int increment) {
    ZY_TRACE("ZY_ASSEM_set_step_increment");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        if (increment == s->StepIncrement()) return 0;
        s->SetStepIncrement(increment);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_delete_sequence(zy_tag_t sequence) {
    ZY_TRACE("ZY_ASSEM_delete_sequence");
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        if (!zy_seq_sequence(sequence, newer)) return zy_seq_not_sequence();
        if (newer)
            MSEQ_delete_sequence(sequence);
        else
            SEQ_delete_sequence(sequence);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_unprocessed_partoccs(zy_tag_t sequence, int* count, zy_tag_t** part_occs) {
    ZY_TRACE("ZY_ASSEM_ask_unprocessed_partoccs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(part_occs != NULL, 3);
    *count = 0;
    *part_occs = nullptr;
    ZY_TRY {
        bool newer = zy_seq_newer();
        int result = 0;
        if (TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, newer))
            *count = s->UnprocessedPartOccs(part_occs);
        else
            result = newer ? SEQ_ERR_not_sequence : SEQ_ERR_old_not_sequence;
        if (OCC_exclude_ngc_in_qvopen()) ZY_UTIL__eliminate_ngc(count, *part_occs);
        return result;
    }
    ZY_CATCH;
}

namespace {
// The marking exports: the sequence test, then the host's status.
template <class F>
int zy_seq_mark(zy_tag_t sequence, F mark) {
    bool newer = zy_seq_newer();
    TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, newer);
    if (!s) return zy_seq_not_sequence();
    return mark(s, newer);
}
}  // namespace

ZY_API(cpe) int ZY_ASSEM_preassemble_partocc(zy_tag_t sequence, zy_tag_t part_occ) {
    ZY_TRACE("ZY_ASSEM_preassemble_partocc");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool newer) {
            return newer ? s->Preassemble(part_occ, 0) : s->Preassemble(part_occ);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_remove_preassembled(zy_tag_t sequence, zy_tag_t part_occ) {
    ZY_TRACE("ZY_ASSEM_remove_preassembled");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool newer) {
            return newer ? s->RemovePreassembled(part_occ, 3) : s->RemovePreassembled(part_occ);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ignore_part_occ(zy_tag_t sequence, zy_tag_t part_occ) {
    ZY_TRACE("ZY_ASSEM_ignore_part_occ");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool newer) {
            return newer ? s->Ignore(part_occ, 3) : s->Ignore(part_occ);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_remove_ignored(zy_tag_t sequence, zy_tag_t part_occ) {
    ZY_TRACE("ZY_ASSEM_remove_ignored");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool newer) {
            return newer ? s->RemoveIgnored(part_occ, 3) : s->RemoveIgnored(part_occ);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_is_preassembled(zy_tag_t sequence, zy_tag_t part_occ, uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_is_preassembled");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 3);
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool) {
            *result = s->IsPreassembled(part_occ) ? 1 : 0;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_is_ignored(zy_tag_t sequence, zy_tag_t part_occ, uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_is_ignored");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 3);
    ZY_TRY {
        return zy_seq_mark(sequence, [&](TRX::SEQ_sequence_base* s, bool) {
            *result = s->IsIgnored(part_occ) ? 1 : 0;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ASSEM_capture_arrangement_from_current_sequence(const char* name, zy_tag_t* arrangement,
                                                                   int* count, int** flags) {
    ZY_TRACE("ZY_ASSEM_capture_arrangement_from_current_sequence");
    ZY_CHECK_ARG(arrangement != NULL, 2);
    ZY_CHECK_ARG(count != NULL, 3);
    ZY_CHECK_ARG(flags != NULL, 4);
    *arrangement = NULL_TAG;
    *count = 0;
    *flags = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        if (MSEQ_ask_context_sequence() == NULL_TAG)
            ERROR_raise("zy_seq", __LINE__, SEQ_ERR_not_active, "There is no context sequence");
        *arrangement = MSEQ_capture_arrangement(name, count, flags);
        return 0;
    }
    ZY_CATCH;
}

// --- Steps ------------------------------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_create_step(zy_tag_t sequence, zy_tag_t part_occ, int step_type, double time, double cost,
                                     const char* text, zy_tag_t reference, zy_tag_t* step) {
    ZY_TRACE("ZY_ASSEM_create_step");
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        int kind = 0;
        if (!zy_seq_kind_of(step_type, newer, &kind)) return newer ? SEQ_ERR_bad_step_type : ZY_ERR_ARG_3;
        ZY_CHECK_ARG(step != NULL, 8);
        *step = NULL_TAG;
        if (!zy_seq_sequence(sequence, newer)) return zy_seq_not_sequence();
        if (PART_ask_part_of_object(part_occ) != PART_ask_part_of_object(sequence)) return SEQ_ERR_not_in_part;
        int error = 0;
        tag_t made;
        if (!newer)
            made = SEQ_create_step(sequence, part_occ, kind, time, cost, text, reference, true, &error);
        else if (kind == MSEQ_kind_assemble)
            made = MSEQ_create_assemble_step(sequence, part_occ, time, cost, text, reference, 0, &error);
        else
            made = MSEQ_create_disassemble_step(sequence, part_occ, time, cost, text, reference, 0, &error);
        if (error != 0) return error;
        *step = made;
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_steps(zy_tag_t sequence, int* count, zy_tag_t** steps) {
    ZY_TRACE("ZY_ASSEM_ask_steps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(steps != NULL, 3);
    *count = 0;
    *steps = nullptr;
    ZY_TRY {
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, zy_seq_newer());
        if (!s) return zy_seq_not_sequence();
        tag_t* host = nullptr;
        int n = s->Steps(&host);
        *steps = zy_seq_take_steps(host, n, true);
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_steps_of_part_occ(zy_tag_t sequence, zy_tag_t part_occ, int* count, zy_tag_t** steps) {
    ZY_TRACE("ZY_ASSEM_ask_steps_of_part_occ");
    ZY_CHECK_ARG(count != NULL, 3);
    ZY_CHECK_ARG(steps != NULL, 4);
    *count = 0;
    *steps = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        if (!zy_seq_sequence(sequence, newer)) return zy_seq_not_sequence();
        tag_t* host = nullptr;
        int n = 0;
        if (newer) {
            n = MSEQ_ask_all_steps_of_component(sequence, part_occ, &host);
        } else {
            static const int kKinds[2] = {SEQ_kind_assemble, SEQ_kind_disassemble};
            n = SEQ_ask_steps_of_component(sequence, part_occ, 2, kKinds, &host);
        }
        *steps = zy_seq_take_steps(host, n, false);
        *count = n > 0 ? n : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_part_occurrence_of_step(zy_tag_t step, zy_tag_t* part_occ, zy_tag_t context) {
    ZY_TRACE("ZY_ASSEM_ask_part_occurrence_of_step");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_occ != NULL, 2);
    ZY_TRY {
        TRX::SEQ_step_base* st = zy_seq_step(step, zy_seq_newer());
        if (!st) return zy_seq_not_step();
        *part_occ = st->PartOccurrence(context);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_step_type(zy_tag_t step, int* type) {
    ZY_TRACE("ZY_ASSEM_ask_step_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != NULL, 2);
    ZY_TRY {
        bool newer = zy_seq_newer();
        TRX::SEQ_step_base* st = zy_seq_step(step, newer);
        if (!st) return zy_seq_not_step();
        return zy_seq_type_of(st->Kind(), newer, type);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_step_number(zy_tag_t step, int* number) {
    ZY_TRACE("ZY_ASSEM_ask_step_number");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(number != NULL, 2);
    *number = 0;
    ZY_TRY {
        TRX::SEQ_step_base* st = zy_seq_step(step, zy_seq_newer());
        if (!st) return zy_seq_not_step();
        *number = st->Number();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_move_step(zy_tag_t step, zy_tag_t target) {
    ZY_TRACE("ZY_ASSEM_move_step");
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        if (!zy_seq_step(step, newer) || !zy_seq_step(target, newer)) return zy_seq_not_step();
        if (newer)
            MSEQ_move_step(step, target);
        else
            SEQ_move_step(step, target);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_delete_step(zy_tag_t step) {
    ZY_TRACE("ZY_ASSEM_delete_step");
    ZY_CHECK_INIT();
    ZY_TRY {
        bool newer = zy_seq_newer();
        TRX::SEQ_step_base* st = zy_seq_step(step, newer);
        if (!st) return zy_seq_not_step();
        tag_t sequence = st->Sequence();
        if (!zy_seq_sequence(sequence, newer)) return zy_seq_not_sequence();
        if (newer)
            MSEQ_delete_step(sequence, step);
        else
            SEQ_delete_step(sequence, step);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

namespace {
// Setting a step's time or cost: the step test, the layer's setter, the update.
int zy_seq_set_value(zy_tag_t step, double value, void (*newer_set)(tag_t, double), void (*older_set)(tag_t, double)) {
    bool newer = zy_seq_newer();
    if (!zy_seq_step(step, newer)) return zy_seq_not_step();
    (newer ? newer_set : older_set)(step, value);
    UPDATE_do_update();
    return 0;
}
// Reading a value of a step or a sequence: 0.0 first, then the test.
template <class T, class F>
int zy_seq_ask_value(T* object, int not_code, double* out, F read) {
    if (!object) return not_code;
    *out = read(object);
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_ASSEM_set_time_of_step(zy_tag_t step, double time) {
    ZY_TRACE("ZY_ASSEM_set_time_of_step");
    ZY_CHECK_INIT();
    ZY_TRY { return zy_seq_set_value(step, time, MSEQ_set_step_time, SEQ_set_step_time); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_cost_of_step(zy_tag_t step, double cost) {
    ZY_TRACE("ZY_ASSEM_set_cost_of_step");
    ZY_CHECK_INIT();
    ZY_TRY { return zy_seq_set_value(step, cost, MSEQ_set_step_cost, SEQ_set_step_cost); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_time_of_step(zy_tag_t step, double* time) {
    ZY_TRACE("ZY_ASSEM_ask_time_of_step");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time != NULL, 2);
    *time = 0.0;
    ZY_TRY {
        return zy_seq_ask_value(zy_seq_step(step, zy_seq_newer()), zy_seq_not_step(), time,
                                [](TRX::SEQ_step_base* st) { return st->Time(); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_cost_of_step(zy_tag_t step, double* cost) {
    ZY_TRACE("ZY_ASSEM_ask_cost_of_step");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cost != NULL, 2);
    *cost = 0.0;
    ZY_TRY {
        return zy_seq_ask_value(zy_seq_step(step, zy_seq_newer()), zy_seq_not_step(), cost,
                                [](TRX::SEQ_step_base* st) { return st->Cost(); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_time_of_sequence(zy_tag_t sequence, double* time) {
    ZY_TRACE("ZY_ASSEM_ask_time_of_sequence");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time != NULL, 2);
    *time = 0.0;
    ZY_TRY {
        return zy_seq_ask_value(zy_seq_sequence(sequence, zy_seq_newer()), zy_seq_not_sequence(), time,
                                [](TRX::SEQ_sequence_base* s) { return s->TotalTime(); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_cost_of_sequence(zy_tag_t sequence, double* cost) {
    ZY_TRACE("ZY_ASSEM_ask_cost_of_sequence");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cost != NULL, 2);
    *cost = 0.0;
    ZY_TRY {
        return zy_seq_ask_value(zy_seq_sequence(sequence, zy_seq_newer()), zy_seq_not_sequence(), cost,
                                [](TRX::SEQ_sequence_base* s) { return s->TotalCost(); });
    }
    ZY_CATCH;
}

// --- Current step and playback ---------------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_ask_current_step(zy_tag_t sequence, zy_tag_t* step) {
    ZY_TRACE("ZY_ASSEM_ask_current_step");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step != NULL, 2);
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        bool newer = zy_seq_newer();
        TRX::SEQ_sequence_base* s = zy_seq_sequence(sequence, newer);
        if (!s) return zy_seq_not_sequence();
        *step = newer ? MSEQ_ask_current_step(sequence) : s->CurrentStep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_make_current_step(zy_tag_t step) {
    ZY_TRACE("ZY_ASSEM_make_current_step");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        bool newer = zy_seq_newer();
        TRX::SEQ_step_base* st = zy_seq_step(step, newer);
        if (!st) return zy_seq_not_step();
        tag_t sequence = st->Sequence();
        if (!newer) {
            if (sequence == NULL_TAG) return SEQ_ERR_old_no_sequence;
            auto* s = static_cast<TRX::SEQ_sequence_base*>(TAG_ask_pointer_of_tag(sequence));
            SEQ__ask_module_root()->Activate(1, s, st);
            return 0;
        }
        if (sequence == NULL_TAG) return SEQ_ERR_not_step;
        MSEQ_make_context_sequence_with_defaults(sequence);
        ZySeqOptions options;
        MSEQ_make_current_step(1, step, &options.options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_playback_sequence(zy_tag_t sequence, int mode) {
    ZY_TRACE("ZY_ASSEM_playback_sequence");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy_seq_active()) return SEQ_ERR_not_active;
        bool newer = zy_seq_newer();
        if (!zy_seq_sequence(sequence, newer)) return zy_seq_not_sequence();
        if (newer) {
            MSEQ_make_context_sequence_with_defaults(sequence);
            ZySeqOptions options;
            switch (mode) {
                case ZY_ASSEM_PLAY_STEP_FORWARD: MSEQ_playback_stepforward(&options.options); break;
                case ZY_ASSEM_PLAY_STEP_BACKWARD: MSEQ_playback_stepreverse(&options.options); break;
                case ZY_ASSEM_PLAY_FORWARD: MSEQ_playback_play(&options.options, true); break;
                case ZY_ASSEM_PLAY_BACKWARD: MSEQ_playback_reverseplay(&options.options, true); break;
                default: return ZY_ERR_ARG_2;
            }
            return 0;
        }
        switch (mode) {
            case ZY_ASSEM_PLAY_STEP_FORWARD: SEQ_playback_stepforward(sequence); break;
            case ZY_ASSEM_PLAY_STEP_BACKWARD: SEQ_playback_stepreverse(sequence); break;
            case ZY_ASSEM_PLAY_FORWARD: SEQ_playback_play(false); break;
            case ZY_ASSEM_PLAY_BACKWARD: SEQ_playback_reverseplay(false); break;
            default: return ZY_ERR_ARG_2;
        }
        return 0;
    }
    ZY_CATCH;
}
