// The die-tip inquiry: the data of a die tip of the die-engineering
// service (host/die/prttip.h) copied into the caller's record.  Temporary
// blocks are taken under an allocator mark, released on failure and kept
// (the record's arrays) on success; the undo mark of the inquiry is rolled
// back on failure and deleted on success, so no empty undo step is left.
#include <cstring>

#include "host/die/prttip.h"
#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_dieeng.h"

namespace {

constexpr const char* kDieengSource = "zy_modl_dieeng";

void dieeng_clear(ZY_MODL_die_tip_data_t* d) { *d = ZY_MODL_die_tip_data_t{}; }

// Host copies of n strings (null for none).
char** dieeng_copies(int n, char** strings) {
    if (n <= 0 || !strings) return nullptr;
    auto** out = static_cast<char**>(SM_calloc(static_cast<size_t>(n), sizeof(char*)));
    for (int i = 0; i < n; ++i) out[i] = SM_string_copy(strings[i] ? strings[i] : "");
    return out;
}

void dieeng_fill(zy_tag_t feature, ZY_MODL_die_tip_data_t* d) {
    TRX::OM::Object* tip = TAG_ask_pointer_of_tag(feature);
    if (!tip) ERROR_raise(kDieengSource, __LINE__, DIE_ERR_invalid_feature, "Invalid feature tag");
    if (!DIE_PRTTIP_is_a_prttip_frec(tip)) ERROR_raise(kDieengSource, __LINE__, DIE_ERR_not_a_tip, "Not a die tip feature tag");
    if (DIE_PRTTIP_body_type(tip)) ERROR_raise(kDieengSource, __LINE__, DIE_ERR_not_a_tip, "Not a new die tip feature tag");

    DIE_PRTTIP_parms_s own;
    DIE_PRTTIP_read_parms(tip, &own);
    d->body = BREF_ask_qveid_of_bref(tip, own.body_bref);
    double origin[3], size[3];
    for (int k = 0; k < 3; ++k) d->vector[k] = own.values[k];
    DIE_OPER_get_origin(own.operation, origin);
    DIE_OPER_get_size(own.operation, size);
    for (int k = 0; k < 3; ++k) d->center[k] = origin[k] + 0.5 * size[k];
    DIE_PRTTIP_free_appl_data(&own);

    TRX::OM::Object* tip_feature = DIE_PRTTIP_get_tip_feature(tip);
    if (tip_feature != tip) d->tip_feature = tip_feature->Tag();
    DIE_PRTTIP_parms_s p;
    DIE_PRTTIP_read_parms(tip_feature, &p);
    for (int k = 0; k < 3; ++k) d->values[k] = p.values[k];
    d->names = dieeng_copies(p.string_count, p.strings);
    d->num_names = d->names ? p.string_count : 0;
    const int n = p.entry_count - 1;
    if (n > 0) {
        d->entry_numbers = static_cast<int*>(SM_calloc(n, sizeof(int)));
        d->entry_values = static_cast<double*>(SM_calloc(n, sizeof(double)));
        d->entry_name_counts = static_cast<int*>(SM_calloc(n, sizeof(int)));
        d->entry_names = static_cast<char***>(SM_calloc(n, sizeof(char**)));
        for (int i = 0; i < n; ++i) {
            d->entry_numbers[i] = p.numbers[i];
            d->entry_values[i] = p.entry_values[i];
            d->entry_names[i] = dieeng_copies(p.name_counts[i], p.names[i]);
            d->entry_name_counts[i] = d->entry_names[i] ? p.name_counts[i] : 0;
        }
        d->num_entries = n;
    }
    DIE_PRTTIP_free_appl_data(&p);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_die_tip(zy_tag_t feature, ZY_MODL_die_tip_data_t* data) {
    ZY_TRACE("ZY_MODL_ask_die_tip");
    if (data) dieeng_clear(data);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    const int sm_mark = SM_set_mark();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "ZY_MODL_ask_die_tip", &error);
    if (error) {
        SM_free_to_mark(sm_mark);
        ERROR_note(kDieengSource, __LINE__, "Failed to set mark = code %d", error);
        return error;
    }
    ZY_TRY {
        dieeng_fill(feature, data);
        if (mark) UNDO_QV_delete_mark(mark, "ZY_MODL_ask_die_tip");
        SM_drop_mark(sm_mark);
        return 0;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, kDieengSource, __LINE__, 3));
        UNDO_QV_roll_back_and_delete(mark);
        SM_free_to_mark(sm_mark);
        dieeng_clear(data);
        return code;
    }
}
