// Migration of ZENTA models into parts.
//
// A ZENTA model is XML of the host's own, read with pugixml (no DTD is
// read; a document with one is refused):
//
//   <zenta_model version="1" release="R12">
//     <item guid="A1" name="base" kind="block" origin="0 0 0" size="10 20 5"/>
//     <item guid="A2" kind="cylinder" origin="0 0 5" axis="0 0 1" diameter="4" height="8"/>
//     <item guid="A3" kind="cone" origin="..." axis="..." base_diameter="6" top_diameter="2" height="3"/>
//     <item guid="A4" kind="sphere" origin="..." diameter="5"/>
//     <item guid="A5" kind="empty"/>
//   </zenta_model>
//
// Each item becomes one primitive feature of the part (an "empty" item
// none), all under one invisible undo mark that is rolled back when the
// migration fails.  Items that cannot be made are listed in the error
// record; the migration records the source "ZENTA" in the part attribute
// "VRAX_DATA_MIG_SOURCE_CADSYSTEM" and keeps its information (source,
// release, each item's GUID with the persistent id of its feature) as the
// part's extra ZENTA_info_extra.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int ZENTA_ERR_bad_file = 3800001;      // not a ZENTA model (or not XML, or truncated)
constexpr int ZENTA_ERR_newer_version = 3800002; // a model of a newer version
constexpr int ZENTA_ERR_bad_item = 3800003;      // an item that cannot be made
constexpr int ZENTA_ERR_bad_options = 3800004;   // an options or map file with a line that is refused
constexpr int ZENTA_ERR_bad_part = 3800005;      // no loaded part
constexpr int ZENTA_model_version = 1;
constexpr const char* ZENTA_info_extra = "zenta_migration";
constexpr const char* ZENTA_source_title = "VRAX_DATA_MIG_SOURCE_CADSYSTEM";

// The host's session options.  The fields with a public counterpart come
// first, in the public record's order (its field 18 has none); the host's
// own fields follow.
struct ZENTA_session_options_s {
    int body_mode = 1;            // kept, not used
    int tolerance_class = 4;      // kept, not used
    int units_mode = 1;           // kept, not used
    int precision = 3;            // kept, not used
    int layer_offset = 0;         // added to no layer (there are none to migrate); kept
    int color_offset = 0;         // kept, not used
    std::string name_prefix;      // put before each feature's name
    bool continue_on_error = true;  // list a bad item and go on (false: the first bad item fails the migration)
    bool keep_guids = true;       // kept, not used (the GUIDs are always kept)
    int history_mode = 1;         // kept, not used
    bool migrate_empty = true;    // "empty" items are recorded in the information (false: skipped)
    int attribute_mode = 0;       // 0 or 2 from the public boolean; kept, not used
    int assembly_mode = 1;        // kept, not used
    int drawing_mode = 1;         // kept, not used
    int listener_interval = 20;   // items between calls of the listener, until the listener's own is set
    bool verbose = false;         // each item made is noted in the host log
    bool check_sizes = true;      // refuse items with a size below min_size
    double min_size = 0.1;        // the smallest size accepted, in part units
    // The host's own.
    int max_items = 100000;       // a model with more items is refused
};

ZENTA_session_options_s PART_zenta_migrate_init_session_options();
void PART_zenta_migrate_set_session_options(const ZENTA_session_options_s& options);
const ZENTA_session_options_s& PART_zenta_migrate_ask_session_options();
// Reads `name = value` lines (the field names above; blank lines and lines
// starting with '#' pass) over `options`; ZENTA_ERR_bad_options with
// `options` unchanged for any other line, an unknown name or a bad value.
int PART_zenta_mig_read_import_options_from_file(const char* file, ZENTA_session_options_s* options);

struct ZENTA_refused_item {
    std::string guid;
    int code;
    std::string message;
};
struct ZENTA_item_map {
    std::string guid;
    uint64_t pid;  // of its feature; 0 for an empty item
};
struct ZENTA_info {
    std::string source, release;
    std::vector<ZENTA_item_map> items;
};

// Migrates the model file into the part; the refused items in `refused`.
// 0 when the model was read (with or without refused items), else a code
// with the part unchanged.  `check_only`: reads and checks, makes nothing.
int PART_zenta_migrate(tag_t part, const char* file, bool check_only, std::vector<ZENTA_refused_item>* refused);
bool PART_zenta_migrate_ask_migration_info(tag_t part, ZENTA_info* info);
// Removes the part's migration information; `all` also removes the source
// attribute.
void PART_zenta_migrate_delete_data_in_part(tag_t part, bool all);
int PART_zenta_migrate_set_empty_part_info(tag_t part, const ZENTA_info& info);
int PART_zenta_migrate_set_zenta_relase_info(tag_t part, const char* release);
// A file of `GUID = feature name` lines: the names migrated features take.
int PART_zenta_migrate_set_item_guid_map(const char* file);

// The migration module and its table of entry points.
using ZENTA_listener_fn = void (*)(int done, int total);
struct ZENTA_MIG_vtbl_s {
    void (*entries[46])();
};
void ZENTA_init();
void ZENTA_MIG_init();
const ZENTA_MIG_vtbl_s* ZENTA_MIG_ask_pvtbl();
