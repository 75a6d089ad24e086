/* User libraries and legacy-language programs. */
#ifndef ZY_LIBRARY_H
#define ZY_LIBRARY_H

#include "zy_types.h"

ZY_BEGIN_C

/* Loads the shared library (a file name, made full against the current
 * directory; at most 259 characters) and binds `symbol`; its address goes
 * to `function` (null when it is not bound).  Loads are counted: each
 * successful load needs one ZY_unload_library.  Codes: 1105004, 1105005,
 * 1105006 for a null or empty (or too long) argument; 1105019 not a
 * library; 1105020 no such symbol; 1105021 out of memory; 1105022 any other
 * loader failure; a negative file code for a name that cannot be made full. */
int ZY_load_library(const char *library, const char *symbol, void (**function)(void));
/* Gives back one load of the library. */
int ZY_unload_library(const char *library);
/* Runs a legacy-language program: a shared object whose entry "zyusr"
 * takes (count, arguments) and returns a status.  A program that returns 0
 * stays loaded; one that returns a code is unloaded and the code returned.
 * 875129 when called while such a program runs. */
int ZY_call_trel(const char *program, int count, void **arguments);

ZY_END_C

#endif
