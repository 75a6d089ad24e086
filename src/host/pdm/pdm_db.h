// The PDM database: what the store keeps beyond the names of managed parts
// (pdm.cpp).  Parts with their name, description and type; revisions with a
// status and times; data sets with a name; folders and their contents; the
// structure of each managed revision; alternate identifiers; identifier
// contexts, types and display rules; product assemblies; class files.
//
// Database tags: the kind in the top four bits, the row id below them
// (PDM_DB__tag).  A tag is the same in every session; a zero tag, a tag of
// another kind than asked and a tag whose row is gone give
// QVMGR_ERR_bad_tag.  Texts are limited when they are made (the sizes of
// include/zy_qvmgr.h), so no answer ever passes its buffer.
//
// Every operation returns 0 or a code and is counted and timed for the
// statistics (QVMGR_ask_prfmon_statistics).  All SQL binds its values.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"
#include "zy_qvmgr.h"

constexpr int QVMGR_ERR_bad_tag = ZY_QVMGR_ERR_BAD_TAG;
constexpr int QVMGR_ERR_text_too_long = ZY_QVMGR_ERR_TEXT_TOO_LONG;
constexpr int QVMGR_ERR_not_found = ZY_QVMGR_ERR_NOT_FOUND;
constexpr int QVMGR_ERR_no_export_dir = ZY_QVMGR_ERR_NO_EXPORT_DIR;
constexpr int QVMGR_ERR_unknown_name = ZY_QVMGR_ERR_UNKNOWN_NAME;
constexpr int QVMGR_ERR_not_loaded = ZY_QVMGR_ERR_NOT_LOADED;
constexpr int QVMGR_ERR_naming_routine = ZY_QVMGR_ERR_NAMING_ROUTINE;
constexpr int QVMGR_ERR_exists = ZY_QVMGR_ERR_EXISTS;
constexpr int QVMGR_ERR_bad_class_name = ZY_QVMGR_ERR_BAD_CLASS_NAME;
constexpr int QVMGR_ERR_no_class_dir = ZY_QVMGR_ERR_NO_CLASS_DIR;
constexpr int QVMGR_ERR_nested = ZY_QVMGR_ERR_NESTED;

enum PDM_kind { PDM_kind_folder = 1, PDM_kind_part = 2, PDM_kind_revision = 3, PDM_kind_dataset = 4,
                PDM_kind_alternate = 5, PDM_kind_class_file = 6 };
constexpr int PDM_DB_kind_shift = 28;
constexpr long long PDM_DB_max_row = (1LL << PDM_DB_kind_shift) - 1;
inline tag_t PDM_DB__tag(int kind, long long id) {
    return (static_cast<tag_t>(kind) << PDM_DB_kind_shift) | static_cast<tag_t>(id);
}
inline int PDM_DB__kind(tag_t tag) { return static_cast<int>(tag >> PDM_DB_kind_shift); }

// --- The store (pdm.cpp) -------------------------------------------------------
sqlite3* PDM__store();                      // null without a session
const std::string& PDM__store_folder();
std::string PDM__dataset_file(long long id);  // <store>/parts/<id>.prt
// Makes the tables of the database proper and their seed rows (in the
// caller's transaction).
bool PDM_DB__seed(sqlite3* db);
// Strings handed out as one host array of host strings (null when empty).
char** PDM_DB__strings(const std::vector<std::string>& strings);

// --- Parts, revisions, data sets -------------------------------------------------
int QVMGR_ask_part_tag(const char* number, tag_t* part);
int QVMGR_ask_part_number(tag_t part, char* number);          // ZY_QVMGR_PART_NUMBER_SIZE
int QVMGR_ask_part_revision_id(tag_t revision, char* id);     // ZY_QVMGR_REVISION_SIZE
int QVMGR_list_part_revisions(tag_t part, int* count, tag_t** revisions);  // creation order
int QVMGR_ask_partrev_part_tag(tag_t revision, tag_t* part);
// Two parallel arrays: each data set's type and file name.
int QVMGR_list_partrev_files(tag_t revision, int* count, char*** types, char*** files);
int QVMGR_ask_part_name_desc(tag_t part, char* name, char* description);
int QVMGR_set_part_name_desc(tag_t part, const char* name, const char* description);
// The revisions whose structure holds `revision` directly.
int QVMGR_partrev_where_used(tag_t revision, int* count, tag_t** users);
// The command-line names of every revision under the one an encoded name
// names, all levels, each once.
int QVMGR_ask_dependent_files(const char* encoded, void* unused, int* count, char*** files);
// ZYHOST_PDM_EXPORT_DIR "/" and the tag (ZY_QVMGR_EXPORT_DIR_SIZE).
int QVMGR_ask_export_directory(tag_t object, char* directory);
// The revision and time of a part's data set; false for a file that is no
// managed part's.
bool PDM_DB__revision_of_file(const std::string& path, long long* revision);
long long PDM_DB__revision_modified(long long revision);
// The part layer's note after a save: the structure of the revision whose
// file `path` is becomes `children` (absolute files of its components), the
// family members it holds `members` (each its family's part file and row),
// and its modification time now.
void PDM_DB__note_saved(const std::string& path, const std::vector<std::string>& children,
                        const std::vector<std::pair<std::string, int>>& members);
// The managed part that holds member `row` (decimal) of a family of the
// template part (revision `revision`, "" any), as last saved: *cli its
// command-line name and *holder its revision tag in decimal; both null for
// none.  The strings stay the manager's until its next call.
const char* QVMGR_get_stored_member_handles(tag_t template_part, const char* revision, const char* row,
                                           const char** cli, const char** holder);
// After each save of a part: a managed part's structure, and its file
// export when that is on.
void PDM_DB__part_saved(tag_t part, const std::string& path);
// The same for a managed part file written from another part (a clone):
// its structure is `children` and `members` as the file names them.
void PDM_DB__file_saved(const std::string& path, const std::vector<std::string>& children,
                        const std::vector<std::pair<std::string, int>>& members);
// What the store records of a part a clone makes: its name, description
// and part type (each "" to leave it) and the folder it is filed in (by
// the folder's name, "" none).
struct PDM_DB_new_part_data {
    std::string name, description, type, folder;
};
// The folder of that name (the first made when several have it): 0 and
// its tag, QVMGR_ERR_not_found, or a code.
int PDM_DB__find_folder(const std::string& name, tag_t* folder);
// Gives the part of a managed part file the data: name, description and
// type only to a part the store has just made for it (`new_part`); files
// the part (a new one) or else its revision in the folder.  0 or a code
// (QVMGR_ERR_text_too_long, QVMGR_ERR_not_found for a folder it lacks).
int PDM_DB__set_new_part_data(const std::string& path, bool new_part, const PDM_DB_new_part_data& data);
// Saves a loaded managed part; with `components_first` its modified managed
// components first (QVMGR_ERR_not_loaded for a part that is not one).
int QVMGR_save_precise_assembly(tag_t part, bool components_first, void* failures);
// Loaded managed parts (the part, with `below` those under it) take their
// revision's modification time as their file's; the number of parts.
int QVMGR__refresh_reprev_lmd_from_pdi(tag_t part, bool below);
// A new part whose file is a copy of the template's (both encoded names;
// new_name null: a number is assigned, revision A) with its own identity.
int QVMGR_new_part_from_template(const char* template_name, const char* unused, const char* new_name, bool,
                                 tag_t* new_part);
// The settings a new part gets when its number is first recorded: name,
// description and part type (copies are host allocations; null for none).
void QVMGR__ask_name_desc_statics(char** name, char** description);
void QVMGR__ask_part_type_static(char** type);
void QVMGR__set_new_part_statics(const char* name, const char* description, const char* type);
// Gives a part just recorded the new-part settings (in the caller's
// transaction); false on a failure of the store.
bool PDM_DB__apply_new_part_statics(sqlite3* db, long long part);
// The tests' host control: a revision's status ("Working" or "Released").
int PDM_DB__set_revision_status(tag_t revision, const char* status);

// --- Folders -------------------------------------------------------------------------
int QVMGR_ask_root_folder(tag_t* folder);
// The folder of a login name (0 when it has filed nothing yet).
int PDI_find_user_root_container(const char* user, tag_t* folder);
int QVMGR_list_folder_contents(tag_t folder, int* count, tag_t** items);
// The kind of a database tag (PDM_kind); raises QVMGR_ERR_bad_tag.
int QVMGR_ask_object_type(tag_t object);
int QVMGR_ask_folder_name(tag_t folder, char* name);          // ZY_QVMGR_FOLDER_NAME_SIZE
// Files `object` in `folder`; folder 0: the default folder, else the
// session user's own (made under the root when first used).
int QVMGR_add_to_folder(tag_t folder, tag_t object);
void QVMGR_set_default_container(tag_t folder);

// --- Configuration and identifier display rules -----------------------------------------
int QVMGR_list_config_rules(int* count, char*** rules);
int QVMGR_ask_configured_rev(tag_t part, tag_t* revision);
// `handle`: a rule's place (from 1) in the list of rules.
int QVMGR_find_configured_rev(int handle, tag_t part, tag_t* revision);
int QVMGR_list_id_display_rules(int* count, char*** rules);
int QVMGR_ask_id_display_rule(char** rule);
int QVMGR_set_id_display_rule(const char* rule);
int QVMGR_list_idcontexts(const char* unused, int* count, char*** contexts);
int QVMGR_list_id_types(const char* context, const char* unused, int* count, char*** types);
// The id display rule back to the one a session starts with.
void PDM_DB__reset_session();

// --- Naming (pdm_naming.cpp) -------------------------------------------------------------
// 0 for a name the manager assigns or accepts as a number, revision or
// identifier: a valid name component without '/' or ';'.
int PDM_DB__check_name(const char* name);
void QVMGR_reg_new_part_no(ZY_QVMGR_new_part_no_fn_t fn);
ZY_QVMGR_new_part_no_fn_t QVMGR_get_new_part_no();
void QVMGR_reg_new_part_rev(ZY_QVMGR_new_part_rev_fn_t fn);
ZY_QVMGR_new_part_rev_fn_t QVMGR_get_new_part_rev();
void QVMGR_reg_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t fn);
ZY_QVMGR_new_dataset_name_fn_t QVMGR_get_new_dataset_name();
void QVMGR_reg_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t fn);
ZY_QVMGR_saveas_dataset_name_fn_t QVMGR_get_saveas_dataset_name();
void QVMGR_reg_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t fn);
ZY_QVMGR_saveas_dataset_info_fn_t QVMGR_get_saveas_dataset_info();
void QVMGR_reg_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t fn);
ZY_QVMGR_new_alternate_part_no_fn_t QVMGR_ask_new_alternate_part_no();
// Numbers, revisions and names into buffers of the public sizes.
int QVMGR_assign_part_number(const char* type, const char* hint, char* number, bool* modifiable);
int QVMGR_assign_part_rev(const char* number, const char* type, char* revision, bool* modifiable);
// *verdict a ZY_QVMGR_partno_status_t.
int QVMGR_validate_part_rev(const char* number, const char* revision, const char* type, char* number_out,
                            char* revision_out, int* verdict);
// What the data set naming operations answer through: a new name (host
// allocation, left null when none is given) and the modifiable flag.
struct QVMGR_part_id_s {
    char* new_name;
    bool modifiable;
};
int QVMGR_ask_new_appdata_name(const char* number, const char* revision, const char* type, const char* file,
                               const char* hint, QVMGR_part_id_s* record);
int QVMGR_ask_saveas_appdata_name(const char* old_number, const char* old_revision, const char* old_name,
                                  const char* number, const char* revision, const char* type, const char* file,
                                  QVMGR_part_id_s* record);
// An alternate identifier for a part in a context: the routine's, else the
// context's sequence.
int PDM_DB__assign_alternate_id(const char* number, const char* context, const char* id_type, std::string* id,
                                bool* modifiable);

// --- Alternates, display, variants, product assemblies (pdm_variants.cpp) ---------------
int QVMGR_assign_alternate_part_id(tag_t part, const char* context, const char* id_type, char** id, char** name,
                                   bool* modifiable);
// *verdict a ZY_QVMGR_alt_id_status_t.
int QVMGR_validate_alternate_part_id(tag_t part, const char* context, const char* id_type, const char* id,
                                     const char* name, char** id_out, char** name_out, int* verdict);
int QVMGR_attach_alternate(tag_t part, const char* context, const char* id_type, const char* id, const char* name,
                           const char* description, const char* unused, bool replace);
// The name a managed part is displayed by under the display rule in force:
// its alternate identifier in the rule's context; false for none.
bool PDM_DB__display_name(const char* name, std::string* shown);
struct QVMGR_variant_configuration_s {
    char* texts[3];
};
int QVMGR_ask_variant_load_options(int* n, QVMGR_variant_configuration_s** records, uint8_t** flags);
int QVMGR_set_variant_load_options(int n, const QVMGR_variant_configuration_s* records, const uint8_t* flags);
int QVMGR_ask_variant_display_options(tag_t assembly, int* n, QVMGR_variant_configuration_s** records,
                                      uint8_t** flags);
int QVMGR_set_variant_display_options(tag_t assembly, int n, const QVMGR_variant_configuration_s* records,
                                      const uint8_t* flags);
int QVMGR__variants_ask_known_prod_assys(int* n, char*** names);
int QVMGR__variants_add_prod_assys(int n, char* const* names);
int QVMGR__variants_remove_prod_assys(int n, char* const* names);
// Every assembly the store knows (revisions whose structure holds others).
int QVMGR__variants_ask_known_assys(int* n, char*** names);
// The revision (kind 2) of a managed name in any spelling; 0 for none.
tag_t QVMGR__ask_api_object(const char* name, int kind);
// The top assemblies over the given revisions, each once.
int QVMGR__variants_find_product_assemblies(int n, const tag_t* objects, int* m, tag_t** found);
// The encoded name of a revision (host allocation), or null.
char* QVMGR__ask_api_object_part_spec(tag_t revision, bool);

// --- Class files of the knowledge language (pdm_class_files.cpp) ---------------------------
// Names of stored class files that start with `filter` ("" every one).
int QVMGR_LX_get_all_designs_or_funcs(const char* filter, bool classes, bool funcs, char*** list, int* n);
bool QVMGR_LX_is_function(const char* name, void* unused);
int QVMGR_LX_is_dfa_class_exists(const char* name, bool* found);
// Whether a folder of that name exists in the store.
int QVMGR_LX_is_dfa_folder_exists(const char* name, bool* found);
// Whether a file name is "<name of the language>.dfa".
int QVMGR_LX_is_it_dfa_type(const char* name, bool* answer);
// The stored classes (and the stored functions they call) of a loaded
// part's knowledge model, each once.
int QVMGR_LX_list_classes_referenced(tag_t part, char*** names, int* count, bool classes, bool funcs);
// Writes stored class files into the first user class directory: 0 all, 1
// classes, 2 functions.
int QVMGR_LX_perform_export_dfa(int which);
// Reads the class files of the user class directories into the store;
// `replace`: stored files of those names take the new text.
int QVMGR_LX_perform_import(bool replace);
// Writes the class files a loaded part's model references, asking
// `already` before each and telling `note` after.
int QVMGR_LX_export_dfas_in_part(const char* part_name, bool (*already)(const char*), void (*note)(const char*));

// --- Session settings, requests and statistics ---------------------------------------
int QVMGR_set_user_role(const char* role);
int QVMGR_ask_user_role(char** role);
void QVMGR_set_autolock_status(bool on);
bool QVMGR_ask_autolock_status();
void QVMGR_set_export_file_status(bool on);
bool QVMGR_ask_export_file_status();
bool QVMGR_set_dialog_display(bool on);
bool QVMGR__ask_dialog_display();
void QVMGR_invoke_pdm_server(int code, const char* text, int* reply_code, char** reply_text);

struct QVMGR_prfmon_statistics_s {
    int calls;         // operations of the store
    int failures;      // operations that answered a code
    int queries;       // operations that only read
    int updates;       // operations that wrote
    double call_seconds;     // time in all operations
    double query_seconds;    // time in reading operations
    double update_seconds;   // time in writing operations
    double longest_seconds;  // the longest operation
    double mean_seconds;     // call_seconds / calls (0 without calls)
    double elapsed_seconds;  // since the statistics started
    double last_seconds;     // the latest operation
};
void QVMGR_init_prfmon();
void QVMGR_report_timing();
void QVMGR_terminate_timing();
void QVMGR_ask_prfmon_statistics(QVMGR_prfmon_statistics_s* out);
