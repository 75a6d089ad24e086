// Midsurfaces: offset and user-defined midsurface features, their edits
// and the inquiries that tell every kind of midsurface.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/disp/disp.h"
#include "host/feat/midsrf.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"

namespace {

constexpr int zy_sf_midsrf_invalid = 1765011;
constexpr int zy_sf_midsrf_create_failed = 1765099;
constexpr int zy_sf_midsrf_edit_failed = 1765100;
// The host's text of a value: "%f" in at most 132 characters.
constexpr size_t zy_sf_midsrf_text_size = 133;

// "%f" of a finite value into `text`; false for a value that is not finite
// or whose text would not fit in 132 characters.
bool zy_sf_midsrf_format(double value, std::string* text) {
    if (!std::isfinite(value)) return false;
    char buffer[zy_sf_midsrf_text_size];
    const int n = std::snprintf(buffer, sizeof buffer, "%f", value);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return false;
    *text = buffer;
    return true;
}

// The side of an offset midsurface: a whole number from 0 (the largest
// face) to a million (a face by its number); false for anything else.
bool zy_sf_midsrf_side(double value, int* side) {
    if (!std::isfinite(value) || value < 0 || value > 1e6 || value != std::floor(value)) return false;
    *side = static_cast<int>(value);
    return true;
}

// The user-defined midsurface's objects, or false for none.
bool zy_sf_midsrf_objects(const ZY_SF_midsrf_user_parms_t* parms, std::vector<tag_t>* objects) {
    if (!parms || parms->object == NULL_TAG || parms->num_objects < 1 || !parms->objects) return false;
    objects->assign(parms->objects, parms->objects + parms->num_objects);
    return true;
}

// The thickness text of a user-defined midsurface: "%f" of a thickness
// above 0, else empty; false for a thickness that is not a number or whose
// text would not fit.
bool zy_sf_midsrf_thickness(double thickness, std::string* text) {
    text->clear();
    if (std::isnan(thickness)) return false;
    return thickness > 0 ? zy_sf_midsrf_format(thickness, text) : true;
}

}  // namespace

ZY_API(cpe) int ZY_SF_create_offset_midsrf(zy_tag_t body, double thickness, double side, zy_tag_t* midsurface) {
    ZY_TRACE("ZY_SF_create_offset_midsrf");
    ZY_CHECK_INIT();
    if (body == NULL_TAG) return 0;
    ZY_CHECK_ARG(midsurface != nullptr, 4);
    ZY_TRY {
        std::string text;
        int side_number = 0;
        if (!zy_sf_midsrf_format(thickness, &text) || !zy_sf_midsrf_side(side, &side_number))
            return zy_sf_midsrf_invalid;
        FEAT_record* f = nullptr;
        if (SFMIDSRF_create_offset_midsrf(body, text, side_number, &f) != 0 || !f) return zy_sf_midsrf_create_failed;
        if (!f->body) return zy_sf_midsrf_create_failed;
        BASE_OBJECT_set_color(f->body, ES_ask_entity_color(body));
        ES_layer_move_entity(f->body, ES_ask_entity_layer(body));
        *midsurface = f->body;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_edit_offset_midsrf(zy_tag_t feature, double thickness, double side, zy_tag_t* midsurface) {
    ZY_TRACE("ZY_SF_edit_offset_midsrf");
    if (!midsurface || *midsurface == NULL_TAG) return zy_sf_midsrf_invalid;
    ZY_CHECK_INIT();
    ZY_TRY {
        unsigned char is_offset = 0;
        if (int rc = ZY_SF_is_offset_midsrf(*midsurface, &is_offset)) return rc;
        if (!is_offset) return 0;
        std::string text;
        int side_number = 0;
        if (!zy_sf_midsrf_format(thickness, &text) || !zy_sf_midsrf_side(side, &side_number))
            return zy_sf_midsrf_invalid;
        tag_t body = NULL_TAG;
        const int rc = SFMIDSRF_edit_offset_midsrf(feature, text, side_number, &body);
        if (body == NULL_TAG) return zy_sf_midsrf_edit_failed;
        *midsurface = body;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_offset_midsrf_thickness(zy_tag_t midsurface, double* thickness) {
    ZY_TRACE("ZY_SF_ask_offset_midsrf_thickness");
    ZY_CHECK_INIT();
    if (midsurface == NULL_TAG) return -1;
    ZY_CHECK_ARG(thickness != nullptr, 2);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(midsurface)) return FEAT_ERR_no_object;
        SFMIDSRF_ask_thickness(midsurface, thickness);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_create_userdef_midsrf(ZY_SF_midsrf_user_parms_t* parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_SF_create_userdef_midsrf");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        std::vector<tag_t> objects;
        std::string text;
        if (!feature || !zy_sf_midsrf_objects(parms, &objects) || !zy_sf_midsrf_thickness(parms->thickness, &text))
            return zy_sf_midsrf_invalid;
        FEAT_record* f = nullptr;
        if (MIDSRF_userdef_create_frec(parms->object, objects, text, &f) != 0 || !f) return zy_sf_midsrf_create_failed;
        *feature = f->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_edit_userdef_midsrf(ZY_SF_midsrf_user_parms_t* parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_SF_edit_userdef_midsrf");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!feature || *feature == NULL_TAG) return zy_sf_midsrf_invalid;
        int type = 0;
        if (ZY_SF_ask_midsrf_frec_type(*feature, &type) != 0 || type != MIDSRF_type_userdef)
            return zy_sf_midsrf_invalid;
        std::vector<tag_t> objects;
        std::string text;
        if (!zy_sf_midsrf_objects(parms, &objects) || !zy_sf_midsrf_thickness(parms->thickness, &text))
            return zy_sf_midsrf_invalid;
        return MIDSRF_userdef_edit_frec(*feature, parms->object, objects, text) == 0 ? 0 : zy_sf_midsrf_edit_failed;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_midsrf_user_parms(ZY_SF_midsrf_user_parms_t* parms) {
    ZY_TRACE("ZY_SF_free_midsrf_user_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!parms) return 0;
        // The allocator refuses (and counts) a block it did not hand out.
        if (parms->objects) SM_free(parms->objects);
        parms->objects = nullptr;
        parms->num_objects = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_is_midsrf(zy_tag_t object, unsigned char* is_midsrf, int* kind, zy_tag_t* feature) {
    ZY_TRACE("ZY_SF_is_midsrf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_midsrf != nullptr, 2);
    ZY_CHECK_ARG(kind != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    ZY_TRY {
        int found_kind = 0;
        tag_t found = NULL_TAG;
        *is_midsrf = object != NULL_TAG && SFMIDSRF_is_object_a_midsurface(object, &found_kind, &found);
        *kind = found_kind;
        if (*is_midsrf) *feature = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_is_offset_midsrf(zy_tag_t body, unsigned char* is_offset) {
    ZY_TRACE("ZY_SF_is_offset_midsrf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_offset != nullptr, 2);
    ZY_TRY {
        *is_offset = body != NULL_TAG && SFMIDSRF_is_midsrf_by_offset(body);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_is_userdef_midsrf(zy_tag_t object, unsigned char* is_userdef, zy_tag_t* feature) {
    ZY_TRACE("ZY_SF_is_userdef_midsrf");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_userdef != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        tag_t found = NULL_TAG;
        *is_userdef = object != NULL_TAG && MIDSRF_is_midsrf_by_userdef(object, &found);
        if (*is_userdef) *feature = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_midsrf_frec_type(zy_tag_t feature, int* type) {
    ZY_TRACE("ZY_SF_ask_midsrf_frec_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        *type = MIDSRF_ask_type(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_facepair_ask_midsrf_frec(zy_tag_t facepair, zy_tag_t* feature) {
    ZY_TRACE("ZY_SF_facepair_ask_midsrf_frec");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = FACEPAIR_ask_midsrf_frec(facepair);
        return 0;
    }
    ZY_CATCH;
}
