// Pieces the metafile writer shares with the reader's splitting of a file
// into one file per picture.
#pragma once
#include <string>

std::string CGM_begin_metafile(const std::string& name);
std::string CGM_end_metafile();
