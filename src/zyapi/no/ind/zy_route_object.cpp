// The routing call frame's object checks: the typed tag conversions that
// the routing sources use, and the construction check of interface objects
// that bind stock.
#include <cstdio>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/om/methodic.h"
#include "zy_linkage.h"
#include "zy_route_internal.h"

// Null-safe fronts of the typed conversion, one per class; exported with
// C++ linkage at the current level and plain names at the earlier ones.
ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::Object* ZY_ROUTE__ask_tagged_object_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__ask_tagged_object_of_tag");
    if (tag == NULL_TAG) return nullptr;
    return ZY_ROUTE__checked_object_of_tag<TRX::OM::Object>(tag, TRX::OM::TaggedObjectClassId(),
                                                             "class TRX::OM::TaggedObject");
}
ZY_PLAIN_ALIAS(TRX::OM::Object*, ZY_ROUTE__ask_tagged_object_of_tag, zy_route_plain_ask_tagged_object_of_tag,
               (zy_tag_t tag), (tag))

ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::Object* ZY_ROUTE__ask_smart_object_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__ask_smart_object_of_tag");
    if (tag == NULL_TAG) return nullptr;
    return ZY_ROUTE__checked_object_of_tag<TRX::SO>(tag, "class TRX::SO");
}
ZY_PLAIN_ALIAS(TRX::OM::Object*, ZY_ROUTE__ask_smart_object_of_tag, zy_route_plain_ask_smart_object_of_tag,
               (zy_tag_t tag), (tag))

ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::Object* ZY_ROUTE__ask_old_bend_corner_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__ask_old_bend_corner_of_tag");
    if (tag == NULL_TAG) return nullptr;
    return ZY_ROUTE__checked_object_of_tag<TRX::Routing::OldBendCorner>(tag, "class TRX::Routing::OldBendCorner");
}
ZY_PLAIN_ALIAS(TRX::OM::Object*, ZY_ROUTE__ask_old_bend_corner_of_tag, zy_route_plain_ask_old_bend_corner_of_tag,
               (zy_tag_t tag), (tag))

ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::Object* ZY_ROUTE__ask_corner_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__ask_corner_of_tag");
    if (tag == NULL_TAG) return nullptr;
    return ZY_ROUTE__checked_object_of_tag<TRX::Routing::Corner>(tag, "class TRX::Routing::Corner");
}
ZY_PLAIN_ALIAS(TRX::OM::Object*, ZY_ROUTE__ask_corner_of_tag, zy_route_plain_ask_corner_of_tag, (zy_tag_t tag), (tag))

ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::Object* ZY_ROUTE__ask_built_in_path_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__ask_built_in_path_of_tag");
    if (tag == NULL_TAG) return nullptr;
    return ZY_ROUTE__checked_object_of_tag<TRX::Routing::BuiltInPath>(tag, "class TRX::Routing::BuiltInPath");
}
ZY_PLAIN_ALIAS(TRX::OM::Object*, ZY_ROUTE__ask_built_in_path_of_tag, zy_route_plain_ask_built_in_path_of_tag,
               (zy_tag_t tag), (tag))

// Under checking: an occurrence stands for its prototype; an object that
// does not bind stock raises 1525026 with its debug class name.
ZY_API(cpe) ZY_CXX_LINKAGE void ZY_ROUTE__check_interface_cast(zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_ROUTE__check_interface_cast");
    if (MACH__checking_level < 1 || tag == NULL_TAG) return;
    if (OCC_is_occurrence(tag)) tag = OCC_ask_prototype_of_occ(tag);
    TRX::OM::MethodicObject* object = ZY_OBJ__ask_methodic_object_of_tag(tag);
    if (!object || dynamic_cast<TRX::Routing::ICommonStockBinding*>(object)) return;
    const char* name = OM_ask_debug_class_name(object);
    char message[256];
    std::snprintf(message, sizeof message, "Received class %s does not cast to specified interface-class",
                  name ? name : "<null_name>");
    ERROR_raise("Routing_IObject", 146, ROUTE_ERR_no_object, "%s", message);
}
ZY_PLAIN_ALIAS(void, ZY_ROUTE__check_interface_cast, zy_route_plain_check_interface_cast, (zy_tag_t tag), (tag))
