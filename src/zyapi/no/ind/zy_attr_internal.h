// What other modules use of the attribute module.
#pragma once
#include <vector>

#include "host/attr/attr.h"
#include "zy_attr.h"

namespace zy {
namespace attr {
// A block of part-attribute entries for the caller (ZY_free), one per
// description and its value, converted as ZY_ATTR_ask_part_attrs does.
ZY_ATTR_part_attr_t* part_attr_list(const std::vector<TRX::Attr::Desc>& descs,
                                    const std::vector<TRX::Attr::Attr>& attrs);
}  // namespace attr
}  // namespace zy
