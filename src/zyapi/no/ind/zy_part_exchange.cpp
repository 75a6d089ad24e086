// Export of objects to a new part file and import of part files, transmit
// files and VERDEX files into the work part.
#include <climits>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_exchange.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_mtx.h"
#include "zy_part.h"

namespace {
constexpr int kBadMode = 1105007;
constexpr int kZyPartExchangeNoWorkPart = 1105025;
constexpr int kBadDirections = 720005;
// A part file not found as named: the file missing, or its folder.
constexpr int kNotFound = 1020001;
constexpr int kNoFolder = 1020010;
// Where bodies of a transmit file go: a hidden layer.
constexpr int kHiddenLayer = 258;
}  // namespace

ZY_API(cpe) int ZY_PART_export_with_options(const char* new_file_name, int n_objects, const zy_tag_t* objects,
                                            const ZY_PART_export_options_s* options) {
    ZY_TRACE("ZY_PART_export_with_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != NULL, 4);
    char* decoded = nullptr;
    try {
        int status = QVMGR_decode_cli_part_file(new_file_name, &decoded);
        if (status != 0) return status;
        PART_export_options_s host{options->export_flag != 0, 0, 0};
        if (options->params_mode < 0 || options->params_mode > 2)
            ERROR_raise("zy_part", __LINE__, kBadMode, "Bad params_mode %d", options->params_mode);
        host.params_mode = options->params_mode;
        if (options->exp_mode < 0 || options->exp_mode > 1)
            ERROR_raise("zy_part", __LINE__, kBadMode, "Bad exp_mode %d", options->exp_mode);
        host.exp_mode = options->exp_mode;
        status = PART_export_part(decoded, n_objects, objects, &host);
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_PART_export(const char* new_file_name, int n_objects, const zy_tag_t* objects) {
    ZY_TRACE("ZY_PART_export");
    ZY_CHECK_INIT();
    char* decoded = nullptr;
    try {
        int status = QVMGR_decode_cli_part_file(new_file_name, &decoded);
        if (status != 0) return status;
        ZY_PART_export_options_s options{1, 0, 0};
        status = ZY_PART_export_with_options(decoded, n_objects, objects, &options);
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_PART_import(const char* part_name, const ZY_PART_import_modes_s* modes, const double dest_csys[6],
                               const double dest_point[3], double scale, zy_tag_t* group) {
    ZY_TRACE("ZY_PART_import");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(modes != NULL, 2);
    ZY_CHECK_ARG(dest_csys != NULL, 3);
    ZY_CHECK_ARG(dest_point != NULL, 4);
    ZY_CHECK_ARG(group != NULL, 6);
    char* decoded = nullptr;
    try {
        *group = NULL_TAG;
        if (!CONTEXT_ask_work_part()) ERROR_raise("zy_part", __LINE__, kZyPartExchangeNoWorkPart, "No work part found");
        int status = QVMGR_decode_cli_part_file(part_name, &decoded);
        if (status != 0) return status;
        double matrix[9];
        if (ZY_MTX3_initialize(dest_csys, dest_csys + 3, matrix) == 1) {
            SM_free(decoded);
            return kBadDirections;
        }
        // The caller's mode 4 is not read: the host always gets 3 there.
        PART_import_modes_s host{modes->mode1, modes->mode2, modes->mode3, 3,    modes->mode5,
                                 modes->flag1 != 0, modes->flag2 != 0, false, 0, 0};
        tag_t made = 0;
        status = base_import_part(decoded, &host, matrix, dest_point, scale, false, false, &made);
        // Only a file not found as named is looked for by its leaf name: a
        // named file that is there but damaged or unreadable gives its own code.
        if (status == kNotFound || status == kNoFolder) {
            char located[PATH_MAX];
            PART_locate(decoded, located);
            if (located[0]) status = base_import_part(located, &host, matrix, dest_point, scale, false, false, &made);
        }
        *group = made;
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(c) int ZY_PART_import_xt_hidden(const char* file_name, int* count, zy_tag_t** bodies) {
    ZY_TRACE("ZY_PART_import_xt_hidden");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(bodies != NULL, 3);
    *count = 0;
    *bodies = nullptr;
    tag_t* made = nullptr;
    int mark = 0;
    try {
        tag_t work = CONTEXT_ask_work_part();
        if (!work) ERROR_raise("zy_part", __LINE__, kZyPartExchangeNoWorkPart, "No work part found");
        // One invisible mark: a failure part way leaves the work part as it was.
        int error = 0;
        mark = UNDO_QV_set_mark(0, nullptr, &error);
        int n = 0;
        PX_import(work, file_name, false, false, &n, &made);
        // Hidden geometry: in no reference set, no occurrences in an
        // assembly, on the hidden layer.  The part's reference sets are
        // asked once: a file may place a solid tens of thousands of times.
        const std::vector<tag_t> sets = ASSY_get_ref_sets_of_part(work);
        for (int i = 0; i < n; ++i) {
            for (tag_t set : sets)
                if (OCC_ref_set_member(set, made[i])) ES_delete_from_ref_set(made[i], set);
            RM_set_not_occurrenceable(made[i]);
            ES_layer_move_entity(made[i], kHiddenLayer);
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *count = n;
        *bodies = made;
        return 0;
    } catch (const std::exception& e) {
        SM_free(made);
        UNDO_QV_roll_back_and_delete(mark);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

// Without trace hooks; the read's code is returned.
ZY_API(cp) ZY_NO_WRAPPER int ZY_PART_import_verdex(const char* file_name, int* count, int** values) {
    ZY_CLAIM("ZY_PART_import_verdex");
    if (count) *count = 0;
    if (values) *values = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(values != NULL, 3);
    try {
        return PART_import_verdex(CONTEXT_ask_work_part(), file_name, count, values);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}
