// Legacy closing of the listing: closes the legacy listing file (states 4
// and 8) and the listing window (states 0 and 8).
#include "host/fs/fspec.h"
#include "host/listing/listing.h"
#include "zy_legacy_frame.h"
#include "zy_ui.h"

ZY_API(cpe) void zy4402(void) {
    ZY_LEGACY_VOID(zy4402, traced, no_init_test, no_handler, not_retiring) {
        int state = g521();
        if (state == 4 || state == 8) {
            int device = 9, option = 4, status = 0;
            FSPEC name;
            FSPEC_set(&name, "");
            g520(&device, &name, &option, &status);
        }
        if (state == 0) {
            g511();
            ZY_UI_close_listing_window();
        } else if (state == 8) {
            ZY_UI_close_listing_window();
        }
    } ZY_LEGACY_END;
}
