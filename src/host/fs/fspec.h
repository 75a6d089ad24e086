// File specifications of the file layer: a counted text of at most 259
// characters (and a terminator behind them), the form in which the host's
// legacy routines take and give file names.
#pragma once
#include <cstdint>

constexpr int FSPEC_max_length = 259;

struct FSPEC_s {
    int32_t length;
    char text[FSPEC_max_length + 1];
};

// Fills a specification from a C string; false (and an empty one) when the
// text does not fit.
bool FSPEC_set(FSPEC_s* spec, const char* text);

// Turns the name in `spec` into the full file specification, in place: the
// absolute path (a relative name is taken from the current directory; "."
// and ".." are resolved; the file need not exist).  Option 0 is the only
// one.  Returns 0, or a negative file-layer code: -4 for a name that cannot
// be a file name (empty, control characters, too long when made absolute),
// -10 when its directory does not exist.
int fm1821(FSPEC_s* spec, int option);

// Splits a specification into its directory (".", when it has none) and
// its file name.  Option 0 is the only one.
void fm1861(const FSPEC_s* spec, int option, FSPEC_s* directory, FSPEC_s* name);
