// What the routing sources share: the typed tag conversion, the interface
// objects built from tags, and the handlers of the exports whose result is
// a one-byte boolean.
#pragma once
#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/route/route.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_route.h"

// The checked step of the typed conversion of a tag to a host object of
// class `cls` (type name `type_name`): no object for NULL_TAG; the host's
// class check under checking; the deleted-tag and bad-object errors.
template <class C>
C* ZY_ROUTE__checked_object_of_tag(zy_tag_t tag, TRX::OM::ClassId cls, const char* type_name) {
    if (tag == NULL_TAG) return nullptr;
    if (MACH__checking_level > 0) OM_check_tag_class(tag, cls);
    return static_cast<C*>(zy::checked_object_of_tag(tag, cls, type_name));
}
template <class C>
C* ZY_ROUTE__checked_object_of_tag(zy_tag_t tag, const char* type_name) {
    return ZY_ROUTE__checked_object_of_tag<C>(tag, C::ThisClassId(), type_name);
}

// An interface object of the routing layer built from a tag: the tag first
// passes the methodic-object check (a deleted tag or an object of another
// kind raises the host's object error; NULL_TAG passes).  An occurrence is
// checked by its prototype.
template <class T>
TRX::Routing::IObject<T> ZY_ROUTE__iobject(zy_tag_t tag) {
    ZY_OBJ__ask_methodic_object_of_tag(TRX::Routing::IObject_prototype(tag));
    return TRX::Routing::IObject<T>(tag);
}

// Non-const access to the object of an interface object: an assertion
// under checking when the tag names an occurrence; null for NULL_TAG.
template <class T>
T* ZY_ROUTE__non_const_object(const TRX::Routing::IObject<T>& object) {
    return object.NonConstObject();
}

// The catch of an export whose result is a one-byte boolean: the host
// exception is reported and dropped, the result is false.
#define ZY_ROUTE_CATCH_FALSE                                                                                 \
    catch (const std::exception& zy_caught_) {                                                              \
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));      \
        return false;                                                                                        \
    }
// A catch that first clears a count and array out-parameter pair.
#define ZY_ROUTE_CATCH_CLEARING(count, array)                                                                \
    catch (const std::exception& zy_caught_) {                                                              \
        *(count) = 0;                                                                                        \
        *(array) = nullptr;                                                                                  \
        return ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3)); \
    }
