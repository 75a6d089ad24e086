// A pattern's data.
#include <cstdio>

#include "host/assy/pattern.h"
#include "host/pdm/pdm.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

static_assert(ZY_PATTERN_NAME_SIZE == PAT_name_max + 1, "a pattern's name fits the caller's buffer");
static_assert(ZY_PATTERN_PART_NAME_SIZE >= PAT_part_name_max + 1 &&
                  ZY_PATTERN_PART_NAME_SIZE >= ZY_QVMGR_ENCODED_NAME_SIZE,
              "a pattern's part name, plain or managed, fits the caller's buffer");

ZY_API(cpe) int zq5822(zy_tag_t pattern, char text[ZY_PATTERN_NAME_SIZE], char part_name[ZY_PATTERN_PART_NAME_SIZE],
                       int* flag, int* value, int* status2, double reals[ZY_PATTERN_REALS]) {
    ZY_LEGACY_RESULT(zq5822, traced, init_test, handler, not_retiring) {
        if (!text) return zy::arg_code(2);
        if (!part_name) return zy::arg_code(3);
        if (!flag) return zy::arg_code(4);
        if (!value) return zy::arg_code(5);
        if (!status2) return zy::arg_code(6);
        if (!reals) return zy::arg_code(7);
        if (!PAT_is_pattern(pattern)) return ZY_PATTERN_NOT_PATTERN;
        char buffer[PAT_part_name_max + 1] = {};
        char flag_byte = 0;
        PAT_read_data(pattern, text, buffer, &flag_byte, value, status2, reals);
        if (!RTENV_ask_qvmanager_active()) {
            std::snprintf(part_name, ZY_PATTERN_PART_NAME_SIZE, "%s", buffer);
        } else {
            char* full = nullptr;
            if (QVMGR_get_patt_full_name(buffer, &full) != 0 || !full) {
                part_name[0] = '\0';
                *status2 = 1;
            } else {
                std::snprintf(part_name, ZY_PATTERN_PART_NAME_SIZE, "%s", full);
            }
            SM_free(full);
        }
        *flag = flag_byte != 0 ? 1 : 0;
        return 0;
    } ZY_LEGACY_END;
}
