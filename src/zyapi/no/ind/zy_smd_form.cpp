// The forming tables of the older sheet-metal application: a body's
// forming table made, and the part's navigator table read and cleared.
// Retiring calls: each reports its use first.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd_form.h"
#include "host/smd/smd_table.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_smd.h"
#include "zy_smd_form_internal.h"
#include "zy_smd_internal.h"

namespace {
// The checks of a call that takes a navigator table.
int smd_form_table_check(zy_tag_t table) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!table) return zy::arg_code(1);
    if (ZY_SMD_is_initialized() != 1) return ZY_SMD_ERR_NOT_STARTED;
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_SMD_create_form_tbl(zy_tag_t body, zy_tag_t* table) {
    ZY_TRACE("ZY_SMD_create_form_tbl");
    zy::note_retiring_call("ZY_SMD_create_form_tbl");
    if (table) *table = NULL_TAG;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(table, 2);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) ERROR_raise("smd", __LINE__, ZY_ERR_NO_PART, "Must have a valid work part, tag of part file %u", 0u);
        if (!smd::is_body(body)) return zy::arg_code(1);
        *table = SMDTBL_ask_current_form_tbl(body);
        if (*table)
            ERROR_raise("smd", __LINE__, SMDTBL_ERR_exists,
                        "A forming table already exists for the specified body %u, forming table %u", body, *table);
        *table = SMDTBL_create_form_table(part, body);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_form_tbl(zy_tag_t body, zy_tag_t* table) {
    ZY_TRACE("ZY_SMD_ask_form_tbl");
    zy::note_retiring_call("ZY_SMD_ask_form_tbl");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(smd::is_body(body), 1);
    ZY_CHECK_ARG(table, 2);
    ZY_TRY {
        *table = PIPNAV_find_table_of_type(SMD_TBL_navigator);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_clear_form_tbl(zy_tag_t table) {
    ZY_TRACE("ZY_SMD_clear_form_tbl");
    zy::note_retiring_call("ZY_SMD_clear_form_tbl");
    if (const int rc = smd_form_table_check(table)) return rc;
    ZY_TRY {
        smd::require_table(table, SMD_TBL_navigator);
        SMDTBL_clear_form_table(table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_form_tbl_current_seq(zy_tag_t table, int* current) {
    ZY_TRACE("ZY_SMD_ask_form_tbl_current_seq");
    zy::note_retiring_call("ZY_SMD_ask_form_tbl_current_seq");
    if (const int rc = smd_form_table_check(table)) return rc;
    ZY_CHECK_ARG(current, 2);
    ZY_TRY {
        smd::require_table(table, SMD_TBL_navigator);
        *current = TBL_ask_table_cursor(table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_form_tbl_count(zy_tag_t table, int* count) {
    ZY_TRACE("ZY_SMD_ask_form_tbl_count");
    zy::note_retiring_call("ZY_SMD_ask_form_tbl_count");
    if (const int rc = smd_form_table_check(table)) return rc;
    ZY_CHECK_ARG(count, 2);
    ZY_TRY {
        smd::require_table(table, SMD_TBL_navigator);
        *count = TBL_ask_table_count(table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_form_tbl_data(zy_tag_t table, ZY_SMD_form_rec_p_t** records, int* count) {
    ZY_TRACE("ZY_SMD_ask_form_tbl_data");
    zy::note_retiring_call("ZY_SMD_ask_form_tbl_data");
    if (const int rc = smd_form_table_check(table)) return rc;
    ZY_CHECK_ARG(records, 2);
    ZY_CHECK_ARG(count, 3);
    *records = nullptr;
    *count = 0;
    ZY_TRY {
        smd::require_table(table, SMD_TBL_navigator);
        const int n = TBL_ask_table_count(table);
        if (n == 0) return 0;
        smd::RecordArray<ZY_SMD_form_rec_t> out(n);
        for (int i = 0; i < n; ++i) {
            std::string a, b, c;
            SMDTBL_ask_form_rec_data(table, i, &a, &b, &c);
            ZY_SMD_form_rec_t* r = out.add();
            r->text_1 = SM_string_copy(a.c_str());
            r->text_2 = SM_string_copy(b.c_str());
            r->text_3 = SM_string_copy(c.c_str());
        }
        *count = out.size();
        *records = out.release();
        return 0;
    }
    ZY_CATCH;
}
