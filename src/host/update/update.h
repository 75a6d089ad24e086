// The host's model update: objects logged for deletion are deleted by the
// next update, in the order they were logged.
#pragma once
#include "host/om/om.h"

void UPDATE_log_entity_to_delete(tag_t tag);
// Deletes what was logged (objects already gone are passed over).
void UPDATE_do_update();
void UPDATE_do_update_no_message();
// Forgets what was logged without deleting it.
void UPDATE_reset();
