// The product-data-management (PDM) manager: the session of managed mode,
// the names of managed parts and the store that keeps them.
//
// Names (pdm_names.cpp) have three forms, see include/zy_qvmgr.h:
// components, the encoded name "zypdm|number|revision|type|file" and the
// command-line form "number;revision[;type;file]", with '%', '|' and ';' of
// a component escaped as %25, %7C, %3B in both one-string forms.
//
// The store (pdm.cpp) is one folder, named by the host setting
// ZYHOST_PDM_STORE: "pdm.db" (SQLite: parts, their revisions and the data
// sets of each revision) and "parts/<data-set id>.prt", the part files.  A
// managed name becomes a file path only here, by the data set's id: the
// name's text never reaches the file system.
//
// Every operation raises nothing for bad input; it returns a code
// (QVMGR_ERR_*; null pointers QVMGR_ERR_null_argument).  Each calls
// HOST__check_fault with its own name, so tests can make it raise.
#pragma once
#include <string>

#include "zy_qvmgr.h"

constexpr int QVMGR_ERR_not_managed_name = ZY_QVMGR_ERR_NOT_MANAGED_NAME;
constexpr int QVMGR_ERR_bad_component = ZY_QVMGR_ERR_BAD_COMPONENT;
constexpr int QVMGR_ERR_name_too_long = ZY_QVMGR_ERR_NAME_TOO_LONG;
constexpr int QVMGR_ERR_no_store = ZY_QVMGR_ERR_NO_STORE;
constexpr int QVMGR_ERR_store = ZY_QVMGR_ERR_STORE;
constexpr int QVMGR_ERR_null_argument = ZY_QVMGR_ERR_NULL_ARGUMENT;
constexpr int QVMGR_ERR_unknown_rule = ZY_QVMGR_ERR_UNKNOWN_RULE;
// The host's code of a request the manager refuses outright (the interface
// turns it into 943001).
constexpr int QVMGR_ERR_refused = 920001;
// Outside managed mode (no session open).
constexpr int QVMGR_ERR_not_managed_mode = 641106;

// --- Names ------------------------------------------------------------------
namespace PDM_NAMES {
struct Components {
    std::string number, revision, type, file;
};
// True when `name` starts as an encoded name does (it may still be bad).
bool LooksEncoded(const char* name);
// 0 and the components, or a code.
int ParseEncoded(const char* name, Components* out);
int ParseCli(const char* name, Components* out);
// 0, or the code of the first bad component.
int Check(const Components& c);
std::string Encoded(const Components& c);
std::string Cli(const Components& c);
// The spellings of a managed name that a reader takes.
enum Spelling : unsigned { kEncoded = 1, kCommandLine = 2, kStoreFile = 4, kAnySpelling = 7 };
// The components of `name` read in the one of the `spellings` it has: an
// encoded name (by its prefix), the part file of a data set in the store, a
// command-line name (a ';').  0 and *out, or a code; a name in none of them
// is QVMGR_ERR_not_managed_name (QVMGR_ERR_name_too_long when longer than
// an encoded name can be).
int Parse(const char* name, unsigned spellings, Components* out);
}  // namespace PDM_NAMES

// Writes the encoded name into `encoded` (ZY_QVMGR_ENCODED_NAME_SIZE bytes).
int QVMGR_encode_part_filename(const char* number, const char* revision, const char* type, const char* file,
                               char* encoded);
// The four components of an encoded name (buffers of ZY_QVMGR_COMPONENT_SIZE
// bytes); nothing is written on a failure.
int QVMGR_decode_part_filename(const char* encoded, char* number, char* revision, char* type, char* file);
// A part-file name as the part layer takes it (*decoded the host's
// allocation, null on a failure).  Outside managed mode every name is a
// plain file name and decodes to itself.  In managed mode a command-line
// name gives its encoded name, an encoded name its own (canonical) form, any
// other name (no ';', not encoded) is a plain file name and itself.
int QVMGR_decode_cli_part_file(const char* name, char** decoded);
// The command-line form of an encoded name, or of the store file of a
// managed part (*cli the host's allocation, or left null on a failure).
int QVMGR_convert_name_to_cli(const char* name, char** cli);

// The full (encoded) name of a pattern's managed part: 0 and *full (the
// host's allocation), or a code with *full null: QVMGR_ERR_not_managed_mode
// outside managed mode, the name's code when it is no managed name, and
// QVMGR_ERR_not_managed_name when the store has no such data set.
int QVMGR_get_patt_full_name(const char* name, char** full);

// --- The session ----------------------------------------------------------------
// What QVMGR_initialise answers; 4 is a session up.
enum REPLACE_return_code_t {
    REPLACE_not_configured = 1,  // ZYHOST_PDM_STORE unset, empty or not absolute
    REPLACE_store_unavailable = 2,  // not a folder, or the store cannot be created or opened
    REPLACE_store_refused = 3,   // the folder's pdm.db is not a PDM store (or a newer one)
    REPLACE_session_up = 4,
};
// Opens the store and puts the host in managed mode (a session open
// already: 4 at once).
REPLACE_return_code_t QVMGR_initialise();
// Closes the store and leaves managed mode.
REPLACE_return_code_t QVMGR_terminate();
// Gives up a session that did not start: as terminate.
void QVMGR_quit_session();
void QVMGR__set_required();
void QVMGR__set_interactive_status(bool interactive);
// Whether a session is open (the store with it), and the settings the
// start-up was given, for the test surface.
bool QVMGR__session_open();
bool QVMGR__required();
bool QVMGR__interactive();
// The revision rule in force back to the one a session starts with (when a
// session closes).
void PDM__reset_config_rule();
// The revision rules the session knows, in their order (a rule's handle is
// its place, from 1).
const char* const* PDM__config_rules(int* count);
// The rule in force (host allocation) and setting it.
char* QVMGR_ask_config_rule();
int QVMGR_set_config_rule(const char* rule);

// --- The part layer's side ---------------------------------------------------------
// True for a name that names a managed part: encoded, or in the
// command-line form (a ';').  The part layer's loaders are given the
// caller's name as it is and resolve it here.
bool QVMGR__is_managed_name(const char* name);
// The part file of a managed name: 0 and the absolute path in the store
// (the data set is recorded the first time it is named), or a code.
int QVMGR__resolve_part_file(const char* name, std::string* path);
// The part file of a managed name when the store has its data set: 0 and
// the path, 0 and an empty path when it has none (nothing is recorded), or
// the name's code.  For readers: asking never adds to the store.
int QVMGR__find_part_file(const char* name, std::string* path);
// The part file a save of a managed name writes: its data set's file, or
// for a name the store does not hold the new file its first save would
// make, without recording it.  0 and the path, or a code (the name's, or
// QVMGR_ERR_store when the store cannot record a new part).
int QVMGR__find_part_file_to_save(const char* name, std::string* path);
// The rows a making of a managed name added to the store.
struct PDM_made_rows {
    bool part = false, revision = false, dataset = false;
};
// The store's own create path for a new managed part or revision: records
// the data set of the components (its part and revision when missing) and
// gives its part file; *made tells which rows are new.  0 or a code.
int QVMGR__make_part_file(const PDM_NAMES::Components& c, std::string* path, PDM_made_rows* made);
// Takes back what QVMGR__make_part_file added for `path` (with the
// structure, family, folder and alternate rows of what it drops), as when
// the part was never made.  The file itself is the caller's.
void QVMGR__drop_part_file(const std::string& path, const PDM_made_rows& made);
// Whether an absolute file name (its folder's links followed) lies in the
// store's folder: no file is written there by its path.
bool QVMGR__in_store_folder(const std::string& absolute);
// The components of the data set whose part file `path` is in the store;
// false when the path is no store file.
bool QVMGR__components_of_part_file(const std::string& path, PDM_NAMES::Components* c);
// Whether the part file of a managed name is in the store: 0 with *missing
// 0 (it is) or 1 (no such data set, or its file not written yet), or a code
// (*missing 1).
int PDM__dataset_file_missing(const PDM_NAMES::Components& c, int* missing);
// A part file was read: a non-master data set (a type given) becomes the
// pending non-master name the clone asks for.
void QVMGR__note_loaded_part(const std::string& path);
