// Shared steps of the numbered routines of the generic entity: rows of 133
// characters to and from C strings, and the string range of an object.
#pragma once
#include <string>
#include <vector>

#include "zy_udobj.h"

namespace zy {
namespace generic_entity {
// The text of a row: up to its terminator, at most 132 characters.
std::string row_text(const zy_udobj_row_t row);
// Writes text into a row, cut to 132 characters, with its terminator.
void put_row(zy_udobj_row_t row, const char* text);
// Copies of rows as host strings (SM_string_copy) in a host array; null
// for a count of 0.  Released with free_strings.
char** copy_rows(int count, const zy_udobj_row_t* rows);
void free_strings(char** strings, int count);
// Reads the object's data for strings first .. first + count - 1 (counted
// from 1): 0 with `data` filled (the caller frees it), 1 when the data
// cannot be read, 2 when the range starts below 1, has a negative count or
// passes the last string (nothing held then).
int string_range(zy_tag_t udo, int first, int count, ZY_UDOBJ_all_data_t* data);
}  // namespace generic_entity
}  // namespace zy
