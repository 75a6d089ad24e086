// The host's part-family service: family attributes of a template part,
// families (attributes and rows of values), member selection by intent,
// and family instances that apply a row's values to a part.
//
// Stored: FamilyAttribute, Family and FamilyInstance are objects of their
// part.  A family instance names its family by the family's part file and
// persistent id, so it may live in another part than its family.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int FAM_ERR_not_attribute = 1530004;
constexpr int FAM_ERR_bad_class = 1530005;
constexpr int FAM_ERR_bad_name = 1530006;
constexpr int FAM_ERR_not_family = 1530015;
constexpr int FAM_ERR_bad_row = 1530016;      // no row of that index
constexpr int FAM_ERR_bad_member = 1530017;   // a member of another number of values than attributes
constexpr int FAM_ERR_bad_text = 1105005;     // a member's value that is not UTF-8 text
constexpr int FAM_ERR_bad_column = 1530018;
constexpr int FAM_ERR_family_gone = 1530019;  // the instance's family is not loaded
constexpr int FAM_ERR_not_instance = 1530029;

// The attribute classes: what a family attribute's value applies to.
enum FAM_class {
    FAM_class_part_attribute = 0,  // a part attribute of that name
    FAM_class_expression = 1,      // an expression of that name (through the expression service)
    FAM_class_part_number = 2,     // the part attribute "DB_PART_NO"
    FAM_class_part_name = 3,       // the part attribute "OS_PART_NAME"
    FAM_class_count = 4
};

namespace TRX {

class FamilyAttribute : public OM::Object {
    TRX_OM_CLASS(FamilyAttribute, OM::Object)
public:
    int EntityType() const override { return 206; }
    int class_index = 0;
    std::string value;  // default value
};

class Family : public OM::Object {
    TRX_OM_CLASS(Family, OM::Object)
public:
    int EntityType() const override { return 207; }
    std::vector<tag_t> attributes;
    std::vector<std::vector<std::string>> rows;  // one value per attribute
    bool transferable = false;
    std::string save_dir;  // where its instance parts are saved (empty: not set)
    std::vector<uint64_t> attribute_pids;  // while loading
};

class FamilyInstance : public OM::Object {
    TRX_OM_CLASS(FamilyInstance, OM::Object)
public:
    int EntityType() const override { return 208; }
    std::string family_file;
    uint64_t family_pid = 0;
    int row = -1;
    // The template part's version the instance part was made from (0: not
    // made from a saved template, as an instance applied to a part).
    int template_version = 0;
};

}  // namespace TRX

int FAM_ask_class_count();
const char* FAM_ask_class_name(int index);  // null for an index out of range
bool FAM_is_attribute(tag_t tag);
bool FAM_is_family(tag_t tag);
bool FAM_is_instance(tag_t tag);
TRX::FamilyAttribute* FAM_attribute(tag_t tag);  // raises 1530004
TRX::Family* FAM_family(tag_t tag);              // raises 1530015
TRX::FamilyInstance* FAM_instance(tag_t tag);    // raises 1530029

tag_t FAM_create_attribute(tag_t part, int class_index, const char* name, const char* value);
void FAM_edit_attribute(tag_t attribute, int class_index, const char* name, const char* value);
int FAM_check_attribute(tag_t attribute);
tag_t FAM_create_family(tag_t part, const char* name, const std::vector<tag_t>& attributes);
int FAM_edit_family(tag_t family, const char* name, const std::vector<tag_t>& attributes);
int FAM_check_family(tag_t family);
void FAM_set_transferable(tag_t family, bool on);
int FAM_add_member(tag_t family, const std::vector<std::string>& values, bool check, int position, int* row);
int FAM_edit_member(tag_t family, int row, const std::vector<std::string>& values);
int FAM_check_member(tag_t family, int row);
int FAM_ask_row(tag_t family, int row, std::vector<std::string>* values);
int FAM_ask_column(tag_t family, int column, std::vector<std::string>* values);
int FAM_delete_member(tag_t family, int row);
// Rows whose value of each named attribute equals the value given.
int FAM_match_rows(tag_t family, const std::vector<std::string>& attribute_names,
                   const std::vector<std::string>& values, std::vector<int>* rows);
// Applies a row's values to a part and makes the instance there.
int FAM_create_instance(tag_t family, int row, tag_t part, bool apply, tag_t* instance);
int FAM_delete_instance(tag_t instance);
int FAM_ask_instance(tag_t instance, tag_t* family, int* row);
// The family a file and persistent id name, 0 when not loaded.
tag_t FAM_find_family(const std::string& file, uint64_t pid);
std::string FAM_family_file(tag_t family);
// The value an attribute applies, by class, to a part.
void FAM_apply_value(tag_t part, tag_t attribute, const std::string& value);
