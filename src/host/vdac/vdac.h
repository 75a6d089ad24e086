// The host's model-quality checker.  A run checks a part against check
// items in five classes and writes what it found to an XML result file;
// loading a result file for the work part gives the checker data that the
// interface reads (items per class, the errors of each item with up to two
// objects each, the checked objects, neighbour data, the log).  One set of
// data is loaded at a time.
//
// Classes and items (key, text):
//   0 general   G01 objects with duplicate names, G02 empty groups
//   1 curves    C01 small curves (kernel length below `min_length`)
//   2 bodies    B01 invalid bodies, B02 small edges (`min_edge`),
//               B03 interfering bodies: they check the bodies that a body
//               service offers (VDAC_register_body_checks: the topology
//               service does); with none, they are listed as not run
//   3 display   D01 blanked objects, D02 objects on invisible layers
//   4 part      P01 part without a description
//
// Files.  A configuration (XML: <zy_check_config>, with <item key="C01"
// enabled="0|1"> holding <param name=".." value=".."/>, and <result
// file=".."/>) names items and parameters only; nothing in it is ever run
// or loaded as code.  Every file a configuration or a caller names (the
// configuration, the result file) resolves only inside the checker
// directories: the host setting ZYHOST_CHECKER_DIRS, absolute folders
// separated by ':' (relative entries skipped); without it no file
// resolves.  A relative name is looked for in each folder in turn, an
// absolute one must lie inside one; ".." is refused and links are followed
// before the test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

// Host codes of the checker.
constexpr int VDAC_ERR_bad_mode = 3035038;
constexpr int VDAC_ERR_loaded = 3035039;
constexpr int VDAC_ERR_not_loaded_file = 3035040;
constexpr int VDAC_ERR_no_data = 3035041;
constexpr int VDAC_ERR_bad_config = 3035042;
constexpr int VDAC_ERR_outside_dirs = 3035043;
constexpr int VDAC_ERR_write = 3035044;

constexpr int VDAC_class_count = 5;
// The most items of a class, and the longest texts a result file may hold.
constexpr int VDAC_max_items = 60;
constexpr size_t VDAC_max_text = 256;

// A node of the checker's lists: the next node, then the object (object
// lists), the text (the log), or the error it stands for (error lists).
struct VDAC_node_s {
    VDAC_node_s* next;
    tag_t object;
    const char* text;
    const void* error;
};
// A list head of six words: first node, last node, the owning memory, two
// spare words, and the node count in the fifth.
struct VDAC_list_s {
    VDAC_node_s* first;
    VDAC_node_s* last;
    void* memory;
    intptr_t spare;
    intptr_t count;
    intptr_t spare2;
};

struct VDAC_memory_s;  // the loaded data's memory

// The options of a load: the data's memory head, the five class values,
// the default result file.
struct UI_VDAC_options_s {
    VDAC_memory_s* memory;
    int* class_values;
    const char* default_file;
};

// Item head information (twelve values): [0] item number in its class
// (from 1), [1] severity (1 warning, 2 error), [2] class, [3] 1 when the
// item ran, [4] errors found, [10] the flag word: bit 1 errors found, bit 2
// warning, bit 3 error, bit 19 ran, bit 20 a geometry item, bit 21 not run.
struct VDAC_ce_item_head_info_s {
    int values[12];
};
// An error as the host records it (46 values): [0] item number, [1] class,
// [2] and [3] the objects (0 for none), [4] to [7] the error's values
// ([4] the measured value in thousandths where there is one), [8] the flag
// word (bit 1 an error, bit 2 a warning, bit 19 a second object), [10] to
// [45] data (the measured value as a double in [10] and [11]).
struct VDAC_ce_item_s {
    int values[46];
};
// Neighbour data of an object (eight values): [0] the object, [1] the
// objects it shares errors with, [2] its errors, [3] the mask of the classes
// it has errors in, [7] its first neighbour.
struct VDAC_fo_neighbors_s {
    int values[8];
};

// --- The run ----------------------------------------------------------------------
// Checks the part with the configuration (null: every item with its
// defaults) and writes the result file: `result`, else the configuration's,
// else "<part file's base name>.check.xml", resolved in the checker
// directories (a link, even one whose file does not exist yet, must lead
// inside them: 3035043 otherwise).  A result is written only as a new file
// or over an earlier result (a document <zy_check>), never over a part,
// template, configuration or other file, and never under a name of a type
// that holds a part: 3035044 with nothing written.  0, or a code;
// `written` gets the file's full name.
int VDAC_run_check(tag_t part, const char* config, const char* result, std::string* written);
// The compliance of the part of `object` with the checker's items (the
// host's stand-in for a VDA 4955 check): runs them as VDAC_run_check does,
// writes `title` into the result (its root's attribute "title"), and gives
// 0 when no enabled item found an error, VDAC_ERR_not_compliant when one
// did (the result file names them), or the code of a failure (641018 for
// an object of no part; the file codes of VDAC_run_check).
constexpr int VDAC_ERR_not_compliant = 3035045;
int VDAC_ask_compliance(tag_t object, const char* config, const char* result, const char* title);
// The checker directories as they are set now.
std::vector<std::string> VDAC_checker_directories();
// A name resolved inside the checker directories ("" when it does not):
// an existing regular file, or (for writing) a file whose folder exists.
std::string VDAC_resolve_file(const char* name, bool for_writing);

// Checks of bodies, offered by the service that owns bodies: each adds its
// errors for the part's bodies (object, other object, measured value).
struct VDAC_body_error_s {
    tag_t object;
    tag_t other;
    double value;
};
struct VDAC_body_checks_s {
    std::vector<VDAC_body_error_s> (*invalid_bodies)(tag_t part);
    std::vector<VDAC_body_error_s> (*small_edges)(tag_t part, double min_edge);
    std::vector<VDAC_body_error_s> (*interfering_bodies)(tag_t part);
};
void VDAC_register_body_checks(const VDAC_body_checks_s* checks);

// --- The loaded data ----------------------------------------------------------------
int VDAC_module_init_zyapi_data();
tag_t VDAC_ask_work_part();
// Prepares a load's options from the configuration (null: defaults) in the
// loaded data's memory; 0 or a code.
int VDAC_module_set_defaults(tag_t part, const char* key, const char* config, const char* file, bool interactive,
                             UI_VDAC_options_s** options);
// Reads a result file for the work part; false when it is not a valid
// result file (missing, outside the directories, not XML, truncated, over
// 60 items a class, unknown classes, items or objects, texts over 256).
bool VDAC_ceo_load_file(const char* name, UI_VDAC_options_s* options);
// Whether data is loaded (a load finished).
bool VDAC_has_data();
// A zeroed block of the loaded data's memory; it goes with the data.
void* VDAC_ceo_ask_buffer(VDAC_memory_s* memory, size_t bytes);
void VDAC_ceo_init_ceo_item_list(VDAC_list_s* list);
// The checked objects, as a list of the data's memory.
VDAC_list_s VDAC_ceo_delete_thread_objects(VDAC_memory_s* memory);
// The items of a class (at most `max`): their information pointers.
int VDAC_ce_ask_class_item_infos(int cls, int max, const void** infos);
// An item's key and text.
struct VDAC_item_names_s {
    const char* text;
    const char* key;
};
VDAC_item_names_s VDAC_ce_ask_item_names(const void* info);
// The head information; returns the item's capacity (errors recorded).
int VDAC_ce_ask_item_head_info(const void* info, VDAC_ce_item_head_info_s* head);
// Lists the item's errors (mode 2: all) as nodes of `list`.
void VDAC_ce_ask_criterion_errors(const void* info, int mode, VDAC_list_s* list);
// Reads the error of a node; false for a node that is not an error.
bool VDAC_ce_ask_item(const VDAC_node_s* node, VDAC_ce_item_s* item);
// The item of an error node.
const void* VDAC_ce_ask_item_of_error(const VDAC_node_s* node);
void VDAC_sm_new_list_member(VDAC_list_s* list, tag_t object);
void VDAC_sm_delete_list_members(VDAC_list_s* list);
VDAC_list_s* VDAC_ce_ask_object_list();
VDAC_list_s* VDAC_ask_zy_log_text_list();
// The errors of an object (null when it has none): a list of error nodes.
VDAC_list_s* VDAC_ce_ask_fo_cckey_errors(tag_t object);
const VDAC_fo_neighbors_s* VDAC_ce_ask_fo_neighbors(tag_t object);
// Releases the loaded data; 0.
int VDAC_module_delete_data(int mode);
