// Idealized parts: the part test and the master part.  Neither has trace
// hooks; both catch at their edge and answer false or NULL_TAG.
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "zy_frame.h"
#include "zy_sf.h"

namespace {

// The tag's part when it names one (with the host's class check under
// checking), else null.
TRX::Part* idealized_part_of(tag_t tag) {
    if (tag == NULL_TAG) return nullptr;
    return OM_cast<TRX::Part>(zy::checked_object_of_tag(tag, TRX::OM::Object::ThisClassId(), "Object"));
}

}  // namespace

ZY_API(cp) unsigned char ZY_SF_is_idealized_part(zy_tag_t part) ZY_NO_WRAPPER {
    ::zy::TraceScope zy_claim_("ZY_SF_is_idealized_part", false);
    if (!ZY_is_initialized()) return 0;
    try {
        const TRX::Part* p = idealized_part_of(part);
        return p && PART_is_idealized_part(part) ? 1 : 0;
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_sf_idealized_part", __LINE__, 3);
        return 0;
    }
}

ZY_API(cp) zy_tag_t ZY_SF_idealized_part_ask_master_part(zy_tag_t part) ZY_NO_WRAPPER {
    ::zy::TraceScope zy_claim_("ZY_SF_idealized_part_ask_master_part", false);
    if (!ZY_is_initialized()) return NULL_TAG;
    try {
        const TRX::Part* p = idealized_part_of(part);
        if (!p || !PART_is_idealized_part(part)) return NULL_TAG;
        return PART__ask_cae_link_part(part, "master");
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_sf_idealized_part", __LINE__, 3);
        return NULL_TAG;
    }
}
