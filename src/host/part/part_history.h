// History lists: the save histories of parts gathered for a program, and
// the versions of a part's latest change.
#pragma once
#include "host/om/om.h"

struct PART_history_list_s;

PART_history_list_s* PART_create_history_list();
// Whether `list` is a list made by PART_create_history_list and not deleted.
bool PART_is_history_list(const PART_history_list_s* list);
// Adds the rows of the part's save history saved to its present file name.
void PART_ask_history_of_part(tag_t part, PART_history_list_s* list);
// Adds every row of the part's save history, those saved under earlier names too.
void PART_ask_history_of_part_with_rename_info(tag_t part, PART_history_list_s* list);
int PART_ask_number_of_histories(const PART_history_list_s* list);
// Row n: login, machine (host allocations), part version, date (days since
// 1970), second of the day, file saved to (host allocation).  Raises
// 1105005 for a row out of range.
void PART_ask_info_of_nth_history(const PART_history_list_s* list, int n, char** login, char** machine,
                                  int* date, int* version, int* seconds, char** file);
void PART_clear_history_list(PART_history_list_s* list);
void PART_delete_history_list(PART_history_list_s* list);

// The part version that holds the part's latest change (the version the next
// save writes when it has unsaved changes), and the number of its objects
// changed in that version.
int OM_ask_major_version(tag_t part);
int OM_ask_minor_version(tag_t part);
