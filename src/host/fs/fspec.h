// File specifications (the record FSPEC of the legacy services) made from
// and into full file names.  A name put into a specification here has at
// most 259 characters, so that a terminator fits behind it.
#pragma once
#include "host/legacy/f2c.h"

constexpr int FSPEC_max_length = FSPEC_max_chars - 1;

// Fills a specification from a C string; false (and an empty one) when the
// text does not fit.
bool FSPEC_set(FSPEC* spec, const char* text);

// Turns the name in `spec` into the full file specification, in place: the
// absolute path (a relative name is taken from the current directory; "."
// and ".." are resolved; the file need not exist).  Option 0 is the only
// one.  Returns 0, or a negative file-layer code: -4 for a name that cannot
// be a file name (empty, control characters, too long when made absolute),
// -10 when its directory does not exist.
int fm1821(FSPEC* spec, int option);

// Splits a specification into its directory (".", when it has none) and
// its file name (fm1830's directory and simple name).  Option 0 is the only one.
void fm1861(const FSPEC* spec, int option, FSPEC* directory, FSPEC* name);
