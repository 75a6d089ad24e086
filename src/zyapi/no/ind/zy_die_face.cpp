// The die's draw faces and material, asked of the host's die services.
#include "host/die/bndwrp.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_core.h"
#include "zy_die.h"
#include "zy_frame.h"

static_assert(ZY_DIE_MATERIAL_VALUES == DIE_material_value_count, "the host's material values");
static_assert(ZY_DIE_MATERIAL_IDENTIFIERS == DIE_material_identifier_count, "the host's material identifiers");

ZY_API(cpe) int ZY_DIE_ask_draw_faces(int which, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_DIE_ask_draw_faces");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(static_cast<unsigned>(which) <= 2u, 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(faces != NULL, 3);
    ZY_TRY {
        int counts[3] = {0, 0, 0};
        tag_t* groups[3] = {nullptr, nullptr, nullptr};
        const int rc = DIEENG_ask_draw_faces(counts, groups);
        if (rc != 0) return rc;
        *count = counts[which];
        *faces = groups[which];
        for (int g = 0; g < 3; ++g)
            if (g != which) SM_free(groups[g]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DIE_ask_material_properties(double* values, unsigned int* identifiers) {
    ZY_TRACE("ZY_DIE_ask_material_properties");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(values != NULL, 1);
    ZY_CHECK_ARG(identifiers != NULL, 2);
    ZY_TRY { return DIEENG_ask_material_properties(values, identifiers); }
    ZY_CATCH;
}
