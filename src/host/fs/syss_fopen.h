// The host's C stream opening: a file opened by name for a report that a
// host service writes with stdio.
#pragma once
#include <cstdio>

// Opens `name` with the C mode `mode` ("w", "r", "a"), close-on-exec; null
// (errno set) when it cannot be opened or `name` is null or empty.
FILE* SYSS_fopen(const char* name, const char* mode);
