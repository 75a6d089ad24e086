// The testing surface's side of the process aids (testing.h).
#include "host/error/error.h"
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

// The same for a C program (the demo): arrays of tags by count; the weld's
// tag into *weld, 0 or the code of the refusal (nothing made).
extern "C" __attribute__((visibility("default"))) int HOST_TEST_create_weld_c(
    const char* kind, int set_type, int feature_type, int n_guides, const unsigned* guides, int n_faces1,
    const unsigned* faces1, int n_faces2, const unsigned* faces2, const char* size, const char* spacing,
    unsigned* weld) {
    if (!kind || !size || !weld || n_guides < 0 || n_faces1 < 0 || n_faces2 < 0 || (n_guides > 0 && !guides) ||
        (n_faces1 > 0 && !faces1) || (n_faces2 > 0 && !faces2))
        return ERROR_bad_argument_code;
    *weld = 0;
    WELD_spec_s s;
    s.kind = kind;
    s.set_type = set_type;
    s.feature_type = feature_type;
    s.guides.assign(guides, guides + n_guides);
    s.faces[0].assign(faces1, faces1 + n_faces1);
    s.faces[1].assign(faces2, faces2 + n_faces2);
    s.size = size;
    s.spacing = spacing ? spacing : "";
    try {
        tag_t made = 0;
        const int code = WELD_create_weld(s, &made);
        if (code == 0) *weld = made;
        return code;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
