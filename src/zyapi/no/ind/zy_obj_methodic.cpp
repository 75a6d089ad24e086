// Tags of methodic objects: the checked conversion the interface objects of
// the automation layer are built on.
#include "host/om/methodic.h"
#include "zy_frame.h"
#include "zy_linkage.h"
#include "zy_obj.h"

// NULL_TAG gives null.  A tag without an object and an object of another
// class raise the host's deleted-tag and bad-object errors, for the caller's
// handler.  Exported with C++ linkage at the current level.
ZY_API(cpe) ZY_CXX_LINKAGE TRX::OM::MethodicObject* ZY_OBJ__ask_methodic_object_of_tag(zy_tag_t tag) ZY_NO_FRAME {
    ::zy::TraceScope zy_claim_("ZY_OBJ__ask_methodic_object_of_tag", false);
    if (tag == 0) return nullptr;
    if (MACH__checking_level > 0) OM_check_tag_class(tag, OM_methodic_object_class_id());
    return zy::object_of_tag<TRX::OM::MethodicObject>(tag);
}
ZY_PLAIN_ALIAS(TRX::OM::MethodicObject*, ZY_OBJ__ask_methodic_object_of_tag, zy_obj_plain_ask_methodic_object_of_tag,
               (zy_tag_t tag), (tag))
