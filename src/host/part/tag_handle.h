// Handles: texts that name an object across sessions.  One data manager,
// the file system ("FS", id 1): its file data is the part file's full name,
// the sub-file id the object's persistent id in its part, the version the
// part version the object was created in.
//
// Handle text: "<data manager id, 2 hex digits>:<sub-file id, 8 hex
// digits>:<version, 8 hex digits>:<file data>".  The file data comes last,
// so blanks and colons in it need no quoting.
#pragma once
#include <cstdint>

#include "host/om/om.h"

constexpr int TAG_ERR_unknown_dm = 3560001;
constexpr int TAG_ERR_bad_handle = 3560002;
constexpr int TAG_dm_file_system = 1;

// The id of a data manager's two-character name; raises TAG_ERR_unknown_dm.
int TAG_ask_dm_of_name(const char* name);
// The name of a data manager id (a static text); raises TAG_ERR_unknown_dm.
const char* TAG_ask_name_of_dm(int dm);
// A new handle (host block); raises for an unknown data manager.
char* TAG_compose_handle(int dm, const char* file_data, uint32_t sub_file_id, uint32_t version);
// Takes a handle apart; the file data is a new host block.  Raises
// TAG_ERR_bad_handle for a text that is not a handle.
void TAG_decompose_handle(const char* handle, int* dm, char** file_data, uint32_t* sub_file_id, uint32_t* version);
// The handle of a live object of a part file (a new host block); raises
// for a dead tag and for an object that no part file holds.
char* TAG_ask_handle_of_tag(tag_t tag);
// The object a handle names in the loaded parts, 0 when none; the version
// is not compared.
tag_t TAG_ask_tag_of_handle_tol(const char* handle);
// The tag of a legacy entity number (the tag less 40000), 0 when none.
tag_t RM_ask_new_tag_of_entity(uint32_t entity);
