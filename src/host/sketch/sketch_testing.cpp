// The test control of the sketcher (testing.h).
#include "host/sketch/sketch.h"
#include "host/testing.h"
#include "host/testing_steps.h"

unsigned HOST_TEST_create_legacy_sketch(unsigned part, const char* name, const double origin[3], const double x[3],
                                        const double y[3]) {
    return HOST_TEST__refused_as_zero([&] {
        KN::Frame f{};
        for (int i = 0; i < 3; ++i) {
            f.origin[i] = origin[i];
            f.x[i] = x[i];
            f.y[i] = y[i];
        }
        f.z[0] = x[1] * y[2] - x[2] * y[1];
        f.z[1] = x[2] * y[0] - x[0] * y[2];
        f.z[2] = x[0] * y[1] - x[1] * y[0];
        const tag_t s = SKET_create_legacy_sketch(part, f);
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(s);
        o->SetName(name ? name : "");
        return s;
    });
}
