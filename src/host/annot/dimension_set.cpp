// Dimension sets: chains and baselines of horizontal or vertical
// dimensions (dimension_set.h).
#include "host/annot/dimension_set.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/annot/annot_assoc.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::DimensionSet;

namespace {

constexpr int32_t dimension_set_version = 1;

DimensionSet* dimension_set_of_tag(tag_t t) { return OM_cast<DimensionSet>(TAG_ask_pointer_of_tag(t)); }

[[noreturn]] void dimension_set_refuse(int code) {
    ERROR_raise("annot", __LINE__, code, "the dimension set cannot take the pair");
}

// The view matrix of a pair (the view its first record is seen in).
void dimension_set_matrix(const DIM_creation_data_s& data, double m[9]) {
    DIM_ask_view_matrix(DIM_ask_view_of(data.associativities.front().assoc), m);
}

// The point of a record in the frame `m`, or the factory's code raised.
void dimension_set_point(const ANN_ASSOC_object_s& a, const double m[9], int which, double out[3]) {
    if (a.type != ANN_ASSOC_drawing_position && (a.object == 0 || !TAG_ask_pointer_of_tag(a.object)))
        dimension_set_refuse(DIM_ERR_object_invalid + which);
    if (int code = DIM_ask_assoc_point(a, m, out)) dimension_set_refuse(code == DIM_ERR_bad_parameter ? code : code + which);
}

// The member dimension of the data's pair at row `row` (0 the first).
tag_t dimension_set_member(DimensionSet& set, const DIM_creation_data_s& data, int row, bool first) {
    if (data.associativities.size() != 2) dimension_set_refuse(DIM_ERR_bad_parameter);
    const ANN_ASSOC_object_s& a1 = data.associativities[0].assoc;
    const ANN_ASSOC_object_s& a2 = data.associativities[1].assoc;
    double m[9], p1[3], p2[3], o[3];
    dimension_set_matrix(data, m);
    dimension_set_point(a1, m, 1, p1);
    dimension_set_point(a2, m, 2, p2);
    DIM_rotate_to_view(m, set.origin, o);
    const int along = set.direction, across = 1 - along;
    if (first) set.side = o[across] >= p1[across] ? 1.0 : -1.0;
    double at[3];
    at[along] = (p1[along] + p2[along]) / 2;
    at[across] = o[across] + (set.baseline ? row * set.offset * set.side : 0.0);
    at[2] = o[2];
    DIM_dim_data_s dim;
    DIM_init_dim_data(&dim);
    ANN_ann_data_s ann;
    ANN_init_ann_data(&ann);
    DIM_rotate_from_view(m, at, ann.origin);
    int code = 0;
    Annotation* made = set.direction == 0
                           ? TRX::Annot::HorizontalDimensionFactory::Legacy(&a1, &a2, dim, ann, &code)
                           : TRX::Annot::VerticalDimensionFactory::Legacy(&a1, &a2, dim, ann, &code);
    if (!made) dimension_set_refuse(code != 0 ? code : DIM_ERR_bad_parameter);
    return made->Tag();
}

DimensionSet* dimension_set_create(const DIM_creation_data_s& data, int direction, bool baseline) {
    if (direction != 0 && direction != 1) dimension_set_refuse(DIM_ERR_bad_parameter);
    if (data.associativities.size() != 2) dimension_set_refuse(DIM_ERR_bad_parameter);
    for (double v : data.origin)
        if (!std::isfinite(v)) dimension_set_refuse(DIM_ERR_bad_parameter);
    DimensionSet proto;
    proto.baseline = baseline;
    proto.direction = direction;
    std::memcpy(proto.origin, data.origin, sizeof proto.origin);
    // The first member is made (checked) before the set.
    tag_t first = dimension_set_member(proto, data, 0, true);
    tag_t part = TAG_ask_pointer_of_tag(first)->OwningPart();
    proto.members.push_back(ANN_make_ref(first));
    return OM_create<DimensionSet>(part, proto);
}

// The set of a member (scanning the sets of its part).
DimensionSet* dimension_set_of_member(tag_t member) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(member);
    if (!o || !OM_cast<Annotation>(o)) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), DimensionSet::ThisClassId())) {
        DimensionSet* s = dimension_set_of_tag(t);
        for (const ANN_object_ref& r : s->members)
            if (r.tag == member) return s;
    }
    return nullptr;
}

// The set itself, or the set of a member.
DimensionSet* dimension_set_or_of_member(tag_t object) {
    if (DimensionSet* s = dimension_set_of_tag(object)) return s;
    return dimension_set_of_member(object);
}

// A member deleted leaves its set; a set left with none goes too.
void dimension_set_before_delete(tag_t tag) {
    DimensionSet* s = dimension_set_of_member(tag);
    if (!s) return;
    OM_note_modify(s);
    for (size_t i = 0; i < s->members.size(); ++i)
        if (s->members[i].tag == tag) {
            s->members.erase(s->members.begin() + static_cast<long>(i));
            break;
        }
    if (s->members.empty()) OM_delete_object(s->Tag());
}

void dimension_set_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const DimensionSet&>(o);
    out.PutI32(dimension_set_version);
    out.PutBool(s.baseline);
    out.PutI32(s.direction);
    out.PutF64(s.offset);
    for (double v : s.origin) out.PutF64(v);
    out.PutF64(s.side);
    out.PutI32(static_cast<int32_t>(s.members.size()));
    for (const ANN_object_ref& r : s.members) ANN_put_ref(out, r);
}

std::unique_ptr<TRX::OM::Object> dimension_set_read(PART_STORE::Reader& in) {
    std::unique_ptr<DimensionSet> s(new DimensionSet);
    if (in.GetI32() != dimension_set_version) throw std::runtime_error("unknown dimension set version");
    s->baseline = in.GetBool();
    s->direction = in.GetI32();
    s->offset = in.GetF64();
    for (double& v : s->origin) v = in.GetF64();
    s->side = in.GetF64();
    int32_t n = in.GetI32();
    if ((s->direction != 0 && s->direction != 1) || n < 0 || n > ANN_max_associations || !std::isfinite(s->offset))
        throw std::runtime_error("a dimension set out of range");
    for (int32_t i = 0; i < n; ++i) s->members.push_back(ANN_get_ref(in));
    return s;
}

void dimension_set_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (auto& r : static_cast<DimensionSet&>(o).members) ANN_resolve_loaded_ref(r, pids);
}

const bool dimension_set_registered = [] {
    PART_STORE::RegisterClass("DimensionSet", dimension_set_write, dimension_set_read, dimension_set_resolve);
    OM_register_delete_hook("dimension set", dimension_set_before_delete);
    return true;
}();

// The offset of the set of `object` (the set or a member) of the kind.
DimensionSet* dimension_set_kind(tag_t object, bool baseline) {
    DimensionSet* s = dimension_set_or_of_member(object);
    if (!s || s->baseline != baseline)
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no %s nor one of its members", object,
                    baseline ? "baseline" : "chain");
    return s;
}

void dimension_set_set_offset(tag_t object, bool baseline, double offset) {
    DimensionSet* s = dimension_set_kind(object, baseline);
    if (!std::isfinite(offset)) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "offset not finite");
    std::vector<tag_t> members = DIM_SET_ask_dimensions(s->Tag());
    OM_note_modify(s);
    s->offset = offset;
    if (!baseline) return;
    // Each row of a baseline moves to its place across the row.
    for (size_t row = 0; row < members.size(); ++row) {
        Annotation* a = ANN__annotation_of_tag(members[row]);
        double m[9], o[3], at[3];
        DIM_ask_view_matrix(ANN_resolve_ref(a->OwningPart(), a->view), m);
        DIM_rotate_to_view(m, s->origin, o);
        DIM_rotate_to_view(m, a->origin, at);
        at[1 - s->direction] = o[1 - s->direction] + static_cast<double>(row) * offset * s->side;
        OM_note_modify(a);
        DIM_rotate_from_view(m, at, a->origin);
        ANNOT_log_for_update(members[row]);
    }
}

}  // namespace

void DimensionSet::AddMembers(const DIM_creation_data_s& data, int count) {
    for (int k = 0; k < count; ++k) {
        tag_t made = dimension_set_member(*this, data, static_cast<int>(members.size()), false);
        OM_note_modify(this);
        members.push_back(ANN_make_ref(made));
    }
}

DIM_creation_data_s* DIM_alloc_creation_data() { return new DIM_creation_data_s; }
void DIM_free_creation_data(DIM_creation_data_s* data) { delete data; }

void DIM_transfer_ann_assoc_to_associativity(const ANN_ASSOC_object_s* assoc, DIM_associativity_data_s* out) {
    out->assoc = *assoc;
}

void DIM_add_new_associativity(DIM_creation_data_s* data, const DIM_associativity_data_s& assoc) {
    data->associativities.push_back(assoc);
}

void DIM_replace_associativities(DIM_creation_data_s* data, const DIM_associativity_data_s& first,
                                 const DIM_associativity_data_s& second) {
    data->associativities = {first, second};
}

namespace TRX {
namespace Annot {
TRX::ANNOT::DimensionSet* ChainDimensionFactory::create_chain(const DIM_creation_data_s& data, int direction) {
    HOST__check_fault("ChainDimensionFactory");
    return dimension_set_create(data, direction, false);
}
TRX::ANNOT::DimensionSet* BaselineDimensionFactory::create_baseline(const DIM_creation_data_s& data, int direction) {
    HOST__check_fault("BaselineDimensionFactory");
    return dimension_set_create(data, direction, true);
}
}  // namespace Annot
}  // namespace TRX

bool DIM_SET_is_dimension_set(tag_t object) { return dimension_set_of_tag(object) != nullptr; }
bool DIM_SET_is_member_of_chain_or_baseline(tag_t object) { return dimension_set_of_member(object) != nullptr; }
bool DIM_CHAIN_is_chain_dimension(tag_t object) {
    const DimensionSet* s = dimension_set_of_tag(object);
    return s && !s->baseline;
}
bool DIM_CHAIN_is_chain_sub_dimension(tag_t object) {
    const DimensionSet* s = dimension_set_of_member(object);
    return s && !s->baseline;
}
bool DIM_BASELINE_is_baseline_dimension(tag_t object) {
    const DimensionSet* s = dimension_set_of_tag(object);
    return s && s->baseline;
}
bool DIM_BASELINE_is_baseline_sub_dimension(tag_t object) {
    const DimensionSet* s = dimension_set_of_member(object);
    return s && s->baseline;
}
tag_t DIM_CHAIN_ask_chain_dimension(tag_t member) {
    const DimensionSet* s = dimension_set_of_member(member);
    return s && !s->baseline ? s->Tag() : 0;
}
tag_t DIM_BASELINE_ask_baseline_dimension(tag_t member) {
    const DimensionSet* s = dimension_set_of_member(member);
    return s && s->baseline ? s->Tag() : 0;
}

std::vector<tag_t> DIM_SET_ask_dimensions(tag_t set) {
    const DimensionSet* s = dimension_set_of_tag(set);
    if (!s) ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no dimension set", set);
    std::vector<tag_t> out;
    for (const ANN_object_ref& r : s->members) {
        tag_t t = ANN_resolve_ref(s->OwningPart(), r);
        if (t == 0) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "a member of set %u is gone", set);
        out.push_back(t);
    }
    return out;
}

double DIM_CHAIN_ask_offset_prefs(tag_t object) { return dimension_set_kind(object, false)->offset; }
void DIM_CHAIN_set_offset_prefs(tag_t object, double offset) { dimension_set_set_offset(object, false, offset); }
double DIM_BASELINE_ask_offset_prefs(tag_t object) { return dimension_set_kind(object, true)->offset; }
void DIM_BASELINE_set_offset_prefs(tag_t object, double offset) { dimension_set_set_offset(object, true, offset); }

void DIM_SET_delete_with_members(tag_t set) {
    const DimensionSet* s = dimension_set_of_tag(set);
    if (!s) return;
    std::vector<tag_t> members;
    for (const ANN_object_ref& r : s->members)
        if (tag_t t = ANN_resolve_ref(s->OwningPart(), r)) members.push_back(t);
    OM_delete_object(set);
    for (tag_t t : members)
        if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
}
