// The earliest level's composite faces: automatic compositing of a CAE
// body's small and sliver faces, and composite faces made and edited by
// hand, through the CAE geometry's composite service
// (host/caegeom/composite.h).  The later levels have none of them.
#include "host/caegeom/composite.h"
#include "host/error/error.h"
#include "zy_frame.h"
#include "zy_sf_retired.h"

namespace {
constexpr int kAutoBadBody = 1765052;
constexpr int kAutoBadParm = 1765011;
// The tolerances of the two real bounds; the angles' bounds are exact.
constexpr double kAutoLowest = -1e-10;
constexpr double kAutoHighestSliver = 1.0000000001;
}  // namespace

ZY_API(e) int ZY_SF_perform_auto_compositing(zy_tag_t body, const ZY_SF_auto_composite_parms_t* auto_parameters) {
    ZY_TRACE("ZY_SF_perform_auto_compositing");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(auto_parameters != nullptr, 2);
    const ZY_SF_auto_composite_parms_t p = *auto_parameters;
    ZY_TRY {
        if (body == NULL_TAG) ERROR_raise(__FILE__, __LINE__, kAutoBadBody, "body_tag is NULL_TAG\n");
        const int kind = SF_entity_ask_solid_type(body);
        if (kind != 1 && kind != 2)
            ERROR_raise(__FILE__, __LINE__, kAutoBadBody, "body_tag must be either a sheet body tag or solid body tag.\n");
        // A NaN passes no bound: it is refused as out of range.
        if (!(p.min_edge >= kAutoLowest))
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm, "auto_parameters->min_edge size must be >= 0.0.\n");
        if (!(p.sliver_factor >= kAutoLowest))
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm, "auto_parameters->sliver_factor must be >= 0.\n");
        if (!(p.sliver_factor <= kAutoHighestSliver))
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm, "auto_parameters->sliver_factor must be <= 1.0.\n");
        if (p.min_corner_angle < 0)
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm,
                        "auto_parameters->min_corner_angle greater must be >= 0 (degrees).\n");
        if (p.min_corner_angle > 90)
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm, "auto_parameters->min_corner_angle must be <= 90 (degrees).\n");
        if (p.face_deviation_angle < 0)
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm,
                        "auto_parameters->face_deviation_angle greater must be >= 0 (degrees).\n");
        if (p.face_deviation_angle > 180)
            ERROR_raise(__FILE__, __LINE__, kAutoBadParm,
                        "auto_parameters->face_deviation_angle must be <= 180 (degrees).\n");
        SFCOMP_AUTO_perform_autocompositing(body, p.min_edge, p.sliver_factor, p.min_corner_angle,
                                            p.face_deviation_angle, p.restart);
        return 0;
    }
    ZY_CATCH;
}

// The host has no handler for the two: they catch at their edge, so that
// no failure leaves the library.
ZY_API(e) int ZY_SF_create_composite_faces(int count, const zy_tag_t* faces, int option, int* made_count,
                                           zy_tag_t** made) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_create_composite_faces");
    ZY_CHECK_INIT();
    ZY_TRY { return SF_create_composite_faces(count, faces, option, made_count, made); }
    ZY_CATCH;
}

ZY_API(e) int ZY_SF_edit_composite_face(zy_tag_t composite, int add_count, const zy_tag_t* add, int remove_count,
                                        const zy_tag_t* remove) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_edit_composite_face");
    ZY_CHECK_INIT();
    ZY_TRY { return SF_edit_composite_face(composite, add_count, add, remove_count, remove); }
    ZY_CATCH;
}
