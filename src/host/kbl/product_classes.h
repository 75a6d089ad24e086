// The knowledge side of semantic product data (product_classes.cpp).
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// The built-in classes of the attribute kinds and BusinessModifier, in the
// language (the engine reads them with its own host classes).
const char* KBL_product_class_text();
// The host attribute kind of a class: that of its nearest built-in
// attribute ancestor (the class itself included), -1 when it has none or
// cannot be loaded.
int KBL_product_attribute_kind(const std::string& name);
// The built-in attribute classes in kind order, then the classes of the
// user class directories that extend one (in name order).
std::vector<std::string> KBL_product_attribute_classes();
// True when the class extends BusinessModifier (BusinessModifier itself is
// not a modifier class; an unknown class is none).
bool KBL_is_business_modifier_class(const std::string& name);
// The integer rule `type` of a modifier class, evaluated by the engine on an
// instance of the class of its own; raises the engine's codes.
int KBL_business_modifier_type(tag_t part, const std::string& name);
