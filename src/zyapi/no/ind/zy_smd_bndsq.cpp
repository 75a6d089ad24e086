// Bend sequences of a body's forming table: operations inserted with their
// bend-process records, deleted, and read back.  Retiring calls: each
// reports its use first.
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/smd/smd_form.h"
#include "host/smd/smd_table.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_smd.h"
#include "zy_smd_form_internal.h"
#include "zy_smd_internal.h"

namespace {

constexpr int kBndsqMarkSet = 1115002;

int smd_bndsq_check(zy_tag_t table) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!table) return zy::arg_code(1);
    if (ZY_SMD_is_initialized() != 1) return ZY_SMD_ERR_NOT_STARTED;
    return 0;
}

// The bend sequences of the rows, handed out.
void smd_bndsq_hand_out(tag_t seq, const std::vector<int>& rows, ZY_SMD_bend_seq_rec_p_t** records, int* count) {
    if (rows.empty()) return;
    smd::RecordArray<ZY_SMD_bend_seq_rec_t> out(int(rows.size()));
    for (int i : rows) {
        const SMDTBL_bndseq_s s = SMDTBL_ask_bndseq_data(seq, i);
        ZY_SMD_bend_seq_rec_t* r = out.add();
        if (!r) break;
        r->text_1 = SM_string_copy(s.text_1.c_str());
        r->text_2 = SM_string_copy(s.text_2.c_str());
        r->object = s.object;
        r->value_1 = s.value_1;
        r->value_2 = s.value_2;
        r->value_3 = s.value_3;
        r->value_4 = s.value_4;
    }
    *count = out.size();
    *records = out.release();
}

tag_t smd_bndsq_table_of(tag_t form) {
    const tag_t seq = SMDTBL_ask_bndseq_by_form_tbl(form);
    if (!seq)
        ERROR_raise("smd", __LINE__, SMDTBL_ERR_no_bndseq, "Unable to locate associated bend sequence table, forming table %d",
                    int(form));
    return seq;
}

}  // namespace

ZY_API(cpe) int ZY_SMD_create_bend_sequence(zy_tag_t table, int position, ZY_SMD_bend_seq_data_p_t* records, int count) {
    ZY_TRACE("ZY_SMD_create_bend_sequence");
    zy::note_retiring_call("ZY_SMD_create_bend_sequence");
    if (const int rc = smd_bndsq_check(table)) return rc;
    ZY_CHECK_ARG(records, 3);
    ZY_CHECK_ARG(count > 0, 4);
    for (int i = 0; i < count; ++i) ZY_CHECK_ARG(records[i], 3);
    int mark_error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &mark_error);
    // The mark's failures are returned here: none may cross the C boundary.
    if (mark_error || !mark) return kBndsqMarkSet;
    int step = 0;  // 1 the operation, 2 the bend-process records
    ZY_TRY {
        smd::require_table(table, SMD_TBL_forming);
        step = 1;
        if (SMDTBL_insert_form_rec(table, position, records[0]->text_1, records[0]->text_2, records[0]->text_3) != 0)
            ERROR_raise("smd", __LINE__, SMDTBL_ERR_insert_form, "Unable to create sequence in forming table, error %d", 0);
        step = 2;
        tag_t bend = SMDTBL_ask_bndproc_by_form_tbl(table);
        const tag_t part = CONTEXT_ask_work_part();
        if (!bend && part) bend = SMDTBL_create_bndproc_table(part, TBL_ask_table_body(table), table);
        const int count_now = TBL_ask_table_count(table);
        const int index = (position <= 0 || position > count_now ? count_now : position) - 1;
        const std::string name = SMDTBL_ask_form_tbl_rec_name(table, index);
        const std::vector<int> found = SMDTBL_filter_bndproc_by_name(bend, name);
        int point = found.empty() ? 0 : found.front() + 1;
        for (int i = 0; i < count; ++i) {
            const ZY_SMD_bend_seq_data_t& r = *records[i];
            if (SMDTBL_insert_bndproc_rec(bend, point++, r.text_1, r.object, r.value, r.text_3) != 0)
                ERROR_raise("smd", __LINE__, SMDTBL_ERR_insert_bend, "Unable to create sequence in bend process table, error %d", 0);
        }
        UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        try {
            UNDO_QV_roll_back_and_delete(mark);
        } catch (const std::exception& undo) {
            // The mark's own failure is the answer: none may cross the C boundary.
            code = zy::handle_exception(undo, zy::source_name(__FILE__), __LINE__, 3);
            return code;
        }
        if (code != ZY_SMD_ERR_WRONG_TABLE && step == 1) code = SMDTBL_ERR_insert_form;
        if (code != ZY_SMD_ERR_WRONG_TABLE && step == 2) code = SMDTBL_ERR_insert_bend;
        return code;
    }
}

ZY_API(cpe) int ZY_SMD_delete_bend_sequence(zy_tag_t table, int index) {
    ZY_TRACE("ZY_SMD_delete_bend_sequence");
    zy::note_retiring_call("ZY_SMD_delete_bend_sequence");
    if (const int rc = smd_bndsq_check(table)) return rc;
    ZY_TRY {
        smd::require_table(table, SMD_TBL_forming);
        TBL_ask_record(table, index);  // 1115021 past the table
        SMDTBL_delete_form_rec(table, index);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_bend_seq_rec_data(zy_tag_t table, int index, ZY_SMD_bend_seq_rec_p_t** records, int* count) {
    ZY_TRACE("ZY_SMD_ask_bend_seq_rec_data");
    zy::note_retiring_call("ZY_SMD_ask_bend_seq_rec_data");
    if (const int rc = smd_bndsq_check(table)) return rc;
    ZY_CHECK_ARG(records, 3);
    ZY_CHECK_ARG(count, 4);
    *records = nullptr;
    *count = 0;
    ZY_TRY {
        smd::require_table(table, SMD_TBL_forming);
        const tag_t seq = smd_bndsq_table_of(table);
        const std::string name = SMDTBL_ask_form_tbl_rec_name(table, index);
        const size_t room = SMDTBL_ask_feat_in_oper(table, name).size();
        std::vector<int> rows = TBL_filter_records(seq, SMD_REC_bend_sequence, name);
        if (rows.size() > room) rows.resize(room);
        smd_bndsq_hand_out(seq, rows, records, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_bend_seq_tbl_data(zy_tag_t table, ZY_SMD_bend_seq_rec_p_t** records, int* count) {
    ZY_TRACE("ZY_SMD_ask_bend_seq_tbl_data");
    zy::note_retiring_call("ZY_SMD_ask_bend_seq_tbl_data");
    if (const int rc = smd_bndsq_check(table)) return rc;
    ZY_CHECK_ARG(records, 2);
    ZY_CHECK_ARG(count, 3);
    *records = nullptr;
    *count = 0;
    ZY_TRY {
        smd::require_table(table, SMD_TBL_forming);
        const tag_t seq = smd_bndsq_table_of(table);
        std::vector<int> rows;
        for (int i = 0; i < TBL_ask_table_count(seq); ++i) rows.push_back(i);
        smd_bndsq_hand_out(seq, rows, records, count);
        return 0;
    }
    ZY_CATCH;
}
