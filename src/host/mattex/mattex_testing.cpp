// The test-control surface of the material services (testing.h).
#include "host/mattex/mattex.h"
#include "host/testing.h"

unsigned HOST_TEST_select_palette_material(int source, const char* name) {
    return MATTEX_select_palette_material(source, name);
}

long HOST_TEST_material_palette_updates() { return MATTEX_palette_updates(); }
long HOST_TEST_material_display_updates() { return MATTEX_hw_updates(); }

int HOST_TEST_texture_record(unsigned texture, int* space_code, double* flags, int pattern[3]) {
    if (!OM_cast<TRX::Texture>(TAG_ask_pointer_of_tag(texture))) return 1;
    SH_texture_s t;
    MATTEX_read_texture(texture, &t);
    *space_code = t.space_code;
    *flags = t.flags;
    pattern[0] = t.pattern_a;
    pattern[1] = t.pattern_b;
    pattern[2] = t.pattern_c;
    return 0;
}

int HOST_TEST_set_texture_patterns(unsigned texture, int a, int b, int c) {
    if (!OM_cast<TRX::Texture>(TAG_ask_pointer_of_tag(texture))) return 1;
    SH_texture_s t;
    MATTEX_read_texture(texture, &t);
    t.pattern_a = a;
    t.pattern_b = b;
    t.pattern_c = c;
    MATTEX_update_texture(texture, t);
    return 0;
}
