// Pieces the metafile writer shares with the reader's splitting of a file
// into one file per picture.
#pragma once
#include <string>

std::string CGM_begin_metafile(const std::string& name);
std::string CGM_end_metafile();

// The texts' coding: whether UTF-8 text holds only characters of ISO
// 8859-1, and the text recoded to it (the writer's declared set).
bool CGM_fits_latin1(const std::string& utf8);
std::string CGM_latin1_of_utf8(const std::string& utf8);
