// Export of chosen objects to a new part file and import of a part file into
// the work part (the part layer's exchange services).
//
// Export writes the listed objects of the work part, and every object they
// refer to, into a new part file through the part store's atomic save.
// Import reads a part file without loading it as a part and places copies of
// its geometry in the work part; transmit files and VERDEX files bring in
// bodies and entries of their own.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// export_flag: kept in the new file's properties ("export_flag").
// params_mode: 0 bodies go with the features that build them and the
// expressions those use; 1 and 2 bodies go as plain solids, without
// features (2 also leaves out the objects' names).
// exp_mode: 0 expressions are copied with their formulas; 1 the same (the
// mode is kept in the file's properties, "exp_mode").
struct PART_export_options_s {
    bool export_flag;
    int params_mode;
    int exp_mode;
};

struct PART_import_modes_s {
    int mode1;
    int mode2;
    int mode3;
    int mode4;
    int mode5;
    bool flag1;
    bool flag2;
    bool flag3;
    int reserved1;
    int reserved2;
};

// Writes a new part file `name` (an existing file is not replaced: 1020003).
// 0 or a code: no work part 641050, a bad tag, a bad name or folder
// (1020001 and above); on failure no file is written.
int PART_export_part(const char* name, int n, const tag_t* objects, const PART_export_options_s* options);

// Reads the part file `name` and places copies of its points, lines, arcs,
// conics, splines and bodies in the work part: a point p of the file lands at
// point + scale * (p.x * X + p.y * Y + p.z * Z), where X, Y, Z are the rows
// of `matrix`.  The copies form a new group (*group).  Bodies come without
// their features.  The modes are accepted as given.  On failure the work
// part is as it was.
int base_import_part(const char* name, const PART_import_modes_s* modes, const double matrix[9],
                     const double point[3], double scale, bool a, bool b, tag_t* group);

// Codes of files that are not what their import reads.
constexpr int PART_ERR_bad_transmit_file = 641024;  // not a transmit file the kernel can read whole
constexpr int PART_ERR_no_transmit_body = 641025;   // a transmit file without a solid body
constexpr int PART_ERR_transmit_time_limit = 641028;  // reading it ran past the time limit
constexpr int PART_ERR_bad_verdex_file = 641026;    // not a VERDEX file of this host's schema
constexpr int PART_ERR_bad_verdex_entry = 641027;   // an entry of a VERDEX file that cannot be read

// Reads the solid bodies of the transmit file `name` (the kernel's own text
// form of shapes) into `part` as new bodies without features, in the
// file's order: *count of them in *bodies (a host allocation, the
// caller's).  Raises the code of a file that cannot be read: a bad name
// 641034, missing 1020001, not readable 1020002, not a plain file 1020004,
// unreadable 641024, no solid 641025; nothing is made then.  The result
// is true.
bool PX_import(tag_t part, const char* name, bool a, bool b, int* count, tag_t** bodies);

// Reads the VERDEX file `name` into `part`: each entry becomes an object
// of the part, and (*values)[i] (a host allocation of *count ints, null
// when there are none) is 0 for an entry made, or the code of an entry
// that was not.  Returns 0, or the code of a file that cannot be read (as
// PX_import's, 641026 for a file that is not VERDEX, 641050 without a
// part); nothing is made then.  The schema is in docs/host/part.md.
int PART_import_verdex(tag_t part, const char* name, int* count, int** values);

// The absolute name of an existing plain file that an import reads: 0 or
// the code (641034 bad name, 1020001 missing, 1020002 not readable, 1020004
// not a plain file, 1020010 folder missing).
int PART__check_input_file(const char* name, std::string* absolute);

// Looks for a part file by the leaf of `name` in the part search folders;
// `buffer` (PATH_MAX bytes) gets the path found or the empty string.
void PART_locate(const char* name, char* buffer);
// The part search folders, in search order (empty at load).
void PART_set_search_folders(const std::vector<std::string>& folders);
