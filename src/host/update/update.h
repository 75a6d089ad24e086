// The host's model update, as far as the interface drives it: objects are
// logged for update (with application data of their own), and an update
// run takes what was logged.  Each run is counted, for tests.
#pragma once
#include "host/om/om.h"

void UPDATE_log_entity_to_update(tag_t object);
void UPDATE_log_entity_int_app_data(tag_t object, int app_data, int value);
// Runs the update over what is logged, without messages; the log is empty
// afterwards.
void UPDATE_do_update_no_message();
