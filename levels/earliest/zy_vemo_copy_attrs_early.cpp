// The earliest level's attribute copy along a link, on that level's frame
// (a protected section around the linking service's copy): one tag, a
// linked feature or its output.
#define ZY_VEMO_EARLIER_LEVEL
#include "host/vemo/vemo.h"
#include "zy_frame.h"
#include "zy_vemo.h"

ZY_API(e) int ZY_VEMO_copy_attributes(zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_VEMO_copy_attributes", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        VEMO_copy_attributes(object);
        return 0;
    }
    ZY_CATCH;
}
