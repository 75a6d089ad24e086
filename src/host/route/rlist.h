// Report lists of the routing layer (the earliest interface level's
// ZY_RLIST family calls them): lists, fields, records, formats, filters,
// filter maps, file formats, field maps and configurations, each an object
// of its part with its own serialiser (references as persistent ids),
// changed through OM_note_modify, so part files and undo cover them.  The
// directory path relative file names resolve against is process-wide,
// reset with the host.  Every service starts with its fault point (its own
// name) and raises the routing layer's codes or the object model's.  See
// docs/host/route.md, "Report lists".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/methodic.h"
#include "zy_rlist.h"

constexpr int RLIST_ERR_bad_clause = 1525200;     // a malformed, too long or too deep filter clause
constexpr int RLIST_ERR_unknown_field = 1525201;  // a field name or offset the list does not have
constexpr int RLIST_ERR_bad_file = 1525202;       // a file not of the file format's form
constexpr int RLIST_ERR_file_size = 1525203;      // a file or document beyond its limits
constexpr int RLIST_ERR_no_file = 1525204;        // a file that cannot be read, or no regular file
constexpr int RLIST_ERR_bad_document = 1525205;   // a document not of its schema (a DOCTYPE too)
constexpr int RLIST_ERR_bad_expression = 1525206; // a multiplier or offset that does not evaluate, a zero multiplier
constexpr int RLIST_ERR_not_found = 1525207;      // a named object that does not exist
constexpr int RLIST_ERR_value_type = 1525208;     // a value of another type than its field's

// Limits.
constexpr size_t RLIST_max_name = 64;            // bytes of a list, field, format, filter or map name
constexpr size_t RLIST_max_text = 4096;          // bytes of a value, a clause, a prefix, an expression
constexpr int RLIST_max_clause_depth = 32;       // nesting of parentheses and NOT in a clause
constexpr size_t RLIST_max_line = 64 * 1024;     // bytes of one line of a delimited file
constexpr long RLIST_max_file = 64L << 20;       // bytes of a delimited file or a document
constexpr int RLIST_max_fields = 1000;           // fields of a list, field maps of a file format

namespace TRX {
namespace Routing {

// One value of a record: unset, or of its field's type.
struct RlistValue {
    bool set = false;
    int i = 0;       // integer
    double r = 0;    // real
    std::string s;   // text
    tag_t t = 0;     // tag
    uint64_t pid = 0;  // while loading a tag value
};

class RlistList : public OM::MethodicObject {
    TRX_OM_CLASS(RlistList, OM::MethodicObject)
public:
    std::string name;
    int type = 0;
    int application = 0;
    tag_t related = 0;
    std::vector<tag_t> fields;   // in offset order
    std::vector<tag_t> records;  // in order
    std::vector<uint64_t> pids[3];  // while loading: related, fields, records
};
class RlistField : public OM::MethodicObject {
    TRX_OM_CLASS(RlistField, OM::MethodicObject)
public:
    tag_t list = 0;
    std::string name;
    int type = ZY_RLIST_FIELD_TEXT;
    int source = ZY_RLIST_SMART_NONE;
    std::string title;  // of a characteristic source
    uint64_t list_pid = 0;
};
class RlistRecord : public OM::MethodicObject {
    TRX_OM_CLASS(RlistRecord, OM::MethodicObject)
public:
    tag_t list = 0;
    tag_t object = 0;               // the routing object it was loaded from (0: none)
    std::vector<RlistValue> values;  // one per field of the list
    std::vector<tag_t> assigned;
    std::vector<uint64_t> pids[3];   // while loading: list, object, assigned
};
class RlistFormat : public OM::MethodicObject {
    TRX_OM_CLASS(RlistFormat, OM::MethodicObject)
public:
    tag_t list = 0;
    std::string name;
    int type = 0;
    std::vector<tag_t> fields;  // shown, in order
    std::vector<uint64_t> pids[2];
};
class RlistFilter : public OM::MethodicObject {
    TRX_OM_CLASS(RlistFilter, OM::MethodicObject)
public:
    std::string name;
    std::string clause;
};
class RlistFilterMap : public OM::MethodicObject {
    TRX_OM_CLASS(RlistFilterMap, OM::MethodicObject)
public:
    std::string id;
    tag_t filter = 0;
    uint64_t filter_pid = 0;
};
class RlistFieldMap : public OM::MethodicObject {
    TRX_OM_CLASS(RlistFieldMap, OM::MethodicObject)
public:
    int file_index = 0;
    int list_index = 0;
    tag_t field = 0;  // when set, its offset is the list index
    std::string unknown;
    uint64_t field_pid = 0;
};
class RlistFileFormat : public OM::MethodicObject {
    TRX_OM_CLASS(RlistFileFormat, OM::MethodicObject)
public:
    std::string name;
    int list_type = 0;
    int type = ZY_RLIST_FILE_COMMA;
    std::string prefix = "#";
    std::vector<tag_t> maps;
    std::vector<uint64_t> pids;
};
class RlistConfig : public OM::MethodicObject {
    TRX_OM_CLASS(RlistConfig, OM::MethodicObject)
public:
    std::vector<tag_t> formats;
    std::string multiplier = "1";
    std::string offset = "0";
    std::vector<uint64_t> pids;
};

}  // namespace Routing
}  // namespace TRX

// --- Lists ------------------------------------------------------------------------
int RLIST_create_list(const char* name, int type, tag_t* list);
int RLIST_ask_list_name(tag_t list, char** name);
int RLIST_set_list_name(tag_t list, const char* name);
int RLIST_ask_list_type(tag_t list, int* type);
int RLIST_set_list_type(tag_t list, int type);
int RLIST_find_list_tags(tag_t part, const char* name, int type, int* count, tag_t** lists);
void RLIST_ask_list_count(tag_t list, int* count);
int RLIST_load_objects(tag_t list, tag_t part, int kinds, int* count, tag_t** records);
void RLIST_ask_list_records(tag_t list, int* count, tag_t** records);
tag_t RLIST_ask_record_list(tag_t record);
tag_t RLIST_ask_list_related_list(tag_t list, int application);
tag_t RLIST_create_app_list(tag_t related, const char* name, int application);
tag_t RLIST_ask_app_list(tag_t part, int application);
int RLIST_list_sync_smart_flds(tag_t list);

// --- Fields -------------------------------------------------------------------------
int RLIST_add_list_fld(tag_t list, const ZY_RLIST_field_def_t* field_def, tag_t* field);
int RLIST_ask_list_fld_names(tag_t list, int* count, char*** names);
int RLIST_ask_list_fld_types(tag_t list, int* count, int** types);
void RLIST_ask_list_fld_offset(tag_t list, const char* name, int* offset);
void RLIST_ask_list_fld_offsets(tag_t list, int count, const char* const* names, int* offsets);
int RLIST_set_list_field_name(tag_t field, const char* name);
int RLIST_ask_list_field_name(tag_t field, char** name);
int RLIST_set_list_field_type(tag_t field, int type);
int RLIST_ask_list_field_type(tag_t field, int* type);
bool RLIST_is_field_smart(tag_t field);
void RLIST_get_smart_field_info(tag_t list, int offset, tag_t* field, bool* smart, int* source, char** title);
void RLIST_find_stock_flds(tag_t list, int* count, tag_t** fields);

// --- Records ---------------------------------------------------------------------------
bool RLIST_is_record_unique(tag_t list, tag_t record);
bool RLIST_are_records_same(tag_t record1, tag_t record2);
bool RLIST_is_record_filtered(tag_t list, tag_t record, tag_t filter);
void RLIST_delete_record(tag_t list, tag_t record);
void RLIST_get_selected_record_at(tag_t list, tag_t filter, int index, tag_t* record);
void RLIST_get_selected_records(tag_t list, tag_t filter, int sort_offset, int* count, tag_t** records);
void RLIST_get_list_display_orders(tag_t list, tag_t format, int* count, int** offsets, char*** names);
void RLIST_get_list_strings(tag_t list, tag_t format, tag_t filter, const char* delimiter, int header, int* count,
                            char*** strings);
void RLIST_get_record_string(tag_t list, tag_t record, tag_t format, const char* delimiter, int* length,
                             char** string);
void RLIST_get_field_strings(tag_t list, int offset, tag_t filter, int unique, const char* unset, int* count,
                             char*** strings);
void RLIST_get_record_to_from_info(tag_t list, tag_t record, tag_t* from_component, tag_t* to_component,
                                   char** from_terminal, char** to_terminal);
int RLIST_set_field_str(tag_t list, tag_t record, int offset, const char* value);
int RLIST_ask_field_str(tag_t list, tag_t record, int offset, char** value);
int RLIST_set_field_int(tag_t list, tag_t record, int offset, int value);
int RLIST_ask_field_int(tag_t list, tag_t record, int offset, int* value);
int RLIST_set_field_dbl(tag_t list, tag_t record, int offset, double value);
int RLIST_ask_field_dbl(tag_t list, tag_t record, int offset, double* value);
int RLIST_set_field_tag(tag_t list, tag_t record, int offset, tag_t value);
int RLIST_ask_field_tag(tag_t list, tag_t record, int offset, tag_t* value);

// --- Formats and filters -------------------------------------------------------------------
int RLIST_create_format(tag_t list, const char* name, tag_t* format);
int RLIST_ask_format_name(tag_t format, char** name);
int RLIST_set_format_name(tag_t format, const char* name);
int RLIST_ask_format_type(tag_t format, int* type);
int RLIST_set_format_type(tag_t format, int type);
int RLIST_del_format_flds(tag_t format);
int RLIST_find_format_tags(tag_t part, const char* name, int type, int* count, tag_t** formats);
int RLIST_create_filter(const char* name, const char* clause, tag_t* filter);
int RLIST_ask_filter_name(tag_t filter, char** name);
int RLIST_set_filter_name(tag_t filter, const char* name);
int RLIST_ask_filter_clause(tag_t filter, char** clause);
int RLIST_set_filter_clause(tag_t filter, const char* clause);
int RLIST_find_filter_tags(tag_t part, const char* name, int type, int* count, tag_t** filters);
int RLIST_export_filters(const char* file);
int RLIST_set_flt_map_filter_id(tag_t filter_map, const char* id);
int RLIST_ask_flt_map_filter_id(tag_t filter_map, char** id);
int RLIST_set_flt_map_filter_tag(tag_t filter_map, tag_t filter);
int RLIST_ask_flt_map_filter_tag(tag_t filter_map, tag_t* filter);

// --- File formats, field maps, configuration, files ------------------------------------------------
int RLIST_load_file_formats(const char* file, int* count, tag_t** file_formats, int* map_count, tag_t** filter_maps);
void RLIST_ask_file_fmt_names(tag_t part, int list_type, int* count, char*** names, tag_t** file_formats);
int RLIST_set_file_fmt_name(tag_t file_format, const char* name);
int RLIST_ask_file_fmt_name(tag_t file_format, char** name);
int RLIST_set_file_fmt_ltyp(tag_t file_format, int list_type);
int RLIST_ask_file_fmt_ltyp(tag_t file_format, int* list_type);
int RLIST_set_file_fmt_type(tag_t file_format, int type);
int RLIST_ask_file_fmt_type(tag_t file_format, int* type);
int RLIST_set_file_fmt_pfix(tag_t file_format, const char* prefix);
int RLIST_ask_file_fmt_pfix(tag_t file_format, char** prefix);
int RLIST_set_file_fmt_numf(tag_t file_format, int count);
int RLIST_ask_file_fmt_numf(tag_t file_format, int* count);
int RLIST_set_file_fmt_flds(tag_t file_format, const tag_t* field_maps);
int RLIST_ask_file_fmt_flds(tag_t file_format, tag_t** field_maps);
int RLIST_set_fld_map_file_index(tag_t field_map, int index);
int RLIST_ask_fld_map_file_index(tag_t field_map, int* index);
int RLIST_set_fld_map_list_index(tag_t field_map, int index);
int RLIST_ask_fld_map_list_index(tag_t field_map, int* index);
int RLIST_set_fld_map_field(tag_t field_map, tag_t field);
int RLIST_ask_fld_map_field(tag_t field_map, tag_t* field);
int RLIST_set_fld_map_unknown(tag_t field_map, const char* unknown);
int RLIST_ask_fld_map_unknown(tag_t field_map, char** unknown);
int RLIST_load_cfg_settings(const char* file, tag_t* configuration);
int RLIST_set_cfg_numf(tag_t configuration, int count);
int RLIST_ask_cfg_numf(tag_t configuration, int* count);
int RLIST_set_cfg_file_fmts(tag_t configuration, const tag_t* file_formats);
int RLIST_ask_cfg_file_fmts(tag_t configuration, tag_t** file_formats);
// The multiplier and offset as expression texts (a host block the caller
// frees with SM_free).
int RLIST_set_cfg_multiplier(tag_t configuration, const char* text);
int RLIST_ask_cfg_multiplier(tag_t configuration, char** text);
int RLIST_set_cfg_offset(tag_t configuration, const char* text);
int RLIST_ask_cfg_offset(tag_t configuration, char** text);
int RLIST_import_file(tag_t list, tag_t file_format, const char* file, tag_t configuration, int* count);
int RLIST_export_file(tag_t list, tag_t file_format, tag_t filter, const char* file, tag_t configuration,
                      int overwrite, int* count);
int RLIST_set_dirpath(const char* path);
// A host copy of the directory path (NULL when none is set).
char* RLIST_ask_dirpath();

// --- Components and terminals -----------------------------------------------------------------------
int RLIST_assign_component(tag_t list, tag_t record, int count, const tag_t* objects);
int RLIST_unassign_components(tag_t list, tag_t record, tag_t object);
bool RLIST_is_component_assigned(tag_t list, tag_t object);
bool RLIST_is_tag_assigned(tag_t record, tag_t object);
void RLIST_get_assigned_tags(tag_t list, tag_t record, int* count, tag_t** objects);
int RLIST_ask_assigned_tag_record(tag_t list, tag_t object, tag_t* record, int* index, int* count, tag_t** records);
int RLIST_assign_component_uid(tag_t component, const char* uid);
int RLIST_unassign_component_uid(tag_t component);
bool RLIST_ask_component_uid(tag_t component, char** uid);
int RLIST_get_component_by_uid(const char* uid, tag_t* component);
bool RLIST_get_components_by_uid(const char* uid, int* count, tag_t** components);
bool RLIST_ask_list_component_by_uid(tag_t list, const char* uid, int* index, tag_t* record, tag_t* component);
void RLIST_ask_list_terminal_info(tag_t list, tag_t component, int* count, char*** names, tag_t** terminals,
                                  tag_t** components);

// --- For the layer's own files ------------------------------------------------------------------------
// A parsed filter clause, evaluated per record (rlist_filter.cpp).
struct RLIST_clause;
struct RLIST_clause_deleter {
    void operator()(RLIST_clause* c) const;
};
using RLIST_clause_ptr = std::unique_ptr<RLIST_clause, RLIST_clause_deleter>;
// Parses a clause: RLIST_ERR_bad_clause for bad syntax, too long or too deep.
RLIST_clause_ptr RLIST__parse_clause(const std::string& text);
// Binds field names to the list's offsets (RLIST_ERR_unknown_field).
void RLIST__bind_clause(RLIST_clause& clause, const TRX::Routing::RlistList& list);
bool RLIST__eval_clause(const RLIST_clause& clause, const TRX::Routing::RlistRecord& record);
// Objects by tag (NULL_TAG: ROUTE_ERR_bad_value; the object errors).
TRX::Routing::RlistList& RLIST__list(tag_t tag);
TRX::Routing::RlistField& RLIST__field(tag_t tag);
TRX::Routing::RlistRecord& RLIST__record(tag_t tag);
TRX::Routing::RlistFilter& RLIST__filter(tag_t tag);
// The text form of a value of a field (numbers with %.17g; tags as their
// number; unset: "").
std::string RLIST__value_text(const TRX::Routing::RlistField& field, const TRX::Routing::RlistValue& value);
// The field at an offset of a list (RLIST_ERR_unknown_field).
TRX::Routing::RlistField& RLIST__field_at(const TRX::Routing::RlistList& list, int offset);
// Raises a code of the layer with its message.
[[noreturn]] void RLIST__raise(int code, const char* why);
