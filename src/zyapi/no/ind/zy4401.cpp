// Legacy opening of the listing: asks the host (g510) and, with no legacy
// device active, opens the listing window.
#include "host/listing/listing.h"
#include "zy_legacy_frame.h"
#include "zy_ui.h"

ZY_API(cpe) void zy4401(int* status) {
    ZY_LEGACY_STATUS(zy4401, traced, no_init_test, no_handler, not_retiring, status) {
        int state = g521();
        int s = *status;
        g510(&s);
        if (s == 1) {
            s = 0;
            if (state == 0) {
                int r = ZY_UI_open_listing_window();
                s = r > 1 ? 1 : r;
            }
        } else if (s > 1) {
            s = 1;
        }
        return s;
    } ZY_LEGACY_END;
}
