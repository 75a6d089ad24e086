// The work part's file name (zq5000), closing all parts and opening one
// (zq5001), and filing the work part under a name (zq5003).
#include <cstring>

#include "zy_assem.h"
#include "zy_legacy_file.h"
#include "zy_legacy_frame.h"
#include "zy_part.h"
#include "zy_part_fam.h"

ZY_API(cpe) int zq5000(char* name) {
    ZY_LEGACY_RESULT(zq5000, traced, no_init_test, no_handler, not_retiring) {
        if (!name) return zy::arg_code(1);
        zy_tag_t work = ZY_ASSEM_ask_work_part();
        if (work == NULL_TAG) {
            name[0] = '\0';
            return 0;
        }
        ZY_PART_ask_part_name(work, name);
        return 1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5001(const char* name) {
    ZY_LEGACY_RESULT(zq5001, traced, no_init_test, no_handler, not_retiring) {
        ZY_PART_close_all();
        zy_tag_t part = NULL_TAG;
        ZY_PART_load_status_s status{};
        int rc = ZY_PART_open(name, &part, &status);
        ZY_PART_free_load_status(&status);
        return rc;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5003(const char* name) {
    ZY_LEGACY_RESULT(zq5003, traced, no_init_test, no_handler, not_retiring) {
        zy_tag_t work = ZY_ASSEM_ask_work_part();
        char converted[261] = "";
        if (int rc = zq4573(name, 0, converted)) return rc;
        char current[ZY_PART_MAX_NAME + 1] = "";
        ZY_PART_ask_part_name(work, current);
        if (std::strcmp(converted, current) == 0) return ZY_PART_save();
        return ZY_PART_save_as(converted);
    } ZY_LEGACY_END;
}
