#include "host/om/referencing.h"

#include <algorithm>

#include "host/part/part_store.h"
#include "host/sm/sm.h"

void OM_ask_referencing_top_objects(tag_t object, TRX::OM::ClassId cls, int* count, TRX::OM::Object*** objects) {
    TRX::OM::Object* target = TAG_ask_pointer_of_tag(object);
    if (!target) TRX::OM::ThrowDeletedTagError(object, "class TRX::OM::Object");
    std::vector<TRX::OM::Object*> found;
    for (tag_t t : OM_ask_part_objects(target->OwningPart())) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || t == object || !TRX::OM::IsSubClass(o->GetClassId(), cls)) continue;
        std::vector<tag_t> refs = PART_STORE::ReferencesOf(*o);
        if (std::find(refs.begin(), refs.end(), object) != refs.end()) found.push_back(o);
    }
    auto* out = static_cast<TRX::OM::Object**>(SM_alloc(found.size() * sizeof(TRX::OM::Object*)));
    std::copy(found.begin(), found.end(), out);
    *count = static_cast<int>(found.size());
    *objects = out;
}
