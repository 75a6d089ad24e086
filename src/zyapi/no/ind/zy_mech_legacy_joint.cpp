// Joints, links and markers of the earliest level's mechanisms.
#include <algorithm>
#include <cstring>

#include "host/curve/curve.h"
#include "zy_mech_legacy_internal.h"

namespace {

using zy::mech::is_type;
using zy::mech::regen;
using zy::mech::state;
using zy::mech::type_of;

constexpr int mech_legacy_matrix_type = 55;

// The shared body of zq6025 and zy6025_: the motion definition of a joint.
int mech_legacy_set_motion(tag_t joint, int kind, const int32_t* text, const double data[10], int extra) {
    if (type_of(joint) != KMC_joint_type) return 1;
    if (kind < 1 || kind > 4) return 2;
    es8641_(&joint, &kind, text, data);
    if (kind == 2) es8536_(&joint, &extra);
    return 0;
}

// A marker of a link (kind 0 to 2) in the current mechanism, coloured 5.
int mech_legacy_marker(tag_t link, int kind, const double data[3], zy_tag_t* marker) {
    if (type_of(link) != KMC_link_type) return 1;
    if (kind < 0 || kind > 2) return 2;
    tag_t made = 0;
    es9775_(&link, &state().mech, &kind, data, &made);
    es0034_(&made, &state().colours[4]);
    es8565_(&made, &state().mech);
    *marker = made;
    regen(1, made);
    return 0;
}

}  // namespace

// No initialisation test and no handler: a host failure goes to the
// program's handler (or the edge).
ZY_API(e) int zq6011(int type, const char* name, double value, const zy_tag_t links[2], const zy_tag_t matrices[2],
                     const double origins[6], zy_tag_t* joint) {
    ZY_LEGACY_RESULT(zq6011, untraced, no_init_test, no_handler, not_retiring) {
        zy::Counted<211> counted;
        if (!counted.assign(name)) return zy::arg_code(2);
        if (!links) return zy::arg_code(4);
        if (!matrices) return zy::arg_code(5);
        if (!origins) return zy::arg_code(6);
        if (!joint) return zy::arg_code(7);
        int status = 0;
        if (type < 3 || type > 16) status = 1;
        if (!is_type(links[0], KMC_link_type) || (links[1] && !is_type(links[1], KMC_link_type))) status = 2;
        if (!links[1] && type >= 3 && type <= 19 && type % 2 == 1) status = 3;
        if (!matrices[0] || !matrices[1]) status = 4;
        if (status) return status;
        if (!is_type(matrices[0], mech_legacy_matrix_type) || !is_type(matrices[1], mech_legacy_matrix_type)) return 4;
        // A screw's pitch (types 9 and 10 keep the value) must stand.
        if ((type == 9 || type == 10) && !zy::mech::values_stand(&value, 1)) return 5;
        int ints[9] = {state().joint, 0, 0, 0, 0, 0, 0, 0, 0};
        double doubles[9] = {state().values[(type - 1) / 2 - 1], (type == 9 || type == 10) ? value : 0.0, 0, 0, 0, 0, 0, 0, 0};
        tag_t made = 0;
        es8670_(&type, counted.cmsg(), ints, doubles, &state().mech, &made);
        BASE_OBJECT_set_color(made, state().colours[1]);
        es8565_(&made, &state().mech);
        const tag_t l[2] = {links[0], links[1]}, m[2] = {matrices[0], matrices[1]};
        es8671_(&made, l, m, origins);
        const tag_t points[2] = {ES_create_point(origins), ES_create_point(origins + 3)};
        const tag_t orientations[4] = {m[0], m[1], m[0], m[1]};
        KMC_set_smart_objects(made, points, orientations);
        if (type < 7) {
            const int none = 0;
            const int32_t empty = 0;
            const double zeros[10] = {};
            es8641_(&made, &none, &empty, zeros);
        }
        *joint = made;
        regen(1, made);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6015(zy_tag_t joint, int* kind, char name[201], double data[10], int* extra) {
    ZY_LEGACY_RESULT(zq6015, untraced, init_test, handler, not_retiring) {
        if (!kind) return zy::arg_code(2);
        if (!name) return zy::arg_code(3);
        if (!data) return zy::arg_code(4);
        if (!extra) return zy::arg_code(5);
        if (type_of(joint) != KMC_joint_type) return 1;
        tag_t j = joint;
        char buffer[200];
        std::memset(buffer, ' ', sizeof buffer);
        es8611_(&j, kind, buffer, data);
        if (*kind == 1) {
            std::memcpy(name, buffer, sizeof buffer);
            name[200] = '\0';
        } else {
            name[0] = '\0';
        }
        if (*kind == 2) es8518_(&j, extra);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6025(zy_tag_t joint, int kind, const char* text, const double data[10], int extra) {
    ZY_LEGACY_RESULT(zq6025, untraced, init_test, handler, not_retiring) {
        zy::Counted<200> counted;
        if (!zy::mech::host_text(text, &counted)) return zy::arg_code(3);
        if (!data) return zy::arg_code(4);
        return mech_legacy_set_motion(joint, kind, counted.cmsg(), data, extra);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq6031(const char* name, int count, const zy_tag_t* geometry, zy_tag_t* link) {
    ZY_LEGACY_RESULT(zq6031, untraced, init_test, handler, not_retiring) {
        zy::Counted<131> counted;
        if (!counted.assign(name)) return zy::arg_code(1);
        if (!link) return zy::arg_code(4);
        *link = 0;
        if (count < 1) return 1;
        if (!geometry) return zy::arg_code(3);
        // A tag of no object counts as 0: nothing is made for it.
        for (int i = 0; i < count; ++i)
            if (!geometry[i] || !type_of(geometry[i])) return 2;
        tag_t made = 0;
        es8770_(counted.cmsg(), &state().mech, &made);
        BASE_OBJECT_set_color(made, state().colours[0]);
        es8565_(&made, &state().mech);
        for (int i = 0; i < count; ++i) {
            const tag_t g = geometry[i];
            es8772_(&made, &g);
        }
        *link = made;
        regen(1, made);
        return 0;
    } ZY_LEGACY_END;
}

// --- Fixed-length joint routines ----------------------------------------------------------

#define MECH_LEGACY_OBJECT(arg, type)             \
    if (!(arg)) return zy::arg_code(1);           \
    if (type_of(*(arg)) != (type)) return 1;      \
    tag_t object = *(arg)

ZY_API(e) void zy6012(const zy_tag_t* joint, double origin[3], zy_tag_t* reference, double matrix[9], int* status) {
    ZY_LEGACY_STATUS(zy6012, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!origin) return zy::arg_code(2);
        if (!reference) return zy::arg_code(3);
        if (!matrix) return zy::arg_code(4);
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        int scratch = 0;
        const int six = 6;
        tag_t ref = 0;
        es8602_(&object, &scratch, origin);
        es8608_(&object, &six, &scratch, &ref);
        *reference = ref;
        es8606_(&object, matrix);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6013(const zy_tag_t* joint, double values[9], int* status) {
    ZY_LEGACY_STATUS(zy6013, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!values) return zy::arg_code(2);
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        double block[10];
        es8604_(&object, block);
        std::memcpy(values, block + 1, 9 * sizeof(double));
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6014(const zy_tag_t* joint, const int* index, int* kind, zy_tag_t* reference, int* status) {
    ZY_LEGACY_STATUS(zy6014, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!index) return zy::arg_code(2);
        if (!kind) return zy::arg_code(3);
        if (!reference) return zy::arg_code(4);
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        if (*index < 1 || *index > 7) return 2;
        tag_t ref = 0;
        es8608_(&object, index, kind, &ref);
        *reference = ref;
        return *kind > 2 ? 2 : 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6018(const zy_tag_t* joint, int* status) {
    ZY_LEGACY_STATUS(zy6018, untraced, no_init_test, no_handler, not_retiring, status) {
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        es8691_(&object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6022(const zy_tag_t* joint, const double* value, const zy_tag_t matrices[2], int* status) {
    ZY_LEGACY_STATUS(zy6022, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!value) return zy::arg_code(2);
        if (!matrices) return zy::arg_code(3);
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        if (!is_type(matrices[0], mech_legacy_matrix_type) || !is_type(matrices[1], mech_legacy_matrix_type)) return 2;
        const tag_t m[2] = {matrices[0], matrices[1]};
        es8635_(&object, value);
        es8636_(&object, m);
        regen(2, object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6023(const zy_tag_t* joint, const double* value, int* status) {
    ZY_LEGACY_STATUS(zy6023, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!value) return zy::arg_code(2);
        MECH_LEGACY_OBJECT(joint, KMC_joint_type);
        double block[10];
        es8604_(&object, block);
        block[1] = *value;
        es8634_(&object, block);
        regen(2, object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6025(const zy_tag_t* joint, const int* kind, const char* text, const double data[10], const int* extra,
                      int* status, zy_hidden_len_t text_len) {
    ZY_LEGACY_STATUS(zy6025, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!joint) return zy::arg_code(1);
        if (!kind) return zy::arg_code(2);
        if (!text) return zy::arg_code(3);
        if (!data) return zy::arg_code(4);
        if (!extra) return zy::arg_code(5);
        zy::Counted<200> counted;
        counted.assign_fixed(text, text_len, 200);
        return mech_legacy_set_motion(*joint, *kind, counted.cmsg(), data, *extra);
    } ZY_LEGACY_END;
}

// --- Fixed-length link routines -----------------------------------------------------------

ZY_API(e) void zy6032(const zy_tag_t* link, int* grounded, int* count, int* mode, double vectors[6], double marker[3],
                      zy_tag_t* orientation, int* flag, double second_marker[3], int* status) {
    ZY_LEGACY_STATUS(zy6032, untraced, no_init_test, no_handler, not_retiring, status) {
        const void* args[] = {grounded, count, mode, vectors, marker, orientation, flag, second_marker};
        for (int i = 0; i < 8; ++i)
            if (!args[i]) return zy::arg_code(i + 2);
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        es8704_(&object, grounded, count);
        es8706_(&object, mode, vectors);
        if (*mode == 1) es8707_(&object, mode, vectors + 3);
        tag_t first = es8716_(&object);
        tag_t o = 0;
        if (first) {
            es9724_(&first, marker);
            es9721_(&first, &o);
        }
        *orientation = o;
        tag_t second = es8622_(&object);
        *flag = second ? 1 : 0;
        if (second) es9724_(&second, second_marker);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6034(const zy_tag_t* link, const int* index, int* kind, zy_tag_t* reference, int* status) {
    ZY_LEGACY_STATUS(zy6034, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!index) return zy::arg_code(2);
        if (!kind) return zy::arg_code(3);
        if (!reference) return zy::arg_code(4);
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        if (*index < 1 || *index > 6) return 2;
        tag_t ref = 0;
        es8714_(&object, index, kind, &ref);
        *reference = ref;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6045(const zy_tag_t* link, int* status) {
    ZY_LEGACY_STATUS(zy6045, untraced, no_init_test, no_handler, not_retiring, status) {
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        es8794_(&object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6047(const zy_tag_t* link, int* status) {
    ZY_LEGACY_STATUS(zy6047, untraced, no_init_test, no_handler, not_retiring, status) {
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        es8793_(&object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6049(const zy_tag_t* link, int* status) {
    ZY_LEGACY_STATUS(zy6049, untraced, no_init_test, no_handler, not_retiring, status) {
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        es8795_(&object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6046(const zy_tag_t* link, const double vectors[6], const double marker[3], const zy_tag_t* matrix,
                      int* status) {
    ZY_LEGACY_STATUS(zy6046, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!vectors) return zy::arg_code(2);
        if (!marker) return zy::arg_code(3);
        if (!matrix) return zy::arg_code(4);
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        if (!is_type(*matrix, mech_legacy_matrix_type)) return 2;
        es8733_(&object, vectors);
        es8734_(&object, vectors + 3);
        tag_t element = es8716_(&object);
        if (!element) {
            zy_tag_t made = 0;
            if (int s = mech_legacy_marker(object, 0, marker, &made)) return s;
            element = made;
        } else {
            es9744_(&element, marker);
        }
        const tag_t m = *matrix;
        es9776_(&element, &m);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6048(const zy_tag_t* link, const double marker[3], int* status) {
    ZY_LEGACY_STATUS(zy6048, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!marker) return zy::arg_code(2);
        MECH_LEGACY_OBJECT(link, KMC_link_type);
        tag_t element = es8622_(&object);
        if (!element) {
            zy_tag_t made = 0;
            return mech_legacy_marker(object, 2, marker, &made);
        }
        es9744_(&element, marker);
        regen(1, element);
        return 0;
    } ZY_LEGACY_END;
}

// --- Markers ------------------------------------------------------------------------------

ZY_API(e) void zy6071(const zy_tag_t* link, const int* kind, const double data[3], zy_tag_t* marker, int* status) {
    ZY_LEGACY_STATUS(zy6071, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!link) return zy::arg_code(1);
        if (!kind) return zy::arg_code(2);
        if (!data) return zy::arg_code(3);
        if (!marker) return zy::arg_code(4);
        return mech_legacy_marker(*link, *kind, data, marker);
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6072(const zy_tag_t* marker, zy_tag_t* link, zy_tag_t* mech, int* status) {
    ZY_LEGACY_STATUS(zy6072, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!link) return zy::arg_code(2);
        if (!mech) return zy::arg_code(3);
        MECH_LEGACY_OBJECT(marker, KMC_marker_type);
        tag_t l = 0, m = 0;
        es9720_(&object, &l, &m);
        *link = l, *mech = m;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6073(const zy_tag_t* marker, double data[3], int* status) {
    ZY_LEGACY_STATUS(zy6073, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!data) return zy::arg_code(2);
        MECH_LEGACY_OBJECT(marker, KMC_marker_type);
        if (es0002_(&object) != 1) return 2;
        es9724_(&object, data);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6074(const zy_tag_t* marker, const double data[3], int* status) {
    ZY_LEGACY_STATUS(zy6074, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!data) return zy::arg_code(2);
        MECH_LEGACY_OBJECT(marker, KMC_marker_type);
        if (es0002_(&object) != 1) return 2;
        es9744_(&object, data);
        return 0;
    } ZY_LEGACY_END;
}
