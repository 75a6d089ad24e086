// Creates or redefines a pattern of the work part.
#include <cstring>

#include "host/assy/pattern.h"
#include "host/fs/cfi_files.h"
#include "host/sm/sm.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view.h"

ZY_API(cpe) int zq5823(const char* part_name, const char* pattern_name, int mode,
                       const double placement[ZY_PATTERN_REALS], zy_tag_t* pattern) {
    ZY_LEGACY_RESULT(zq5823, traced, init_test, handler, not_retiring) {
        zy::Counted<PAT_part_name_max> part;
        zy::Counted<ZY_PATTERN_NAME_ARG_MAX> name;
        if (!part.assign(part_name)) return zy::arg_code(1);
        if (!name.assign(pattern_name)) return zy::arg_code(2);
        if (!placement) return zy::arg_code(4);
        if (!pattern) return zy::arg_code(5);
        if (name.count > 0) {
            int zero = 0, kept = 0, length = name.count;
            uu333(&length, name.text, &zero, &kept);
            if (kept == 0) return ZY_PATTERN_BAD_NAME;
            name.count = kept;
        } else {
            char* simple = nullptr;
            int rc = CFI_get_simple_name(part.text, 2, &simple);
            const bool fits = rc == 0 && name.assign(simple);
            SM_free(simple);
            if (rc) return rc;
            if (!fits) return ZY_PATTERN_BAD_NAME;
        }
        int ok = 0;
        h750(placement, &ok);
        if (!ok) return ZY_PATTERN_BAD_MATRIX;
        if (!(placement[12] > 0.0)) return ZY_PATTERN_BAD_SCALE;
        // Modes 0 and 1 become the host's 2 and 1; pat211 refuses any other.
        const int mode2 = mode == 0 || mode == 1 ? 2 - mode : 0;
        tag_t tag = *pattern;
        int status = 0;
        pat211(part.cmsg(), name.cmsg(), &placement[12], placement, &placement[9], &mode2, &tag, &status);
        if (status == 0) {
            const int one = 1;
            zy__regen_object(&one, &tag);
            *pattern = tag;
        }
        return status;
    } ZY_LEGACY_END;
}
