// The directory walk and file header of the numbered routines: one record
// for the process, zero at load, changed only by the walk and header
// routines.
#pragma once
#include "host/fs/walk.h"

namespace zy {

constexpr int kWalkLevels = 9;

struct ScanRecord {
    int depth = 0;  // open directory levels; 0: no walk
    int directories[kWalkLevels] = {};
    CFI_header_s header = {};
};

ScanRecord& scan_record();

// Part-file types for header writing: what the host calls a part-file
// type, and 98 (at the earliest level: exactly 2 and 98).  Type 0 is first
// derived from the specification.
bool header_part_type(const char* spec, int type);

// The file-manager setting 14 (the mask of header items given).
int header_mask(int* status);

}  // namespace zy
