// Datum coordinate systems: a coordinate system driven by a smart
// transformation, with its origin, planes and axes as member datums
// (datum.h).
#include <cstring>
#include <memory>
#include <string>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/so/xform.h"

namespace {

// The system's own data: the builder's option and the scaling switch.
struct DatumCsysData : TRX::FeatureData {
    int option = 0;
    bool scaling = false;
};

void csys_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const DatumCsysData&>(data);
    out.PutI32(d.option);
    out.PutI32(d.scaling ? 1 : 0);
}
TRX::FeatureDataPtr csys_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DatumCsysData>();
    d->option = in.GetI32();
    d->scaling = in.GetI32() != 0;
    return d;
}

// The frame of the system's transformation now (raises when it is gone).
XFORM_frame csys_frame(const FEAT_record& f) {
    const tag_t xform = f.inputs.empty() ? 0 : FEAT_object_of_input(f.inputs[0]);
    if (!xform || !XFORM_is_xform(xform))
        ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "%s: the transformation is gone",
                    FREC_ask_proper_name(f).c_str());
    return XFORM_ask_frame(xform);
}

std::string frame_text(const XFORM_frame& x) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g|%.17g %.17g %.17g|%.17g %.17g %.17g|%.17g %.17g %.17g|%.17g",
                  x.origin[0], x.origin[1], x.origin[2], x.x[0], x.x[1], x.x[2], x.y[0], x.y[1], x.y[2], x.z[0],
                  x.z[1], x.z[2], x.scale);
    return buf;
}

void csys_solve(FEAT_record& f) {
    auto* c = OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(f.body));
    if (!c) ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "%s: the coordinate system is gone",
                        FREC_ask_proper_name(f).c_str());
    const XFORM_frame x = csys_frame(f);
    auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(c->matrix));
    if (!m) ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "%s: the matrix is gone",
                        FREC_ask_proper_name(f).c_str());
    const double rows[9] = {x.x[0], x.x[1], x.x[2], x.y[0], x.y[1], x.y[2], x.z[0], x.z[1], x.z[2]};
    if (std::memcmp(c->origin, x.origin, sizeof c->origin) != 0) {
        OM_note_modify(c);
        std::memcpy(c->origin, x.origin, sizeof c->origin);
    }
    if (std::memcmp(m->m, rows, sizeof rows) != 0) {
        OM_note_modify(m);
        std::memcpy(m->m, rows, sizeof rows);
    }
}
std::string csys_fingerprint(const FEAT_record& f) {
    try {
        return frame_text(csys_frame(f));
    } catch (const TRX::Error::Exception& e) {
        return "failed " + std::to_string(e.askCode());
    }
}

// A member's place from its system's coordinate system as the update has
// placed it: origin, the member's direction (a plane's normal) and X.
void member_place(const FEAT_record& f, double origin[3], double dir[3], double x[3]) {
    const FEAT_record* sys = f.inputs.empty() ? nullptr : CM_ask_object_of_eid(FEAT_object_of_input(f.inputs[0]));
    const auto* c = sys ? OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(sys->body)) : nullptr;
    const DATUM_data* d = dynamic_cast<const DATUM_data*>(f.data.get());  // the origin point is no datum object
    if (!c || !d) ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "%s: the coordinate system is gone",
                              FREC_ask_proper_name(f).c_str());
    double m[9];
    ES_ask_elements_of_matrix(c->matrix, m);
    std::memcpy(origin, c->origin, 3 * sizeof(double));
    // Rows X, Y, Z: plane k (1 to 3) has normal Z, X, Y and X axis X, Y, Z;
    // axis k (4 to 6) runs along X, Y, Z.
    static const int kNormal[7] = {0, 2, 0, 1, 0, 1, 2};
    static const int kX[7] = {0, 0, 1, 2, 0, 0, 0};
    const int i = d->orientation;
    if (i < 0 || i > 6) ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "a member of no place");
    std::memcpy(dir, m + 3 * kNormal[i], 3 * sizeof(double));
    std::memcpy(x, m + 3 * kX[i], 3 * sizeof(double));
    DATUM_apply_state(f, dir);
}

void member_solve(FEAT_record& f) {
    double o[3], d[3], x[3];
    member_place(f, o, d, x);
    TRX::OM::Object* obj = TAG_ask_pointer_of_tag(f.body);
    if (auto* p = OM_cast<TRX::CURVE::Point>(obj)) {
        if (std::memcmp(p->xyz, o, sizeof o) == 0) return;
        OM_note_modify(p);
        std::memcpy(p->xyz, o, sizeof o);
    } else if (auto* pl = OM_cast<TRX::DatumPlane>(obj)) {
        if (std::memcmp(pl->origin, o, sizeof o) == 0 && std::memcmp(pl->normal, d, sizeof d) == 0 &&
            std::memcmp(pl->x, x, sizeof x) == 0)
            return;
        OM_note_modify(pl);
        std::memcpy(pl->origin, o, sizeof o);
        std::memcpy(pl->normal, d, sizeof d);
        std::memcpy(pl->x, x, sizeof x);
    } else if (auto* a = OM_cast<TRX::DatumAxis>(obj)) {
        if (std::memcmp(a->point, o, sizeof o) == 0 && std::memcmp(a->direction, d, sizeof d) == 0) return;
        OM_note_modify(a);
        std::memcpy(a->point, o, sizeof o);
        std::memcpy(a->direction, d, sizeof d);
    } else {
        ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "%s: the member's object is gone",
                    FREC_ask_proper_name(f).c_str());
    }
}
std::string member_fingerprint(const FEAT_record& f) {
    double o[3], d[3], x[3];
    try {
        member_place(f, o, d, x);
    } catch (const TRX::Error::Exception& e) {
        return "failed " + std::to_string(e.askCode());
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g|%.17g %.17g %.17g|%.17g %.17g %.17g", o[0], o[1], o[2], d[0],
                  d[1], d[2], x[0], x[1], x[2]);
    return buf;
}


const bool csys_registered = [] {
    FeatureKind k;
    k.type = "DATUM_CSYS";
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = csys_write;
    k.read = csys_read;
    k.solve = csys_solve;
    k.fingerprint = csys_fingerprint;
    FEAT_register_kind(k);
    // The members keep the datum kinds' data (state, size, fixed flag).
    for (const char* type : {"DATUM_CSYS_POINT", "DATUM_CSYS_PLANE", "DATUM_CSYS_AXIS"}) {
        FeatureKind m;
        m.type = type;
        m.data_version = DATUM_data_version;
        m.output = feature_output_curve;
        m.write = DATUM_write_data;
        m.read = DATUM_read_data;
        m.solve = member_solve;
        m.fingerprint = member_fingerprint;
        FEAT_register_kind(m);
    }
    return true;
}();


}  // namespace

bool DATUM_CSYS_is_csys_frec(const FEAT_record* f) {
    return f && f->type == "DATUM_CSYS" && dynamic_cast<const DatumCsysData*>(f->data.get());
}

FEAT_record* DATUM_CSYS_create_feature(tag_t object_in_part, tag_t xform, bool option) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object_in_part);
    const tag_t part = o ? (o->OwningPart() ? o->OwningPart() : object_in_part) : 0;
    if (!part) ERROR_raise("datum_csys", __LINE__, FEAT_ERR_bad_input, "no part for the coordinate system");
    auto data = std::make_shared<DatumCsysData>();
    data->option = option ? 1 : 0;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    auto* c = OM_create<TRX::CSYS::CoordinateSystem>(part);
    c->matrix = ES_create_matrix_in_part(part, identity, 3);
    FEAT_record* sys = FEAT_create_curve_feature(part, "DATUM_CSYS", data, {FEAT_input_of_object(xform)}, c->Tag());
    TRX::FeatureInput in;
    in.kind = TRX::feature_input_feature;
    in.object = sys->Tag();
    for (int i = 0; i < 7; ++i) {
        auto d = std::make_shared<DATUM_data>();
        d->orientation = i;
        tag_t out = 0;
        const char* type = "DATUM_CSYS_POINT";
        if (i == 0) {
            out = OM_create<TRX::CURVE::Point>(part)->Tag();
        } else if (i <= 3) {
            out = OM_create<TRX::DatumPlane>(part)->Tag();
            type = "DATUM_CSYS_PLANE";
        } else {
            out = OM_create<TRX::DatumAxis>(part)->Tag();
            type = "DATUM_CSYS_AXIS";
        }
        FEAT_create_curve_feature(part, type, d, {in}, out);
    }
    return sys;
}

tag_t DATUM_CSYS_ask_csys_tag_of_datum_csys(const FEAT_record& f) { return DATUM_CSYS_is_csys_frec(&f) ? f.body : 0; }

tag_t DATUM_CSYS_ask_xform(const FEAT_record& f) {
    return DATUM_CSYS_is_csys_frec(&f) && !f.inputs.empty() ? FEAT_object_of_input(f.inputs[0]) : 0;
}

void DATUM_CSYS__ask_feature_components(const FEAT_record& f, tag_t members[7]) {
    for (int i = 0; i < 7; ++i) members[i] = 0;
    if (!DATUM_CSYS_is_csys_frec(&f)) return;
    for (FEAT_record* g : FEAT_ask_features(f.OwningPart())) {
        if (g->type.rfind("DATUM_CSYS_", 0) != 0 || g->inputs.empty() || g->inputs[0].object != f.Tag()) continue;
        const DATUM_data* d = dynamic_cast<const DATUM_data*>(g->data.get());
        if (d && d->orientation >= 0 && d->orientation < 7) members[d->orientation] = g->Tag();
    }
}

bool DATUM_CSYS_xform_kind_accepted(tag_t xform) {
    if (!XFORM_is_xform(xform)) return false;
    const int kind = SO_ask_parms(xform).kind;
    return kind == TRX::SO_parms::xform_point_xy_dirs || kind == TRX::SO_parms::xform_point_xz_dirs ||
           kind == TRX::SO_parms::xform_point_yz_dirs || kind == TRX::SO_parms::xform_three_planes ||
           kind == TRX::SO_parms::xform_three_points || kind == TRX::SO_parms::xform_offset;
}

void DATUM_CSYS_replace_xform(FEAT_record* f, tag_t xform) {
    if (!DATUM_CSYS_is_csys_frec(f)) ERROR_raise("datum_csys", __LINE__, DATUM_ERR_not_a_datum, "not a datum csys");
    OM_note_modify(f);
    FEAT_edit_curve_feature(f, "DATUM_CSYS", f->data, {FEAT_input_of_object(xform)});
    // The members take their places from the system at once too.
    tag_t members[7];
    DATUM_CSYS__ask_feature_components(*f, members);
    for (tag_t t : members)
        if (FEAT_record* m = CM_ask_object_of_eid(t))
            FEAT_edit_curve_feature(m, m->type.c_str(), m->data, std::vector<TRX::FeatureInput>(m->inputs));
    UPDATE_log_object_to_update(f);
}

bool DATUM_ask_fixed_flag(const FEAT_record& f) {
    const DATUM_data* d = dynamic_cast<const DATUM_data*>(f.data.get());
    return d && d->fixed;
}

void DATUM_set_fixed_flag(FEAT_record* f, bool fixed) {
    const DATUM_data* old = f ? dynamic_cast<const DATUM_data*>(f->data.get()) : nullptr;
    if (!old) ERROR_raise("datum_csys", __LINE__, DATUM_ERR_not_a_datum, "not a datum");
    auto d = std::make_shared<DATUM_data>(*old);
    d->fixed = fixed;
    OM_note_modify(f);
    f->data = d;
}

void DATUM_CSYS_set_scaling(FEAT_record* f, bool scaling) {
    const auto* old = f ? dynamic_cast<const DatumCsysData*>(f->data.get()) : nullptr;
    if (!old || f->type != "DATUM_CSYS") ERROR_raise("datum_csys", __LINE__, DATUM_ERR_not_a_datum, "not a datum csys");
    auto d = std::make_shared<DatumCsysData>(*old);
    d->scaling = scaling;
    OM_note_modify(f);
    f->data = d;
    tag_t members[7];
    DATUM_CSYS__ask_feature_components(*f, members);
    for (int i = 1; i < 7; ++i)
        if (FEAT_record* m = CM_ask_object_of_eid(members[i])) DATUM_set_fixed_flag(m, scaling);
}

bool DATUM_CSYS_ask_scaling(const FEAT_record& f) {
    const auto* d = dynamic_cast<const DatumCsysData*>(f.data.get());
    return d && d->scaling;
}
