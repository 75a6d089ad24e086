// The tabular-note module's code table: 17 texts of the codes from 3500001,
// registered with the host's decoder at the first start-up of the interface
// (base 3500000, a span of 5000, the host's table decoder).  3500008 to
// 3500012 (bad text values) have no text.
#include "host/error/error.h"

namespace {

const ERROR_code_text_s tabnot_error_table[] = {
    {3500001, "Header location is invalid."},
    {3500002, "Overflow direction is invalid."},
    {3500003, "Attach point is invalid."},
    {3500004, "Text format is invalid."},
    {3500005, "Zero display is invalid."},
    {3500006, "Text justification is invalid."},
    {3500007, "Fit method is invalid."},
    {3500013, "Line Width or Text density is invalid."},
    {3500014, "Tag passed to function is not of a tabular note (ZY_tabular_note_type) entity."},
    {3500015, "Tag passed to function is not of a tabular note section (ZY_tabular_note_type, "
              "ZY_tabular_note_section_subtype) entity."},
    {3500016, "Tag passed to function is not of a tabular note row (ZY_tabular_note_type, "
              "ZY_tabular_note_row_subtype) entity."},
    {3500017, "Tag passed to function is not of a tabular note column (ZY_tabular_note_type, "
              "ZY_tabular_note_column_subtype) entity."},
    {3500018, "Tag passed to function is not of a tabular note cell (ZY_tabular_note_type, "
              "ZY_tabular_note_cell_subtype) entity."},
    {3500019, "Tag passed to function is not of a parts list (ZY_tabular_note_type, ZY_parts_list_subtype) entity."},
    {3500020, "Tag passed to function is not of a parts list row (ZY_tabular_note_type, ZY_parts_list_row_subtype) "
              "entity."},
    {3500021, "Tag passed to function is not of a parts list column (ZY_tabular_note_type, "
              "ZY_parts_list_column_subtype) entity."},
    {3500022, "Invalid template file name."},
    {0, nullptr},
};

}  // namespace

const ERROR_code_text_s* ZY_TABNOT__error_table() { return tabnot_error_table; }

void ZY_TABNOT__register_error_table() {
    ERROR_register_decoder_fn(3500000, 5000, ERROR_decode_in_table, tabnot_error_table);
}
