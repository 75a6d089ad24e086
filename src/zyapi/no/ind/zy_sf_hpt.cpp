// Hard points: a mesh point on a CAE edge or face that the surface mesher
// honours in every mesh of that geometry.
#include "host/caegeom/caegeom.h"
#include "host/sf/mesh_control.h"
#include "zy_frame.h"
#include "zy_sf.h"

ZY_API(cp) int ZY_SF_create_hardpoint_on_geom(zy_tag_t geometry, double location[3], zy_tag_t* hard_point) {
    if (hard_point) *hard_point = NULL_TAG;
    ZY_TRACE("ZY_SF_create_hardpoint_on_geom");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (geometry == NULL_TAG) return 1765122;
        ZY_CHECK_ARG(location != nullptr, 2);
        ZY_CHECK_ARG(hard_point != nullptr, 3);
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
        const TRX::Math::Point3 at{location[0], location[1], location[2]};
        if (OM_cast<TRX::CAEGEOM_edge>(o)) {
            TRX::Math::Point3 closest{};
            double parameter = 0;
            int status = 0;
            SFUTIL_edge_project(geometry, at, &closest, &parameter, &status);
            if (status != 0 || parameter < -1e-9 || parameter > 1 + 1e-9) return 1765123;
            double xyz[3];
            SFUTIL_edge_get_XYZ_from_length_param(geometry, parameter, xyz);
            *hard_point = SFEM_HPT_create_meshpoint_on_geometry(geometry, xyz);
            return 0;
        }
        if (OM_cast<TRX::CAEGEOM_face>(o)) {
            double closest[3], uv[2], normal[3], distance[1];
            int where[1] = {0};
            SFUTIL_face_closest_pt(geometry, 0, at, closest, uv, normal, distance, where, 1e-5);
            if (where[0] == 2) return 1765123;
            *hard_point = SFEM_HPT_create_meshpoint_on_geometry(geometry, closest);
            return 0;
        }
        return 1765124;
    }
    ZY_CATCH;
}
