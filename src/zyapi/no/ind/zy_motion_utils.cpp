// The objects of a kind attached to a mechanism object.
#include <algorithm>
#include <iterator>

#include "zy_motion_internal.h"

using namespace zy_motion;
using namespace TRX::KMC;

namespace {

// Which kinds may be asked of an object of a kind (only kinds of
// mechanism objects are ever asked).
bool utils_compatible(int object_kind, int kind) {
    static const int kinds[] = {85, 86, 87, 88, 90, 97, 98, 99, 145, 150, 176};
    if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds)) return false;
    switch (object_kind) {
        case 85: return kind != 85;
        case 86: return kind == 85 || kind == 87 || kind == 88 || kind == 90 || kind == 98 || kind == 99;
        case 87: return kind != 87 && kind != 99;
        case 88: case 90: case 98: return kind == 85 || kind == 86 || kind == 87;
        case 97: case 145: case 150: case 176: return kind == 85 || kind == 87;
        case 99: return kind == 85 || kind == 86;
        default: return false;
    }
}

// The two objects an object is attached to (links, or a joint).
void utils_attachments(const TRX::OM::Object& o, tag_t out[2]) {
    out[0] = out[1] = 0;
    if (auto* j = OM_cast<Joint>(&o)) out[0] = j->link[0], out[1] = j->link[1];
    else if (auto* c = OM_cast<Coupler>(&o)) out[0] = c->joint[0], out[1] = c->joint[1];
    else if (auto* m = OM_cast<Marker>(&o)) out[0] = m->link;
    else if (auto* s = OM_cast<Spring>(&o)) out[0] = s->attach[0], out[1] = s->attach[1];
    else if (auto* f = OM_cast<Force>(&o)) out[0] = f->link[0], out[1] = f->torque ? 0 : f->link[1];
    else if (auto* b = OM_cast<Bushing>(&o)) out[0] = b->link[0], out[1] = b->link[1];
    else if (auto* c = OM_cast<Contact>(&o)) out[0] = c->link[0], out[1] = c->link[1];
}

bool utils_keep(const TRX::OM::Object& o, int kind, int subtype) {
    if (kind == 145 || (kind == 86 && subtype != 0)) return o.EntitySubtype() == subtype;
    if (kind == 97) return o.EntitySubtype() == 1 || o.EntitySubtype() == subtype;
    return true;
}

}  // namespace

ZY_API(cp) int ZY_MOTION_ask_attachments_of_type(zy_tag_t object, int kind, int subtype, int* count,
                                                zy_tag_t** attachments) {
    ZY_TRACE("ZY_MOTION_ask_attachments_of_type");
    MOTION_OPEN();
    if (!object) return code(ERR_null_tag);
    if (kind == 0) return code(ERR_invalid);
    if (!count || !attachments) return code(ERR_null_pointer);
    *count = 0;
    *attachments = nullptr;
    ZY_TRY {
        const MotionObject* o = zy::object_of_tag<MotionObject>(object);
        const int object_kind = o->EntityType();
        if (!utils_compatible(object_kind, kind)) return code(ERR_invalid);
        std::vector<tag_t> found;
        if (object_kind == 85 || object_kind == 87) {
            if (kind == 85) {
                found.push_back(o->mech);
            } else {
                for (tag_t t : KMC_mech_get_objects_of_type(o->mech, kind)) {
                    const TRX::OM::Object& x = *TAG_ask_pointer_of_tag(t);
                    tag_t a[2];
                    utils_attachments(x, a);
                    if (object_kind == 87 && a[0] != object && a[1] != object) continue;
                    if (utils_keep(x, kind, subtype)) found.push_back(t);
                }
            }
        } else if (object_kind == 86) {
            tag_t a[2];
            utils_attachments(*o, a);
            if (kind == 85) {
                found.push_back(o->mech);
            } else if (kind == 87) {
                for (tag_t t : a)
                    if (t && OM_cast<Link>(TAG_ask_pointer_of_tag(t))) found.push_back(t);
            } else {
                for (tag_t t : KMC_mech_get_objects_of_type(o->mech, kind)) {
                    tag_t b[2];
                    utils_attachments(*TAG_ask_pointer_of_tag(t), b);
                    if ((b[0] == object || b[1] == object) && found.size() < 2) found.push_back(t);
                }
            }
        } else {
            tag_t a[2];
            utils_attachments(*o, a);
            if (kind == 85) found = {o->mech};
            else if (object_kind == 97 || object_kind == 99) found = {a[0]};
            else found = {a[0], a[1]};
        }
        *attachments = copy_list(found);
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}
