// Adds a part to the work part as a component.
#include "zy_assem.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_part.h"
#include "zy_util.h"

namespace {
void release(ZY_PART_load_status_s* ls) {
    for (int i = 0; i < ls->n_parts; ++i) ZY_free(ls->file_names[i]);
    ZY_free(ls->file_names);
    ZY_free(ls->statuses);
    ls->file_names = nullptr;
    ls->statuses = nullptr;
    ls->n_parts = 0;
}
}  // namespace

ZY_API(cpe) int zq5800(const char* instance_name, const char* part_name, const char* refset_name,
                       const double placement[12], int layer_flag, zy_tag_t* occurrence) {
    ZY_LEGACY_RESULT(zq5800, traced, no_init_test, no_handler, not_retiring) {
        if (!placement) return zy::arg_code(4);
        if (!occurrence) return zy::arg_code(6);
        *occurrence = 0;
        ZY_PART_load_status_s ls{};
        zy_tag_t instance = 0;
        const int rc = ZY_ASSEM_add_part_to_assembly(ZY_ASSEM_ask_work_part(), part_name, refset_name, instance_name,
                                                     placement + 9, placement, layer_flag ? 0 : -1, &instance, &ls);
        if (rc == 0 && !ls.failed)
            *occurrence = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_work_occurrence(), instance);
        release(&ls);
        return rc;
    } ZY_LEGACY_END;
}
