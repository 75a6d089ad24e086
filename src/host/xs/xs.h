// Spreadsheets of parts (entity type 213): subtype 0 holds the text of an
// XESS spreadsheet, kept as given and never interpreted; subtype 1 a
// workbook of sheets of typed cells.  Both are saved with their part.
//
// Workbooks are exchanged as Office Open XML files (.xlsx, .xlsm, .xltx):
// read through libgsf's zip reader and pugixml, bounded in size and cells
// (XS_limits below; XS_ERR_bad_file beyond them), and written with
// libxlsxwriter to a temporary file that replaces the target whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int XS_type = 213;
constexpr int XS_subtype_text = 0;
constexpr int XS_subtype_workbook = 1;
// An unusable file: unreadable, not a workbook, beyond the limits, or a
// write that failed.
constexpr int XS_ERR_bad_file = 1105005;

// Limits of a workbook file that is read.
constexpr uint64_t XS_max_file_bytes = 16u << 20;    // the file itself
constexpr uint64_t XS_max_member_bytes = 32u << 20;  // one member unpacked
constexpr uint64_t XS_max_total_bytes = 64u << 20;   // all members read, unpacked
constexpr int XS_max_sheets = 256;
constexpr int XS_max_cells = 1000000;   // in all sheets
constexpr int XS_max_rows = 1048576;    // rows and columns a cell reference may name
constexpr int XS_max_columns = 16384;

struct XS_cell {
    int row = 0;  // from 0
    int column = 0;
    bool is_number = false;
    double number = 0;
    std::string text;
    bool operator==(const XS_cell& o) const {
        return row == o.row && column == o.column && is_number == o.is_number &&
               (is_number ? number == o.number : text == o.text);
    }
};
struct XS_sheet {
    std::string name;
    std::vector<XS_cell> cells;  // by row, then column
    bool operator==(const XS_sheet& o) const { return name == o.name && cells == o.cells; }
};
using XS_workbook = std::vector<XS_sheet>;

namespace TRX {

class Spreadsheet : public OM::Object {
    TRX_OM_CLASS(Spreadsheet, OM::Object)
public:
    int EntityType() const override { return XS_type; }
    int EntitySubtype() const override { return subtype; }
    int subtype = XS_subtype_text;
    std::string text;      // subtype 0
    std::string filename;  // subtype 0: the file the text came from
    XS_workbook workbook;  // subtype 1
};

}  // namespace TRX

// The first spreadsheet of that name in the part, 0 when none.
tag_t XS_find_spreadsheet(tag_t part, const std::string& name);
tag_t XS_create_spreadsheet_entity(tag_t part, const std::string& name, int subtype);
TRX::Spreadsheet* XS_spreadsheet(tag_t tag);  // raises 1105004 for another tag

// The family's table as a workbook of one sheet: a row of attribute names,
// then one row per member (a value is a number only when the number
// written reads back as the same text, XS_number_text; others are text).
// Made afresh from the table at each call.
XS_workbook FAM_ask_spreadsheet_of_family(tag_t family);

// The longest start of `name` that a sheet name may be: at most 31
// characters as workbooks count them (UTF-16 units), cut at a character's
// boundary.
std::string XS_sheet_name_prefix(const std::string& name);

// The text a workbook file holds for a finite number: its 16 significant
// digits in the shortest form ("%.16G", as libxlsxwriter writes it).
std::string XS_number_text(double number);

// Workbook files.  Each returns 0 or XS_ERR_bad_file.  Reading refuses
// members that are not UTF-8 and numbers that are not finite decimals;
// writing refuses text that is not UTF-8 (a number that is not finite is
// written as its text) and writes through FS_replace_file_with.
int XS_read_workbook_file(const std::string& path, XS_workbook* out);
int XS_write_workbook_file(const std::string& path, const XS_workbook& workbook);

// Whether the file's first bytes are those of an OLE2 compound file.
bool XS_is_ole2_file(const std::string& path);
