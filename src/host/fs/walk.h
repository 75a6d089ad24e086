// Directory walks, file headers and the file manager's selection listing.
//
// A directory is opened as a file-manager identifier (fm.h): its entries
// (".", ".." and hidden names left out; names matching the pattern; files
// of the type, or any file for type 0; subdirectories always) in name
// order.  Closing a directory with fm1400 closes the subdirectories opened
// from it as well.
//
// A header describes one file: its simple name, value A its file type (by
// extension), value B its size in bytes (2^31 - 1 for larger files), value
// C its kind (0 regular file, 1 directory, 2 other), date-times 1, 2, 3 its
// modification, access and status-change times (fm.h's two-word form), and
// the items of a part file's header: owner (item 1), item-4 value, item-32
// and item-64 texts.  Every fill describes the new file wholly: items the
// file does not hold are empty.
#pragma once
#include <cstdint>

#include "host/legacy/f2c.h"

struct CFI_counted16_s {
    int32_t count;
    char text[16];
};
struct CFI_counted132_s {
    int32_t count;
    char text[132];
};
struct CFI_counted128_s {
    int32_t count;
    char text[128];
};

struct CFI_header_s {
    char* h_nam;  // host block, null when the header holds no file
    int32_t value_a;
    int32_t value_b;
    int32_t item4;
    CFI_counted16_s owner;
    CFI_counted16_s second;
    int32_t date_times[3][2];
    int32_t value_c;
    CFI_counted132_s text32;
    CFI_counted128_s text64;
};

// Header items by bit.
constexpr int CFI_HEADER_owner = 1;
constexpr int CFI_HEADER_item4 = 4;
constexpr int CFI_HEADER_text32 = 32;
constexpr int CFI_HEADER_text64 = 64;

typedef int (*CFI_part_header_reader_t)(const char* spec, int items, CFI_header_s* header);

// Results: 0 or a positive file-layer code.
int CFI_open_directory(const char* spec, int type, const char* pattern, int* id);
// Fills the header with the next entry (part files through `reader`);
// FM_no_more_entries at the end.  An entry whose reader fails is still
// passed (the walk goes on) and its code returned.
int CFI_read_next_directory_entry(int id, CFI_part_header_reader_t reader, CFI_header_s* header);
// Opens the current entry of `directory`, a subdirectory, with the same
// pattern and type: the new identifier, or a negative file code.
void fm1061(const int* directory, const CFI_header_s* header, int* id);
// The full specification of the current entry.
void fm1161(const int* directory, const CFI_header_s* header, FSPEC* spec, int* status);

int CFI_get_file_header(const char* spec, int type, int items, CFI_header_s* header);
// Releases the name; the other fields stay.
void CFI_free_file_header(CFI_header_s* header);
// Item 1 (owner) of a part file; another file or item: FM_unsupported.
int CFI_set_file_header(const char* spec, int type, int item, const CFI_header_s* header);

// Part files: the header read without loading the part (FM_not_part_file
// for a file that is none), and one item (1, 4, 32, 64) written.
int PFEDIT_get_part_file_header(const char* spec, int items, CFI_header_s* header);
int PFEDIT_set_part_file_header(const char* spec, int item, const CFI_header_s* header);
// The release that last saved the part file (a new host block).
int PART_get_file_release_string(const char* spec, char** release);

// --- The file manager's selection block and listing ------------------------
struct FMGCOM_s {
    int32_t first_length;  // criterion 2: name pattern
    char first_text[256];
    int32_t number;  // criterion 8: least size in bytes
    int32_t second_length;  // criterion 5: owner
    char second_text[16];
    int32_t third_length;  // criterion 6: beginning of the type code
    char third_text[16];
    int32_t date_mode;  // 1 on the date, 2 on or after, 3 before
    int32_t date_time[2];
    uint8_t code_set[16];  // criterion 7: file types, bit per type
    uint8_t selection[4];  // active criteria: bits 0, 1, 2, 4, 11, 14, 15
    int32_t option_mask;  // bit 1 subdirectories too, bit 2 hidden names too
    int32_t mode;  // 1 names, 2 with sizes, 3 with dates, 4 all, 5 count only
    int32_t cleared;
};
extern FMGCOM_s fmgcom;
// The host's bit routines on a bit set (bit 0 is the low bit of byte 0).
void mbtst(uint8_t* set, int bit);
bool mbtts(const uint8_t* set, int bit);
// Lists the entries of the directory that fmgcom selects to the listing
// window, one line each, then a line with their number.
void l1110a(const FSPEC* directory, int* status);
