// An object logged for the next update.
#include "host/update/update.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy0504x(const zy_tag_t* object) {
    ZY_LEGACY_VOID(zy0504x, untraced, no_init_test, no_handler, not_retiring) {
        if (!object) return;
        UPDATE_log_entity_to_update(*object);
        UPDATE_log_entity_int_app_data(*object, 3, 0);
    } ZY_LEGACY_END;
}
