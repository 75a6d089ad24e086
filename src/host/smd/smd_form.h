// The older sheet-metal application's forming process: each body's forming
// table of operations (SMDTBL_*, tables of smd_table.h), the bend-process
// records that tie formable features and their forming values to an
// operation, the bend sequences read back from them, the part's navigator
// table listing every body's operations in order, and the process
// navigator's nodes (PIPNAV_*).
//
// An operation is named by its first text; its bend-process records carry
// that name first.  Running an operation (a step of the navigator table)
// gives each of its features the forming factor of its record
// (PIPNAV_set_state, exec 3) and moves the navigator table's cursor to it;
// the next update builds the features.
//
// Navigator nodes are objects of the part with a kind, a parent node, a
// name, an object, an option and a value.  Kinds (PIPNAV_node_types):
//   0 root       groups nodes; executing runs its children in order;
//   1 body       object: a body; executing forms it (option 1) or unforms
//                it (option 0);
//   2 operation  object: a forming table; option: the operation's index;
//                executing runs that operation;
//   3 feature    object: a formable feature; executing sets its forming
//                factor to value.
// See docs/host/smd.md, "Forming process".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SMDTBL_ERR_exists = 1115052;
constexpr int SMDTBL_ERR_insert_form = 1115050;
constexpr int SMDTBL_ERR_insert_bend = 1115051;
constexpr int SMDTBL_ERR_no_bndseq = 1115046;

// --- Forming tables -----------------------------------------------------------------
tag_t SMDTBL_ask_current_form_tbl(tag_t body);
tag_t SMDTBL_create_form_table(tag_t part, tag_t body);
void SMDTBL_clear_form_table(tag_t table);
// 0, or a status (nothing inserted).  Position from 1; 0 or past the end
// appends.
int SMDTBL_insert_form_rec(tag_t table, int position, const char* text_1, const char* text_2, const char* text_3);
std::string SMDTBL_ask_form_tbl_rec_name(tag_t table, int index);
void SMDTBL_ask_form_rec_data(tag_t table, int index, std::string* text_1, std::string* text_2, std::string* text_3);
// Deletes an operation with its bend-process records.
void SMDTBL_delete_form_rec(tag_t table, int index);
tag_t SMDTBL_ask_bndproc_by_form_tbl(tag_t table);
tag_t SMDTBL_create_bndproc_table(tag_t part, tag_t body, tag_t form_table);
tag_t SMDTBL_ask_bndseq_by_form_tbl(tag_t table);
// Offsets of the bend-process records of an operation.
std::vector<int> SMDTBL_filter_bndproc_by_name(tag_t bend_table, const std::string& name);
// 0, or a status (nothing inserted).
int SMDTBL_insert_bndproc_rec(tag_t bend_table, int point, const char* text_1, tag_t object, double value,
                              const char* text_3);
// The features an operation holds.
std::vector<tag_t> SMDTBL_ask_feat_in_oper(tag_t form_table, const std::string& name);
// A bend-sequence record as the host keeps it.
struct SMDTBL_bndseq_s {
    std::string text_1, text_2, text_3, text_4, text_5;
    tag_t object = 0;
    double value_1 = 0, value_2 = 0, value_3 = 0, value_4 = 0;
};
SMDTBL_bndseq_s SMDTBL_ask_bndseq_data(tag_t bndseq_table, int index);

// --- The navigator ------------------------------------------------------------------
// The part's navigator table (type 20), made on first use.
tag_t PIPNAV_find_table_of_type(int type);
// Runs step `index` (from 0) of the work part's navigator table.
void PIPNAV_execute_node_from_index(int index);
void SMDPIP_form_body(tag_t body);
void SMDPIP_unform_body(tag_t body);

enum PIPNAV_node_types { PIPNAV_root = 0, PIPNAV_body = 1, PIPNAV_operation = 2, PIPNAV_feature = 3 };
tag_t PIPNAV_create_pip_node(int type, tag_t parent, const char* name, tag_t object, int option, double value);
void PIPNAV_edit_pip_node(tag_t node, const char* name, tag_t object, int option, double value);
// Raises for a tag that is no node.
void PIPNAV_ask_pip_node_data(tag_t node, int* type, tag_t* parent, const char** name, tag_t* object, int* option,
                              double* value, tag_t* extra);
std::vector<tag_t> PIPNAV_ask_child_pip_nodes(tag_t node);
void PIPNAV_delete_pip_node(tag_t node);
void PIPNAV_execute_pip_node(tag_t node);
bool PIPNAV_is_node(tag_t node);
