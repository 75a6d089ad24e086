// The testing surface's side of the process aids (testing.h).
#include "host/testing.h"
#include "host/testing_steps.h"
#include "host/weld/process_aid.h"

uint32_t HOST_TEST_create_process_aid(uint32_t part, const HOST_TEST_process_aid_s& spec) {
    return HOST_TEST__refused_as_zero([&]() -> uint32_t {
        PROCESS_AID_set_s s;
        s.type = spec.type;
        s.weld_type = spec.weld_type;
        s.parent = spec.parent;
        s.source = spec.source;
        s.name = spec.name;
        s.links = spec.links;
        s.datum_objects[0] = spec.objects1;
        s.datum_objects[1] = spec.objects2;
        s.roles = spec.roles;
        s.role_objects = spec.role_objects;
        s.sections = spec.sections;
        tag_t set = 0;
        return PROCESS_AID_create_set(part, s, &set) == 0 ? set : 0;
    });
}
