// The table service: tabular notes of a part, with their sections, rows,
// columns and cells (docs/host/table.md).
//
// A note (`TRX::TABNOT`, entity type 165) holds ordered lists of header
// rows, body rows, columns and sections; a cell stands at each crossing of
// a row and a column of the note and holds a text (with references) and
// its preferences.  Rows and columns made free-standing belong to no note
// until they are added to one.  All of them are stored objects of their
// part (versioned payloads, references by persistent id); every change is
// noted first (OM_note_modify), so undo takes it back.
//
// The layout (sections, borders, head lines, texts) is computed by the
// update stage "tabular notes" for the notes logged since the last update
// (TABNOT_log_for_edit_operation, TABNOT_log) and stored with the note; a
// run of changes may instead owe a note its layout until something reads
// it (TABNOT_owe_layout).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/om/om.h"

namespace PART_STORE {
class Writer;
class Reader;
}  // namespace PART_STORE

constexpr int TABNOT_type = 165;
// Subtypes of type 165 (the public ones of zy_tabnot.h).
constexpr int TABNOT_note_subtype = 1;
constexpr int TABNOT_section_subtype = 2;
constexpr int TABNOT_row_subtype = 3;
constexpr int TABNOT_column_subtype = 4;
constexpr int TABNOT_cell_subtype = 5;
constexpr int TABNOT_parts_list_subtype = 11;
constexpr int TABNOT_parts_list_row_subtype = 12;
constexpr int TABNOT_parts_list_column_subtype = 13;

// Codes of the service (the interface's table, base 3500000).
constexpr int TABNOT_ERR_header_location = 3500001;
constexpr int TABNOT_ERR_overflow = 3500002;
constexpr int TABNOT_ERR_attach_point = 3500003;
constexpr int TABNOT_ERR_format = 3500004;
constexpr int TABNOT_ERR_zero_display = 3500005;
constexpr int TABNOT_ERR_justification = 3500006;
constexpr int TABNOT_ERR_fit_method = 3500007;
constexpr int TABNOT_ERR_density = 3500013;
constexpr int TABNOT_ERR_not_note = 3500014;
constexpr int TABNOT_ERR_not_section = 3500015;
constexpr int TABNOT_ERR_not_row = 3500016;
constexpr int TABNOT_ERR_not_column = 3500017;
constexpr int TABNOT_ERR_not_cell = 3500018;
constexpr int TABNOT_ERR_template = 3500022;
// A stored payload of a newer version than this build reads.
constexpr int TABNOT_ERR_newer_payload = 641014;

// Line attributes: color, font (0 draws no line), width code of the host
// (0 thin ... 3 normal: the public codes 1, 2, 3, 0).
struct TABNOT_cfw_t {
    int color = 1;
    int font = 1;
    int width = 3;
};

// Section preferences.  header_location: 0 no header rows in the layout,
// 1 at each section's top, 2 at its bottom.  header_value: the section
// height (0: no limit).  overflow_direction: where the next section goes,
// 1 to the right, 2 to the left, 3 below; overflow_value the gap between
// sections.  attach_point: the corner of the first section at the note's
// origin, 1 top left, 2 top right, 3 bottom left, 4 bottom right.
struct TABNOT_section_prefs_t {
    int header_location = 1;
    double header_value = 0;
    int overflow_direction = 1;
    double overflow_value = 10;
    int attach_point = 1;
    unsigned char border_flag = 0;
    double border_width = 0.5;
    int continuation_note_display = 0;
    std::string continuation_note_text;
};

constexpr int TABNOT_max_fit_methods = 8;
// Fit methods, applied in the order a cell lists them (docs/host/table.md).
enum TABNOT_fit_method_e {
    TABNOT_fit_wrap = 1,          // break the text into lines at the column's width
    TABNOT_fit_shrink_height = 2, // lower the text height until the lines fit the width
    TABNOT_fit_grow_row = 3,      // raise the row's height to the text's (never lowers it)
    TABNOT_fit_grow_column = 4,   // widen the column to the text's (never narrows it)
    TABNOT_fit_narrow = 5,        // narrow the characters until the lines fit the width
    TABNOT_fit_size_row = 6,      // the row's height becomes the text's
    TABNOT_fit_size_column = 7,   // the column's width becomes the text's
    TABNOT_fit_clip = 8,          // characters past the width are not drawn
};

// Cell preferences (justifications and density in host codes: 1, 2, 3 left,
// centre, right / top, middle, bottom; density the line width code).
struct TABNOT_cell_prefs_t {
    int format = 1;
    int precision = 0;
    bool format_flag = false;
    int zero_display = 0;
    int font = 0;
    double text_height = 3.5;
    double text_aspect_ratio = 1.0;
    int horizontal_justification = 1;
    int vertical_justification = 2;
    double text_angle = 0;
    double slant_angle = 0;
    bool text_flag_1 = false, text_flag_2 = false, text_flag_3 = false;
    double line_space_factor = 1.0;
    double character_space_factor = 1.0;
    bool text_flag_4 = false;
    int text_color = 1;
    int text_density = 3;
    TABNOT_cfw_t vertical_border;
    TABNOT_cfw_t horizontal_border;
    int num_fit_methods = 1;
    int fit_methods[TABNOT_max_fit_methods] = {TABNOT_fit_wrap, 0, 0, 0, 0, 0, 0, 0};
    tag_t spreadsheet = 0;
    int spreadsheet_cell[3] = {0, 0, 0};  // sheet, row, column (from 0)
    std::string texts[4];
    unsigned char cell_flag = 0;
};

// What the layout draws: lines (borders and head lines) and texts, in
// sheet (or view) coordinates.
struct TABNOT_line_s {
    double x0, y0, x1, y1;
    int color, font, width;
};
struct TABNOT_text_s {
    double x, y;        // baseline start of the line
    double height;      // character height
    double char_width;  // advance of one character
    double angle;
    int color;
    tag_t cell;
    std::string text;
};
// Where a cell's text lies: its first line's baseline start, its height,
// its number of lines, and the box of the cell (or its merged region).
struct TABNOT_text_position_s {
    double x, y;
    double height;
    int32_t lines;
    int32_t section;
    double box[4];  // left, bottom, right, top
};
// One entry per cell of the layout (the older calls hand these out, 48
// bytes each): row index (header rows -1 - index), column index, section,
// flags (1 merged, 2 merge anchor), then the cell's box as its lower-left
// corner, width and height.
struct TABNOT_layout_entry_s {
    int32_t row, column, section, flags;
    double x, y, width, height;
};
static_assert(sizeof(TABNOT_layout_entry_s) == 48, "layout entry of 12 words");

struct TABNOT_layout_s {
    std::vector<TABNOT_line_s> lines;
    std::vector<TABNOT_text_s> texts;
    std::vector<TABNOT_layout_entry_s> entries;
};

namespace TRX {

// What a kind of table (the parts list, plist.h) adds to the stored
// objects of a note: its own values after the note's (starting with their
// own version) and its own references after the note's.
class TABNOT_extension {
public:
    virtual ~TABNOT_extension() = default;
    virtual void PutOwn(PART_STORE::Writer&) const {}
    virtual void GetOwn(PART_STORE::Reader&) {}
    virtual void OwnRefs(const std::function<void(tag_t&)>&) {}
};

class TABNOT_cell;

class TABNOT : public OM::Object, public TABNOT_extension {
    TRX_OM_CLASS(TABNOT, OM::Object)
public:
    int EntityType() const override { return TABNOT_type; }
    int EntitySubtype() const override { return TABNOT_note_subtype; }
    std::vector<tag_t> header_rows, rows, cols, sections;
    double origin[3] = {0, 0, 0};
    tag_t view = 0;  // the sheet view or model view it stands in
    int first_row_number = 0, first_col_number = 0;
    bool content_locked = false, format_locked = false;
    TABNOT_layout_s layout;
    bool has_attribute_refs = false;  // found at the last evaluation

    // What a kind of table changes in the note's behaviour.
    // A new cell of the note at (row, column), its text and preferences set.
    virtual TABNOT_cell* NewCell(tag_t part, tag_t row, tag_t col) const;
    // Run by the update before the texts are evaluated (rows made from
    // what the table lists, say).
    virtual void BeforeLayout() {}
    // The text of one of its cells when the table evaluates it itself
    // (false: the note's rules).
    virtual bool EvaluateCell(const TABNOT_cell&, std::string*, bool*) const { return false; }
    // Rows whose evaluated texts the update leaves as they are.
    virtual bool KeepsTexts(tag_t) const { return false; }
};

class TABNOT_section : public OM::Object {
    TRX_OM_CLASS(TABNOT_section, OM::Object)
public:
    int EntityType() const override { return TABNOT_type; }
    int EntitySubtype() const override { return TABNOT_section_subtype; }
    tag_t note = 0;
    TABNOT_section_prefs_t prefs;
    std::vector<std::pair<tag_t, TABNOT_cfw_t>> col_heads;  // by column
    // Laid out: its body rows, origin (top-left corner) and size.
    std::vector<tag_t> rows;
    double box[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

class TABNOT_row : public OM::Object, public TABNOT_extension {
    TRX_OM_CLASS(TABNOT_row, OM::Object)
public:
    int EntityType() const override { return TABNOT_type; }
    int EntitySubtype() const override { return TABNOT_row_subtype; }
    tag_t note = 0;
    tag_t section = 0;  // laid out
    double height = 0;
    TABNOT_cfw_t head;
    std::vector<std::pair<tag_t, tag_t>> cells;  // (column, cell), in column order of the note
};

class TABNOT_col : public OM::Object, public TABNOT_extension {
    TRX_OM_CLASS(TABNOT_col, OM::Object)
public:
    int EntityType() const override { return TABNOT_type; }
    int EntitySubtype() const override { return TABNOT_column_subtype; }
    tag_t note = 0;
    double width = 0;
    int sort_priority = 0;
    int sort_ascending = 1;
};

class TABNOT_cell : public OM::Object {
    TRX_OM_CLASS(TABNOT_cell, OM::Object)
public:
    int EntityType() const override { return TABNOT_type; }
    int EntitySubtype() const override { return TABNOT_cell_subtype; }
    tag_t row = 0, col = 0;
    std::string text;
    std::string evaluated;  // at the last update
    bool unresolved = false;  // a reference of the text found nothing at the last update
    TABNOT_cell_prefs_t prefs;
    int16_t kind = 0;
    // Merged region: its first and last row and column (0: not merged).
    tag_t merge_first_row = 0, merge_first_col = 0, merge_last_row = 0, merge_last_col = 0;
    TABNOT_text_position_s position{};
};

// A cell that takes its value from a spreadsheet's cell (prefs.spreadsheet,
// prefs.spreadsheet_cell).
class TABNOT_ss_cell : public TABNOT_cell {
    TRX_OM_CLASS(TABNOT_ss_cell, TABNOT_cell)
};

}  // namespace TRX

// --- Objects ---------------------------------------------------------------
// Raises `code` with `message` for a tag of the wrong class (a deleted
// one: "... (the object was deleted)").
[[noreturn]] void TABNOT__raise_class(int code, const char* message, bool deleted);
// The object of a tag as T, or raise as above.
template <class T>
T* TABNOT_object_of_tag(tag_t tag, int code, const char* message) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    T* t = OM_cast<T>(o);
    if (!t) TABNOT__raise_class(code, message, tag && !o);
    return t;
}
// The object of a tag as the class, or raise `code` with `message` (a
// deleted tag raises the store's code).
TRX::TABNOT* TABNOT_note(tag_t tag, int code = TABNOT_ERR_not_note, const char* message = "Invalid tabular note tag");
TRX::TABNOT_section* TABNOT_section_of_tag(tag_t tag);
TRX::TABNOT_row* TABNOT_row_of_tag(tag_t tag, const char* message = "Invalid tabular note row tag");
TRX::TABNOT_col* TABNOT_col_of_tag(tag_t tag, const char* message = "Invalid tabular note column tag");
TRX::TABNOT_cell* TABNOT_cell_of_tag(tag_t tag, const char* message = "Invalid tabular note cell tag");
// The note of a note, section, row, column or cell (0: none or no such object).
tag_t TABNOT_note_of(tag_t object);

// A note in `part` at `origin` with one section of `prefs`, standing on the
// current drawing's sheet view when a drawing is shown, else in the work view.
tag_t TABNOT_create(tag_t part, const double origin[3], const TABNOT_section_prefs_t& prefs);
// The stored form of cell preferences (without the spreadsheet, a
// reference that each owner stores as such).
void TABNOT__put_cell_prefs(PART_STORE::Writer& w, const TABNOT_cell_prefs_t& p);
TABNOT_cell_prefs_t TABNOT__get_cell_prefs(PART_STORE::Reader& r);
// The same for a new note of a kind of its own (in the store, no section yet).
void TABNOT__place_note(TRX::TABNOT& note, const double origin[3], const TABNOT_section_prefs_t& prefs);
tag_t TABNOT_create_row(tag_t part, double height);
tag_t TABNOT_create_col(tag_t part, double width);
// Inserts at `index` (-1 or the count: at the end); the row gets a cell for
// each column, the column one for each row.
void TABNOT_add_row(tag_t note, tag_t row, int index, bool header);
void TABNOT_add_col(tag_t note, tag_t col, int index);
// Takes a row or column out of its note; its cells are deleted, merged
// regions it was part of are split.
void TABNOT_remove_row(tag_t row);
void TABNOT_remove_col(tag_t col);
// Position of a body row (-2 for a header row, -1 none), of a header row
// among the header rows, of a column.
int TABNOT_row_position(tag_t row);
int TABNOT_header_row_position(tag_t row);
int TABNOT_col_position(tag_t col);
// The neighbour: direction 1 next, 2 previous (0 for none or another direction).
tag_t TABNOT_ask_relative_row(tag_t row, int direction);
tag_t TABNOT_ask_relative_col(tag_t col, int direction);
tag_t TABNOT_ask_cell_at_row_col(tag_t row, tag_t col);
void TABNOT_set_row_height(tag_t row, double height);
void TABNOT_set_col_width(tag_t col, double width);
void TABNOT_set_cell_text(tag_t cell, const std::string& text);
void TABNOT_set_cell_prefs(tag_t cell, const TABNOT_cell_prefs_t& prefs);
void TABNOT_set_section_prefs(tag_t section, const TABNOT_section_prefs_t& prefs);
void TABNOT_set_row_head(tag_t row, const TABNOT_cfw_t& cfw);
TABNOT_cfw_t TABNOT_ask_col_head(tag_t section, tag_t col);
void TABNOT_set_col_head(tag_t section, tag_t col, const TABNOT_cfw_t& cfw);
void TABNOT_set_sort(tag_t col, int priority, int ascending);
// The note's origin (its first section's attach corner).
void TABNOT_set_origin(tag_t note, const double origin[3]);
// Older calls' numbering of the note.
void TABNOT_set_first_numbers(tag_t note, int first_row, int first_col);

// Whether a cell's fit methods cut its text to its box (method 8); any
// other cell's text is drawn whole.
bool TABNOT_cell_clips(const TRX::TABNOT_cell& cell);

// Session defaults of new notes and cells, kept for each system of units:
// lengths (text height, section gap, border width) are sizes on the sheet
// in the part's units, so an inch part's start from inch sizes (text 0.125, gap 0.375, border
// 0.02) and a millimetre part's from millimetre sizes (3.5, 10, 0.5).
// `part` chooses the record by its units; 0 takes the work part (a
// millimetre record when there is none).  Notes already made keep what
// they hold.
TABNOT_section_prefs_t TABNOT_section_ask_default_prefs(tag_t part = 0);
void TABNOT_section_set_default_prefs(const TABNOT_section_prefs_t& prefs, tag_t part = 0);
TABNOT_cell_prefs_t TABNOT_cell_ask_default_prefs(tag_t part = 0);
void TABNOT_cell_set_default_prefs(const TABNOT_cell_prefs_t& prefs, tag_t part = 0);

// Locks (host state; set through the testing surface).
bool TABNOT_is_content_locked(tag_t note);
bool TABNOT_is_format_locked(tag_t note);

// --- Merging ---------------------------------------------------------------
// Merges the cells into one region: 0, or 1 when they are not exactly the
// cells of one rectangle of one note within the header rows or within the
// body rows, or when the rectangle overlaps another merged region (nothing
// merged then).  One cell is a rectangle and merges.
int TABNOT_cell_merge_cells(const std::vector<tag_t>& cells);
// Splits the merged region of a cell (nothing for a cell not merged).
void TABNOT_cell_unmerge(tag_t cell);
// The region of a merged cell: first row, last row, first column, last
// column; false for a cell not merged.
bool TABNOT_ask_merge_region(tag_t cell, tag_t region[4]);
// The two rows (columns) in the note's order.
void TABNOT_row_order_rows(tag_t* a, tag_t* b);
void TABNOT_col_order_cols(tag_t* a, tag_t* b);

// --- Sorting ---------------------------------------------------------------
// Reorders `rows` (the note's body rows) by the columns' sort settings: a
// stable sort by the columns of priority 1, then 2 (priority order, then
// column order), each descending when its `ascending` is 0; evaluated texts
// compare as numbers when both read whole as decimals, else bytewise.
void TABNOT_sort_rows(tag_t note, int n, const tag_t* rows);

// --- Spreadsheet cells -----------------------------------------------------
// A new spreadsheet cell for `note` with the preferences; raises
// 1105005/1105006/1105007 for a sheet, row or column out of the
// spreadsheet's range.
tag_t TABNOT_ss_cell_create(tag_t note, int16_t kind, const TABNOT_cell_prefs_t& prefs);
// Puts `cell` in the place of `old` (row, column, merge, text); `old` is deleted.
void TABNOT_replace_cell(tag_t note, tag_t old, tag_t cell);
// Spreadsheet cells of the note become ordinary cells (their last value as text).
void TABNOT_convert_to_non_spreadsheet_tabnote(tag_t note);

// --- Update ----------------------------------------------------------------
// Logs the note of an object (note, section, row, column, cell) for the
// update stage; TABNOT_log with a reason (3 row height, 4 column width).
void TABNOT_log_for_edit_operation(tag_t object);
void TABNOT_log(tag_t object, int reason);
bool TABNOT_is_logged(tag_t note);
// With automatic update on, a change owes its note a layout instead of
// laying it out at once: the note alone is laid out (never the model)
// when something reads it, so a run of n changes costs one layout,
// not n (UPDATE_work_owed; the interface settles before every export that
// may read it, TABNOT_ask_layout and TABNOT_ask_text_position settle their
// note).
void TABNOT_owe_layout(tag_t object);
bool TABNOT_is_layout_owed(tag_t note);
// Logs every note owed its layout for the next update and owes none any
// more: a caller about to run the host's update settles them in it, as the
// interface's settling would in an update of its own.
void TABNOT_log_owed_notes();
// Evaluates the note's cell texts and lays it out now.
void TABNOT_update_note(tag_t note);
// The process-wide automatic-update flag (true at load and after a reset).
bool TABNOT_ask_auto_update();
void TABNOT_set_auto_update(bool on);

// The text of a cell as evaluated now: `<w$=@TITLE>` the note part's
// attribute TITLE, a spreadsheet cell its source value; other text literal.
// `unresolved` set when a reference found nothing (shown as "#TITLE?").
std::string TABNOT_evaluate_text(tag_t cell, bool* unresolved);

// The stored layout (valid after the update that laid the note out; a
// note owed its layout is laid out first).
const TABNOT_layout_s& TABNOT_ask_layout(tag_t note);
TABNOT_text_position_s TABNOT_ask_text_position(tag_t cell);

// --- Templates -------------------------------------------------------------
// Copies the first note of `template_part` into `part` at `origin`; 0 when
// the template holds none.
tag_t TABNOT_create_from_template(tag_t template_part, tag_t part, const double origin[3]);

// --- Older calls' note record and fonts ------------------------------------
// The seven-word record of the older calls (empty: none).
std::vector<int> TABNOT_ask_note_record(tag_t note);
void TABNOT_set_note_record(tag_t note, const std::vector<int>& record);
// The part's font table: index 0 the default font; names of up to 30 bytes.
std::string TABNOT_ask_font_name(tag_t part, int index);
int TABNOT_add_font(tag_t part, const std::string& name);

// Text width of one line in the annotation layer's monospaced metric.
double TABNOT_line_length(const std::string& line, double height, double aspect, double spacing);

// The value of the user attribute `title` of an object (a part: its
// attribute holder, ES_get_part_attribute_from_part) as a cell shows it:
// strings as they are, integers and reals as numbers; `found` false when
// it has none.
std::string TABNOT_attribute_value(tag_t holder, const std::string& title, bool* found);

// The listing of a note (format 0): its evaluated texts as plain text, one
// line per row, header rows first, each column padded to its widest text
// and the columns separated by " | ", a rule of "-" under the header rows
// (none without them); a text's new lines show as blanks; lines end
// without trailing blanks.
std::string TABNOT_list(tag_t note);
