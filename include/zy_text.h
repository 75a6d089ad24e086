/* Text and code-set conversion between C strings and host texts. */
#ifndef ZY_TEXT_H
#define ZY_TEXT_H

#include "zy_types.h"

ZY_BEGIN_C

/* Sets the process-wide text mode: 1 takes and gives C strings in the host's
 * own encoding (UTF-8) unchanged; any other value converts them to and from
 * the code set of the current locale.  ZY_initialize sets 0.  Always 0. */
int ZY_TEXT_set_text_mode(int mode);

ZY_END_C

#endif
