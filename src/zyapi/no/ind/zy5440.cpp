// B-surfaces, B-curves, offset faces and the legacy surface type of a
// face.  A null address is no call.
#include <cmath>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/ssoffset.h"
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
