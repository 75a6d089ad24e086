// Codes of the host's part layer (the 641000 range); their texts are in the
// host's own table.  File-layer failures are negative codes -1 to -188 that
// callers turn into 1020001 to 1020188.
#pragma once

constexpr int PART_ERR_truncated = 641010;       // the file is shorter than its database says
constexpr int PART_ERR_not_database = 641011;    // not a database file at all
constexpr int PART_ERR_corrupt = 641012;         // a database, but damaged
constexpr int PART_ERR_foreign = 641013;         // a database without the part-file layout
constexpr int PART_ERR_newer_version = 641014;   // written by a newer version of the host
constexpr int PART_ERR_unknown_class = 641015;   // holds objects of a class this host does not know
constexpr int PART_ERR_already_loaded = 641016;  // a part of that file is loaded already
constexpr int PART_ERR_cannot_store = 641017;    // an object of a class that cannot be stored
constexpr int PART_ERR_invalid_part = 641018;    // the tag names no loaded part
constexpr int PART_ERR_body_unread = 641019;     // a body of the file could not be read: kept without geometry
constexpr int PART_ERR_read_only = 641021;       // the part is read-only
constexpr int PART_ERR_bad_units = 641022;
constexpr int PART_ERR_close_modified = 641023;  // a modified part was kept open
constexpr int PART_ERR_bad_name = 641034;        // the name cannot be a part file name
constexpr int PART_ERR_no_work_part = 641050;
constexpr int PART_ERR_component_not_found = 641112;
constexpr int PART_ERR_component_bad = 641113;

// File-layer results (negative).
constexpr int CFI_not_found = -1;
constexpr int CFI_permission = -2;
constexpr int CFI_exists = -3;
constexpr int CFI_bad_spec = -4;
// A save over a file another program has written since this one read it.
constexpr int CFI_changed = -26;
constexpr int CFI_read_error = -6;
constexpr int CFI_write_error = -7;
constexpr int CFI_no_directory = -10;
