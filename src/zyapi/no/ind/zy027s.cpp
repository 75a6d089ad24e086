// The model update, without messages.
#include "host/update/update.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy027s(void) {
    ZY_LEGACY_VOID(zy027s, untraced, no_init_test, no_handler, not_retiring) {
        UPDATE_do_update_no_message();
    } ZY_LEGACY_END;
}
