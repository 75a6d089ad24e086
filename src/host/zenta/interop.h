// Bodies that came from outside files and keep a link to them.
//
// Interop parts: a part that the ZENTA migration made from a model file
// (PART_zenta_migrate) is an interop part while it keeps its link: the
// part's extra INTEROP_link_extra holds the source file (absolute; the
// attribute of kind 3) and the source system (kind 1).  Updating it reads
// the source again and migrates it once more (PART_interop_update_part):
// the features of items whose GUID and values are the same keep their tags,
// changed items are made again, new items added, gone ones deleted, all or
// nothing.
//
// Import-body features: a feature of the kind "IMPORT_BODY" in an ordinary
// part holds a solid read from a transmit file (KN::read_transmit_file, in
// a child process under a time limit) with the file's absolute name; its
// body is that solid.  Updating reads the file again, redefining points the
// feature at another file and reads it, unlinking turns the body into a
// stored-shape body (ui_add_cmod_data).  Every file read is checked first:
// a regular file of at most INTEROP_max_file_bytes.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
class FEATURE_RECORD;
}

constexpr const char* INTEROP_link_extra = "interop_link";
constexpr long long INTEROP_max_file_bytes = 256LL * 1024 * 1024;

// Host codes of the service; the host holds their texts.
constexpr int INTEROP_ERR_no_file = 1105047;        // the file named does not exist (or is no regular file)
constexpr int INTEROP_ERR_native_part = 1105022;    // the file is a part file of this host, or cannot be loaded
constexpr int INTEROP_ERR_unreadable = 641030;      // the source cannot be read
constexpr int INTEROP_ERR_not_import = 875233;      // the feature is no import-body feature
constexpr int INTEROP_ERR_too_large = 641030;       // the file is larger than INTEROP_max_file_bytes

// --- Interop parts -------------------------------------------------------------------

// True for a loaded part that keeps a link to its source.
bool INTEROP_is_interop_part(tag_t part);
// The link's attribute of kind 3 (the source file) or 1 (the source
// system); "" when it has none.
std::string INTEROP_ask_attribute(tag_t part, int kind);
// Sets the part's link (absolute file, system).
void INTEROP_set_link(tag_t part, const std::string& file, const std::string& system);
// Removes the part's link (it is an ordinary part after).
void INTEROP_remove_link(tag_t part);

// The source check of an interop part against a file: 0 the same release
// as the part's, 1 another release, 2 unreadable (not a model), 3 a part
// file of this host, 4 a problem loading it (a newer model, an item the
// session's options refuse).
int INTEROP_check_part(tag_t part, const char* file);

// Settings of an update of an interop part.
struct PART_interop_update_closure_s {
    bool replace = false;            // the link moves to the file read
    bool update_identical = false;   // read it also when its release is the part's
};
// Migrates the file into the part again (see above); 0, or the code of the
// failure with the part as it was.
int PART_interop_update_part(tag_t part, const char* file, const PART_interop_update_closure_s* settings);

// --- Import-body features ---------------------------------------------------------------

constexpr const char* IMPORT_body_feature_type = "IMPORT_BODY";
enum IMPORT_body_frec_edit_option_t { IMPORT_body_frec_update_link = 0, IMPORT_body_frec_redefine_link = 1 };
constexpr int IMPORT_body_frec_unlink = 2;

// Makes an import-body feature in the work part from the first solid of a
// transmit file; 0 and the feature, or a code with nothing made.
int IMPORT_body_create(const char* file, TRX::FEATURE_RECORD** record);
bool IMPORT_body_is_import_body_frec(const TRX::FEATURE_RECORD* record);
// The absolute name of the file a feature reads.
std::string IMPORT_body_ask_file(const TRX::FEATURE_RECORD* record);
// Option 0 reads its file again (`filespec` must be null), 1 reads
// `filespec` and keeps it, 2 unlinks; raises the code of a refusal or a
// failed read with the feature as it was.
void IMPORT_body_edit_import_body_frec(TRX::FEATURE_RECORD* record, int option, const char* filespec);
// The same with option 0 or 2 for every import-body feature of the work part.
void IMPORT_body_edit_import_body_frecs(int option);

// The absolute name of an existing file (resolved), else the name as given.
std::string INTEROP_absolute(const char* file);
// A file checked for reading: an existing regular file of at most
// INTEROP_max_file_bytes, by its absolute name ('\' read as '/').  Raises
// INTEROP_ERR_no_file or INTEROP_ERR_too_large.
std::string INTEROP_checked_file(const char* filespec);

// Preferences the interop update reads: the assembly's substitution action
// (1: an update replaces the link; 0 at load) and whether updates of
// identical versions are ignored (true at load).  Reset with the host.
int ASSY_ask_substitute_action();
bool JAX_KZPORTICO_PREFS_get_ignore_update_of_identical_versions();
// Test control.
void HOST_TEST_interop_set_preferences(int substitute_action, bool ignore_identical);
