// Creates a component part from objects of the work part.
#include "zy_assem.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_part.h"

ZY_API(cpe) int zq5816(const char* instance_name, const char* part_name, const char* refset_name,
                       const double placement[12], const zy_tag_t* objects, int count, zy_tag_t* occurrence) {
    ZY_LEGACY_RESULT(zq5816, traced, no_init_test, no_handler, not_retiring) {
        if (!placement) return zy::arg_code(4);
        if (!occurrence) return zy::arg_code(7);
        const zy_tag_t work = ZY_ASSEM_ask_work_part();
        int units = 0;
        if (int rc = ZY_PART_ask_units(work, &units)) return rc;
        if (*occurrence != 0) {
            *occurrence = 0;
            return ZY_COMPONENT_OCCURRENCE_GIVEN;
        }
        zy_tag_t instance = 0;
        const int rc = ZY_ASSEM_create_component_part(work, part_name, refset_name, instance_name, units, 0,
                                                      placement + 9, placement, count, objects, &instance);
        if (rc == 0) *occurrence = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_work_occurrence(), instance);
        return rc;
    } ZY_LEGACY_END;
}
