// Methodic objects: the host objects its automation layer works on through
// methods by name (the interface objects that routing and later services
// build from tags stand on them).  A class of this kind derives from
// TRX::OM::MethodicObject; a tag's object is one when its class does.
#pragma once
#include "host/om/om.h"

namespace TRX {
namespace OM {

class MethodicObject : public Object {
    TRX_OM_CLASS(MethodicObject, Object)
public:
    // The name of the automation class whose methods apply to the object.
    std::string method_class;
};

}  // namespace OM
}  // namespace TRX

// Class id of TRX::OM::MethodicObject for code outside the host library.
TRX::OM::ClassId OM_methodic_object_class_id();
// For tests: a new methodic object of `part` whose methods are those of
// `method_class` (stored with the part like any object).
tag_t HOST_TEST_create_methodic_object(tag_t part, const char* method_class);
// The host's debug name of an object's class: its class name while the
// debug flag "OM_no_debug_class_names" is off (the default), else null.
const char* OM_ask_debug_class_name(const TRX::OM::Object* object);
