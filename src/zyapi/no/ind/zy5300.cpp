// Analytic surfaces and the data of their faces.  The inquiries write only
// when the face (or an offset face's base) is of their surface type; a
// null address is no call.
#include <cmath>
#include <cstring>

#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"

namespace {

void zy5300_copy3(const double* from, double* to) { std::memcpy(to, from, 3 * sizeof(double)); }

// The box in the order of the 12-, 11-, 10- and 7-value records: u minimum,
// v minimum, u maximum, v maximum.
void zy5300_box(const zw5300::FaceData& d, double* values) {
    values[0] = d.box[0];
    values[1] = d.box[2];
    values[2] = d.box[1];
    values[3] = d.box[3];
}

// A cone's apex: point + direction (r / tan a).
void zy5300_apex(const zw5300::FaceData& d, double apex[3]) {
    const double t = std::tan(d.size2);
    const double k = t != 0 ? d.size1 / t : 0;
    for (int i = 0; i < 3; ++i) apex[i] = d.point[i] + d.direction[i] * k;
}

// Of the cone's v limits, the one of smaller magnitude (m, v minimum when
// equal) and the other (n).
void zy5300_cone_ends(const zw5300::FaceData& d, double* m, double* n) {
    const bool low = std::fabs(d.box[2]) <= std::fabs(d.box[3]);
    *m = low ? d.box[2] : d.box[3];
    *n = low ? d.box[3] : d.box[2];
}

}  // namespace

// --- Cylinders (type 16) ---------------------------------------------------------------

ZY_API(cpe) void zy5301(const zy_tag_t* face, double point[3], double direction[3], double* radius) {
    ZY_LEGACY_VOID(zy5301, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !direction || !radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_copy3(d.point, point);
        zy5300_copy3(d.direction, direction);
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5303(const zy_tag_t* face, double point[3], double direction[3]) {
    ZY_LEGACY_VOID(zy5303, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_copy3(d.point, point);
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5305(const zy_tag_t* face, double* radius) {
    ZY_LEGACY_VOID(zy5305, traced, no_init_test, no_handler, not_retiring) {
        if (!radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5309(const zy_tag_t* face, double values[12]) {
    ZY_LEGACY_VOID(zy5309, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_box(d, values);
        values[4] = d.box[0];
        values[5] = d.box[1];
        values[6] = d.box[0];
        values[7] = d.box[1];
        zy5300_copy3(d.point, values + 8);
        values[11] = d.size1;
    } ZY_LEGACY_END;
}

// --- Cones (type 17) -------------------------------------------------------------------

ZY_API(cpe) void zy5311(const zy_tag_t* face, double* first_radius, double* second_radius, double first[3],
                        double second[3]) {
    ZY_LEGACY_VOID(zy5311, traced, no_init_test, no_handler, not_retiring) {
        if (!first_radius || !second_radius || !first || !second) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        const double f = zw5300::model_scale();
        double m = 0, n = 0;
        zy5300_cone_ends(d, &m, &n);
        for (int i = 0; i < 3; ++i) {
            first[i] = d.point[i] - m * f * d.direction[i];
            second[i] = d.point[i] - n * f * d.direction[i];
        }
        const double t = std::tan(d.size2);
        *first_radius = d.size1 + m * f * t;
        *second_radius = d.size1 + n * f * t;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5313(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5313, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5315(const zy_tag_t* face, double apex[3]) {
    ZY_LEGACY_VOID(zy5315, traced, no_init_test, no_handler, not_retiring) {
        if (!apex) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_apex(d, apex);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5317(const zy_tag_t* face, double* half_angle) {
    ZY_LEGACY_VOID(zy5317, traced, no_init_test, no_handler, not_retiring) {
        if (!half_angle) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        *half_angle = d.size2;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5319(const zy_tag_t* face, double values[11]) {
    ZY_LEGACY_VOID(zy5319, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_box(d, values);
        const double s = std::fabs(d.box[2]) < std::fabs(d.box[3]) ? -1.0 : 1.0;
        for (int i = 0; i < 3; ++i) values[4 + i] = s * d.direction[i];
        zy5300_apex(d, values + 7);
        values[10] = d.size2;
    } ZY_LEGACY_END;
}

// --- Spheres (type 18) -----------------------------------------------------------------

ZY_API(cpe) void zy5321(const zy_tag_t* face, double point[3], double* radius) {
    ZY_LEGACY_VOID(zy5321, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.point, point);
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5323(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5323, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5325(const zy_tag_t* face, double point[3]) {
    ZY_LEGACY_VOID(zy5325, traced, no_init_test, no_handler, not_retiring) {
        if (!point) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.point, point);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5327(const zy_tag_t* face, double* radius) {
    ZY_LEGACY_VOID(zy5327, traced, no_init_test, no_handler, not_retiring) {
        if (!radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5329(const zy_tag_t* face, double values[11]) {
    ZY_LEGACY_VOID(zy5329, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_box(d, values);
        zy5300_copy3(d.direction, values + 4);
        zy5300_copy3(d.point, values + 7);
        values[10] = d.size1;
    } ZY_LEGACY_END;
}

// --- Tori and surfaces of revolution (type 19) -----------------------------------------

ZY_API(cpe) void zy5331(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5331, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5333(const zy_tag_t* face, double point[3]) {
    ZY_LEGACY_VOID(zy5333, traced, no_init_test, no_handler, not_retiring) {
        if (!point) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        zy5300_copy3(d.point, point);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5339(const zy_tag_t* face, double values[10]) {
    ZY_LEGACY_VOID(zy5339, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        if (d.kind == zw5300::kKindTorus) {
            // A torus's box with u and v in each other's places.
            values[0] = d.box[2];
            values[1] = d.box[0];
            values[2] = d.box[3];
            values[3] = d.box[1];
        } else {
            zy5300_box(d, values);
        }
        zy5300_copy3(d.direction, values + 4);
        zy5300_copy3(d.point, values + 7);
    } ZY_LEGACY_END;
}

// --- Extrusions (type 20) --------------------------------------------------------------

ZY_API(cpe) void zy5341(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5341, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kExtruded, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5349(const zy_tag_t* face, double values[7]) {
    ZY_LEGACY_VOID(zy5349, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kExtruded, &d)) return;
        zy5300_box(d, values);
        zy5300_copy3(d.direction, values + 4);
    } ZY_LEGACY_END;
}
