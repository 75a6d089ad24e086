// Text steps on file names and on the lines of the files the host reads,
// shared by every service: the folder a path names a file in, and a text
// without its blanks at either end.
#pragma once
#include <string>

// The folder of the file `path` names: what stands before its last '/',
// "/" for a file at the root, `bare` for a name without a folder.
std::string FS_dir_of(const std::string& path, const char* bare = ".");

// `text` without the characters of `blanks` at its start and its end
// ("" when it holds nothing else).
std::string FS_trim(const std::string& text, const char* blanks = " \t\r\n");
