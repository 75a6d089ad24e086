// The previous level's attribute copy along a link: one tag, a linked
// feature or its output, which takes its source's user attributes where
// they differ (the linking service's VEMO_copy_attributes).
#define ZY_VEMO_EARLIER_LEVEL
#include "host/vemo/vemo.h"
#include "zy_frame.h"
#include "zy_vemo.h"

ZY_API(p) int ZY_VEMO_copy_attributes(zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_VEMO_copy_attributes", false);
    ZY_TRACE("ZY_VEMO_copy_attributes");
    ZY_CHECK_INIT();
    ZY_TRY {
        VEMO_copy_attributes(object);
        return 0;
    }
    ZY_CATCH;
}
