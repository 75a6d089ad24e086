// Leaders of tolerancing annotation (tol_leaders.h).
#include "host/tol/tol_leaders.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/text_aid.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

using namespace TRX;

namespace {

constexpr const char* tol_leaders_file = "tol_leaders";
constexpr int32_t tol_leaders_payload = 1;

TOL_FEAT_leader* tol_leaders_cast(tag_t tag) {
    return tag ? OM_cast<TOL_FEAT_leader>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

// The polyline the annotation draws for a spec: segment 0's two points, the
// second point of every later segment, then the attach point.
ANN_leader tol_leaders_polyline(const LEADER_gdt_spec_s& s) {
    ANN_leader l;
    l.kind = ANN_leader_polyline;
    for (size_t k = 0; k < s.segments.size(); ++k) {
        const LEADER_segment_s& g = s.segments[k];
        if (k == 0) l.points.push_back({g.points[0][0], g.points[0][1], g.points[0][2]});
        l.points.push_back({g.points[1][0], g.points[1][1], g.points[1][2]});
    }
    l.points.push_back({s.terminator_point[0], s.terminator_point[1], s.terminator_point[2]});
    return l;
}

void tol_leaders_put_point(PART_STORE::Writer& out, const double p[3]) {
    for (int k = 0; k < 3; ++k) out.PutF64(p[k]);
}
void tol_leaders_get_point(PART_STORE::Reader& in, double p[3]) {
    for (int k = 0; k < 3; ++k) p[k] = in.GetF64();
}
tag_t tol_leaders_live(tag_t tag) { return tag && TAG_ask_pointer_of_tag(tag) ? tag : 0; }

void tol_leaders_write(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const TOL_FEAT_leader&>(o);
    const LEADER_gdt_spec_s& s = l.spec;
    out.PutI32(tol_leaders_payload);
    out.PutRef(tol_leaders_live(l.owner));
    out.PutI32(l.sequence);
    out.PutI32(s.attach_type);
    out.PutRef(tol_leaders_live(s.view));
    tol_leaders_put_point(out, s.terminator_point);
    out.PutI32(s.stub_direction);
    tol_leaders_put_point(out, s.origin);
    out.PutBool(s.leader_flag);
    out.PutBool(s.spec_flag);
    for (double d : {s.spec_length, s.dot_size, s.arrow_length, s.arrow_angle, s.spec_value}) out.PutF64(d);
    for (int k = 0; k < 3; ++k) out.PutI32(s.line_display[k]);
    for (int k = 0; k < 3; ++k) out.PutI32(s.terminator_display[k]);
    for (double d : s.matrix) out.PutF64(d);
    out.PutI32(static_cast<int32_t>(s.segments.size()));
    for (const LEADER_segment_s& g : s.segments) {
        tol_leaders_put_point(out, g.points[0]);
        tol_leaders_put_point(out, g.points[1]);
        out.PutRef(tol_leaders_live(g.object));
        out.PutI32(g.terminator);
    }
}

std::unique_ptr<OM::Object> tol_leaders_read(PART_STORE::Reader& in) {
    if (in.GetI32() != tol_leaders_payload) throw std::runtime_error("tolerancing leader of an unknown version");
    auto l = std::make_unique<TOL_FEAT_leader>();
    LEADER_gdt_spec_s& s = l->spec;
    l->owner_pid = in.GetRef();
    l->sequence = in.GetI32();
    s.attach_type = in.GetI32();
    l->view_pid = in.GetRef();
    tol_leaders_get_point(in, s.terminator_point);
    s.stub_direction = in.GetI32();
    tol_leaders_get_point(in, s.origin);
    s.leader_flag = in.GetBool();
    s.spec_flag = in.GetBool();
    for (double* d : {&s.spec_length, &s.dot_size, &s.arrow_length, &s.arrow_angle, &s.spec_value}) *d = in.GetF64();
    for (int k = 0; k < 3; ++k) s.line_display[k] = in.GetI32();
    for (int k = 0; k < 3; ++k) s.terminator_display[k] = in.GetI32();
    for (double& d : s.matrix) d = in.GetF64();
    const int32_t n = in.GetI32();
    if (n < 0 || n > ANN_max_leader_points) throw std::runtime_error("tolerancing leader with a bad segment count");
    for (int32_t i = 0; i < n; ++i) {
        LEADER_segment_s g;
        tol_leaders_get_point(in, g.points[0]);
        tol_leaders_get_point(in, g.points[1]);
        l->object_pids.push_back(in.GetRef());
        g.terminator = in.GetI32();
        s.segments.push_back(g);
    }
    return l;
}

void tol_leaders_resolve(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& l = static_cast<TOL_FEAT_leader&>(o);
    l.owner = l.owner_pid ? pids.TagOf(l.owner_pid) : 0;
    l.spec.view = l.view_pid ? pids.TagOf(l.view_pid) : 0;
    for (size_t i = 0; i < l.object_pids.size() && i < l.spec.segments.size(); ++i)
        l.spec.segments[i].object = l.object_pids[i] ? pids.TagOf(l.object_pids[i]) : 0;
    if (!l.spec.segments.empty())
        l.spec.attach_object = l.spec.segments[l.spec.attach_type == 1 ? 0 : l.spec.segments.size() - 1].object;
    l.owner_pid = l.view_pid = 0;
    l.object_pids.clear();
}

// Deleting an instance deletes the leaders it carries.
void tol_leaders_before_delete(tag_t tag) {
    if (!OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(tag))) return;
    for (tag_t l : TOL_FEAT_ask_leaders(tag)) OM_delete_object(l);
}

const bool tol_leaders_registered = [] {
    PART_STORE::RegisterClass("TOL_FEAT_leader", tol_leaders_write, tol_leaders_read, tol_leaders_resolve);
    OM_register_delete_hook("tolerancing leaders", tol_leaders_before_delete);
    return true;
}();

// The annotation of an object that draws its leaders (the owner's check).
ANNOT::Annotation* tol_leaders_drawing(tag_t object) {
    const tag_t a = TOL_FEAT_leader_annotation(object);
    if (!a) ERROR_raise(tol_leaders_file, __LINE__, TOL_ERR_takes_no_leader, "object %u draws no leaders", object);
    return ANN__annotation_of_tag(a);
}

}  // namespace

tag_t TOL_FEAT_leader_annotation(tag_t instance) {
    const auto* i = instance ? OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(instance)) : nullptr;
    if (!i || !i->annotation) return 0;
    const auto* a = OM_cast<ANNOT::Annotation>(TAG_ask_pointer_of_tag(i->annotation));
    return a && a->type == ANN_drafting_type ? i->annotation : 0;
}

std::vector<tag_t> TOL_FEAT_ask_leaders(tag_t object) {
    std::vector<tag_t> out;
    const OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o || !OM_cast<TOL_FEAT_instance>(o)) return out;
    std::vector<std::pair<int, tag_t>> found;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), TOL_FEAT_leader::ThisClassId())) {
        const TOL_FEAT_leader* l = tol_leaders_cast(t);
        if (l && l->owner == object) found.emplace_back(l->sequence, t);
    }
    std::sort(found.begin(), found.end());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

tag_t LEADER_create(tag_t part, const LEADER_gdt_spec_s& spec) {
    HOST__check_fault("LEADER_create");
    if (spec.segments.empty() || spec.segments.size() > static_cast<size_t>(ANN_max_leader_points - 2))
        ERROR_raise(tol_leaders_file, __LINE__, ERROR_bad_argument_code, "a leader of %zu segments", spec.segments.size());
    auto* l = OM_create<TOL_FEAT_leader>(part);
    l->spec = spec;
    return l->Tag();
}

LEADER_gdt_spec_s LEADER_ask_spec(tag_t leader) {
    const TOL_FEAT_leader* l = tol_leaders_cast(leader);
    if (!l) ERROR_raise(tol_leaders_file, __LINE__, OM_ERR_bad_object, "tag %u names no leader", leader);
    LEADER_gdt_spec_s s = l->spec;
    // The attach point where the annotation's polyline ends now.
    const tag_t a = TOL_FEAT_leader_annotation(l->owner);
    if (a) {
        const std::vector<tag_t> list = TOL_FEAT_ask_leaders(l->owner);
        const size_t at = static_cast<size_t>(std::find(list.begin(), list.end(), leader) - list.begin());
        const ANNOT::Annotation* an = ANN__annotation_of_tag(a);
        if (at < an->leaders.size() && !an->leaders[at].points.empty())
            std::memcpy(s.terminator_point, an->leaders[at].points.back().data(), sizeof s.terminator_point);
        // The object it ends on as the annotation holds it: by a lasting
        // reference, which finds an edge or face again after reopen.
        if (at < an->associativity_objects.size() && !s.segments.empty() && s.attach_type != 1) {
            s.attach_object = ANN_resolve_ref(an->OwningPart(), an->associativity_objects[at]);
            s.segments.back().object = s.attach_object;
        }
    }
    return s;
}

void LEADER_free_spec(LEADER_gdt_spec_s* spec) { *spec = LEADER_gdt_spec_s(); }

int LEADER_ask_terminator_from_segs(const LEADER_gdt_spec_s& spec) {
    if (spec.segments.empty()) return 0;
    const int t = spec.segments.back().terminator;
    return t >= 1 && t <= 3 ? t : 0;
}

void TOL_FEAT_add_leader(tag_t object, tag_t leader) {
    ANNOT::Annotation* a = tol_leaders_drawing(object);
    TOL_FEAT_leader* l = tol_leaders_cast(leader);
    if (!l || l->owner) ERROR_raise(tol_leaders_file, __LINE__, ERROR_bad_argument_code, "tag %u names no free leader", leader);
    const std::vector<tag_t> list = TOL_FEAT_ask_leaders(object);
    if (list.size() + 1 > static_cast<size_t>(ANN_max_leaders))
        ERROR_raise(tol_leaders_file, __LINE__, TOL_ERR_takes_no_leader, "object %u carries the most leaders", object);
    OM_note_modify(l);
    l->owner = object;
    l->sequence = list.empty() ? 1 : tol_leaders_cast(list.back())->sequence + 1;
    const LEADER_gdt_spec_s& s = l->spec;
    OM_note_modify(a);
    // The annotation's leaders are kept in step with the leader objects.
    a->leaders.resize(list.size());
    a->associations.resize(list.size());
    a->associativities.resize(list.size());
    a->associativity_objects.resize(list.size());
    a->new_leaders = true;
    a->leaders.push_back(tol_leaders_polyline(s));
    ANN_association as;
    ANN_ASSOC_init_assoc_object(&as.data);
    as.data.type = s.attach_object ? ANN_ASSOC_none : ANN_ASSOC_drawing_position;
    as.data.position[0] = s.terminator_point[0];
    as.data.position[1] = s.terminator_point[1];
    as.object = ANN_make_ref(s.attach_object);
    as.view = ANN_make_ref(s.view);
    a->associations.push_back(as);
    a->associativities.push_back(ANN_LEADER_follow_record(s.attach_object, s.view, s.terminator_point));
    a->associativity_objects.push_back(ANN_make_ref(s.attach_object));
    const size_t n = a->leaders.size();
    if (a->int_params.size() < static_cast<size_t>(ANN_TXT_int_count) + n)
        a->int_params.resize(static_cast<size_t>(ANN_TXT_int_count) + n, 0);
    a->int_params[ANN_int_leader_count] = static_cast<int>(n);
    a->int_params[static_cast<size_t>(ANN_int_first_leader_type) + n - 1] = LEADER_ask_terminator_from_segs(s);
    // A leader on an object that it can follow joins the annotation's
    // associativity and ends on the object from the start.
    if (s.attach_object && TAG_ask_pointer_of_tag(s.attach_object) &&
        a->associativities.back().words[1] != ANN_follow_fixed) {
        ANNOT_add_dependency(a->Tag(), s.attach_object);
        ANN_leader_follow(a->Tag(), static_cast<int>(n - 1));
    }
}

void TOL_FEAT_remove_leader(tag_t object, int index) {
    const std::vector<tag_t> list = TOL_FEAT_ask_leaders(object);
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        ERROR_raise(tol_leaders_file, __LINE__, TOL_ERR_leader_index, "no leader %d", index);
    if (const tag_t at = TOL_FEAT_leader_annotation(object)) {
        ANNOT::Annotation* a = ANN__annotation_of_tag(at);
        OM_note_modify(a);
        const auto i = static_cast<size_t>(index);
        if (i < a->leaders.size()) a->leaders.erase(a->leaders.begin() + static_cast<long>(i));
        if (i < a->associations.size()) a->associations.erase(a->associations.begin() + static_cast<long>(i));
        if (i < a->associativities.size()) a->associativities.erase(a->associativities.begin() + static_cast<long>(i));
        if (i < a->associativity_objects.size())
            a->associativity_objects.erase(a->associativity_objects.begin() + static_cast<long>(i));
        const size_t type_at = static_cast<size_t>(ANN_int_first_leader_type) + i;
        if (type_at < a->int_params.size()) a->int_params.erase(a->int_params.begin() + static_cast<long>(type_at));
        if (static_cast<size_t>(ANN_int_leader_count) < a->int_params.size())
            a->int_params[ANN_int_leader_count] = static_cast<int>(a->leaders.size());
    }
    OM_delete_object(list[static_cast<size_t>(index)]);
}

bool TOL_FEAT_has_profile_leader(tag_t object) {
    (void)object;
    return false;
}
