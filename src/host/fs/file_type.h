// The file layer's types of file names, by extension.
#pragma once

// 0 no extension; 2 a part file (.prt); 190 a simulation (.sim); 199 an FE
// model (.fem); 232 an assembly FE model (.afm); 1 any other extension.
int CFI_get_file_type(const char* name);
// The name with the extension of `type` (2: ".prt") added (host allocation
// in *out).  0; 1020004 for a name that cannot take it or a type without an
// extension.
int CFI_add_extension(const char* name, int type, char** out);
