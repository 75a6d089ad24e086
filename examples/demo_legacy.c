/* The demo's numbered-routine section: a ZYAPI_ environment variable read
 * through zy4630 into a fixed-length (blank-padded) variable, as a program of
 * the fixed-length-string binding would, and its trimmed length by zy0103. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_legacy.h"

void demo_legacy(void) {
    const int selector = 4; /* "ZYAPI_" + the name */
    const char name[] = "DEMO_GREETING";
    char value[32]; /* a CHARACTER*32 variable: no terminator */
    int status = 0;
    int length;

    printf("\nnumbered routines:\n");
    if (!getenv("ZYAPI_DEMO_GREETING")) setenv("ZYAPI_DEMO_GREETING", "hello from the environment", 1);
    zy4630(&selector, name, value, &status, (zy_hidden_len_t)strlen(name), (zy_hidden_len_t)sizeof value);
    length = zy0103(value, (zy_hidden_len_t)sizeof value);
    printf("  zy4630(4, \"%s\") -> status %d, value \"%.*s\" (declared 32, trimmed %d)\n", name, status,
           (int)sizeof value, value, length);
    zy4630(&selector, "DEMO_UNSET", value, &status, 10, (zy_hidden_len_t)sizeof value);
    printf("  zy4630(4, \"DEMO_UNSET\") -> status %d, value all blank: %s\n", status,
           zy0103(value, (zy_hidden_len_t)sizeof value) == 0 ? "yes" : "no");
}
