// Writes a whole file so that a failure never leaves half of it: the text
// goes to a temporary file beside the target, which is then renamed over
// it.  Returns 0, or the file layer's code: 1020004 for a name that cannot
// be a file name (empty, ending in '/', control characters, a directory in
// the way), 1020010 when the directory does not exist, 1020002 when nothing
// can be written there, 1020007 when writing fails.
#pragma once
#include <string>

int FS_replace_file(const std::string& path, const std::string& text);
