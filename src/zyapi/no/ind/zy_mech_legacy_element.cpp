// Springs, dampers, scalar forces and scalar torques of the earliest level's
// mechanisms.
#include <cstring>

#include "zy_mech_legacy_internal.h"

namespace {

using zy::mech::is_type;
using zy::mech::regen;
using zy::mech::state;
using zy::mech::type_of;
using zy::mech::values_stand;

// The kinds a spring or damper takes, by mode and attachment.
struct ElementKinds {
    int low, high;
    bool (*mode1)(int kind);     // allowed in mode 1
    bool (*to_joint)(int kind);  // refused with attachment 1
    bool (*between)(int kind);   // refused with attachment 2
};
const ElementKinds spring_kinds{1, 5, [](int k) { return k == 1 || k == 3; }, [](int k) { return k == 1 || k == 3; },
                                [](int k) { return k == 2 || k == 4; }};
const ElementKinds damper_kinds{6, 8, [](int k) { return k == 6; }, [](int k) { return k == 6; },
                                [](int k) { return k == 7 || k == 8; }};

int element_checks(const ElementKinds& k, int kind, int mode, int attachment, const zy_tag_t references[2]) {
    if (kind < k.low || kind > k.high) return 1;
    if ((mode != 0 && mode != 1) || (mode == 1 && !k.mode1(kind))) return 2;
    if ((attachment == 1 && k.to_joint(kind)) || (attachment == 2 && k.between(kind))) return 3;
    if (attachment == 1 && !is_type(references[0], KMC_joint_type)) return 4;
    if (attachment == 2) {
        if (!is_type(references[0], KMC_link_type)) return 4;
        if (mode == 1 ? references[1] != 0 : !is_type(references[1], KMC_link_type)) return 4;
    }
    return 0;
}

// A made element joins the current mechanism with its colour and display.
void element_made(tag_t made, int colour, zy_tag_t* element) {
    es0034_(&made, &colour);
    es8565_(&made, &state().mech);
    *element = made;
    regen(1, made);
}

// Whether the numbers a value definition of `kind` stores can stand (kind 1
// the value, kind 3 the ten data; a text is the solver's to read).
bool definition_stands(int kind, double value, const double data[10]) {
    return kind == 1 ? values_stand(&value, 1) : kind != 3 || values_stand(data, 10);
}

// A value definition of kind 1 to 3.
void value_definition(tag_t element, int kind, double value, const int32_t* text, const double data[10], int number) {
    if (kind == 1) es9032_(&element, &value);
    if (kind == 2) es9031_(&element, text);
    if (kind == 3) {
        es9033_(&element, data);
        es8536_(&element, &number);
    }
}

// zq6063 and zq6093: the value definition of a force or torque.
int ask_value_definition(tag_t element, int type, int* kind, double* value, char text[201], double data[10],
                         int* number, zy_tag_t* reference) {
    std::memset(text, ' ', 200);
    text[200] = '\0';
    if (type_of(element) != type) return 1;
    char buffer[200];
    es9003_(&element, kind, buffer, value, data);
    if (*kind == 2) std::memcpy(text, buffer, sizeof buffer);
    else text[0] = '\0';
    if (*kind == 3) es8518_(&element, number);
    tag_t last = 0;
    if (type == KMC_force_type) es9004_(&element, &last);
    else es9914_(&element, &last);
    *reference = last;
    return 0;
}

}  // namespace

#define MECH_ELEMENT_OBJECT(arg, type)        \
    if (!(arg)) return zy::arg_code(1);       \
    if (type_of(*(arg)) != (type)) return 1;  \
    tag_t object = *(arg)

ZY_API(e) void zy6051(const int* kind, const int* mode, const zy_tag_t* first, const zy_tag_t* second,
                      const double values[6], zy_tag_t* element, const int* attachment, const zy_tag_t references[2],
                      int* status) {
    ZY_LEGACY_STATUS(zy6051, untraced, no_init_test, no_handler, not_retiring, status) {
        const void* args[] = {kind, mode, first, second, values, element, attachment, references};
        for (int i = 0; i < 8; ++i)
            if (!args[i]) return zy::arg_code(i + 1);
        if (int s = element_checks(spring_kinds, *kind, *mode, *attachment, references)) return s;
        if (!values_stand(values, 6)) return 5;
        const tag_t refs[2] = {references[0], references[1]}, p1 = *first, p2 = *second;
        tag_t made = 0;
        es8870_(kind, mode, &p1, &p2, values, &state().mech, attachment, refs, &made);
        element_made(made, state().colours[2], element);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6052(const zy_tag_t* element, double values[6], int* status) {
    ZY_LEGACY_STATUS(zy6052, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!values) return zy::arg_code(2);
        MECH_ELEMENT_OBJECT(element, KMC_spring_type);
        es8801_(&object, values);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6053(const zy_tag_t* element, int* attachment, zy_tag_t references[2], zy_tag_t points[2],
                      zy_tag_t* mech, int* status) {
    ZY_LEGACY_STATUS(zy6053, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!attachment) return zy::arg_code(2);
        if (!references) return zy::arg_code(3);
        if (!points) return zy::arg_code(4);
        if (!mech) return zy::arg_code(5);
        MECH_ELEMENT_OBJECT(element, KMC_spring_type);
        tag_t refs[2], pts[2], m = 0;
        es8802_(&object, attachment, refs);
        es8803_(&object, pts, &m);
        references[0] = refs[0], references[1] = refs[1], points[0] = pts[0], points[1] = pts[1], *mech = m;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6055(const zy_tag_t* element, const double values[3], int* status) {
    ZY_LEGACY_STATUS(zy6055, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!values) return zy::arg_code(2);
        MECH_ELEMENT_OBJECT(element, KMC_spring_type);
        if (!values_stand(values, 3)) return 2;
        es8831_(&object, values);
        regen(2, object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6062(const zy_tag_t* element, int* constant, zy_tag_t links[2], zy_tag_t* mech, int* status) {
    ZY_LEGACY_STATUS(zy6062, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!constant) return zy::arg_code(2);
        if (!links) return zy::arg_code(3);
        if (!mech) return zy::arg_code(4);
        MECH_ELEMENT_OBJECT(element, KMC_force_type);
        tag_t l[2], m = 0;
        es9001_(&object, l, &m);
        links[0] = l[0], links[1] = l[1], *mech = m;
        *constant = 2;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6081(const int* kind, const int* mode, const zy_tag_t* first, const double values[4],
                      const int* attachment, const zy_tag_t references[2], zy_tag_t* element, int* status) {
    ZY_LEGACY_STATUS(zy6081, untraced, no_init_test, no_handler, not_retiring, status) {
        const void* args[] = {kind, mode, first, values, attachment, references, element};
        for (int i = 0; i < 7; ++i)
            if (!args[i]) return zy::arg_code(i + 1);
        if (int s = element_checks(damper_kinds, *kind, *mode, *attachment, references)) return s;
        if (!values_stand(values, 4)) return 5;
        const tag_t refs[2] = {references[0], references[1]}, p1 = *first;
        tag_t made = 0;
        es9875_(kind, mode, &p1, values, &state().mech, attachment, refs, &made);
        element_made(made, state().colours[3], element);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6082(const zy_tag_t* element, int* subtype, double values[4], int* status) {
    ZY_LEGACY_STATUS(zy6082, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!subtype) return zy::arg_code(2);
        if (!values) return zy::arg_code(3);
        MECH_ELEMENT_OBJECT(element, KMC_damper_type);
        *subtype = es0002_(&object);
        es9811_(&object, values);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6083(const zy_tag_t* element, int* attachment, zy_tag_t references[2], zy_tag_t points[2],
                      zy_tag_t* mech, int* status) {
    ZY_LEGACY_STATUS(zy6083, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!attachment) return zy::arg_code(2);
        if (!references) return zy::arg_code(3);
        if (!points) return zy::arg_code(4);
        if (!mech) return zy::arg_code(5);
        MECH_ELEMENT_OBJECT(element, KMC_damper_type);
        tag_t refs[2], pts[2], m = 0;
        es9812_(&object, attachment, refs);
        es9813_(&object, pts, &m);
        references[0] = refs[0], references[1] = refs[1], points[0] = pts[0], points[1] = pts[1], *mech = m;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6086(const zy_tag_t* element, const double values[2], int* status) {
    ZY_LEGACY_STATUS(zy6086, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!values) return zy::arg_code(2);
        MECH_ELEMENT_OBJECT(element, KMC_damper_type);
        if (!values_stand(values, 2)) return 2;
        es9841_(&object, values);
        regen(2, object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6092(const zy_tag_t* element, zy_tag_t* joint, zy_tag_t* mech, int* status) {
    ZY_LEGACY_STATUS(zy6092, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!joint) return zy::arg_code(2);
        if (!mech) return zy::arg_code(3);
        MECH_ELEMENT_OBJECT(element, KMC_torque_type);
        tag_t j = 0, m = 0;
        es9902_(&object, &j, &m);
        *joint = j, *mech = m;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6061(const zy_tag_t links[2], int selector, zy_tag_t reference, int kind, double value,
                     const char* text, const double data[10], int number, zy_tag_t* element) {
    ZY_LEGACY_RESULT(zq6061, untraced, init_test, handler, not_retiring) {
        if (!links) return zy::arg_code(1);
        zy::Counted<200> counted;
        if (!zy::mech::host_text(text, &counted)) return zy::arg_code(6);
        if (!data) return zy::arg_code(7);
        if (!element) return zy::arg_code(9);
        *element = 0;
        int status = 0;
        if (!is_type(links[0], KMC_link_type) || !is_type(links[1], KMC_link_type)) status = 1;
        if (selector != 1) status = 2;
        if (kind < 1 || kind > 3) status = 3;
        if (status) return status;
        if (!definition_stands(kind, value, data)) return 4;
        const tag_t l[2] = {links[0], links[1]}, ref = reference;
        tag_t made = 0;
        es9070_(l, &state().mech, &selector, &ref, &made);
        BASE_OBJECT_set_color(made, state().colours[5]);
        es8565_(&made, &state().mech);
        value_definition(made, kind, value, counted.cmsg(), data, number);
        *element = made;
        regen(1, made);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6063(zy_tag_t element, int* kind, double* value, char text[201], double data[10], int* number,
                     zy_tag_t* reference) {
    ZY_LEGACY_RESULT(zq6063, untraced, init_test, handler, not_retiring) {
        const void* args[] = {kind, value, text, data, number, reference};
        for (int i = 0; i < 6; ++i)
            if (!args[i]) return zy::arg_code(i + 2);
        return ask_value_definition(element, KMC_force_type, kind, value, text, data, number, reference);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6066(zy_tag_t element, int kind, double value, const char* text, const double data[10], int number,
                     zy_tag_t reference) {
    ZY_LEGACY_RESULT(zq6066, untraced, init_test, handler, not_retiring) {
        zy::Counted<200> counted;
        if (!zy::mech::host_text(text, &counted)) return zy::arg_code(4);
        if (!data) return zy::arg_code(5);
        int status = 0;
        if (type_of(element) != KMC_force_type) status = 1;
        if (kind < 1 || kind > 3) status = 2;
        if (status) return status;
        if (!definition_stands(kind, value, data)) return 3;
        value_definition(element, kind, value, counted.cmsg(), data, number);
        const tag_t ref = reference;
        es9034_(&element, &ref);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6091(int selector, zy_tag_t joint, int kind, double value, const char* text, const double data[10],
                     int number, zy_tag_t* element) {
    ZY_LEGACY_RESULT(zq6091, untraced, init_test, handler, not_retiring) {
        zy::Counted<200> counted;
        if (!zy::mech::host_text(text, &counted)) return zy::arg_code(5);
        if (!data) return zy::arg_code(6);
        if (!element) return zy::arg_code(8);
        *element = 0;
        if (selector != 2) return 1;
        if (type_of(joint) != KMC_joint_type) return 2;
        if (kind < 1 || kind > 3) return 3;
        if (!definition_stands(kind, value, data)) return 4;
        tag_t made = 0;
        const tag_t j = joint;
        es9975_(&selector, &j, &state().mech, &made);
        BASE_OBJECT_set_color(made, state().colours[6]);
        es8565_(&made, &state().mech);
        value_definition(made, kind, value, counted.cmsg(), data, number);
        *element = made;
        regen(1, made);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6093(zy_tag_t element, int* kind, double* value, char text[201], double data[10], int* number,
                     zy_tag_t* reference) {
    ZY_LEGACY_RESULT(zq6093, untraced, init_test, handler, not_retiring) {
        const void* args[] = {kind, value, text, data, number, reference};
        for (int i = 0; i < 6; ++i)
            if (!args[i]) return zy::arg_code(i + 2);
        return ask_value_definition(element, KMC_torque_type, kind, value, text, data, number, reference);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6096(zy_tag_t element, int kind, double value, const char* text, const double data[10], int number) {
    ZY_LEGACY_RESULT(zq6096, untraced, init_test, handler, not_retiring) {
        zy::Counted<200> counted;
        if (!zy::mech::host_text(text, &counted)) return zy::arg_code(4);
        if (!data) return zy::arg_code(5);
        int status = 0;
        if (type_of(element) != KMC_torque_type) status = 1;
        if (kind < 1 || kind > 3) status = 2;
        if (status) return status;
        if (!definition_stands(kind, value, data)) return 3;
        value_definition(element, kind, value, counted.cmsg(), data, number);
        regen(2, element);
        return 0;
    } ZY_LEGACY_END;
}
