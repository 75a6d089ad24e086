// B-surfaces, B-curves, offset faces and the legacy surface type of a
// face.  A null address is no call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/legacy_surface.h"
#include "host/feat/ssoffset.h"
#include "host/legacy/geometry.h"
#include "host/curve/curve.h"
#include "host/feat/srfc.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/curves.h"
#include "host/legacy/legacy.h"
#include "host/legacy/work_files.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_curve.h"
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

// --- B-surfaces and B-curves -----------------------------------------------------------

namespace {

constexpr double kZy5440KnotTolerance = 1e-10;
constexpr int kZy5440Limit = 2147483623;

// Collapses each run of knots within the tolerance of its neighbour to the
// run's first value; the comparison after a replaced knot uses the
// caller's value of that knot.
std::vector<double> zy5440_knots(const double* in, size_t n) {
    std::vector<double> out(in, in + n);
    if (n == 0) return out;
    double reference = in[0], run = in[0];
    for (size_t i = 1; i < n; ++i) {
        if (std::fabs(in[i] - reference) <= kZy5440KnotTolerance) {
            out[i] = run;
        } else {
            run = in[i];
        }
        reference = in[i];
    }
    return out;
}

// The caller's curves and senses through the "ZYBSID" work file, in order;
// a sense other than -1 is taken as 1.
void zy5440_through_file(int count, const zy_tag_t* curves, const int* senses, std::vector<tag_t>* taken,
                         std::vector<int>* ints) {
    WF_scope file("ZYBSID");
    for (int i = 0; i < count; ++i) wf228(file.file(), curves[i], senses[i]);
    WF_ask_curves(file.file(), taken, ints);
    for (int& s : *ints) s = s == -1 ? -1 : 1;
}

// A new legacy surface, regenerated; the kernel's code through ziviv.
tag_t zy5440_make(int form, const std::vector<double>& values, const std::vector<int>& ints,
                  const std::vector<tag_t>& inputs) {
    tag_t face = 0;
    int rc = LSURF_create(form, values, ints, inputs, &face);
    if (rc != 0) {
        ziviv(&rc);
        return 0;
    }
    const int mode = 1;
    zy__regen_object(&mode, &face);
    return face;
}

// The B-surface data of a face of type 43 (through an offset to its base).
bool zy5440_bsurface(const zy_tag_t* face, KN::BSurfaceData* d) {
    zw5300::FaceData data;
    if (!zw5300::face_of_type(face, zw5300::kBSurface, &data)) return false;
    TOPO_entity e;
    return TOPO_ask_face(data.object, &e) && KN::ask_bsurface(e.topology, e.index, d);
}

}  // namespace

ZY_API(cpe) void zy5440(const int* u_count, const int* v_count, const int* u_order, const int* v_order,
                        const void* unused1, const void* unused2, const int* u_flag, const void* unused3,
                        const int* v_flag, const void* unused4, const double* u_knots, const double* v_knots,
                        const double* poles, zy_tag_t* sheet) {
    (void)unused1, (void)unused2, (void)unused3, (void)unused4;
    ZY_LEGACY_VOID(zy5440, traced, no_init_test, handler, not_retiring) {
        if (!sheet) return;
        *sheet = 0;
        // The sizes first: counts and orders positive, an order not above
        // its count, every size within 32 bits; no size may wrap.
        int bad = KN_ERR_bad_parameter;
        if (!u_count || !v_count || !u_order || !v_order || !u_knots || !v_knots || !poles) {
            ziviv(&bad);
            return;
        }
        const int64_t nu = *u_count, nv = *v_count, ku = *u_order, kv = *v_order;
        if (nu < 1 || nv < 1 || ku < 1 || kv < 1 || ku > nu || kv > nv || nu + ku > INT32_MAX ||
            nv + kv > INT32_MAX || nu * nv > INT32_MAX / 4) {
            ziviv(&bad);
            return;
        }
        const std::vector<double> uk = zy5440_knots(u_knots, static_cast<size_t>(nu + ku));
        const std::vector<double> vk = zy5440_knots(v_knots, static_cast<size_t>(nv + kv));
        // Poles in the host's form (x w, y w, z w, w).
        const size_t n = static_cast<size_t>(nu * nv);
        std::vector<double> xyz, w;
        bool rational = false;
        for (size_t i = 0; i < n; ++i) {
            const double weight = poles[4 * i + 3];
            if (!(weight > 0)) {
                ziviv(&bad);
                return;
            }
            for (int k = 0; k < 3; ++k) xyz.push_back(poles[4 * i + k] / weight);
            w.push_back(weight);
            rational |= weight != poles[3];
        }
        std::vector<double> values = {double(ku), double(kv), double(nu), double(nv), rational ? 1.0 : 0.0};
        values.insert(values.end(), uk.begin(), uk.end());
        values.insert(values.end(), vk.begin(), vk.end());
        values.insert(values.end(), xyz.begin(), xyz.end());
        if (rational) values.insert(values.end(), w.begin(), w.end());
        (void)u_flag, (void)v_flag;
        const tag_t face = zy5440_make(LSURF_bsurface, values, {}, {});
        if (!face) return;
        UPDATE_do_update_no_message();
        *sheet = face;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5441(const zy_tag_t* face, int* u_count, int* v_count, int* u_order, int* v_order, int* out1,
                        int* out2, int* u_flag, double* u_one, int* v_flag, double* v_one, double* u_knots,
                        double* v_knots, double* poles) {
    ZY_LEGACY_VOID(zy5441, traced, no_init_test, no_handler, not_retiring) {
        if (!u_count || !v_count || !u_order || !v_order || !out1 || !out2 || !u_flag || !u_one || !v_flag ||
            !v_one || !u_knots || !v_knots || !poles)
            return;
        KN::BSurfaceData d;
        if (!zy5440_bsurface(face, &d)) return;
        *u_count = d.u_count;
        *v_count = d.v_count;
        *u_order = d.u_order;
        *v_order = d.v_order;
        std::copy(d.u_knots.begin(), d.u_knots.end(), u_knots);
        std::copy(d.v_knots.begin(), d.v_knots.end(), v_knots);
        const size_t n = static_cast<size_t>(d.u_count) * d.v_count;
        for (size_t i = 0; i < n; ++i) {
            const double weight = d.weights.empty() ? 1.0 : d.weights[i];
            for (int k = 0; k < 3; ++k) poles[4 * i + k] = d.poles[3 * i + k] * weight;
            poles[4 * i + 3] = weight;
        }
        // The host's two further outputs: 0 and 0 here.
        *out1 = *out2 = 0;
        *u_flag = d.u_periodic ? 1 : 0;
        *v_flag = d.v_periodic ? 1 : 0;
        *u_one = *v_one = 1.0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5464(const zy_tag_t* face, int sizes[4]) {
    ZY_LEGACY_VOID(zy5464, traced, no_init_test, no_handler, not_retiring) {
        if (!sizes) return;
        std::fill(sizes, sizes + 4, 0);
        KN::BSurfaceData d;
        if (!zy5440_bsurface(face, &d)) return;
        sizes[0] = d.u_count;
        sizes[1] = d.v_count;
        sizes[2] = d.u_order;
        sizes[3] = d.v_order;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5443(const int* count, const zy_tag_t* curves, const int* senses, const int* degree,
                        const int* flag, zy_tag_t* surface) {
    ZY_LEGACY_VOID(zy5443, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!count || !curves || !senses || !degree || !flag) return;
        if (*count < 2 || *count > kZy5440Limit || *degree < 1 || *degree > 25 || *degree > *count) return;
        std::vector<tag_t> taken;
        std::vector<int> ints;
        zy5440_through_file(*count, curves, senses, &taken, &ints);
        ints.push_back(*degree);
        *surface = zy5440_make(LSURF_through_curves, {}, ints, taken);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5449(const int* count, const zy_tag_t* curves, const int* senses, const void* a1,
                        const void* a2, const void* a3, const void* a4, const int* first_option,
                        const int* second_option, const double tolerances[2], zy_tag_t* surface, int* status) {
    (void)a1, (void)a2, (void)a3, (void)a4;
    ZY_LEGACY_STATUS(zy5449, traced, no_init_test, no_handler, not_retiring, status) {
        if (!surface) return 4;
        *surface = 0;
        if (!count || *count < 2 || *count > kZy5440Limit || !curves || !senses) return 4;
        // The options: with two curves 1 and 0.
        int first = first_option ? *first_option : 0, second = second_option ? *second_option : 0;
        if (*count == 2) {
            first = 1;
            second = 0;
        }
        (void)tolerances;
        std::vector<tag_t> taken;
        std::vector<int> ints;
        zy5440_through_file(*count, curves, senses, &taken, &ints);
        // First option 1: ruled between the curves; otherwise one smooth
        // surface (of degree up to 3 + the second option, at most 8).
        if (first == 1 && taken.size() == 2) {
            *surface = zy5440_make(LSURF_ruled, {}, ints, taken);
        } else {
            ints.push_back(first == 1 ? 1 : std::clamp(3 + second, 1, 8));
            *surface = zy5440_make(LSURF_through_curves, {}, ints, taken);
        }
        return *surface ? 0 : 8;
    } ZY_LEGACY_END;
}

namespace {

// The modelling tolerances replaced for the scope, restored on every way
// out of it (a host failure included).
class Zy5440Tolerances {
public:
    Zy5440Tolerances() : saved_(srfc1()) {}
    ~Zy5440Tolerances() {
        try {
            SRFC_set_tolerances(saved_.distance, saved_.angle);
        } catch (...) {
        }
    }
    Zy5440Tolerances(const Zy5440Tolerances&) = delete;
    Zy5440Tolerances& operator=(const Zy5440Tolerances&) = delete;

private:
    SRFC_tolerances_s saved_;
};

// The face extracted as a B-surface sheet (a legacy-surface feature on the
// face): 0 done, 1 no kernel face, 2 nothing made, 5 a host error.
int zy5440_extract(const zy_tag_t* face, double distance, double angle, zy_tag_t* out) {
    const tag_t object = zw5300::modelling_face(face);
    if (!object) return 1;
    Zy5440Tolerances keep;
    try {
        SRFC_set_tolerances(distance, angle);
    } catch (const TRX::Error::Exception& e) {
        int code = e.askCode();
        ziviv(&code);
        return 5;
    }
    tag_t made = 0;
    int rc = LSURF_create(LSURF_face_bsurface, {}, {}, {object}, &made);
    if (rc != 0) {
        ziviv(&rc);
        return 5;
    }
    if (!made) return 2;
    *out = made;
    const int mode = 1;
    zy__regen_object(&mode, out);
    return 0;
}

}  // namespace

ZY_API(cpe) void zy5444(const zy_tag_t* face, const double* distance, const double* angle, zy_tag_t* bsurface,
                        int* status) {
    ZY_LEGACY_STATUS(zy5444, traced, no_init_test, no_handler, not_retiring, status) {
        if (!bsurface) return 2;
        *bsurface = 0;
        if (!distance || !angle) return 5;
        return zy5440_extract(face, *distance, *angle, bsurface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5465(const zy_tag_t* face, const double* distance, zy_tag_t* bsurface) {
    ZY_LEGACY_VOID(zy5465, traced, no_init_test, no_handler, not_retiring) {
        if (!bsurface) return;
        *bsurface = 0;
        if (!distance) return;
        zy5440_extract(face, *distance, srfc1().angle, bsurface);
    } ZY_LEGACY_END;
}

// --- B-curves ---------------------------------------------------------------------------

namespace {

// A spline object of the work part from poles in the host's form (x w,
// y w, z w, w) and a full knot sequence; 0 for data the kernel refuses
// (reported with ziviv).
tag_t zy5440_spline(int count, int order, const double* knots, const double* poles) {
    KN::BSplineData d;
    d.degree = order - 1;
    bool rational = false;
    for (int i = 0; i < count; ++i) {
        const double w = poles[4 * i + 3];
        if (!(w > 0)) {
            int bad = KN_ERR_bad_parameter;
            ziviv(&bad);
            return 0;
        }
        for (int k = 0; k < 3; ++k) d.poles.push_back(poles[4 * i + k] / w);
        d.weights.push_back(w);
        rational |= std::fabs(w - poles[3]) > 1e-12;
    }
    if (!rational) d.weights.clear();
    d.knots.assign(knots, knots + count + order);
    try {
        const tag_t made = SPLINE_create(d, d.knots[order - 1], d.knots[count]);
        const int mode = 1;
        zy__regen_object(&mode, &made);
        return made;
    } catch (const TRX::Error::Exception& e) {
        int code = e.askCode();
        ziviv(&code);
        return 0;
    }
}

}  // namespace

ZY_API(cpe) void zy5445(const int* count, const int* order, const int* first_flag, const int* second_flag,
                        const double* knots, const double* poles, zy_tag_t* curve) {
    ZY_LEGACY_VOID(zy5445, traced, no_init_test, no_handler, not_retiring) {
        if (!curve) return;
        *curve = 0;
        if (!count || !order || !knots || !poles || *order < 2 || *count < *order || *count > kZy5440Limit / 4)
            return;
        (void)first_flag, (void)second_flag;
        // A knot equal to the caller's previous one is stored as the value
        // stored for that one.
        std::vector<double> k(knots, knots + *count + *order);
        for (size_t i = 1; i < k.size(); ++i)
            if (std::fabs(knots[i] - knots[i - 1]) <= kZy5440KnotTolerance) k[i] = k[i - 1];
        *curve = zy5440_spline(*count, *order, k.data(), poles);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5446(const zy_tag_t* curve, int* count, int* order, int* rational, int* closed, double* knots,
                        double* poles) {
    ZY_LEGACY_VOID(zy5446, traced, no_init_test, no_handler, not_retiring) {
        if (!curve || !count || !order || !rational || !closed || !knots || !poles) return;
        if (!CURVE_has_kernel_curve(*curve)) return;
        const KN::Curve c = CURVE_ask_kernel_curve(*curve);
        if (KN::ask_kind(c) != KN::curve_bspline) return;
        const KN::BSplineData d = KN::ask_bspline(c);
        const int n = static_cast<int>(d.poles.size() / 3);
        *count = n;
        *order = d.degree + 1;
        *rational = d.rational() ? 1 : 0;
        *closed = KN::is_closed(c) ? 1 : 0;
        std::copy(d.knots.begin(), d.knots.end(), knots);
        for (int i = 0; i < n; ++i) {
            const double w = d.rational() ? d.weights[i] : 1.0;
            for (int k = 0; k < 3; ++k) poles[4 * i + k] = d.poles[3 * i + k] * w;
            poles[4 * i + 3] = w;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5463(const zy_tag_t* curve, int* count, int* order) {
    ZY_LEGACY_VOID(zy5463, traced, no_init_test, no_handler, not_retiring) {
        if (!curve || !count || !order || !CURVE_has_kernel_curve(*curve)) return;
        const KN::Curve c = CURVE_ask_kernel_curve(*curve);
        if (KN::ask_kind(c) != KN::curve_bspline) return;
        const KN::BSplineData d = KN::ask_bspline(c);
        *count = static_cast<int>(d.poles.size() / 3);
        *order = d.degree + 1;
    } ZY_LEGACY_END;
}

// --- Through points -----------------------------------------------------------------------

namespace {

constexpr double kZy5440NumberTolerance = 1e-12;

// The count limit of a direction: 2147483622 - degree closed, 2147483623
// open, at least degree + 1.
bool zy5440_count_ok(int64_t n, int degree, bool closed) {
    return n >= degree + 1 && n <= (closed ? int64_t(2147483622) - degree : int64_t(kZy5440Limit));
}

// Homogeneous points of the work file in order (the entries of kind 3).
std::vector<double> zy5440_file_points(int file) {
    std::vector<double> out;
    for (const WF_entry& e : WF_ask_entries(file))
        if (e.kind == 3) out.insert(out.end(), {e.point[0] / e.point[3], e.point[1] / e.point[3], e.point[2] / e.point[3]});
    return out;
}

// Writes the points with their weights (kind 3) or 1.0: false when a
// weight is under the host's number tolerance.
bool zy5440_write_points(int file, int kind, int64_t first, int64_t n, const double* points, const double* weights) {
    for (int64_t i = first; i < first + n; ++i) {
        const double w = kind == 3 ? weights[i] : 1.0;
        if (!(w >= kZy5440NumberTolerance)) return false;
        const double p[4] = {points[3 * i] * w, points[3 * i + 1] * w, points[3 * i + 2] * w, w};
        wf223(file, p);
    }
    return true;
}

}  // namespace

ZY_API(cpe) void zy5447(const int* kind, const int* closed, const int* degree, const int* count,
                        const double* points, const double* weights, zy_tag_t* curve, int* status) {
    ZY_LEGACY_STATUS(zy5447, traced, no_init_test, no_handler, not_retiring, status) {
        if (!curve) return 6;
        *curve = 0;
        WF_scope file("BCTMP1");
        if (!kind || *kind < 1 || *kind > 3) return 1;
        if (!closed || (*closed != 0 && *closed != 1)) return 2;
        if (!degree || *degree < 1 || *degree > 24) return 3;
        if (!count || !points || !zy5440_count_ok(*count, *degree, *closed == 1)) return 4;
        if (*kind == 3 && !weights) return 5;
        if (!zy5440_write_points(file.file(), *kind, 0, *count, points, weights)) return 5;
        // The fitter through the points, parameters by chord length; a
        // closed curve ends where it began.
        std::vector<double> xyz = zy5440_file_points(file.file());
        if (*closed == 1) xyz.insert(xyz.end(), xyz.begin(), xyz.begin() + 3);
        std::vector<KN::FitPoint> fit;
        double t = 0;
        for (size_t i = 0; i < xyz.size() / 3; ++i) {
            if (i > 0) t += std::hypot(xyz[3 * i] - xyz[3 * i - 3], xyz[3 * i + 1] - xyz[3 * i - 2],
                                       xyz[3 * i + 2] - xyz[3 * i - 1]);
            KN::FitPoint p{};
            std::copy(&xyz[3 * i], &xyz[3 * i] + 3, p.point);
            p.parameter = t;
            fit.push_back(p);
        }
        try {
            const KN::Curve c = KN::fit_through_points(*degree, *closed == 1, fit);
            const KN::BSplineData d = KN::ask_bspline(c);
            const KN::Range r = KN::ask_range(c);
            *curve = SPLINE_create(d, r.start, r.end);
        } catch (const TRX::Error::Exception& e) {
            int code = e.askCode();
            ziviv(&code);
            return 6;
        }
        const int mode = 1;
        zy__regen_object(&mode, curve);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5448(const int* kind, const int* u_closed, const int* v_closed, const int* u_degree,
                        const int* v_degree, const int* rows, const int* per_row, const double* points,
                        const double* weights, zy_tag_t* surface, int* status) {
    ZY_LEGACY_STATUS(zy5448, traced, no_init_test, no_handler, not_retiring, status) {
        if (!surface) return 10;
        *surface = 0;
        WF_scope file("BSTMP1");
        if (!kind || *kind < 1 || *kind > 3) return 1;
        if (!u_closed || (*u_closed != 0 && *u_closed != 1)) return 2;
        if (!v_closed || (*v_closed != 0 && *v_closed != 1)) return 3;
        if (!u_degree || *u_degree < 1 || *u_degree > 24) return 4;
        if (!v_degree || *v_degree < 1 || *v_degree > 24) return 5;
        if (!rows || !per_row || !points || !zy5440_count_ok(*rows, *v_degree, *v_closed == 1)) return 6;
        int64_t total = 0;
        for (int r = 0; r < *rows; ++r) {
            if (!zy5440_count_ok(per_row[r], *u_degree, *u_closed == 1)) return 7;
            total += per_row[r];
            if (total > kZy5440Limit) return 9;
        }
        if (*kind == 3 && !weights) return 8;
        int64_t first = 0;
        for (int r = 0; r < *rows; ++r) {
            wf222(file.file(), per_row[r]);
            if (!zy5440_write_points(file.file(), *kind, first, per_row[r], points, weights)) return 8;
            first += per_row[r];
        }
        // The rows from the work file: each begins with its count.
        const std::vector<double> xyz = zy5440_file_points(file.file());
        std::vector<double> values = {double(*u_degree), double(*v_degree), double(*rows), double(per_row[0])};
        for (int r = 0; r < *rows; ++r)
            if (per_row[r] != per_row[0]) return 10;  // the kernel takes rows of one count
        values.insert(values.end(), xyz.begin(), xyz.end());
        tag_t face = 0;
        int rc = LSURF_create(LSURF_points_surface, values, {}, {}, &face);
        if (rc != 0) {
            ziviv(&rc);
            return 10;
        }
        *surface = face;
        const int mode = 1;
        zy__regen_object(&mode, surface);
        return 0;
    } ZY_LEGACY_END;
}

// --- Host constructions of single objects -------------------------------------------------

ZY_API(cpe) int zy5442(const zy_tag_t* object, const double values[2], const double point[3],
                       const double direction[3], zy_tag_t* curve) {
    ZY_LEGACY_VALUE(zy5442, traced, no_init_test, no_handler, not_retiring, 0) {
        if (!curve) return 0;
        *curve = 0;
        if (!object || !values || !point || !direction) return 0;
        // Objects of the host's classes 3, 5, 6, 8 and 9: here a live curve.
        if (!zy5440_curve(*object)) return 0;
        // k1943: the line along the direction through the point between the
        // two values (distances along its unit), beside the object.
        const double len = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                     direction[2] * direction[2]);
        if (!(len > 1e-12) || !std::isfinite(len) || !(values[1] != values[0])) {
            int bad = KN_ERR_bad_parameter;
            ziviv(&bad);
            return 0;
        }
        ZY_CURVE_line_t l;
        for (int i = 0; i < 3; ++i) {
            l.start_point[i] = point[i] + values[0] * direction[i] / len;
            l.end_point[i] = point[i] + values[1] * direction[i] / len;
        }
        zy_tag_t made = 0;
        if (int rc = ZY_CURVE_create_line(&l, &made)) {
            ziviv(&rc);
            return 0;
        }
        *curve = made;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5466(const zy_tag_t* object, const int* option, zy_tag_t* result, int* error) {
    ZY_LEGACY_VOID(zy5466, traced, no_init_test, no_handler, not_retiring) {
        if (!result || !error) return;
        *result = 0;
        // k09003: a temporary object made final.  This host's legacy
        // constructions make their objects final at once, so a live curve
        // or body is its own final object (error 0); anything else is the
        // invalid-object code.
        (void)option;
        if (object && zy5440_alive(*object) && (es0017(*object) == 1 || es0017(*object) == 4)) {
            *error = 0;
            *result = *object;
            const int mode = 1;
            zy__regen_object(&mode, result);
        } else {
            *error = KN_ERR_bad_parameter;
        }
    } ZY_LEGACY_END;
}
