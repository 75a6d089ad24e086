// The part layer's side of part families: instance parts made from a
// family's template part, whether they are current, where they are saved.
//
// An instance part is a copy of the template part with a new identity,
// given its row's values and a family instance that records the template's
// part version; it stays current while the template keeps that version.
// Its file is `<directory>/<leaf>`: the leaf is the row's part-name value
// (".prt" added when it has none), else `<template leaf>_<row>.prt`; the
// directory is the family's save directory, else the session's instance
// directory, else the template's folder.
#pragma once
#include <string>

#include "host/om/om.h"
#include "host/part/part.h"

// Directories are shorter than this many bytes.
constexpr int PART_FAM_dir_size = 260;
constexpr int PART_ERR_dir_too_long = 1020017;
// An instance part that was current was not saved again.
constexpr int PART_ERR_instance_unchanged = 641091;
// A leaf that is no file name of the instance's directory.
constexpr int PART_ERR_bad_instance_leaf = 1020004;

// The instance file of a family's row: 0 and its name, or a code.
int PART__family_instance_file(tag_t family, int member, std::string* file);

// Finds the instance part of a row: `*name` (host allocation) is its file,
// `*found` whether that file exists.  `create`: a missing instance part is
// made; `load`: the instance part is loaded (left loaded when it was).
int PART_find_family_instance(tag_t family, int member, bool create, bool load, char** name, bool* found);
// Makes the instance part of a row anew (its file must not exist) and
// leaves it loaded: *part the instance part, *instance its family instance.
int PART_create_family_instance(tag_t family, int member, bool unused, void* reserved, tag_t* part,
                                tag_t* instance);
// Brings the instance part of a row up to date and leaves it loaded: an
// instance part that is missing or not current (or any, with `force`) is
// remade from the template and saved; a current one is not saved
// (PART_ERR_instance_unchanged in the failures).  *saved tells that the
// failures were filled (release with PART_free_save_failures).
int PART_update_family_instance(tag_t family, int member, bool force, int* reserved, bool* saved,
                                PART_save_failure_s* failures, tag_t* part, char** name);
void PART_free_save_failures(PART_save_failure_s* failures);

bool PART_is_family_instance(tag_t part);
bool PART_is_family_instance_current(tag_t part);
// A part holding families and not itself an instance part.
bool PART_is_family_template(tag_t part);
int PART_ask_families(tag_t part, int* count, tag_t** families);  // host allocation
int PART_ask_family_instance(tag_t part, tag_t* instance);
// Raises PART_ERR_dir_too_long for a directory of PART_FAM_dir_size bytes or
// more; null or "" unsets.
void PART_set_family_inst_save_dir(const char* directory);
void PART_ask_family_inst_save_dir(char buffer[PART_FAM_dir_size]);
void PART_set_family_save_dir(tag_t family, const char* directory);
void PART_ask_family_save_dir(tag_t family, char buffer[PART_FAM_dir_size]);
