// The testing surface's side of the process aids (testing.h).
#include "host/testing.h"
#include "host/testing_steps.h"
#include "host/weld/process_aid.h"
#include "host/weld/weld_feature.h"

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

uint32_t HOST_TEST_create_weld(const HOST_TEST_weld_s& spec) {
    return HOST_TEST__refused_as_zero([&]() -> uint32_t {
        WELD_spec_s s;
        s.kind = spec.kind;
        s.set_type = spec.set_type;
        s.feature_type = spec.feature_type;
        s.set_type_name = spec.set_type_name;
        s.frozen = spec.frozen;
        s.guides = spec.guides;
        s.faces[0] = spec.faces1;
        s.faces[1] = spec.faces2;
        s.size = spec.size;
        s.spacing = spec.spacing;
        tag_t weld = 0;
        return WELD_create_weld(s, &weld) == 0 ? weld : 0;
    });
}
