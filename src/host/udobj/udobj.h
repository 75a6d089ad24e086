// The host's user-defined objects.  A program creates classes by name and
// registers methods for them (functions the host calls at its own events);
// objects of a class (type 191) live in parts like any object and carry
// the program's data (lists of integers, of doubles of four measures, of
// strings), typed links to other objects with a status, and owned objects.
// A user-defined-object feature (type 205) stands for one object in the
// feature list.  Objects and features are stored in part files; classes
// live for the session and are found again by name when a part opens (an
// unknown name gets a class without methods, which the program's
// create_class adopts later).
//
// Methods come only from registration: nothing is ever loaded by a name
// found in data.  The host calls the delete, update, is-occurrenceable and
// info methods itself, with nothing of the interface around them, and the
// display method when the display builds a view's list; what a method
// throws is caught here and noted in the log.  The others (select, fit,
// attention point, edit, suppress, screen-size fit) are kept for the
// editing services, which this host does not have.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

// Host codes of the service.
constexpr int UDOBJ_ERR_bad_class = 3565001;
constexpr int UDOBJ_ERR_bad_class_name = 3565002;
constexpr int UDOBJ_ERR_class_exists = 3565003;
constexpr int UDOBJ_ERR_not_udo = 3565004;
constexpr int UDOBJ_ERR_bad_link_type = 3565005;
constexpr int UDOBJ_ERR_no_link = 3565006;
constexpr int UDOBJ_ERR_bad_range = 3565007;
constexpr int UDOBJ_ERR_bad_setting = 3565008;
constexpr int UDOBJ_ERR_bad_method = 3565009;
constexpr int UDOBJ_ERR_owned = 3565010;
constexpr int UDOBJ_ERR_not_feature = 3565011;
constexpr int UDOBJ_ERR_bad_data = 3565012;
constexpr int UDOBJ_ERR_bad_object = 3565013;
constexpr int UDOBJ_ERR_no_part = 3565014;
// The interface's own code for a refused class-id query.
constexpr int UDOBJ_ERR_query_not_allowed = 1105040;

// The longest class name, in bytes.
constexpr size_t UDOBJ_max_class_name = 132;

typedef uint32_t UDOBJ_class_t;

enum UDOBJ_method_e {
    UDOBJ_display_method = 0,
    UDOBJ_delete_method = 1,
    UDOBJ_update_method = 2,
    UDOBJ_select_method = 3,
    UDOBJ_fit_method = 4,
    UDOBJ_attn_pt_method = 5,
    UDOBJ_is_occurrenceable_method = 6,
    UDOBJ_info_obj_method = 7,
    UDOBJ_edit_method = 8,
    UDOBJ_suppress_method = 9,
    UDOBJ_screen_size_fit_method = 10,
    UDOBJ_method_count = 11,
};
typedef void (*UDOBJ_method_t)();

// Link types 1 to 4.  Every link drops when its object is deleted (the
// delete method is told first); a change to the linked object sets the
// link's status to 1, and for update links (1) and generic links (3) logs
// the user-defined object for the next update.
enum UDOBJ_link_type_e { UDOBJ_update_link = 1, UDOBJ_status_link = 2, UDOBJ_generic_link = 3, UDOBJ_other_link = 4 };

// Measures of the double lists, and the records the delete operation names.
constexpr int UDOBJ_measure_number = 201606048;
constexpr int UDOBJ_measure_length = 201598240;
constexpr int UDOBJ_measure_area = 201598336;
constexpr int UDOBJ_measure_volume = 201598368;
constexpr int UDOBJ_record_integers = 90368;
constexpr int UDOBJ_record_strings = 410404;

struct UDOBJ_link_s {
    int type;
    tag_t object;
    int status;
};

namespace UDOBJ {
class Udo : public TRX::OM::Object {
    TRX_OM_CLASS(Udo, TRX::OM::Object)
public:
    int EntityType() const override { return 191; }
    int EntitySubtype() const override { return subtype; }

    UDOBJ_class_t class_id = 0;
    int subtype = 0;
    unsigned version = 0;
    int status = 0;
    std::vector<int> ints;
    std::vector<double> doubles[4];  // numbers, lengths, areas, volumes
    std::vector<std::string> strings;
    std::vector<UDOBJ_link_s> links;
    std::vector<tag_t> owned;
    // The attribute display of the generic entity: its view (its location
    // is the name's origin, which the display service keeps).
    bool attribute_display = false;
    tag_t display_view = 0;
    // While loading: persistent ids of the links and owned objects.
    std::vector<uint64_t> link_pids, owned_pids;
    uint64_t view_pid = 0;
};

class UdoFeature : public TRX::OM::Object {
    TRX_OM_CLASS(UdoFeature, TRX::OM::Object)
public:
    int EntityType() const override { return 205; }
    tag_t udo = 0;
    uint64_t udo_pid = 0;  // while loading
};
}  // namespace UDOBJ

// --- Classes -----------------------------------------------------------------
// Creates a class (name: 1 to 132 bytes; friendly name may be null).  A
// name in use by a class the program created raises UDOBJ_ERR_class_exists;
// a class made for a part file's objects is adopted.
UDOBJ_class_t UDOBJ_create_class(const char* name, const char* friendly_name);
bool UDOBJ_is_class_valid(UDOBJ_class_t id);
// The names of a class (raise for an unknown id); a class without a
// friendly name answers null.
const char* UDOBJ_ask_class_name(UDOBJ_class_t id);
const char* UDOBJ_ask_friendly_name(UDOBJ_class_t id);
// The class of a name, 0 for none.
UDOBJ_class_t UDOBJ_ask_class_id_of_name(const char* name);
// The same, honouring the class's query setting: *code is 1105040 (and the
// answer 0) when the class does not allow it, else 0.
UDOBJ_class_t UDOBJ_ask_class_id_of_name_if_allowed(const char* name, int* code);
// 0, or a code (unknown class, kind outside 0 to 10).  A null function
// removes the method.
int UDOBJ_register_method(UDOBJ_class_t id, int kind, UDOBJ_method_t fn);
UDOBJ_method_t UDOBJ_ask_method(UDOBJ_class_t id, int kind);
// Settings: owned-object selection 0 allowed, 1 not; class-id query 0
// allowed, 1 not; the user warn flag.  0, or a code.
int UDOBJ_set_owned_object_selection(UDOBJ_class_t id, int setting);
int UDOBJ_set_query_class_id(UDOBJ_class_t id, int setting);
int UDOBJ_set_user_warn_flag(UDOBJ_class_t id, bool flag);
int UDOBJ_ask_owned_object_selection(UDOBJ_class_t id);
bool UDOBJ_ask_user_warn_flag(UDOBJ_class_t id);
// Drops every method whose code lies in the shared object mapped at `base`
// (the loader calls it before it unmaps a user library).  Returns how many.
int UDOBJ_drop_methods_of_library(const void* base);

// --- Objects -------------------------------------------------------------------
// The object of a tag, or null; checked: raises (deleted tag, not a udo).
UDOBJ::Udo* UDOBJ_of_tag(tag_t tag);
UDOBJ::Udo& UDOBJ_checked(tag_t tag);
UDOBJ::UdoFeature* UDOBJ_feature_of_tag(tag_t tag);
// A new object of the class in the work part (0, or a code).
int UDOBJ_create_udo(UDOBJ_class_t id, tag_t* udo);
int UDOBJ_ask_udo_class_name(tag_t udo, char** name);  // name: a host block
// The next object of the class in the part after *udo (NULL_TAG: the
// first); NULL_TAG at the end.
int UDOBJ_cycle_udos_by_class(tag_t part, UDOBJ_class_t id, tag_t* udo);
int UDOBJ_version_udo(tag_t udo, unsigned version);
// 0, or UDOBJ_ERR_not_udo for a live object that is not a user-defined
// object (raises for a dead tag).
int UDOBJ_set_status(tag_t udo, int status);
int UDOBJ_ask_status(tag_t udo);
// Features: one per object.
int UDOBJ_create_udo_feature(UDOBJ_class_t id, tag_t* udo, tag_t* feature);
int UDOBJ_create_udo_feature_from_udo(tag_t udo, tag_t* feature);
int UDOBJ_edit_udo_of_udo_feature(tag_t feature, tag_t udo);
bool UDOBJ_is_udo_feature(tag_t object);
tag_t UDOBJ_ask_udo_feature_of_udo(tag_t udo);
tag_t UDOBJ_ask_udo_of_udo_feature(tag_t feature);

// --- Data ------------------------------------------------------------------
// Counts below 0 and null values for a positive count are refused.
int UDOBJ_add_integers(tag_t udo, int count, const int* values);
int UDOBJ_add_doubles(tag_t udo, int measure, int count, const double* values);
int UDOBJ_add_doubles_legacy(tag_t udo, int measure, int count, const double* values);
int UDOBJ_add_strings(tag_t udo, int count, char* const* strings);
// Edits replace the values of the list, as many as it holds.
int UDOBJ_edit_integers(tag_t udo, const int* values);
int UDOBJ_edit_doubles(tag_t udo, int measure, const double* values);
int UDOBJ_edit_doubles_legacy(tag_t udo, int measure, const double* values);
int UDOBJ_edit_strings(tag_t udo, char* const* strings);
// Deletes `count` entries from index `first` (0-based) of the record's list.
int UDOBJ_delete_records(tag_t udo, int record, int first, int count);

// All data of an object, in host blocks that UDOBJ_free_udo_data releases.
struct UDOBJ_all_data_s {
    tag_t udo;
    UDOBJ_class_t class_id;
    int num_ints;
    int* ints;
    int num_doubles;
    double* doubles;
    int num_strings;
    char** strings;
    int num_lengths;
    double* lengths;
    int num_areas;
    double* areas;
    int num_volumes;
    double* volumes;
    int num_links;
    UDOBJ_link_s* links;
    unsigned version;
    int status;
};
int UDOBJ_ask_udo_data(tag_t udo, UDOBJ_all_data_s* data);
int UDOBJ_free_udo_data(UDOBJ_all_data_s* data);

// --- Links and owned objects ------------------------------------------------
int UDOBJ_add_links(tag_t udo, int count, const UDOBJ_link_s* links);
// The link of the same type and object gets `object`.
int UDOBJ_edit_link(tag_t udo, const UDOBJ_link_s* link, tag_t object);
// Links first .. first + count - 1 (0-based) become the count given.
int UDOBJ_edit_links(tag_t udo, const UDOBJ_link_s* links, int first, int count);
int UDOBJ_delete_link(tag_t udo, const UDOBJ_link_s* link);
// The udo's link of the type to the object gets the status (raises when
// there is none).
void UDOBJ_find_and_set_link(tag_t udo, int type, tag_t object, int status);
// The links to an object from every user-defined object (a host block, null
// for none); returns the count.
int UDOBJ_ask_links_of_object(tag_t object, UDOBJ_link_s** links);
bool UDOBJ_is_obj_linked(tag_t object);
int UDOBJ_add_owning_links(tag_t udo, int count, const tag_t* objects);
int UDOBJ_delete_owning_link(tag_t udo, tag_t object);
int UDOBJ_ask_owned_objects(tag_t udo, tag_t** objects);  // a host block
tag_t UDOBJ_ask_owning_udo(tag_t object);

// --- The generic entity -----------------------------------------------------------
// The object's entity class becomes the user-defined-object class with the
// subtype.
void RM_change_entity_class(tag_t object, int subtype);
// The attribute display of an object in a view (NULL_TAG: none); its
// location is set by ES_edit_att_display_location (disp.h).
void ES_add_attribute_display(tag_t object, tag_t view);
bool UDOBJ_ask_attribute_display(tag_t object, tag_t* view);

// --- Host events -------------------------------------------------------------
// The host's information listing of an object: a header in the listing
// window, then the info method of a user-defined object's class.
void UDOBJ_list_information(tag_t object);
// The is-occurrenceable method's answer (true without one).
bool UDOBJ_is_occurrenceable(tag_t udo);

// Calls the display method of an object's class with a display context;
// false when the class has none.  What the method throws is noted in the log.
bool UDOBJ_call_display(tag_t udo, void* context);
