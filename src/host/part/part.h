// The host's part layer: the part object, the loaded parts, the display and
// work part, part files on disk (through the part store) and the part
// services the interface calls by name.
#pragma once
#include <cstdint>
#include <string>

#include "host/om/om.h"
#include "host/part/part_codes.h"
#include "zy_part.h"

namespace TRX {

// A loaded part.  It owns its objects (each object's OwningPart is the
// part's tag); closing the part removes them from the tag table.
class Part : public OM::Object {
    TRX_OM_CLASS(Part, OM::Object)
public:
    int EntityType() const override { return 65537; }
    int EntitySubtype() const override { return 0; }

    std::string file_name;  // absolute, as written on disk
    // The file's size and modification time (ns) when the part was last
    // read or written; size -1 while it has no file.
    int64_t file_size = -1;
    int64_t file_mtime_ns = 0;
    uint64_t file_device = 0, file_inode = 0;  // and its identity then
    int units = 0;          // PART_units: 0 metric, 1 English
    std::string customer_area;
    std::string description;
    int status = 0;
    bool enforce_piece_part = false;
    ZY_PART_compress_flags_s compression{0, 0, 0};
    bool read_only = false;
    bool modified_flag = false;    // set explicitly
    uint64_t saved_changes = 0;    // the store's change count when last saved or opened
    bool on_disk = false;          // the file holds this part (it was opened or saved)
    std::string uid;               // the part's identity: made with the part, kept by save as
};

}  // namespace TRX

// The part of a tag; raises PART_ERR_invalid_part when the tag names no
// loaded part.
TRX::Part* PART__part_of_tag(tag_t part);
// Notes the size and modification time of the part's file as they are now.
void PART__stamp_file(TRX::Part* part);
// Whether the part's file changed on disk (size or modification time) since
// the part was read or written; false for a part without a file.
bool PART_file_changed_on_disk(tag_t part);

// Checks a part file name and gives its absolute form.  Returns 0 or a
// negative file-layer code: -4 for a name that cannot name a part file (empty,
// longer than ZY_PART_MAX_NAME, control characters, a directory), -10 when
// its directory does not exist.
int PART__check_file_name(const char* name, std::string* absolute);

// --- Part services the interface calls ----------------------------------

// Services that give every part objects of their own (its work coordinate
// system, its views and layout) register a routine here.  The part layer
// calls each routine for a new part (`is_new` true) and for a part it has
// just read from its file, before the part counts as unmodified; a part
// written before the service existed gets its objects then.
using PART_populate_fn_t = void (*)(tag_t part, bool is_new);
void PART_register_populate_fn(PART_populate_fn_t fn);
// What those services give a part is its furniture, not its content: the
// occurrences of a component and the test surface's list of a part's
// objects leave it out.  Each service registers a test of its own objects.
using PART_furniture_test_t = bool (*)(const TRX::OM::Object& object);
void PART_register_furniture_test(PART_furniture_test_t test);
bool PART_is_furniture(tag_t object);
bool PART_is_furniture_object(const TRX::OM::Object& object);
// Services that keep values a save must bring up to date (the part's
// weights) register a routine that the part layer calls before it writes a
// part.  A failure of the routine fails the save.
using PART_pre_save_fn_t = void (*)(tag_t part);
void PART_register_pre_save_fn(PART_pre_save_fn_t fn);
// Services that keep in memory what belongs to a part's objects (results
// of its update, indexes) register a routine that the part layer calls as
// the part closes, while its objects can still be asked about, so that a
// long session does not keep the memory of closed parts.
using PART_close_fn_t = void (*)(tag_t part);
void PART_register_close_fn(PART_close_fn_t fn);

// Context: display (root) and work part.
tag_t CONTEXT_ask_work_part();
tag_t CONTEXT_ask_root_part();
// Makes a loaded part the work part (the displayed part stays).
void CONTEXT_set_work_part(tag_t part);
bool CONTEXT_ask_active_part_exists();

// Names through the product-data-management manager (host/pdm/pdm.h).
// Outside managed mode a name decodes to itself.  `decoded` is the host's
// allocation.
int QVMGR_decode_cli_part_file(const char* name, char** decoded);
bool QVMGR_note_zy_input_part(const char* name);
void QVMGR_unnote_zy_input_part(const char* name);
bool QVMGR_check_part_writable(const char* name);
void QVMGR_cleanup_comp_data(const char* old_name, const char* new_name);

// Load-status records.
void PART_init_load_status(ZY_PART_load_status_s* status);
void PART_free_load_status(ZY_PART_load_status_s* status);
// Appends one entry (a persistent copy of `file_name`) and sets `failed`.
void PART__append_load_status(ZY_PART_load_status_s* status, const char* file_name, int code);

// The routine the host calls while a part loads, with the parts that could
// not be loaded (first list: not found; second list: failed to load).
struct PART_prom_load_fail_s {
    int reason;
    int flags;
    int reserved;
    int n_not_found;
    tag_t* not_found;
    int reserved2[4];
    int n_failed;
    tag_t* failed;
};
typedef void (*PROM_load_fail_fn_t)(const PART_prom_load_fail_s* failures);
// Registers the routine; returns the one registered before.
PROM_load_fail_fn_t PROM_reg_prom_load_fail_msg_fn(PROM_load_fail_fn_t fn);

// Creating and opening.  Results: 0, a negative file-layer code, or a host
// code.
int BASE_new_display_part(const char* name, int units, tag_t* part);
// A new part (units 0 metric, 1 English), displayed or not.
int PART__new_part(const char* name, int units, tag_t* part, bool display);
int BASE_open_part(const char* name, tag_t* part, ZY_PART_load_status_s* status);
tag_t BASE_open_part_quietly(const char* name, ZY_PART_load_status_s* status);
// Loads a part file as a component: not displayed; a part of that file
// loaded already is the answer.  0 or a failure code (negative for the file
// layer) with an entry in the record.
int PART__load_component_file(const char* name, tag_t* part, ZY_PART_load_status_s* status);
void DWG_upgrade_drawings();

// Saving.  `error` receives 0 or a code (file-layer failures as 1020001..).
void base_save_part(const char* name, int* a, int* b, int* error);
bool PART_remove_transience_on_save_as(tag_t part);
void BASE_part_save_as(tag_t part, const char* name, int* length, int* option, bool make_work, int* error);
struct PART_save_failure_s {
    int n_failed;
    int reserved;
    tag_t* parts;  // host allocations
    int* errors;
};
void PART_save_all_parts(PART_save_failure_s* failure);

// The journal-free interfaces of the part layer, fetched by name.
struct BASE_part_unjournalled_s {
    int (*save)(tag_t part, int a, int b, void** save_status);
};
struct PART_save_status_unjournalled_s {
    int (*ask_num_unsaved)(void* save_status, int* count);
    int (*ask_error)(void* save_status, int index, int* error);
    void (*release)(void* save_status);
};
namespace TRX {
namespace JAM {
struct ClassInitializer {
    // "BasePart" or "PartSaveStatus"; null for other names.
    static const void* GetUnjournalledInterface(const char* name);
};
}  // namespace JAM
}  // namespace TRX

// Write state.
bool PART_check_part_writable(const char* name);
bool PART_is_part_fully_loaded(tag_t part);
void PART_set_modifiable(tag_t part);
void PART_set_read_only(tag_t part);

// Closing.
bool DMV_is_view_expanded();
void BASE_set_close_modified_struct(void* data, int mode);
int base_Part_Close(tag_t part, int scope, int mode);
int base_Part_Close_All(bool discard, void* data);
void FR_PSMARK_set_part_close(bool on);
void QVUI_update_menubar();
void QVUI_update_banner();

// Inquiries and properties.
void PART_set_displayed_part(tag_t part);
char* PART_ask_filename_of_part(tag_t part);  // host allocation
int PART_ask_units(tag_t part);
int PART_ask_num_parts();
tag_t PART_ask_nth_part(int index);
bool PART_is_part_loaded(const char* name);
tag_t PART_ask_part_of_filename(const char* name);
int PART_is_part_loaded_tol(const char* name, int* state);
bool PART_ask_modified(tag_t part);
void PART_clear_modified(tag_t part);
void PART_set_this_part_modified(tag_t part);
void PART_set_modified(tag_t part);
void PART_cleanup(tag_t part);
char* PART_ask_customer_area(tag_t part);  // host allocation
int PART_set_customer_area(tag_t part, const char* text);
char* PART_ask_description(tag_t part);  // host allocation
int PART_set_description(tag_t part, const char* text);
int PART_ask_status(tag_t part);
void PART_set_status(tag_t part, int status);
bool PART_ask_enforce_piece_part(tag_t part);
void PART_set_enforce_piece_part(tag_t part);
void PART_clear_enforce_piece_part(tag_t part);
void PART_ask_compression_flags(tag_t part, ZY_PART_compress_flags_s* flags);
void PART_set_compression_flags(tag_t part, const ZY_PART_compress_flags_s* flags);
// Display form of a file name: kind 0 the file's base name, kind 4 the
// whole name.  Host allocation.
char* PART_name_for_display(int kind, const char* name);
tag_t EXP_ask_part_of_name(const std::string& display_name);
void PART_rename_part(tag_t part, const char* name);
