// The object services' part of the host's reset between test cases.
#include "host/defaults/defaults.h"
#include "host/disp/disp.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "host/update/update.h"

void HOST_TEST_reset_object_services() {
    DISP_reset_defaults();
    UPDATE_reset();
    UNDO_reset_misc_cbs();
    CUSTOMER_DEFAULTS_reset();
}
