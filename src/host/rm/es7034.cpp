// es7034: the modelling object behind an entity.
#include <unordered_map>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "host/topo/topo.h"

namespace {
// Entities of type 70 and the modelling object each stands for.
std::unordered_map<tag_t, tag_t> modelling_objects;
void es7034_reset() { modelling_objects.clear(); }
const HOST_reset_registration es7034_registration{{"modelling objects", HOST_RESET_service, nullptr, es7034_reset}};
}  // namespace

void es7034(const tag_t* tag, tag_t* object, int* count) {
    HOST__check_fault("es7034");
    tag_t found = 0;
    if (tag && RM_ask_entity_type(*tag) == 70) {
        auto it = modelling_objects.find(*tag);
        if (it != modelling_objects.end() && TAG_ask_pointer_of_tag(it->second)) found = it->second;
        // A face of a body is its own kernel entity (an occurrence's is its
        // prototype's), while its name is in its body.
        if (!found) {
            const tag_t proto = OCC_is_occurrence(*tag) ? OCC_ask_prototype_of_occ(*tag) : *tag;
            TOPO_entity e;
            if (TOPO_ask_face(proto, &e)) found = proto;
        }
    }
    if (object) *object = found;
    if (count) *count = found ? 1 : 0;
}

void HOST_TEST_set_modelling_object(unsigned tag, unsigned object) {
    if (object)
        modelling_objects[tag] = object;
    else
        modelling_objects.erase(tag);
}
