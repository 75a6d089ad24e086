// Scenario parts: the analyses of a design part (its master), one part file
// each, beside the master's file.  The host opens one scenario at a time on
// top of its master and keeps a record of it (the open-scenario record).
//
// Where scenarios live.  A scenario named N of the master <folder>/M.prt is
// the part file <folder>/N.prt whose part has the application-part type
// "scenario" (AP_TYPE_scenario) and the link "master" to M.prt.  Listing
// reads these two extras from each part file of the folder without loading
// it; a file is a scenario of the master when its type is scenario and its
// master link names a file of the master's leaf (so a folder moved whole
// keeps its scenarios).
//
// Names.  A scenario name is a leaf: 1 to SFMOD_max_name bytes, no '/' or
// '\', not "." or "..", no control characters (SF_ERR_invalid_input
// otherwise, and nothing is touched).  Names resolve only inside the
// master's folder; a scenario file that is a symbolic link or no regular
// file is refused, and no operation replaces an existing file.  Opening
// takes the leaf of what it is given without the part suffix ".prt"
// (PART_get_stripped_leaf) first; so a new scenario's name (created, or
// the target of a clone or a rename) must not end in ".prt"
// (SF_ERR_invalid_input): every name made opens again by that name.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// The longest scenario name (bytes, without the ".prt" the file adds).
constexpr size_t SFMOD_max_name = 128;

// More codes of the finite-element services.
constexpr int SF_ERR_not_scenario = 1765054;      // no scenario open, or not a scenario part
constexpr int SF_ERR_duplicate_name = 1765027;    // a file of that name exists already
constexpr int SF_ERR_scenario_not_found = 1765101;

// What the record names: the master part (the part to return to) and the
// scenario part that is open.
struct SFMOD_data_s {
    tag_t master;
    tag_t scenario;
};
// The open-scenario record.  Its second word points at the scenario data.
struct SFMOD_ui_data_s {
    int reserved;
    SFMOD_data_s* data;
};

// The record, or null when no scenario is open (a scenario part closed by
// other means drops the record).
SFMOD_ui_data_s* KMC_ask_scen_ui();
// Deletes the record (nothing when none).
void KMC_delete_scen_ui();

// True for a scenario name (see Names above).
bool SFMOD_is_valid_name(const char* name);
// The leaf of a file name without the part suffix ".prt" (another
// extension is part of the name), '/' and '\' both separators; a host
// allocation (SM_free).
char* PART_get_stripped_leaf(const char* name);

// Creates the scenario `name` of `master` (a design part whose file
// exists): writes <folder>/<name>.prt at once with the master's named
// expressions copied (their formulas, or their values where a formula
// names what the scenario lacks), opens it as root and work part and
// records it.  Returns 0, or a code with nothing made (no part, no file).
// `text` (may be null) receives a host allocation naming the file.
int KMC_file_new_sim_part(tag_t master, const char* name, bool make_work, char** text);
// The names of the scenarios of the current master (the root part, or the
// master of the open scenario), sorted; host allocations (an array of
// strings, each SM_free'd, or null when there are none).  Raises
// SF_ERR_not_scenario when there is no root part.
void KMC_file_locate_scenarios(int* count, char*** names);
// Opens the scenario `leaf` of `master` (a design part, or a scenario part,
// which stands for its master): loads its file unless it is loaded, makes
// it root and work part and records it.  Raises SF_ERR_scenario_not_found
// for a name that names no scenario of the master, SF_ERR_not_scenario
// while another scenario is open.
void KMC_file_make_work_sim_part(tag_t master, const char* leaf);
// Closes the scenario part (unsaved changes are dropped) and makes the
// master the root and work part when it is loaded (no root part when it is
// not).
void KMC_file_unload_scenario(tag_t master, tag_t scenario);
// Saves the scenario part to its file.  Raises the part layer's code.
void SFMOD__save_scenario(tag_t scenario);
// Brings the open scenario up to date (the model update); `status`
// receives 0, or SF_ERR_not_scenario when none is open.
void SFEM_update_extern(int* status);

// `part` names the master: a design part, or a scenario part (its master).
// The copy writes <to>.prt with a new part identity from the file of
// <from> (from the session's state when <from> is loaded).  0 or a code.
int SFMOD__copy_scenario_part(tag_t part, const char* from, const char* to);
// Delete and rename refuse a scenario that is loaded (the open one
// included) with SF_ERR_invalid_input and change nothing; rename never
// replaces a file (SF_ERR_duplicate_name).  They raise their codes.
void SFMOD__delete_scenario(tag_t part, const char* name);
void SFMOD__rename_scenario(tag_t part, const char* from, const char* to);
// Whether the scenario of the name (its leaf) of the current master is
// loaded, and its tag (0 when it is not): as a truth value, or as 0 or
// SF_ERR_scenario_not_found.
bool SFMOD__is_part_loaded(const char* name, tag_t* part);
int SFMOD__ask_tag_of_part_name(const char* name, tag_t* part);

// The expressions a scenario changed: expressions of the scenario whose
// formula and value both differ from those of the master's expression of the
// same name (an expression whose value only follows an unchanged formula is
// not changed).  The master's expression receives the scenario's value.
// A list of expressions: count, the growth step (the caller sets 50), the
// array (a host allocation), reserved.
struct SFMNGR_exp_p_a_t {
    int count;
    int step;
    tag_t* exps;
    void* reserved;
};
// What is exported: count and names (host allocations), reserved, and a
// limit the caller sets (50; at least the count is taken).
struct SFMOD_EXPORT_stc_t {
    int count;
    char** names;
    int reserved;
    int limit;
};
void SFMOD__ask_modified_exp(const SFMOD_data_s* data, SFMNGR_exp_p_a_t* list);
// The names of the listed expressions into `count`/`names`.
void SFMNGR_load_exp_desc_list(SFMNGR_exp_p_a_t list, int* count, char*** names, void* reserved);
// Gives the master's expressions of the names the scenario's values and
// updates the master; all or nothing (a failed update rolls the edits back).
void SFMOD__export_selected_exp(const SFMOD_data_s* data, SFMNGR_exp_p_a_t* list, SFMOD_EXPORT_stc_t* record);
// Release what the three calls above allocated.
void SFMNGR_free_exp_list(SFMNGR_exp_p_a_t* list);
void SFMOD_free_export_record(SFMOD_EXPORT_stc_t* record);

// Helpers of the scenario and report services: the file of a part, the
// leaf ('/' and '\' both separators) of a file name, and the
// shortest decimal text that reads back as the same double.
std::string SF__file_of(tag_t part);
std::string SF__leaf_of(const std::string& file);
std::string SF__number_text(double v);
