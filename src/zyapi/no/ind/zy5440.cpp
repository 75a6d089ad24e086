// B-surfaces, B-curves, offset faces and the legacy surface type of a
// face.  A null address is no call.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/legacy_surface.h"
#include "host/feat/ssoffset.h"
#include "host/legacy/geometry.h"
#include "host/legacy/legacy.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_legacy_view.h"

#include "host/assy/assy.h"
#include "host/rm/rm.h"
#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_obj.h"

namespace {

constexpr int kZy5440SolidType = 70;
constexpr int kZy5440FaceSubtype = 2;
constexpr int kZy5440BodySubtype = 0;
// Distances the host takes for 0 (eqz), and the last solid-operation
// status of an offset the kernel could not make.
constexpr double kZy5440Zero = 1e-10;
constexpr int kZy5440NoSurface = -8;

// A face object of a live body (entity type 70, host class 3) with a
// modelling face.
tag_t zy5440_live_face(const zy_tag_t* face) {
    if (!face || RM_ask_entity_type(*face) != kZy5440SolidType || es0022(*face) != RM_status_alive) return 0;
    return zw5300::modelling_face(face);
}

// The legacy type of an offset face's base object: a face's surface type,
// a body's single face's, the entity type of anything else; -1 when the
// host cannot say.
int zy5440_base_type(tag_t base) {
    int type = 0, subtype = 0;
    if (ZY_OBJ_ask_type_and_subtype(base, &type, &subtype) != 0) return -1;
    if (type != kZy5440SolidType) return type;
    int answer = kZy5440SolidType;
    if (subtype == kZy5440FaceSubtype) {
        if (ZY_MODL_ask_face_type(base, &answer) != 0) return -1;
    } else if (subtype == kZy5440BodySubtype) {
        zy_list_p_t faces = nullptr;
        if (ZY_MODL_ask_body_faces(base, &faces) != 0) return -1;
        int count = 0;
        ZY_MODL_ask_list_count(faces, &count);
        if (count == 1) {
            zy_tag_t face = 0;
            ZY_MODL_ask_list_item(faces, 0, &face);
            if (ZY_MODL_ask_face_type(face, &answer) != 0) answer = -1;
        }
        ZY_MODL_delete_list(&faces);
    }
    return answer;
}

}  // namespace

// --- Offset faces and surface types --------------------------------------------------

ZY_API(cpe) void zy5450(const zy_tag_t* face, const double* distance, const double* second, const void* unused,
                        zy_tag_t* surface) {
    (void)unused;
    ZY_LEGACY_VOID(zy5450, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        SOLID_set_last_status(0);
        if (!distance || !second) return;
        const tag_t object = zy5440_live_face(face);
        if (!object || !(std::fabs(*distance) > kZy5440Zero) || !std::isfinite(*distance)) return;
        FEAT_record* record = nullptr;
        if (SS_create_ssoffset(object, percent_g(*distance).ToUtf8().c_str(), &record) != 0 ||
            !record) {
            SOLID_set_last_status(kZy5440NoSurface);
            return;
        }
        // The new surface is the one face of the offset's sheet.
        const std::vector<tag_t>& faces = TOPO_ask_body(record->body).faces;
        if (faces.empty()) {
            SOLID_set_last_status(kZy5440NoSurface);
            return;
        }
        *surface = faces.front();
        const int mode = 1;
        zy__regen_object(&mode, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5452(const zy_tag_t* face, const double* distance, const double* second) {
    ZY_LEGACY_VOID(zy5452, traced, no_init_test, no_handler, not_retiring) {
        if (!distance || !second) return;
        if (!(std::fabs(*distance) > kZy5440Zero) || !std::isfinite(*distance)) return;
        const tag_t object = zy5440_live_face(face);
        const tag_t feature = object ? SS_ask_feature_of_face(object) : 0;
        if (!feature) return;
        bool valid = false;
        int error = 0;
        j7043(get_ssoffset_data(feature), &valid, &error);
        if (error) ziviv(&error);
        if (!valid) return;
        if (SS_edit_distance(feature, *distance) != 0) return;
        UPDATE_do_update_no_message();
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5451(const zy_tag_t* face, double* value, int* found) {
    ZY_LEGACY_VOID(zy5451, traced, no_init_test, no_handler, not_retiring) {
        if (!value || !found) return;
        *value = 0.0;
        *found = 0;
        const tag_t object = zy5440_live_face(face);
        if (!object) return;
        tag_t base = 0;
        double distance = 0;
        if (zw5300::offset_of(object, &base, &distance)) {
            *value = distance;
            *found = 1;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5453(const zy_tag_t* face, int* type) {
    ZY_LEGACY_VOID(zy5453, traced, no_init_test, no_handler, not_retiring) {
        if (!type) return;
        *type = 0;
        const tag_t object = zy5440_live_face(face);
        if (!object) return;
        tag_t base = 0;
        double distance = 0;
        if (!OCC_is_occurrence(*face) && zw5300::offset_of(object, &base, &distance)) {
            *type = zy5440_base_type(base);
            return;
        }
        zw5300::FaceData d;
        if (zw5300::read(object, &d)) *type = d.type;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5455(const zy_tag_t* face, zy_tag_t* base) {
    ZY_LEGACY_VOID(zy5455, untraced, no_init_test, no_handler, not_retiring) {
        if (!base) return;
        *base = 0;
        const tag_t object = zy5440_live_face(face);
        if (!object) return;
        tag_t b = 0;
        double distance = 0;
        if (zw5300::offset_of(object, &b, &distance)) *base = b;
    } ZY_LEGACY_END;
}

// --- Selector, swept and curve-mesh surfaces -------------------------------------------

namespace {

// A live object (host class 3).
bool zy5440_alive(tag_t t) { return t && es0022(t) == RM_status_alive; }
// A live curve (es0017 1).
bool zy5440_curve(tag_t t) { return zy5440_alive(t) && es0017(t) == 1; }

// The number of curves a selector of zy5460 takes.
int zy5440_selector_curves(int selector) {
    static const int counts[10] = {5, 5, 5, 4, 3, 4, 3, 3, 5, 4};
    return counts[selector - 1];
}

// The host's filling status as zy5460 gives it.
int zy5440_filling_status(int host) {
    switch (host) {
        case 2: return 4;
        case 3: return 5;
        case 4: return 6;
        case 5: return 14;
        case 6: return 8;
        case 7: return 13;
        case 8: return 15;
        case 9: return 16;
        case 10: return 17;
        case 11: return 3;
        case 12: return -10;
        case 13: return 2;
        default: return host;
    }
}

bool zy5440_fraction(double f) { return f >= 0.0001 && f <= 0.9999; }

}  // namespace

ZY_API(cpe) void zy5460(const int* selector, const zy_tag_t* curves, const zy_tag_t* guide, const int* option,
                        const double values[2], const int* second_wanted, const int* method,
                        const double fractions[2], int* status, zy_tag_t* surface, zy_tag_t* second_surface,
                        int results[24]) {
    ZY_LEGACY_VOID(zy5460, traced, no_init_test, no_handler, not_retiring) {
        if (!status || !surface || !second_surface || !results) return;
        *surface = *second_surface = 0;
        std::fill(results, results + 24, 0);
        *status = 0;
        if (!selector || *selector < 1 || *selector > 10) {
            *status = -2;
            return;
        }
        if (!curves || !guide || !option || !values || !second_wanted || !method || !fractions) {
            *status = -4;
            return;
        }
        const int s = *selector;
        const int n = zy5440_selector_curves(s);
        std::vector<tag_t> taken(curves, curves + n);
        for (tag_t c : taken)
            if (!zy5440_alive(c)) {
                *status = -4;
                return;
            }
        if (s <= 8) {
            for (tag_t c : taken)
                if (es0017(c) != 1) {
                    *status = -5;
                    return;
                }
        } else {
            // The first and third are faces: their modelling faces.
            for (int i : {0, 2}) {
                taken[i] = zw5300::modelling_face(&curves[i]);
                if (!taken[i]) {
                    *status = -5;
                    return;
                }
            }
            for (int i : {1, 3})
                if (es0017(taken[i]) != 1) {
                    *status = -5;
                    return;
                }
            if (s == 9 && es0017(taken[4]) != 1) {
                *status = -5;
                return;
            }
        }
        if (!zy5440_alive(*guide)) {
            *status = -6;
            return;
        }
        if (es0017(*guide) != 1) {
            *status = -7;
            return;
        }
        if (*option != 0 && *option != 1) {
            *status = -8;
            return;
        }
        if (*second_wanted != 0 && *second_wanted != 1) {
            *status = -9;
            return;
        }
        if (s == 5 || s == 6 || s == 10) {
            if (*method < 1 || *method > 4) {
                *status = -10;
                return;
            }
            if ((*method <= 3 && !zy5440_fraction(fractions[0])) ||
                ((*method == 2 || *method == 3) && !zy5440_fraction(fractions[1]))) {
                *status = -11;
                return;
            }
        }
        // The filling: the boundary that the selector's curves and the
        // guide close (faces of selectors 9 and 10 take no part in it).
        std::vector<tag_t> boundary;
        for (int i = 0; i < n; ++i)
            if (s <= 8 || (i != 0 && i != 2)) boundary.push_back(taken[i]);
        boundary.push_back(*guide);
        tag_t face = 0;
        int code = 0;
        const int host = k43210(boundary, &face, &code);
        if (host != 0) {
            if (code) ziviv(&code);
            *status = zy5440_filling_status(host);
            return;
        }
        *surface = face;
        results[0] = 1;  // surfaces made
        const int mode = 1;
        zy__regen_object(&mode, surface);
    } ZY_LEGACY_END;
}

namespace {

// A sense of zy5461: 0 is +1, 1 is -1; false for any other value.
bool zy5440_sense(int in, int* out) {
    if (in != 0 && in != 1) return false;
    *out = in == 0 ? 1 : -1;
    return true;
}

}  // namespace

ZY_API(cpe) void zy5461(const zy_tag_t* sections, const int* section_count, const int* section_senses,
                        const int* guide_count, const zy_tag_t* guides, const int* guide_senses,
                        const int* guide_method, const zy_tag_t* spine, const int* spine_sense,
                        const int* orientation_method, const zy_tag_t* orientation_object,
                        const int* orientation_sense, const double orientation_vector[3], const int* scaling_method,
                        const zy_tag_t* scaling_curve, const int* scaling_sense, const int* scaling_option,
                        const double scaling_values[3], const double tolerances[2], int* status,
                        zy_tag_t* surface) {
    ZY_LEGACY_STATUS(zy5461, traced, no_init_test, no_handler, not_retiring, status) {
        if (!surface) return -2;
        *surface = 0;
        if (!section_count || *section_count < 1 || *section_count > 3 || !sections || !section_senses) return -2;
        // The sweep record, field by field: sections with senses, guides
        // with senses, the spine, orientation and scaling.
        const int ns = *section_count;
        std::vector<tag_t> curves;
        std::vector<int> senses;
        for (int i = 0; i < ns; ++i) {
            if (!zy5440_alive(sections[i])) return -3;
            if (es0017(sections[i]) != 1) return -4;
            int sense = 0;
            if (!zy5440_sense(section_senses[i], &sense)) return -5;
            curves.push_back(sections[i]);
            senses.push_back(sense);
        }
        if (!guide_count || *guide_count < 1 || *guide_count > 2 || !guides || !guide_senses) return -6;
        const int ng = *guide_count;
        for (int i = 0; i < ng; ++i) {
            if (!zy5440_alive(guides[i])) return -7;
            if (es0017(guides[i]) != 1) return -8;
            int sense = 0;
            if (!zy5440_sense(guide_senses[i], &sense)) return -9;
            curves.push_back(guides[i]);
            senses.push_back(sense);
        }
        if (ng == 2 && (!guide_method || (*guide_method != 1 && *guide_method != 2))) return -10;
        if (spine && *spine != 0) {
            if (!zy5440_alive(*spine)) return -11;
            if (es0017(*spine) != 1) return -12;
            int sense = 0;
            if (!spine_sense || !zy5440_sense(*spine_sense, &sense)) return -13;
        }
        double binormal[3] = {0, 0, 0};
        bool fixed = false;
        if (ns == 1) {
            if (!orientation_method || *orientation_method < 1 || *orientation_method > 5) return -14;
            const int om = *orientation_method;
            if (om == 1) {
                if (!orientation_object || !zy5440_alive(*orientation_object)) return -15;
                if (!zw5300::modelling_face(orientation_object) && es0017(*orientation_object) == 0) return -16;
            } else if (om == 2) {
                if (!orientation_vector) return -17;
                const double len = std::sqrt(orientation_vector[0] * orientation_vector[0] +
                                             orientation_vector[1] * orientation_vector[1] +
                                             orientation_vector[2] * orientation_vector[2]);
                if (!(len > 1e-12) || !std::isfinite(len)) return -17;
                for (int i = 0; i < 3; ++i) binormal[i] = orientation_vector[i] / len;
                fixed = true;
            } else if (om == 3) {
                if (!orientation_object || !zy5440_alive(*orientation_object)) return -15;
                if (es0017(*orientation_object) != 1) return -16;
                int sense = 0;
                if (!orientation_sense || !zy5440_sense(*orientation_sense, &sense)) return -18;
            } else if (om == 5 && orientation_vector) {
                for (int i = 0; i < 3; ++i) binormal[i] = orientation_vector[i];
                fixed = true;
            }
            if (!scaling_method || *scaling_method < 1 || *scaling_method > 4) return -19;
            if (*scaling_method == 2 && (!scaling_option || (*scaling_option != 1 && *scaling_option != 2)))
                return -20;
            if (*scaling_method == 3) {
                if (!scaling_curve || !zy5440_alive(*scaling_curve)) return -21;
                if (es0017(*scaling_curve) != 1) return -22;
                int sense = 0;
                if (!scaling_sense || !zy5440_sense(*scaling_sense, &sense)) return -23;
            }
            (void)scaling_values;
        }
        std::vector<int> ints = {ns, ng, ng == 2 ? *guide_method : 1, fixed ? 1 : 0};
        ints.insert(ints.end(), senses.begin(), senses.end());
        (void)tolerances;
        tag_t face = 0;
        int code = 0;
        const int host = k43175({binormal[0], binormal[1], binormal[2]}, ints, curves, &face, &code);
        if (host == 8) ziviv(&code);
        if (host != 0) return host <= 1 ? host : host + 2;
        *surface = face;
        const int mode = 1;
        zy__regen_object(&mode, surface);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5462(const int* first_count, const zy_tag_t* first, const int* second_count,
                        const zy_tag_t* second, const int* option, const double tolerances[3], int* status,
                        zy_tag_t* surface) {
    ZY_LEGACY_STATUS(zy5462, traced, no_init_test, no_handler, not_retiring, status) {
        if (!surface) return -2;
        *surface = 0;
        if (!first_count || *first_count < 2 || *first_count > 150 || !first) return -2;
        const int n1 = *first_count;
        for (int i = 0; i < n1; ++i) {
            if (!zy5440_alive(first[i])) return -3;
            if (es0017(first[i]) != 1) return -4;
        }
        if (!second_count || *second_count < 2 || *second_count > 150 || !second) return -5;
        const int n2 = *second_count;
        for (int i = 0; i < n2; ++i) {
            if (!zy5440_alive(second[i])) return -6;
            const int g = es0017(second[i]);
            if (g != 0 && g != 1) return -7;
            // A point (value 0) only at the first position and at the one
            // the first family's count names.
            if (g == 0 && i != 0 && i != n1 - 1) return -9;
        }
        if (!option || *option < 1 || *option > 6) return -8;
        if (!tolerances) return -8;
        tag_t face = 0;
        int code = 0;
        const int host = k43253({first, first + n1}, {second, second + n2}, std::fabs(tolerances[0]), &face, &code);
        if (host == 11) ziviv(&code);
        if (host != 0 && host != 10) return host;
        *surface = face;
        const int mode = 1;
        zy__regen_object(&mode, surface);
        return 0;
    } ZY_LEGACY_END;
}
