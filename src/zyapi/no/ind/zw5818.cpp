// Shared implementations of the legacy routines: the ray fire of zy6545,
// and the angular and circular dimension writers of zq5532, zq5533 and
// their fixed-length twins.
#include "zw5818.h"

#include <cstring>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "zw6500.h"
#include "zy_legacy_drf_internal.h"

namespace zy {

int zw5818_fire_rays(const int* bodies, const int* count, const double matrix[9], const double translation[3],
                     const int* capacity, const double origin[3], const double direction[3], int* hit_count,
                     double hit_points[], double hit_normals[], int hit_bodies[]) {
    zw6500::start(true);
    if (!count) return arg_code(2);
    if (!capacity) return arg_code(5);
    if (!hit_count) return arg_code(9);
    *hit_count = 0;
    if (*count < 1 || *capacity < 1) return zw6500::ERR_count;
    if (!bodies) return arg_code(1);
    if (!matrix) return arg_code(3);
    if (!translation) return arg_code(4);
    if (!origin) return arg_code(6);
    if (!direction) return arg_code(7);
    if (!hit_points) return arg_code(10);
    if (!hit_normals) return arg_code(11);
    if (!hit_bodies) return arg_code(12);
    const int cap = *capacity;
    std::memset(hit_points, 0, sizeof(double) * 3 * static_cast<size_t>(cap));
    std::memset(hit_normals, 0, sizeof(double) * 3 * static_cast<size_t>(cap));
    std::memset(hit_bodies, 0, sizeof(int) * static_cast<size_t>(cap));
    static const int tags = KI_list_tags;
    int code = 0, list = 0;
    crlist(&tags, &list, &code);
    KI_entity_guard bodies_list(list);  // each made list is guarded before its code is looked at
    if (zw6500::failed(code)) return code;
    for (int i = 1; i <= *count; ++i) {
        const zy_tag_t body = static_cast<zy_tag_t>(bodies[i - 1]);
        if (!zw6500::is_body(body)) return zw6500::ERR_not_body;
        int kernel_body = 0;
        es7010_occ(&body, &kernel_body);
        static const int one = 1;
        pttgli(&list, &i, &one, &kernel_body, &code);
        if (zw6500::failed(code)) return code;
    }
    crlist(&tags, &list, &code);
    KI_entity_guard transforms(list);
    if (zw6500::failed(code)) return code;
    // Every transformation made goes on every way out.
    std::vector<KI_entity_guard> copies(static_cast<size_t>(*count));
    static const double unit_scale = 1.0;
    int base = 0;
    pxform(matrix, translation, &unit_scale, &base, &code);
    KI_entity_guard base_guard(code == 0 ? base : 0);
    if (zw6500::failed(code)) return code;
    for (int i = 1; i <= *count; ++i) {
        const zy_tag_t body = static_cast<zy_tag_t>(bodies[i - 1]);
        int placing = base;
        if (OCC_is_entity_occurrence(body)) {
            int copy = 0, occurrence = 0;
            copyen(&base, &copy, &code);
            copies[static_cast<size_t>(i - 1)].reset(copy);
            if (zw6500::failed(code)) return code;
            PX_transform_of_occurrence(body, false, &occurrence);
            KI_entity_guard occurrence_guard(occurrence);
            apptra(&copy, &occurrence, &code);
            if (zw6500::failed(code)) return code;
            placing = copy;
        }
        static const int one = 1;
        const int handle = transforms.get();
        pttgli(&handle, &i, &one, &placing, &code);
        if (zw6500::failed(code)) return code;
    }
    double to_model = 1, to_kernel = 1;
    zadizu_read_psug(&to_model, &to_kernel);
    const double start[3] = {origin[0] * to_kernel, origin[1] * to_kernel, origin[2] * to_kernel};
    static const int zero = 0;
    int n = 0, point_list = 0, face_list = 0, hit_list = 0;
    const int bodies_handle = bodies_list.get(), transforms_handle = transforms.get();
    rayfir(&bodies_handle, &transforms_handle, &zero, start, direction, &n, &point_list, &face_list, &hit_list, &code);
    KI_entity_guard points(point_list), faces(face_list), hits(hit_list);
    if (zw6500::failed(code)) return code;
    *hit_count = n;
    for (int k = 1; k <= cap && k <= n; ++k) {
        static const int one = 1, three = 3;
        int index = 0;
        gtinli(&hit_list, &k, &one, &index, &code);
        if (zw6500::failed(code)) return code;
        hit_bodies[k - 1] = index;
        const zy_tag_t body = static_cast<zy_tag_t>(bodies[index - 1]);
        double point[3];
        const int position = 3 * k - 2;
        gtrlli(&point_list, &position, &three, point, &code);
        if (zw6500::failed(code)) return code;
        for (int i = 0; i < 3; ++i) hit_points[3 * k - 3 + i] = point[i] * to_model;
        int face = 0, surface = 0, sense = 0;
        gttgli(&face_list, &k, &one, &face, &code);
        if (zw6500::failed(code)) return code;
        idsoff(&face, &surface, &sense, &code);
        if (zw6500::failed(code)) return code;
        double at[3] = {point[0], point[1], point[2]};
        if (OCC_is_entity_occurrence(body)) {
            for (double& v : at) v *= to_model;
            OCC_untransform_point(at, body, at);
            for (double& v : at) v *= to_kernel;
        }
        double normal[3];
        enpogs(&surface, at, normal, &code);
        if (zw6500::failed(code)) return code;
        if (sense == 1)
            for (double& v : normal) v *= -1.0;
        OCC_transform_direction(normal, body, normal);
        std::memcpy(&hit_normals[3 * k - 3], normal, sizeof normal);
    }
    return 0;
}

}  // namespace zy

// --- The legacy angular and circular dimension writers --------------------------------

namespace {

// Host association parameter of an end selection: 1 the start, else the end.
int zw5818_end_flag(int code) { return code == 1 ? 0 : 100; }

}  // namespace

void zy__create_angular_dimension(const int* kind, const zy_tag_t* object1, const int* code1,
                                  const zy_tag_t* object2, const int* code2, const int32_t* text1,
                                  const int32_t* text2, const int32_t* text3, const double origin[3],
                                  zy_tag_t* dimension) {
    *dimension = NULL_TAG;
    const tag_t first = *object1, second = *object2;
    if (!zy::ldrf::on_current_drawing(first) || !zy::ldrf::on_current_drawing(second)) return;
    if (*kind < 1 || *kind > 2) return;
    const int subtype = *kind + 5;
    if (!DIM_is_valid_object(first, 0, ANN_dimension_type, subtype, 1) ||
        !DIM_is_valid_object(second, 0, ANN_dimension_type, subtype, 2))
        return;
    const ANN_ASSOC_object_s a1 = zy::ldrf::association(first, ANN_ASSOC_end_point, zw5818_end_flag(*code1));
    const ANN_ASSOC_object_s a2 = zy::ldrf::association(second, ANN_ASSOC_end_point, zw5818_end_flag(*code2));
    *dimension = zy::ldrf::write_dimension(subtype, &a1, &a2, text1, text2, text3, origin);
}

void zy__create_circular_dimension(const int* kind, const zy_tag_t* object, const int32_t* text1,
                                   const int32_t* text2, const int32_t* text3, const double origin[3],
                                   zy_tag_t* dimension) {
    *dimension = NULL_TAG;
    const tag_t circle = *object;
    if (!zy::ldrf::on_current_drawing(circle)) return;
    if (*kind < 1 || *kind > 4) return;
    const int subtype = *kind + 7;
    if (!DIM_is_valid_object(circle, 0, ANN_dimension_type, subtype, 1)) return;
    const ANN_ASSOC_object_s a = zy::ldrf::association(circle, ANN_ASSOC_arc_centre, 0);
    *dimension = zy::ldrf::write_dimension(subtype, &a, nullptr, text1, text2, text3, origin);
}
