// Smart objects: the record, its storage, relations, states and options.
// The constructions and the update are in so_eval.cpp.
#include "host/so/so.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/part/part.h"
#include "host/kernel/storage.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

using TRX::SO_parms;

bool SO_is_so(tag_t object) { return OM_cast<TRX::SO>(TAG_ask_pointer_of_tag(object)) != nullptr; }
bool SO_is_subclass(tag_t object) { return OM_cast<SO_parms>(TAG_ask_pointer_of_tag(object)) != nullptr; }

int TRX::SO_parms::EntityType() const {
    if (kind == direction || (kind >= dirr_two_points && kind <= dirr_extract)) return SO_direction_type;
    if (kind >= scalar_double && kind <= scalar_extract) return SO_scalar_type;
    if (kind >= offset_doubles && kind <= offset_extract) return SO_offset_type;
    if (kind >= axis_doubles && kind <= axis_extract) return SO_axis_type;
    if (kind >= xform_doubles && kind <= xform_assy_context) return SO_xform_type;
    if (kind >= arc_three_points && kind <= arc_xform_two_points) return CURVE_arc_type;
    if (kind == line_two_points) return CURVE_line_type;
    if (kind == curve_extract) return dim ? dim : CURVE_spline_type;
    if (kind == bcurve_thru_points || kind == spline_general) return CURVE_spline_type;
    return CURVE_point_type;
}

SO_parms& SO_ask_parms(tag_t so) {
    auto* s = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(so));
    if (!s) ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "object %u is no smart object", so);
    return *s;
}

tag_t DIRR_create_doubles(tag_t part, SO_update_option_t update, const double origin[3], const double vector[3]) {
    SO_spec spec;
    spec.kind = SO_parms::direction;
    spec.update = update;
    std::memcpy(spec.origin, origin, sizeof spec.origin);
    std::memcpy(spec.vector, vector, sizeof spec.vector);
    return SO_create(part, spec);
}

tag_t POINT_create_extract(tag_t source, SO_update_option_t update, tag_t parent, int reserved) {
    double xyz[3];
    if (reserved != 0 || !SO_ask_point(source, xyz))
        ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "no point to extract from %u", source);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(parent ? parent : source);
    SO_parms* p = OM_create<SO_parms>(o->OwningPart());
    p->kind = SO_parms::extract_point;
    p->update = update;
    p->source = source;
    std::memcpy(p->origin, xyz, sizeof p->origin);
    p->last.kind = SO_result_point;
    std::memcpy(p->last.point, xyz, sizeof xyz);
    return p->Tag();
}

bool SO_ask_point_or_raise(tag_t point, double xyz[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(point);
    if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        std::memcpy(xyz, p->xyz, 3 * sizeof(double));
        return true;
    }
    auto* s = OM_cast<SO_parms>(o);
    if (!s || s->EntityType() != CURVE_point_type) return false;
    const SO_value v = SO_ask_value(point);
    if (v.kind != SO_result_point) return false;
    std::memcpy(xyz, v.point, 3 * sizeof(double));
    return true;
}

bool SO_ask_point(tag_t point, double xyz[3]) {
    try {
        return SO_ask_point_or_raise(point, xyz);
    } catch (const TRX::Error::Exception&) {
        return false;
    }
}

bool SO_ask_direction(tag_t direction, double origin[3], double vector[3]) {
    auto* s = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(direction));
    if (!s || (s->EntityType() != SO_direction_type && s->EntityType() != SO_axis_type)) return false;
    try {
        const SO_value v = SO_ask_value(direction);
        if (v.kind != SO_result_point_vector) return false;
        std::memcpy(origin, v.point, 3 * sizeof(double));
        std::memcpy(vector, v.vector, 3 * sizeof(double));
        return true;
    } catch (const TRX::Error::Exception&) {
        return false;
    }
}

// --- Relations ----------------------------------------------------------------------

namespace {
// The parent inputs of a record (the first extract kind holds its source
// on its own).
std::vector<TRX::FeatureInput> so_inputs(const SO_parms& s) {
    if (s.kind != SO_parms::extract_point || !s.parents.empty()) return s.parents;
    TRX::FeatureInput in;
    in.kind = s.source ? TRX::feature_input_curve : 0;
    in.object = s.source;
    return {in};
}

tag_t so_object_of(const TRX::FeatureInput& in) {
    if (in.kind == 0) return 0;
    const tag_t t = FEAT_object_of_input(in);
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}
}  // namespace

tag_t SO_ask_parent_tag(const SO_parms& so, int index) {
    const auto in = so_inputs(so);
    return index >= 0 && index < static_cast<int>(in.size()) ? so_object_of(in[index]) : 0;
}

std::vector<tag_t> SO_ask_parents(tag_t so, bool all) {
    std::vector<tag_t> out;
    std::set<tag_t> seen;
    std::vector<tag_t> todo{so};
    while (!todo.empty()) {
        const tag_t t = todo.front();
        todo.erase(todo.begin());
        const auto* s = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(t));
        if (!s) continue;
        for (const auto& in : so_inputs(*s)) {
            const tag_t p = so_object_of(in);
            if (!p || !seen.insert(p).second) continue;
            out.push_back(p);
            if (all) todo.push_back(p);
        }
    }
    return out;
}

FEAT_record* SO_ask_terminal_frec(tag_t so) {
    if (!OM_cast<SO_parms>(TAG_ask_pointer_of_tag(so))) return nullptr;
    FEAT_record* latest = nullptr;
    auto take = [&](FEAT_record* f) {
        if (f && (!latest || f->time_stamp > latest->time_stamp)) latest = f;
    };
    for (const tag_t p : SO_ask_parents(so, true)) {
        if (FEAT_record* f = CM_ask_object_of_eid(p)) {
            take(f);
            continue;
        }
        size_t at = 0;
        take(CURVE_ask_feature_of_output(p, &at));
        if (const tag_t face_feature = TOPO_ask_face_feature(p)) {
            take(CM_ask_object_of_eid(face_feature));
            continue;
        }
        // An edge or a body: the latest feature that works on the body.
        const tag_t body = TOPO_ask_body_of(p) ? TOPO_ask_body_of(p) : p;
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
        if (!o || !OM_cast<TRX::SolidBody>(o)) continue;
        for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
            if (f->body == body || std::find(f->pieces.begin(), f->pieces.end(), body) != f->pieces.end()) take(f);
    }
    return latest;
}

std::vector<tag_t> SO_ask_children(tag_t object, bool all) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) ERROR_raise("so", __LINE__, SO_ERR_parent_gone, "object %u names no object", object);
    const tag_t part = o->OwningPart() ? o->OwningPart() : object;
    const std::vector<tag_t> sos = OM_ask_part_objects_of_class(part, SO_parms::ThisClassId());
    std::vector<tag_t> out;
    std::set<tag_t> wanted{object};
    // Creation order: a child comes after its parents, but a replaced
    // construction may point forward, so go round until nothing is added.
    for (bool added = true; added;) {
        added = false;
        for (tag_t t : sos) {
            if (wanted.count(t) || t == object) continue;
            for (tag_t p : SO_ask_parents(t, false))
                if (wanted.count(p) && t != object) {
                    out.push_back(t);
                    if (all) {
                        wanted.insert(t);
                        added = true;
                    }
                    break;
                }
        }
        if (!all) break;
    }
    return out;
}

// --- States and options ------------------------------------------------------------

int SO_ask_parent_status(tag_t so) { return SO_ask_parms(so).parent_status; }
int SO_ask_update_error_code(tag_t so) { return SO_ask_parms(so).error_code; }
int SO_ask_visibility_option(tag_t so) { return SO_ask_parms(so).visibility; }
bool SO_ask_dumb(tag_t so) { return SO_ask_parms(so).dumb; }

int SO_set_visibility(tag_t so, int option) {
    SO_parms& s = SO_ask_parms(so);
    if (s.visibility == option) return 0;
    OM_note_modify(&s);
    s.visibility = option;
    return 0;
}

bool SO_ask_out_of_date(tag_t so) {
    const SO_parms& s = SO_ask_parms(so);
    if (UPDATE_is_entity_logged(so)) return true;
    if (s.dumb || s.update == SO_update_within_modeling || s.update == SO_update_dont_update) return false;
    try {
        return !SO_same_value(SO_evaluate(s), s.last);
    } catch (const TRX::Error::Exception&) {
        return true;
    }
}

void SO_replace_parms(tag_t so, tag_t other) {
    SO_parms& s = SO_ask_parms(so);
    const SO_parms& o = SO_ask_parms(other);
    if (so == other) return;
    if (s.EntityType() != o.EntityType() || s.GetClassId() != o.GetClassId())
        ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "smart objects %u and %u are of different kinds", so, other);
    for (tag_t p : SO_ask_parents(other, true))
        if (p == so) ERROR_raise("so", __LINE__, SO_ERR_cycle, "smart object %u would depend on itself", so);
    if (s.OwningPart() != o.OwningPart())
        ERROR_raise("so", __LINE__, SO_ERR_bad_parent, "smart object %u is of another part", other);
    OM_note_modify(&s);
    SO__note_links_edited();
    s.kind = o.kind;
    std::memcpy(s.origin, o.origin, sizeof s.origin);
    std::memcpy(s.vector, o.vector, sizeof s.vector);
    std::memcpy(s.yvec, o.yvec, sizeof s.yvec);
    s.ints = o.ints;
    s.numbers = o.numbers;
    s.source = o.source;
    s.parents = o.parents;
    s.value = o.value;
    s.option = o.option;
    s.flag = o.flag;
    s.dim = o.dim;
    s.cae = o.cae;
    s.dumb = false;
    s.parent_status = SO_parents_ok;
    s.error_code = 0;
    s.ForgetCache();
    UPDATE_log_entity_to_update(so);
}

bool SO_delete_parms(tag_t so) {
    SO_parms& s = SO_ask_parms(so);
    if (s.dumb && s.parents.empty() && !s.source) return false;
    OM_note_modify(&s);
    if (s.last.kind == SO_result_none) {
        try {
            s.last = SO_evaluate(s);
        } catch (const TRX::Error::Exception&) {
        }
    }
    SO__note_links_edited();
    s.parents.clear();
    s.source = 0;
    s.dumb = true;
    return true;
}

void SO_delete_non_deletables(tag_t so) {
    SO_ask_parms(so);
    std::vector<tag_t> helpers;
    for (tag_t p : SO_ask_parents(so, true)) {
        const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(p));
        if (ps && ps->visibility == 0) helpers.push_back(p);
    }
    OM_delete_object(so);
    // A helper goes once nothing else uses it (its users among the helpers
    // went before it: parents are listed nearest first).
    for (tag_t h : helpers)
        if (TAG_ask_pointer_of_tag(h) && SO_ask_children(h, false).empty()) OM_delete_object(h);
}

// --- Setters ------------------------------------------------------------------------

namespace {
SO_parms& so_of_kind(tag_t so, std::initializer_list<int> kinds) {
    SO_parms& s = SO_ask_parms(so);
    for (int k : kinds)
        if (s.kind == k) return s;
    ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "smart object %u is not of the kind asked", so);
}
void so_check_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "a value that is not finite");
}
void so_check_vector(const double v[3]) {
    so_check_finite(v, 3);
    if (!(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) > 1e-12))
        ERROR_raise("so", __LINE__, KN_ERR_degenerate, "a direction of no length");
}
void so_set3(tag_t so, SO_parms& s, double* field, const double v[3]) {
    OM_note_modify(&s);
    std::memcpy(field, v, 3 * sizeof(double));
    s.ForgetCache();
    UPDATE_log_entity_to_update(so);
}
}  // namespace

void AXIS_set_point(tag_t axis, const double point[3]) {
    SO_parms& s = so_of_kind(axis, {SO_parms::axis_doubles});
    so_check_finite(point, 3);
    so_set3(axis, s, s.origin, point);
}
void AXIS_set_direction(tag_t axis, const double direction[3]) {
    SO_parms& s = so_of_kind(axis, {SO_parms::axis_doubles});
    so_check_vector(direction);
    so_set3(axis, s, s.vector, direction);
}
void DIRR_set_direction(tag_t dirr, const double direction[3]) {
    SO_parms& s = so_of_kind(dirr, {SO_parms::direction});
    so_check_vector(direction);
    so_set3(dirr, s, s.vector, direction);
}
void OFFSET_set_offset(tag_t offset, const double vector[3]) {
    SO_parms& s = so_of_kind(offset, {SO_parms::offset_doubles});
    so_check_finite(vector, 3);
    so_set3(offset, s, s.vector, vector);
}
void SCALAR_set_double(tag_t scalar, double value) {
    SO_parms& s = so_of_kind(scalar, {SO_parms::scalar_double});
    so_check_finite(&value, 1);
    OM_note_modify(&s);
    s.value = value;
    s.ForgetCache();
    UPDATE_log_entity_to_update(scalar);
}
tag_t SCALAR_ask_exp(tag_t scalar) {
    const SO_parms& s = SO_ask_parms(scalar);
    if (s.kind != SO_parms::scalar_exp)
        ERROR_raise("so", __LINE__, SO_ERR_not_expression, "smart scalar %u has no expression", scalar);
    return SO_ask_parent_tag(s, 0);
}
void POINT_set_display_marker(tag_t point, int marker) {
    SO_parms& s = SO_ask_parms(point);
    if (s.EntityType() != CURVE_point_type)
        ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "smart object %u is no point", point);
    if (marker < 1 || marker > 114) ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "marker %d", marker);
    if (s.marker == marker) return;
    OM_note_modify(&s);
    s.marker = marker;
}
int POINT_ask_display_marker(tag_t point) {
    const SO_parms& s = SO_ask_parms(point);
    if (s.EntityType() != CURVE_point_type)
        ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "smart object %u is no point", point);
    return s.marker;
}

// --- Storage ------------------------------------------------------------------------

namespace {
// Version 1: kind, update option, origin, vector, source.
// Version 2: the same, then the parents (count; kind, object, entity name
// each), value, option, flag, dim, visibility, marker, the CAE switch, the
// last result (kind, point, vector, number) and the states (dumb, parent
// status, error code).
// Version 3: version 2, then a transformation's numbers: the Y vector and
// the last result's Y axis.
// Version 4: version 3, then the last result's curve (the kernel's bytes,
// empty for none).
// Version 5: version 4, then the integers and the numbers of a spline
// (count, values each).
constexpr int32_t kSoPayloadVersion = 5;

void so_put3(PART_STORE::Writer& out, const double* v) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void so_get3(PART_STORE::Reader& in, double* v) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}

void so_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SO_parms&>(o);
    out.PutI32(kSoPayloadVersion);
    out.PutI32(s.kind);
    out.PutI32(s.update);
    so_put3(out, s.origin);
    so_put3(out, s.vector);
    out.PutRef(s.source);
    out.PutI32(static_cast<int32_t>(s.parents.size()));
    for (const auto& in : s.parents) {
        out.PutI32(in.kind);
        out.PutRef(in.object);
        out.PutString(in.entity);
    }
    out.PutF64(s.value);
    out.PutI32(s.option);
    out.PutI32(s.flag);
    out.PutI32(s.dim);
    out.PutI32(s.visibility);
    out.PutI32(s.marker);
    out.PutBool(s.cae);
    out.PutI32(s.last.kind);
    so_put3(out, s.last.point);
    so_put3(out, s.last.vector);
    out.PutF64(s.last.number);
    out.PutBool(s.dumb);
    out.PutI32(s.parent_status);
    out.PutI32(s.error_code);
    so_put3(out, s.yvec);
    so_put3(out, s.last.y);
    out.PutString(s.last.curve.IsNull() ? std::string() : KN::write_curve(s.last.curve));
    out.PutI32(static_cast<int32_t>(s.ints.size()));
    for (int v : s.ints) out.PutI32(v);
    out.PutI32(static_cast<int32_t>(s.numbers.size()));
    for (double v : s.numbers) out.PutF64(v);
}

template <class T>
std::unique_ptr<TRX::OM::Object> so_read(PART_STORE::Reader& in) {
    std::unique_ptr<T> s(new T);
    const int32_t version = in.GetI32();
    if (version < 1 || version > 5) throw std::runtime_error("smart object of an unknown version");
    s->kind = in.GetI32();
    s->update = in.GetI32();
    so_get3(in, s->origin);
    so_get3(in, s->vector);
    s->source_pid = in.GetRef();
    if (version == 1) {
        // The first kinds' result is their numbers (a direction) or the source's point.
        if (s->kind == SO_parms::direction) {
            s->last.kind = SO_result_point_vector;
            std::memcpy(s->last.point, s->origin, sizeof s->origin);
            std::memcpy(s->last.vector, s->vector, sizeof s->vector);
        } else {
            s->last.kind = SO_result_point;
            std::memcpy(s->last.point, s->origin, sizeof s->origin);
        }
        return s;
    }
    const int32_t n = in.GetI32();
    // Each parent takes at least 16 bytes.
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 16)
        throw std::runtime_error("smart object with a bad parent count");
    s->parents.resize(static_cast<size_t>(n));
    for (auto& p : s->parents) {
        p.kind = in.GetI32();
        p.object_pid = in.GetRef();
        p.entity = in.GetString();
    }
    s->value = in.GetF64();
    s->option = in.GetI32();
    s->flag = in.GetI32();
    s->dim = in.GetI32();
    s->visibility = in.GetI32();
    s->marker = in.GetI32();
    s->cae = in.GetBool();
    s->last.kind = in.GetI32();
    so_get3(in, s->last.point);
    so_get3(in, s->last.vector);
    s->last.number = in.GetF64();
    s->dumb = in.GetBool();
    s->parent_status = in.GetI32();
    s->error_code = in.GetI32();
    if (version >= 3) {
        so_get3(in, s->yvec);
        so_get3(in, s->last.y);
    }
    if (version >= 4) {
        const std::string bytes = in.GetString();
        if (!bytes.empty()) s->last.curve = KN::read_curve(bytes);
    }
    if (version >= 5) {
        // Each value takes at least four bytes: a count beyond what is left is corrupt.
        const int32_t ni = in.GetI32();
        if (ni < 0 || static_cast<size_t>(ni) > in.Remaining() / 4)
            throw std::runtime_error("smart object with a bad count");
        s->ints.resize(static_cast<size_t>(ni));
        for (int& v : s->ints) v = in.GetI32();
        const int32_t nd = in.GetI32();
        if (nd < 0 || static_cast<size_t>(nd) > in.Remaining() / 8)
            throw std::runtime_error("smart object with a bad count");
        s->numbers.resize(static_cast<size_t>(nd));
        for (double& v : s->numbers) v = in.GetF64();
    }
    return s;
}
void so_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SO_parms&>(o);
    SO__note_links_edited();
    s.source = s.source_pid ? pids.TagOf(s.source_pid) : 0;
    s.source_pid = 0;
    for (auto& p : s.parents) {
        p.object = p.object_pid ? pids.TagOf(p.object_pid) : 0;
        p.object_pid = 0;
    }
}

// Smart arcs, lines and curves are one more source of kernel curves: the
// evaluators, measures and inquiries read their result now.
KN::Curve so_curve_source(const TRX::OM::Object& object) {
    const auto* s = OM_cast<SO_parms>(&object);
    if (!s || s->kind < SO_parms::arc_three_points || s->kind > SO_parms::spline_general) return KN::Curve();
    try {
        return SO_ask_value(object.Tag()).curve;
    } catch (const TRX::Error::Exception&) {
        return KN::Curve();
    }
}

const bool so_registered = [] {
    CURVE_register_source(so_curve_source);
    PART_STORE::RegisterClass("SO_parms", so_write, so_read<SO_parms>, so_resolve);
    PART_STORE::RegisterClass("POINT_three_scalars_parms", so_write, so_read<TRX::POINT_three_scalars_parms>,
                              so_resolve);
    PART_STORE::RegisterClass("DIRR_on_surf_parms", so_write, so_read<TRX::DIRR_on_surf_parms>, so_resolve);
    PART_STORE::RegisterClass("OFFSET_curve_cvtr_parms", so_write, so_read<TRX::OFFSET_curve_cvtr_parms>,
                              so_resolve);
    PART_STORE::RegisterClass("OFFSET_surf_cvtr_parms", so_write, so_read<TRX::OFFSET_surf_cvtr_parms>, so_resolve);
    PART_STORE::RegisterClass("XFORM_parms", so_write, so_read<TRX::XFORM_parms>, so_resolve);
    PART_STORE::RegisterClass("BCURVE_general_parms", so_write, so_read<TRX::BCURVE_general_parms>, so_resolve);
    return true;
}();
}  // namespace
