// The current level keeps the retired attribute copy along links as a stub
// of two tags that does nothing (the earlier levels' working version takes
// one tag: levels/previous, levels/earliest).
#include "zy_frame.h"
#include "zy_vemo.h"

ZY_API(c) ZY_FIXED_CODE int ZY_VEMO_copy_attributes(zy_tag_t from, zy_tag_t to) {
    ::zy::TraceScope zy_claim_("ZY_VEMO_copy_attributes", false);
    ZY_TRACE("ZY_VEMO_copy_attributes");
    (void)from;
    (void)to;
    return 0;
}
