// The host's attribute service: user attributes, titled values kept with
// an object (its "attributes" extra, so undo snapshots and part files
// carry them).  Each attribute is a description (title, type, array flag
// and index format, ownership) with one element, or several for an array
// attribute, each element holding a value and its flags.  Descriptions and
// elements are kept in the order they were made ("host order").  The part
// attributes of a part are the attributes of the part object itself, and a
// part file's part attributes can be read without loading the part.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes of the attribute service.
constexpr int ATTR_ERR_bad_title = 1510001;
constexpr int ATTR_ERR_bad_value = 1510002;
constexpr int ATTR_ERR_locked = 1510013;
constexpr int ATTR_ERR_not_stored = 1510018;

namespace TRX {
namespace Attr {

// Host types; Any only in requests.
enum Type { Any = 0, Integer = 1, Real = 2, IntPair = 3, Null = 4, String = 5 };
// Array element titles: "TITLE[index]".
enum ArrayIndexFormat { Brackets = 0 };

struct Value {
    int integer = 0;
    double real = 0;
    int pair[2] = {0, 0};
    std::string text;  // String (also the text of a reference)
};

struct Desc {
    std::string title;
    Type type = Any;
    bool array = false;
    int index = 0;  // the element this description addresses
    ArrayIndexFormat format = Brackets;
    bool system_owned = false;
    bool pdm_based = false;
    bool accessible = true;
    bool CanBeAccessedBy(tag_t) const { return accessible; }
};

struct Attr {
    Type type = Null;
    Value value;
    bool reference = false;
    bool locked = false;
    bool edit_all = false;
    bool in_annotation = false;  // the host refuses to remove it
    int index = 0;
};
using AttrVector = std::vector<Attr>;
using DescVector = std::vector<Desc>;

// "TITLE[index]"; and back: true with base and index for such a title.
std::string EncodeArrayElementTitle(const std::string& base, ArrayIndexFormat format, int index);
bool DecodeArrayElementTitle(const std::string& title, std::string* base, int* index);

// Public type codes: 1 integer, 2 real, 3 pair, 4 null, 5 string, 6 any,
// 7 reference (a string with the reference flag).
Type ZyopToAttrType(int code);
int AttrToZyopType(Type type);

// The object's attribute with the description's title and type (Any: of
// any type) and, for an array, its element index.  False when none.
bool GetUserAttribute(tag_t object, const Desc& key, Attr* attr, Desc* desc = nullptr);
// All elements of the attribute of that title and type.
bool GetUserAttribute(tag_t object, const std::string& title, Type type, AttrVector* elements, Desc* desc);
// True when the object has a description of that title and type (Any: of
// any type), with or without a value.
bool GetDesc(tag_t object, const std::string& title, Type type, Desc* desc);
bool HasDescription(tag_t object, const std::string& title);
// Adds the attribute or replaces its value (an array element by index).
// False when the host could not store it (fault injection on the service
// "TRX::Attr::SetUserAttribute" stands for such a refusal).
bool SetUserAttribute(tag_t object, const Desc& desc, const Attr& attr);
// Removes one attribute (an array element by index); false when the host
// refuses (an attribute used in annotation) or there is none.
bool RemoveUserAttribute(tag_t object, const Desc& desc);
// Removes all attributes of a type (Any: every type); false, and nothing
// removed, when one of them is used in annotation.
bool RemoveUserAttributes(tag_t object, Type type);
int GetUserAttributeCount(tag_t object, Type type);

// One step of a walk: a description and its element.
struct Item {
    Desc desc;
    Attr attr;
};
// The object's attributes in host order, limited by type (Any: all), title
// (empty: all) and element index (-1: all).
std::vector<Item> ListUserAttributes(tag_t object, Type type, const std::string& title = "", int index = -1);

// A walk over an object's attributes that keeps its place between calls.
class Iterator {
public:
    void Reset(tag_t object, Type type) {
        object_ = object;
        type_ = type;
        pos_ = 0;
    }
    // False at the end.
    bool Next(Item* item);

private:
    tag_t object_ = 0;
    Type type_ = Any;
    size_t pos_ = 0;
};

// The part attributes a part file holds (the part is not loaded).  0, or
// a code as opening the file gives it (a missing file 1020001, a file that
// is no part file 641011 to 641014, a name that cannot be one 641034).
int GetPartAttributesInFile(const std::string& path, DescVector* descs, AttrVector* attrs);

}  // namespace Attr
}  // namespace TRX

// Copies the user attributes of `from` onto `to` where `to` has none of
// that title and type (an array element: of that index) or another value
// (doubles within 1e-10; a reference differs from a plain string).  Raises
// the deleted-tag error for a dead tag, ATTR_ERR_locked before changing a
// locked or system-owned attribute of `to`, ATTR_ERR_not_stored when the
// service refuses; what was copied before stays (an undo mark the caller
// set takes it back).  The one copy of attributes between objects: the die
// check's face pairs and the linking service's links use it.
void ATTR_copy_user_attributes(tag_t from, tag_t to);

// The part's part attribute object: in this host, the part object itself.
tag_t ES_get_part_attribute_from_part(tag_t part);

// --- The legacy entity attribute services ---------------------------------------
// The numbered attribute routines' view of the same attributes.  Legacy
// types: 0 integer, 1 real, 2 date (an integer pair), 3 null, 4 string, and
// 6 in a removal (any type, by title).  An object's attributes of one type
// are numbered from 1 in host order; an element of an array attribute is
// one attribute, titled "TITLE[index]".  Other types raise
// ERROR_bad_argument_code; a dead tag raises the deleted-tag error.
constexpr int ES_attr_integer = 0;
constexpr int ES_attr_real = 1;
constexpr int ES_attr_date = 2;
constexpr int ES_attr_null = 3;
constexpr int ES_attr_string = 4;
constexpr int ES_attr_any = 6;
// The longest title and string value, in characters.
constexpr int ES_attr_title_max = 50;
constexpr int ES_attr_value_max = 132;
// The attribute cannot be removed: annotation shows it.
constexpr int ATTR_ERR_in_annotation = 1510019;

struct TEXT_s;
// The legacy value record: a type word, one more word, then the value.
struct ES_attr_value_s {
    int type;
    int spare;
    union {
        int integer;
        double real;
        int date[2];
        TEXT_s* text;  // a string value: a new host text, the caller's (TEXT_free)
    } value;
};

// The number of the object's attributes of the type.
int ES_find_attribute_count(tag_t object, int type);
// The title of the object's attribute `index` of the type as a new host
// text (the caller's, TEXT_free), or null when there is none.
void ES_read_attribute_title(tag_t object, int type, int index, TEXT_s** title);
// The value of attribute `index` of the type into *value (its type word
// set to the type); a string value's text is null when there is none, and
// other values are left as they were.
void ES_read_attribute_value(tag_t object, int type, int index, ES_attr_value_s* value);
// Removes the attribute of that title and type (6: of any type); nothing
// when there is none.  Raises ATTR_ERR_locked for a locked or system-owned
// attribute and ATTR_ERR_in_annotation for one annotation shows.
void ES_remove_attribute(tag_t object, int type, const TEXT_s* title);
// The number of the attribute of that title among the object's attributes
// of the type (as ES_read_attribute_title counts them), or 0 when there is
// none.
int ES_find_att_seq_number(tag_t object, const int* type, const TEXT_s* title);
// Adds an attribute of the record's type (0 to 4) with that title, or
// replaces the value of the object's attribute of that title and type; an
// attribute of that title and another type is a separate attribute.  A
// string value is the record's text (null: empty).  Raises
// ATTR_ERR_bad_title for a null or empty title or one of more than 50
// characters, ATTR_ERR_bad_value for a string of more than 132 characters,
// ATTR_ERR_locked for a locked or system-owned attribute and
// ATTR_ERR_not_stored when the service refuses; nothing changes then.
void ES_add_attribute(tag_t object, const TEXT_s* title, ES_attr_value_s value);
