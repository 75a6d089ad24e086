// Symbol-font files (".sbf"): stroke symbols kept by name outside any part,
// one SQLite database per file, written and read by this module only.
//
// Format, version 1 (docs/host/annot.md, "Symbol-font files"):
//
//     PRAGMA application_id = 0x5A595346 ("ZYSF")
//     identity(format TEXT NOT NULL, version INTEGER NOT NULL)
//         one row: 'zyhost symbol font', 1
//     symbol(name TEXT PRIMARY KEY, anchor_x INTEGER NOT NULL,
//            anchor_y INTEGER NOT NULL, factor REAL NOT NULL,
//            length REAL NOT NULL, unit REAL NOT NULL, strokes BLOB NOT NULL)
//
// A symbol's strokes are 16-bit words, two bytes each, low byte first: bit
// 15 the pen (1 draws to the point, 0 moves there), bits 7 to 13 x and bits
// 0 to 6 y on a 128 by 128 grid (bit 14 is 0).  anchor_x and anchor_y are
// the anchor's place on the grid, `length` the distance from the anchor to
// the orientation point in grid steps (above 0, at most 128), `unit` the
// length of a grid step in the definition's part units (above 0), `factor`
// the definition's factor (0 or more).
//
// Writing: the file is read whole into a database in memory, changed there
// in one transaction with bound SQL, and written whole through the file
// layer's replace (FS_replace_file), so a failure never leaves half a
// file.  Reading: a regular file of at most SBF_max_file_bytes, read whole
// into memory (never opened in place); its identity and schema checked
// (real tables of those columns, no views or triggers), a newer version
// refused, and every row it hands out checked (name, ranges, finite
// values, stroke words).  Anything else is SBF_ERR_file: the file is
// foreign, newer or damaged.
//
// Names: a name with '/' is the program's own file; a name without '/'
// names a file of the drafting-data folders (ANN_drafting_data_folders),
// found there for reading; a new one is made in the first folder the host
// setting ZYHOST_DRAFTING_DIRS names.  The folder shipped with the host is
// never written.  Names of more than SBF_file_name_max characters are
// refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SBF_ERR_file = 1175085;            // "Cannot open the current .sbf file."
constexpr int SBF_ERR_no_current = 1175086;
constexpr int SBF_ERR_symbol_exists = 1175083;   // "The symbol name already exists."
constexpr int SBF_ERR_bad_objects = 1175090;     // "The objects in the symbol font are invalid."
constexpr int SBF_file_name_max = 251;
constexpr int SBF_symbol_name_max = 15;
constexpr int SBF_grid_max = 127;
constexpr int SBF_max_words = 4096;
constexpr int SBF_max_symbols = 100000;
constexpr size_t SBF_max_file_bytes = size_t(64) << 20;
constexpr int SBF_format_version = 1;
constexpr int SBF_max_define_objects = 512;
constexpr const char* SBF_default_file = "qv_default.sbf";
// The customer default that names the customer's symbol-font file.
constexpr const char* SBF_customer_default = "Drafting_SymbolFontFile";

struct SBF_symbol {
    std::string name;
    int anchor[2] = {0, 0};
    double factor = 1.0;
    double length = 1.0;
    double unit = 1.0;
    std::vector<uint16_t> words;
};

// The host's symbol-name check: 1 to 15 letters, digits, '_' or '-'.
bool k259c(const std::string& name);

// The full name of a symbol-font file for reading (the file must be there)
// or for writing; SBF_ERR_file when the name cannot be one.
int SBF_resolve(const std::string& name, bool writing, std::string* path);

// Whether the file can be used (every row checked): 0, or SBF_ERR_file.
int sbf30(const std::string& name);
// Makes the file when it is missing (an empty symbol-font file): 0 made,
// -4 a symbol-font file is there already, SBF_ERR_file otherwise (a file
// of another kind is never replaced).
int sbf00(const std::string& name);
// Every symbol of the file, in name order: 0, or SBF_ERR_file.
int SBF_read_symbols(const std::string& name, std::vector<SBF_symbol>* symbols);
// One symbol: 0 found, 1 not in the file, or SBF_ERR_file.
int sbfp03(const std::string& name, const std::string& symbol, SBF_symbol* out);
// Adds a symbol: 0, SBF_ERR_symbol_exists, SBF_ERR_file (the file layer's
// failures to write included); the file is unchanged unless 0.
int SBF_add_symbol(const std::string& name, const SBF_symbol& symbol);
// Replaces the definition of a symbol the file holds (by its name): 0, 1
// not in the file, SBF_ERR_file; the file is unchanged unless 0.
int SBF_replace_symbol(const std::string& name, const SBF_symbol& symbol);

// Defines a symbol from drawing objects: their curves sampled by the kernel
// (a line by its ends, other curves in at most 16 pieces, fewer when the
// words would pass SBF_max_words), projected on the absolute XY plane,
// mapped onto the grid that holds them and the base point A and point B.
// Raises SBF_ERR_bad_objects for an object without a curve.
SBF_symbol sbfm12(const std::string& name, const double a[3], const double b[3], double factor,
                  const std::vector<tag_t>& objects);

// The current symbol-font file of the process ("" none), reset with the host.
const std::string& SBF_ask_current_file();
void SBF_set_current_file(const std::string& name);
