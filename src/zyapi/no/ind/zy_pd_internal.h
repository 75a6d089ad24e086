// Shared by the product-definition files (zy_pd*.cpp): the codes of the
// product-data service, strings for records, and the raising reads that
// the exports wrap.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_pd.h"

// For geometric tolerancing: whether the tag is a product-attributes
// object, and host attributes made from records (filter 0 all classes, 9
// the gear classes, 10 the spline classes); *objects from the persistent
// pool, the caller's.
extern "C" bool ZY_PD__is_product_attribute(zy_tag_t tag);
extern "C" int ZY_PD__map_zy_product_att_to_smsp(int count, const ZY_PD_attribute_s* attributes, int filter,
                                                 int* num_objects, zy_tag_t** objects);

namespace zy {
namespace pd {

constexpr int kBadRecord = 1105004;
constexpr int kNoModifierClass = 3330002;  // also the host's refusal to make an attribute class
enum : int {
    kUnknownClass = 3235001,
    kNoClassName = 3235002,
    kBadName = 3235003,
    kBadKind = 3235008,
    kBadValueKind = 3235009,
    kNotDefinition = 3235010,
    kBadInstanceKind = 3235011,
    kNotInstance = 3235012,
    kAttributeCount = 3235013,
    kNegativeGeometry = 3235015,
    kBadGeometry = 3235016,
    kNotHolder = 3235025,
    kRefusedClass = 3235027,
    kModifierExists = 3330000,
    kNotModifier = 3330003,
    kBadModifierName = 3330004,
};

// A host-allocated copy of a text (an empty one for none).
char* copy(const std::string& text);
// A tag array from the persistent pool (null for none).
zy_tag_t* tag_array(const std::vector<tag_t>& tags);
// The modifiers of a holder as records; 0 or a code.
int read_modifier(tag_t modifier, ZY_PD_business_modifier_s* data);
// Reads an attribute into a cleared record; 0 or a code (what was read
// stays in the record).
int read_attribute(tag_t attribute, ZY_PD_attribute_s* data);
void free_attribute(ZY_PD_attribute_s* data);
// Applies a record to an attribute (raises host errors); 0 or a code.
int modify_attribute(tag_t attribute, const ZY_PD_attribute_s* data);

}  // namespace pd
}  // namespace zy
