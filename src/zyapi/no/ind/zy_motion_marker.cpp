// Markers: coordinate frames fixed to links.
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Link;
using TRX::KMC::Marker;

namespace {

// The type ask reports from the host's marker type.
int marker_public_type(int host) {
    switch (host) {
        case 0: return 1;
        case 1: return 3;
        case 2: return 2;
        default: return 0;
    }
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_marker_struct(ZY_MOTION_marker_data_p_t marker_data) {
    ZY_TRACE("ZY_MOTION_init_marker_struct");
    MOTION_OPEN();
    if (!marker_data) return code(ERR_null_pointer);
    *marker_data = ZY_MOTION_marker_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_marker(ZY_MOTION_marker_data_p_t marker_data, zy_tag_t* marker) {
    ZY_TRACE("ZY_MOTION_create_marker");
    MOTION_OPEN();
    if (!marker_data || !marker) return code(ERR_null_pointer);
    if (!marker_data->origin || !marker_data->orientation) return code(ERR_null_tag);
    if (!name_ok(marker_data->name)) return code(ERR_invalid);
    ZY_TRY {
        live(marker_data->origin), live(marker_data->orientation);
        if (marker_data->link) object<Link>(marker_data->link);
        tag_t m = mech();
        default_name(97, marker_data->name);
        Marker* mk = KMC_new<Marker>(m);
        mk->SetName(marker_data->name);
        mk->host_type = 1;
        mk->link = marker_data->link;
        mk->orientation = marker_data->orientation;
        mk->origin = marker_data->origin;
        for (int i = 0; i < 3; ++i) mk->values[i] = marker_data->marker_values[i];
        regen(mk->Tag());
        *marker = mk->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_marker(zy_tag_t marker, ZY_MOTION_marker_data_p_t marker_data) {
    ZY_TRACE("ZY_MOTION_ask_marker");
    MOTION_OPEN();
    if (!marker) return code(ERR_null_tag);
    if (!marker_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Marker* mk = object<Marker>(marker);
        copy_name(mk->Name(), marker_data->name);
        marker_data->marker_type = marker_public_type(mk->host_type);
        marker_data->link = mk->link;
        marker_data->orientation = mk->orientation;
        marker_data->origin = mk->origin;
        for (int i = 0; i < 3; ++i) marker_data->marker_values[i] = mk->values[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_marker(zy_tag_t marker, ZY_MOTION_marker_data_p_t marker_data) {
    ZY_TRACE("ZY_MOTION_set_marker");
    MOTION_OPEN();
    if (!marker) return code(ERR_null_tag);
    if (!marker_data) return code(ERR_null_pointer);
    if (!name_ok(marker_data->name)) return code(ERR_invalid);
    ZY_TRY {
        object<Marker>(marker);
        live(marker_data->origin), live(marker_data->orientation);
        Marker* mk = edit<Marker>(marker);
        mk->orientation = marker_data->orientation;
        mk->origin = marker_data->origin;
        if (marker_data->name[0]) mk->SetName(marker_data->name);
        regen(marker);
        return 0;
    }
    ZY_CATCH;
}
