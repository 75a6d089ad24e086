// Logs an object for deletion at the next update.
#include "host/update/update.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_links_internal.h"

ZY_API(cpe) void zy6009(const zy_tag_t* object) {
    ZY_LEGACY_VOID(zy6009, traced, no_init_test, no_handler, not_retiring) {
        zy::legacy_objects::retiring("zy6009");
        if (!object || !*object) return;
        UPDATE_log_entity_to_delete(*object);
    } ZY_LEGACY_END;
}
