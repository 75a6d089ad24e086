// The host's 2D import: a metafile of the plotting service (CGMI_import)
// brought into the work part, on the current drawing sheet or in the XY
// plane, as its import record asks.
#pragma once
#include <cstddef>

// The import record: the target, then the file name as a C string in a
// field of the host's fixed size (the terminator included).
constexpr size_t KZ2D_name_size = 256;
struct KZ2D_import_data_s {
    unsigned char target;  // 0: the work part's XY plane; any other value: the current drawing sheet
    char file_name[KZ2D_name_size];
};

// Imports the record's file: every picture, at scale 1, all of it or
// nothing (CGMI_import, under its invisible mark).  `module` names a library
// module to read through (none in this host: null); `whole` is the host's
// flag for an import of the whole file and is always true from the
// interface.  Raises FM_too_long for a name without its terminator in the
// field, FM_bad_spec for an empty one, PLOT_ERR_bad_drawing for the sheet
// target without a current drawing, and the reader's and the import's codes.
void KZ2D_import_file(const char* module, const KZ2D_import_data_s* data, bool whole);
