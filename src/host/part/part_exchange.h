// Export of chosen objects to a new part file and import of a part file into
// the work part (the part layer's exchange services).
//
// Export writes the listed objects of the work part, and every object they
// refer to, into a new part file through the part store's atomic save.
// Import reads a part file without loading it as a part and places copies of
// its points, lines and bodies in the work part.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// The file holds geometry that the import cannot place (arcs, conics,
// splines).
constexpr int PART_ERR_cannot_import = 641019;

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

// Reads the part file `name` and places copies of its points, lines and
// bodies in the work part: a point p of the file lands at
// point + scale * (p.x * X + p.y * Y + p.z * Z), where X, Y, Z are the rows
// of `matrix`.  The copies form a new group (*group).  Bodies come without
// their features.  The modes are accepted as given.  On failure the work
// part is as it was.
int base_import_part(const char* name, const PART_import_modes_s* modes, const double matrix[9],
                     const double point[3], double scale, bool a, bool b, tag_t* group);

// Looks for a part file by the leaf of `name` in the part search folders;
// `buffer` (PATH_MAX bytes) gets the path found or the empty string.
void PART_locate(const char* name, char* buffer);
// The part search folders, in search order (empty at load).
void PART_set_search_folders(const std::vector<std::string>& folders);
