// Primitive solids: block, cone, cylinder and sphere, signed (with a target
// body, under an undo mark) and direct (straight to the host's builders).
#include <cstring>

#include "host/feat/feat.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"
#include "zy_text_internal.h"

// The host sign of a public one: 0 to 3 as they are, anything else none.
ZY_INTERNAL int ZY_MODL__map_feature_sign(int sign) { return sign >= 0 && sign <= 3 ? sign : 0; }

namespace {

// The caller's sign as the integer it passed: a C caller may pass any int
// in the enumeration's place, which C++ may not load as the enumeration.
int raw(const ZY_FEATURE_SIGNS& sign) {
    int v;
    std::memcpy(&v, &sign, sizeof v);
    return v;
}

void coords(const double* v, TRX::UString out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = percent_g(v[i]);
}

TRX::UString text(const char* s) {
    TRX::UString u;
    return ZY_TEXT__to_ustring(u, s);
}

// The direct primitive's frame: traced, no initialisation check, no
// handler (a host failure goes on to the caller's frame when one is on the
// stack and is caught at the edge otherwise).  The tag is written only when
// the builder made a record.  A null array is refused with its position's
// code rather than read (the host would read through it).
template <class Build>
int direct(const char* name, zy_tag_t* feature, Build build) {
    return ::zy::legacy::result(
        ::zy::legacy::Frame{name, "zy_modl_cre_prim", __LINE__, ::zy::legacy::traced, ::zy::legacy::no_init_test,
                            ::zy::legacy::no_handler, ::zy::legacy::not_retiring},
        [&]() -> int {
            FEAT_record* record = nullptr;
            int status = build(&record);
            if (record) *feature = CM_ask_eid_of_object(record);
            return status;
        });
}

// The signed primitive's algorithm; `direct_call` calls the exported
// direct primitive of the same kind.
// `null_at`: the position of the first null array argument, 0 for none
// (refused after the sign checks, before the mark, rather than read).
template <class Direct>
int signed_primitive(int sign, zy_tag_t target, int null_at, Direct direct_call) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (sign < 0 || sign > 3) return zy::arg_code(1);
    if (sign != 0 && target == NULL_TAG) return zy::arg_code(2);
    if (null_at) return zy::arg_code(null_at);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status;
    try {
        zy::FrameCount frame;
        if (sign != 0) {
            uint64_t kernel_body = ES_solid_ask_brakken_tag(target);
            if (kernel_body == 0) ERROR_raise("zy_modl_cre_prim", __LINE__, FEAT_ERR_no_kernel_body, "%s", "");
            BREF_set_current_target(CM__ask_current_part_ptr(), kernel_body);
        }
        status = direct_call();
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, "zy_modl_cre_prim", __LINE__, 3);
    }
    if (mark) {
        if (status != 0)
            UNDO_QV_undo_to_mark(mark, nullptr);
        else
            UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}
}  // namespace

// --- Direct primitives ------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_block1(ZY_FEATURE_SIGNS sign, double corner[3],
                                                                    char* edge_lengths[3], zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_block1");
    return direct("ZY_MODL_create_block1", feature, [&](FEAT_record** r) {
        if (!corner) return zy::arg_code(2);
        if (!edge_lengths) return zy::arg_code(3);
        if (!feature) return zy::arg_code(4);
        TRX::UString c[3], e[3];
        coords(corner, c);
        for (int i = 0; i < 3; ++i) e[i] = text(edge_lengths[i]);
        return pxcreblk1(ZY_MODL__map_feature_sign(raw(sign)), c, e, r);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_cone1(ZY_FEATURE_SIGNS sign, double origin[3],
                                                                   char* height, char* diameters[2],
                                                                   double direction[3], zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_cone1");
    return direct("ZY_MODL_create_cone1", feature, [&](FEAT_record** r) {
        if (!origin) return zy::arg_code(2);
        if (!diameters) return zy::arg_code(4);
        if (!direction) return zy::arg_code(5);
        if (!feature) return zy::arg_code(6);
        TRX::UString o[3], d[3], dia[2] = {text(diameters[0]), text(diameters[1])};
        coords(origin, o);
        coords(direction, d);
        return pxcrecone1(ZY_MODL__map_feature_sign(raw(sign)), o, text(height), dia, d, r);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_cyl1(ZY_FEATURE_SIGNS sign, double origin[3],
                                                                  char* height, char* diameter,
                                                                  double direction[3], zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_cyl1");
    return direct("ZY_MODL_create_cyl1", feature, [&](FEAT_record** r) {
        if (!origin) return zy::arg_code(2);
        if (!direction) return zy::arg_code(5);
        if (!feature) return zy::arg_code(6);
        TRX::UString o[3], d[3];
        coords(origin, o);
        coords(direction, d);
        return pxcrecyl1(ZY_MODL__map_feature_sign(raw(sign)), o, text(height), text(diameter), d, r);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_sphere1(ZY_FEATURE_SIGNS sign, double centre[3],
                                                                     char* diameter, zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_sphere1");
    return direct("ZY_MODL_create_sphere1", feature, [&](FEAT_record** r) {
        if (!centre) return zy::arg_code(2);
        if (!feature) return zy::arg_code(4);
        TRX::UString c[3];
        coords(centre, c);
        return pxcresphere1(ZY_MODL__map_feature_sign(raw(sign)), c, text(diameter), r);
    });
}

// --- Signed primitives --------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_block(ZY_FEATURE_SIGNS sign, zy_tag_t target, double corner[3], char* edge_lengths[3],
                                     zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_block");
    const int null_at = !corner ? 3 : !edge_lengths ? 4 : !feature ? 5 : 0;
    return signed_primitive(raw(sign), target, null_at, [&] { return ZY_MODL_create_block1(sign, corner, edge_lengths, feature); });
}

ZY_API(cpe) int ZY_MODL_create_cone(ZY_FEATURE_SIGNS sign, zy_tag_t target, double origin[3], char* height,
                                    char* diameters[2], double direction[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_cone");
    const int null_at = !origin ? 3 : !diameters ? 5 : !direction ? 6 : !feature ? 7 : 0;
    return signed_primitive(raw(sign), target, null_at, [&] { return ZY_MODL_create_cone1(sign, origin, height, diameters, direction, feature); });
}

ZY_API(cpe) int ZY_MODL_create_cylinder(ZY_FEATURE_SIGNS sign, zy_tag_t target, double origin[3], char* height,
                                        char* diameter, double direction[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_cylinder");
    const int null_at = !origin ? 3 : !direction ? 6 : !feature ? 7 : 0;
    return signed_primitive(raw(sign), target, null_at, [&] { return ZY_MODL_create_cyl1(sign, origin, height, diameter, direction, feature); });
}

ZY_API(cpe) int ZY_MODL_create_sphere(ZY_FEATURE_SIGNS sign, zy_tag_t target, double centre[3], char* diameter,
                                      zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_sphere");
    const int null_at = !centre ? 3 : !feature ? 5 : 0;
    return signed_primitive(raw(sign), target, null_at, [&] { return ZY_MODL_create_sphere1(sign, centre, diameter, feature); });
}
