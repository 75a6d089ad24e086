// The previous level's count of analysis languages: languages are no
// objects at this level, so the count is 0.  The earliest level's export of
// this name takes the count second.
#include "zy_frame.h"
#include "zy_sf_retired.h"

ZY_API(p) int ZY_SF_ask_anl_langs(int* count, int) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_anl_langs");
    if (count) *count = 0;
    return 0;
}
