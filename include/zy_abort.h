/* The interactive user's abort request. */
#ifndef ZY_ABORT_H
#define ZY_ABORT_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* True when the user asked to abort (and abort is not disabled). */
int ZY_ABORT_ask_flag_status(bool *requested);
int ZY_ABORT_clear_abort(void);
/* Disabling nests: a request made meanwhile shows once every disable was
 * matched by an enable.  Enabling more often than disabling changes nothing. */
int ZY_ABORT_disable_abort(void);
int ZY_ABORT_enable_abort(void);

ZY_END_C

#endif
