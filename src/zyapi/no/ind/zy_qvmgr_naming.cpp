// Managed mode: naming routines of programs, numbers, revisions and data
// set names assigned or validated by the PDM manager, parts made from
// templates and component parts of a part type.
#include <cstring>

#include "host/clone/clone.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/sm/sm.h"
#include "zy_assem.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

// --- Naming routines -------------------------------------------------------------------
// The unchecked registrations need neither ZY_initialize nor managed mode;
// no handler of the frame's kind: a failure of the host is caught at the
// edge and its code returned.

namespace {
template <class F>
int zy_qvmgr_naming_unchecked(F f) {
    try {
        f();
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}
}  // namespace

namespace {
template <class T>
int zy_qvmgr_naming_ask(T* routine, T (*fetch)()) {
    if (!routine) return QVMGR_ERR_null_argument;
    return zy_qvmgr_naming_unchecked([&] { *routine = fetch(); });
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_reg_new_part_no(ZY_QVMGR_new_part_no_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_new_part_no");
    return zy_qvmgr_naming_unchecked([&] { QVMGR_reg_new_part_no(routine); });
}
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_ask_new_part_no(ZY_QVMGR_new_part_no_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_new_part_no");
    return zy_qvmgr_naming_ask(routine, QVMGR_get_new_part_no);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_reg_new_part_rev(ZY_QVMGR_new_part_rev_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_new_part_rev");
    return zy_qvmgr_naming_unchecked([&] { QVMGR_reg_new_part_rev(routine); });
}
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_ask_new_part_rev(ZY_QVMGR_new_part_rev_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_new_part_rev");
    return zy_qvmgr_naming_ask(routine, QVMGR_get_new_part_rev);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_reg_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_new_dataset_name");
    return zy_qvmgr_naming_unchecked([&] { QVMGR_reg_new_dataset_name(routine); });
}
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_ask_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_new_dataset_name");
    return zy_qvmgr_naming_ask(routine, QVMGR_get_new_dataset_name);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_reg_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_saveas_dataset_name");
    return zy_qvmgr_naming_unchecked([&] { QVMGR_reg_saveas_dataset_name(routine); });
}
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_ask_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_saveas_dataset_name");
    return zy_qvmgr_naming_ask(routine, QVMGR_get_saveas_dataset_name);
}

ZY_API(cp) int ZY_QVMGR_reg_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_saveas_dataset_info");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_reg_saveas_dataset_info(routine);
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_ask_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_saveas_dataset_info");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!routine) return QVMGR_ERR_null_argument;
        *routine = QVMGR_get_saveas_dataset_info();
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_reg_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_reg_new_alternate_part_no");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_reg_new_alternate_part_no(routine);
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_ask_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t* routine) {
    ZY_TRACE("ZY_QVMGR_ask_new_alternate_part_no");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!routine) return QVMGR_ERR_null_argument;
        *routine = QVMGR_ask_new_alternate_part_no();
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_set_clone_auto_trans(ZY_QVMGR_clone_auto_trans_fn_t routine) {
    ZY_TRACE("ZY_QVMGR_set_clone_auto_trans");
    int answer = 0;
    int rc = zy_qvmgr_naming_unchecked([&] { answer = ASSY_clone_set_auto_trans_fn(routine); });
    return rc != 0 ? rc : answer;
}

// --- Numbers, revisions and names --------------------------------------------------------

ZY_API(cpe) int ZY_QVMGR_new_part_from_template(const char* template_name, const char* unused, const char* new_name,
                                                zy_tag_t* part) {
    ZY_TRACE("ZY_QVMGR_new_part_from_template");
    zy::qvmgr::clear(part);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!part) return QVMGR_ERR_null_argument;  // before anything is made
        char* template_encoded = nullptr;
        char* new_encoded = nullptr;
        int t = QVMGR_decode_cli_part_file(template_name, &template_encoded);
        if (t == 0 && new_name && new_name[0] != '\0') t = QVMGR_decode_cli_part_file(new_name, &new_encoded);
        tag_t made = 0;
        if (t == 0) t = QVMGR_new_part_from_template(template_encoded, unused, new_encoded, false, &made);
        SM_free(template_encoded);
        SM_free(new_encoded);
        if (t == 0) *part = made;
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_validate_part_rev(const char* number, const char* revision, const char* type,
                                           char* number_out, char* revision_out, ZY_QVMGR_partno_status_t* verdict) {
    ZY_TRACE("ZY_QVMGR_validate_part_rev");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        int answer = ZY_QVMGR_partno_valid;
        int t = QVMGR_validate_part_rev(number, revision, type, number_out, revision_out, verdict ? &answer : nullptr);
        if (verdict) *verdict = static_cast<ZY_QVMGR_partno_status_t>(answer);
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_assign_part_number(const char* part_type, const char* hint, char* number,
                                            uint8_t* modifiable) {
    ZY_TRACE("ZY_QVMGR_assign_part_number");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        bool flag = true;
        int t = QVMGR_assign_part_number(part_type, hint, number, modifiable ? &flag : nullptr);
        if (modifiable) *modifiable = flag ? 1 : 0;
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_assign_part_rev(const char* number, const char* part_type, char* revision,
                                         uint8_t* modifiable) {
    ZY_TRACE("ZY_QVMGR_assign_part_rev");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        bool flag = true;
        int t = QVMGR_assign_part_rev(number, part_type, revision, modifiable ? &flag : nullptr);
        if (modifiable) *modifiable = flag ? 1 : 0;
        return t;
    }
    ZY_QVMGR_CATCH;
}

namespace {
// A data set name answered through the manager's record: copied into the
// caller's buffer (ZY_QVMGR_DATASET_NAME_SIZE bytes, never past it) when
// one is given; the flag in every case.
int zy_qvmgr_dataset_answer(int t, QVMGR_part_id_s& record, char* name, uint8_t* modifiable) {
    if (record.new_name) {
        size_t n = std::strlen(record.new_name);
        if (!name)
            t = t != 0 ? t : QVMGR_ERR_null_argument;
        else if (n >= ZY_QVMGR_DATASET_NAME_SIZE)
            t = t != 0 ? t : QVMGR_ERR_text_too_long;
        else
            std::memcpy(name, record.new_name, n + 1);
        SM_free(record.new_name);
    }
    if (!modifiable) return t != 0 ? t : QVMGR_ERR_null_argument;
    *modifiable = record.modifiable ? 1 : 0;
    return t;
}
}  // namespace

ZY_API(cpe) int ZY_QVMGR_assign_new_dset_name(const char* number, const char* revision, const char* type,
                                              const char* file, const char* hint, char* name, uint8_t* modifiable) {
    ZY_TRACE("ZY_QVMGR_assign_new_dset_name");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_part_id_s record{nullptr, true};
        int t = QVMGR_ask_new_appdata_name(number, revision, type, file, hint, &record);
        return zy_qvmgr_dataset_answer(t, record, name, modifiable);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_assign_copy_dset_name(const char* old_number, const char* old_revision,
                                               const char* old_name, const char* number, const char* revision,
                                               const char* type, const char* file, char* name, uint8_t* modifiable) {
    ZY_TRACE("ZY_QVMGR_assign_copy_dset_name");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_part_id_s record{nullptr, true};
        int t = QVMGR_ask_saveas_appdata_name(old_number, old_revision, old_name, number, revision, type, file,
                                              &record);
        return zy_qvmgr_dataset_answer(t, record, name, modifiable);
    }
    ZY_QVMGR_CATCH;
}

// The new-part settings are saved, replaced by the part type for the
// component's creation, and put back and released on every way out.
ZY_API(cp) int ZY_QVMGR_create_component_part(zy_tag_t parent_part, const char* part_name, const char* ref_set_name,
                                             const char* instance_name, int option, int layer, const double origin[3],
                                             const double csys[6], int count, const zy_tag_t* objects,
                                             const char* part_type, zy_tag_t* instance) {
    ZY_TRACE("ZY_QVMGR_create_component_part");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        struct Saved {
            char *name = nullptr, *description = nullptr, *type = nullptr;
            ~Saved() {
                QVMGR__set_new_part_statics(name, description, type);
                SM_free(name);
                SM_free(description);
                SM_free(type);
            }
        } saved;
        QVMGR__ask_name_desc_statics(&saved.name, &saved.description);
        QVMGR__ask_part_type_static(&saved.type);
        QVMGR__set_new_part_statics(nullptr, nullptr, part_type);
        return ZY_ASSEM_create_component_part(parent_part, part_name, ref_set_name, instance_name, option, layer,
                                              origin, csys, count, objects, instance);
    }
    ZY_QVMGR_CATCH;
}
