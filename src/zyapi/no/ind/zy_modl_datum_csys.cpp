// Datum coordinate systems: made from a smart transformation or from an
// offset of one, their components, their transformation, scaling and
// visibility.  None checks the initialisation of the interface.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/feat/datum.h"
#include "host/sbsm/sbsm_bend.h"
#include "host/so/xform.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_datum.h"
#include "zy_modl_feat_internal.h"

namespace {

constexpr const char* kFile = "zy_modl_datum_csys";

[[noreturn]] void raise(int line, int code, const char* message = nullptr) {
    if (message)
        ERROR_raise(kFile, line, code, "%s", message);
    else
        ERROR_raise(kFile, line, code, "%s", "");
}

bool update_option_is_1(tag_t xform) {
    return XFORM_is_xform(xform) && SO_ask_parms(xform).update == SO_update_within_modeling;
}

// The shared creation step: the system's feature, its tag out, the update.
void create_from_xform(zy_tag_t object_in_part, zy_tag_t xform, zy_logical_t option, zy_tag_t* out) {
    if (object_in_part == NULL_TAG) raise(__LINE__, zy::arg_code(1));
    if (xform == NULL_TAG || !update_option_is_1(xform)) raise(__LINE__, zy::arg_code(2));
    FEAT_record* f = DATUM_CSYS_create_feature(object_in_part, xform, option != 0);
    if (!f) return;
    *out = f->Tag();
    if (int rc = zy::update_model()) raise(__LINE__, rc);
}

// A visible labelled mark: rolled back on a failure, deleted in every case.
int under_mark(const char* label, const std::function<void()>& body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = 0;
    try {
        body();
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kFile, __LINE__, 3);
    }
    if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

FEAT_record* csys_record(zy_tag_t feature, int code) {
    FEAT_record* f = feature ? CM_ask_object_of_eid(feature) : nullptr;
    if (!DATUM_CSYS_is_csys_frec(f)) raise(__LINE__, code);
    return f;
}

// The earliest time stamp among the features that make the
// transformation's parents (-1 when none does).
int earliest_parent_stamp(tag_t xform) {
    int earliest = -1;
    for (tag_t p : SO_ask_parents(xform, true)) {
        const FEAT_record* maker = DATUM_ask_frec_of_datum(p);
        if (!maker) maker = CM_ask_object_of_eid(p);
        if (!maker) {
            const tag_t body = TOPO_ask_body_of(p);
            if (body) maker = FEAT_ask_creator(body);
        }
        if (!maker) continue;
        if (earliest < 0 || maker->time_stamp < earliest) earliest = maker->time_stamp;
    }
    return earliest;
}

// True when another object reads the transformation: a smart object made
// of it, or a feature that holds it.
bool xform_is_referenced(tag_t xform) {
    if (!SO_ask_children(xform, false).empty()) return true;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(xform);
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        for (const TRX::FeatureInput& in : f->inputs)
            if (in.object == xform) return true;
    return false;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_datum_csys(zy_tag_t object_in_part, zy_tag_t xform,
                                                           zy_logical_t option, zy_tag_t* datum_csys) {
    ZY_TRACE("ZY_MODL_create_datum_csys");
    ZY_TRY {
        // Checked before the mark: nothing to take back.
        if (object_in_part == NULL_TAG || !TAG_ask_pointer_of_tag(object_in_part)) return zy::arg_code(1);
        if (xform == NULL_TAG || !update_option_is_1(xform)) return zy::arg_code(2);
        if (!datum_csys) return zy::arg_code(4);
        if (!DATUM_CSYS_xform_kind_accepted(xform)) return zy::arg_code(2);
        return under_mark("Create datum CSYS from XFORM (Zyapi)",
                          [&] { create_from_xform(object_in_part, xform, option, datum_csys); });
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_create_datum_csys_offset(zy_tag_t object_in_part, zy_tag_t xform,
                                                                 double distances[3], double angles[3],
                                                                 zy_logical_t option, zy_tag_t* datum_csys) {
    ZY_TRACE("ZY_MODL_create_datum_csys_offset");
    ZY_CHECK_ARG(distances != nullptr, 3);
    ZY_CHECK_ARG(angles != nullptr, 4);
    ZY_CHECK_ARG(datum_csys != nullptr, 6);
    ZY_TRY {
        return under_mark("Create datum CSYS from linear and angular offsets (Zyapi)", [&] {
            if (object_in_part == NULL_TAG || !TAG_ask_pointer_of_tag(object_in_part)) raise(__LINE__, zy::arg_code(1));
            if (xform == NULL_TAG || !XFORM_is_xform(xform)) raise(__LINE__, zy::arg_code(2));
            const tag_t part = PART_ask_part_of_object(object_in_part);
            // Each number an expression in the part's default unit, a scalar of it.
            auto scalar = [&](double value, int measure, int dim) {
                // "%g" where it holds the number whole; else every digit, so
                // that the expression reads back to the double asked for.
                char text[64];
                std::snprintf(text, sizeof text, "%g", value);
                for (int digits = 15; digits <= 17 && std::strtod(text, nullptr) != value; ++digits)
                    std::snprintf(text, sizeof text, "%.*g", digits, value);
                tag_t exp = 0;
                const int rc = EXP_create_sys_exp_with_units(part, TRX::UString::FromUtf8(text),
                                                             static_cast<int>(UNIT_ask_default_unit_obj_for_measure(measure)),
                                                             &exp);
                if (rc) ERROR_raise(kFile, __LINE__, rc, "Error code %d from EXP_create_sys_exp_with_units", rc);
                SO_spec s;
                s.kind = TRX::SO_parms::scalar_exp;
                s.parents = {exp};
                s.dim = dim;
                return exp ? SO_create(object_in_part, s) : tag_t(0);
            };
            SO_spec offset;
            offset.kind = TRX::SO_parms::offset_three_scalars;
            for (int i = 0; i < 3; ++i) offset.parents.push_back(scalar(distances[i], 0, 1));
            const tag_t offset_tag = SO_create(object_in_part, offset);
            tag_t turn[3];
            for (int i = 0; i < 3; ++i) turn[i] = scalar(angles[i], 7, 5);
            SO_spec scale;
            scale.kind = TRX::SO_parms::scalar_double;
            scale.value = 1.0;
            const tag_t scale_tag = SO_create(object_in_part, scale);
            SO_spec x;
            x.kind = TRX::SO_parms::xform_offset;
            x.parents = {xform, 0, offset_tag, turn[0], turn[1], turn[2], scale_tag};
            x.optional = {false, true, false, true, true, true, true};
            const tag_t made = SO_create(object_in_part, x);
            if (!made) raise(__LINE__, zy::arg_code(3), "Bad input linear or angular offset values");
            create_from_xform(object_in_part, made, option, datum_csys);
        });
    }
    ZY_CATCH;
}

// No status: a failure leaves NULL_TAG outputs and its code in the host's
// log (caught at the edge: no exception may reach a C caller).
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_ask_datum_csys_components(zy_tag_t datum_csys,
                                                                                  zy_tag_t* csys, zy_tag_t* origin,
                                                                                  zy_tag_t axes[3],
                                                                                  zy_tag_t planes[3]) {
    ZY_TRACE("ZY_MODL_ask_datum_csys_components");
    if (csys) *csys = NULL_TAG;
    if (origin) *origin = NULL_TAG;
    for (int i = 0; i < 3; ++i) {
        if (axes) axes[i] = NULL_TAG;
        if (planes) planes[i] = NULL_TAG;
    }
    try {
        if (datum_csys == NULL_TAG || !TAG_ask_pointer_of_tag(datum_csys)) raise(__LINE__, zy::arg_code(1));
        if (!csys) raise(__LINE__, zy::arg_code(2));
        if (!origin) raise(__LINE__, zy::arg_code(3));
        if (!axes) raise(__LINE__, zy::arg_code(4));
        if (!planes) raise(__LINE__, zy::arg_code(5));
        const FEAT_record* f = csys_record(datum_csys, zy::arg_code(1));
        tag_t members[7];
        DATUM_CSYS__ask_feature_components(*f, members);
        *csys = DATUM_CSYS_ask_csys_tag_of_datum_csys(*f);
        *origin = members[0];
        for (int i = 0; i < 3; ++i) {
            planes[i] = members[1 + i];
            axes[i] = members[4 + i];
        }
    } catch (const std::exception& e) {
        zy::handle_exception(e, kFile, __LINE__, 3);
    }
}

// No trace wrapper: the export is its own implementation.  No status: a
// failure gives NULL_TAG and its code in the host's log.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_MODL_ask_xform_tag_of_datum_csys(
    zy_tag_t datum_csys) {
    zy::TraceScope claim("ZY_MODL_ask_xform_tag_of_datum_csys", false);
    try {
        if (datum_csys == NULL_TAG || !TAG_ask_pointer_of_tag(datum_csys)) raise(__LINE__, zy::arg_code(1));
        const FEAT_record* f = csys_record(datum_csys, zy::arg_code(1));
        if (!DATUM_CSYS_ask_csys_tag_of_datum_csys(*f)) raise(__LINE__, zy::arg_code(1));
        return DATUM_CSYS_ask_xform(*f);
    } catch (const std::exception& e) {
        zy::handle_exception(e, kFile, __LINE__, 3);
        return NULL_TAG;
    }
}

// No trace wrapper: the export is its own implementation.
ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_set_xform_tag_of_datum_csys(zy_tag_t datum_csys,
                                                                                  zy_tag_t xform) {
    zy::TraceScope claim("ZY_MODL_set_xform_tag_of_datum_csys", false);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    if (error) return error;
    int status = 0;
    ZY_TRY {
        if (datum_csys == NULL_TAG) raise(__LINE__, zy::arg_code(1), "NULL_TAG passed");
        if (!TAG_ask_pointer_of_tag(datum_csys)) raise(__LINE__, zy::arg_code(1), "Bad tag passed");
        if (TAG_ask_pointer_of_tag(datum_csys)->EntityType() != FEAT_feature_type)
            raise(__LINE__, zy::arg_code(1), "Not a feature");
        FEAT_record* f = csys_record(datum_csys, zy::arg_code(1));
        if (xform == NULL_TAG) raise(__LINE__, zy::arg_code(2), "NULL_TAG passed");
        if (!TAG_ask_pointer_of_tag(xform)) raise(__LINE__, zy::arg_code(2), "Bad tag passed");
        if (!XFORM_is_xform(xform)) raise(__LINE__, zy::arg_code(2));
        if (SO_is_so(xform)) {
            if (!DATUM_CSYS_xform_kind_accepted(xform)) raise(__LINE__, zy::arg_code(2), "Bad xform type");
            if (!update_option_is_1(xform)) raise(__LINE__, zy::arg_code(2), "Bad update option");
            if (xform_is_referenced(xform)) raise(__LINE__, zy::arg_code(2), "xform tag has referencing objects");
            if (earliest_parent_stamp(xform) > f->time_stamp)
                raise(__LINE__, zy::arg_code(2), "xform tag has parents after datum csys");
            DATUM_CSYS_replace_xform(f, xform);
        }
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, kFile, __LINE__, 0));
    }
    if (status != 0) {
        if (mark && UNDO_QV_undo_to_mark(mark, nullptr) == 0) UNDO_QV_delete_mark(mark, nullptr);
        return status;
    }
    return mark ? UNDO_QV_delete_mark(mark, nullptr) : 0;
}

// Under an invisible mark, taken back on a failure half-way: no member is
// left switched without the others.
ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_set_datum_csys_scaling(zy_tag_t datum_csys, zy_logical_t scaling) {
    ZY_TRACE("ZY_MODL_set_datum_csys_scaling");
    if (datum_csys == NULL_TAG) return zy::arg_code(1);
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    int status = 0;
    ZY_TRY { DATUM_CSYS_set_scaling(csys_record(datum_csys, zy::arg_code(1)), scaling != 0); }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, kFile, __LINE__, 3));
    }
    if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_set_datum_csys_visibility(zy_tag_t datum_csys, zy_logical_t visibility) {
    ZY_TRACE("ZY_MODL_set_datum_csys_visibility");
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "Set visibility of datum CSYS (Zyapi)", &error);
    if (error) return error;
    int status = 0;
    ZY_TRY {
        if (datum_csys == NULL_TAG) raise(__LINE__, zy::arg_code(1));
        const FEAT_record* f = csys_record(datum_csys, zy::arg_code(1));
        tag_t members[7];
        DATUM_CSYS__ask_feature_components(*f, members);
        // Each member's object in component order, then the coordinate system.
        for (tag_t m : members)
            if (const FEAT_record* g = CM_ask_object_of_eid(m)) ES_write_blank_status(g->body, visibility ? 0 : 1);
        ES_write_blank_status(DATUM_CSYS_ask_csys_tag_of_datum_csys(*f), visibility ? 0 : 1);
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, kFile, __LINE__, 3));
    }
    if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}
