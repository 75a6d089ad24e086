// The host's part tables (TBL_*): typed tables of records kept with a part.
// A table is an object of the part (saved with it, changed under undo like
// any object) with a table type, the body it belongs to (0 for a table of
// the part), the object it describes (a flat pattern's group, a forming
// table's own bend tables), a cursor, and an ordered list of records.  A
// record has a record type and three lists: values, texts and tags.
//
// Table types used by the sheet-metal application:
//   SMD_TBL_flat_pattern (5)   one per flat pattern: a record of type
//                              SMD_REC_fp_source (its first tag the object
//                              the flat pattern was made from) and one of
//                              type SMD_REC_fp_group (the flat pattern);
//   SMD_TBL_forming (1)        each body's forming table: one record per
//                              operation of its forming process (texts: the
//                              operation's name, then its two other texts);
//   SMD_TBL_bend_sequence (2)  a forming table's bend sequences, read back;
//   SMD_TBL_bend_process (3)   a forming table's bend-process records (texts:
//                              the operation's name and a text; tags: the
//                              formable feature; values: its forming value);
//   SMD_TBL_navigator (20)     the part's navigator table: one record per
//                              operation of every body.
// See docs/host/smd.md, "Part tables".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SMD_TBL_forming = 1;
constexpr int SMD_TBL_bend_sequence = 2;
constexpr int SMD_TBL_bend_process = 3;
constexpr int SMD_TBL_flat_pattern = 5;
constexpr int SMD_TBL_navigator = 20;

// Record types: a flat pattern's source and group are the codes of entries
// 1648 and 1652 of the record-type codes (RM__record_type_codes, rm.h).
constexpr int SMD_REC_fp_source = 1648;
constexpr int SMD_REC_fp_group = 1652;
constexpr int SMD_REC_operation = 1700;
constexpr int SMD_REC_bend_process = 1701;
constexpr int SMD_REC_bend_sequence = 1702;

constexpr int TBL_ERR_not_a_table = 1110001;
constexpr int TBL_ERR_wrong_type = 1110002;
constexpr int TBL_ERR_bad_index = 1115021;

struct TBL_record_s {
    int type = 0;
    std::vector<double> values;
    std::vector<std::string> texts;
    std::vector<tag_t> tags;
};

namespace TRX {
class SmdTable : public OM::Object {
    TRX_OM_CLASS(SmdTable, OM::Object)
public:
    int type = 0;
    tag_t body = 0;
    tag_t owner = 0;  // the table this one belongs to (bend tables of a forming table)
    int cursor = 0;
    std::vector<TBL_record_s> records;
};
}  // namespace TRX

// A new table of a part; the service "TBL_create" may be failed by tests.
tag_t TBL_create_table(tag_t part, int type, tag_t body, tag_t owner = 0);
// The table of a tag, null for any other tag.
TRX::SmdTable* TBL_of(tag_t table);
// The part's tables in creation order (TBL_cycle_tables).
std::vector<tag_t> TBL_ask_tables(tag_t part);
// The first table of `type` whose body and owner are as given (0 matches
// any when `any` is set for it); 0 when there is none.
tag_t TBL_find_table(tag_t part, int type, tag_t body, tag_t owner);
// Raises TBL_ERR_not_a_table for a tag that is no table.
int TBL_ask_table_type(tag_t table);
int TBL_ask_table_count(tag_t table);
int TBL_ask_table_cursor(tag_t table);
void TBL_set_table_cursor(tag_t table, int cursor);
tag_t TBL_ask_table_body(tag_t table);
// The first record of a type, null when there is none (rm503 / rm404).
const TBL_record_s* TBL_find_record(tag_t table, int type);
// The record at an index (TBL_ERR_bad_index past the end).
const TBL_record_s& TBL_ask_record(tag_t table, int index);
// Inserts before `index` (0 to count); each insert may be failed by tests
// (service "TBL_insert").  Raises TBL_ERR_bad_index outside that range.
void TBL_insert_record(tag_t table, int index, const TBL_record_s& record);
void TBL_replace_record(tag_t table, int index, const TBL_record_s& record);
void TBL_delete_record(tag_t table, int index);
void TBL_clear_table(tag_t table);
// Offsets of the records of a type whose first text is `key` (a filter on
// the record's name), in table order.
std::vector<int> TBL_filter_records(tag_t table, int type, const std::string& key);
void TBL_delete_table(tag_t table);
