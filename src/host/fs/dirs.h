// The file layer's directory helpers: a directory specification with its
// delimiter, whether a directory exists, and removing an empty directory.
// Results: 0 or a positive file-layer code (fm.h); strings handed out are
// new host blocks (SM_free).
#pragma once

// The specification with a '/' at its end (added only when it has none).
int CFI_append_delimiter(const char* spec, char** out);
// 0 when the specification names an existing directory, else a code
// (FM_no_directory, FM_bad_spec).
int CFI_ask_directory_exist(const char* spec);
// Removes a directory that is empty; a directory that holds anything stays
// (FM_in_use); a file is refused (FM_no_directory).
int CFI_delete_directory(const char* spec);
