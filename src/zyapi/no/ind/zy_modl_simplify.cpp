// Simplify and imprint features: the checks of the records (every object
// usable, on one body, of the right kind, free of duplicates and, for an
// edit, older than the edited feature), the switch of the work part around
// creation, and the remapping of the host's simplify statuses.  All eleven
// exports have the whole call frame; none sets an undo mark of its own (the
// host's builders leave nothing behind when they fail).
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "host/assy/assy.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/spf1_simplify.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_simplify.h"

namespace {

constexpr int kSimplifyNotFace = 875028;
constexpr int kSimplifyNotEdge = 875031;
constexpr int kSimplifyNoFace = 875299;
constexpr int kSimplifyOtherBody = 875300;
constexpr int kSimplifyTwice = 875301;
constexpr int kSimplifyBadCount = 875302;
constexpr int kSimplifyTwoLists = 875303;
constexpr int kSimplifyNewer = 875304;

// Which part an object must be of (0: any), the feature being edited
// (null: none) and the argument code.
struct ZySimplifyCheck {
    tag_t part = 0;
    const FEAT_record* edited = nullptr;
    int arg = 1105004;
};

// A thrown status: the first failed check.
struct ZySimplifyFail {
    int code;
};
[[noreturn]] void zy_simplify_fail(int code) { throw ZySimplifyFail{code}; }

void zy_simplify_usable(tag_t t, const ZySimplifyCheck& c) {
    if (t == 0 || !TAG_ask_pointer_of_tag(t)) zy_simplify_fail(c.arg);
    if (c.part && PART_ask_part_of_object(t) != c.part) zy_simplify_fail(c.arg);
    // This host keeps no asleep or dependent objects: a live object of the
    // part that is no occurrence is usable.
    if (OCC_is_occurrence(t)) zy_simplify_fail(c.arg);
}

void zy_simplify_order(tag_t t, const ZySimplifyCheck& c) {
    if (!c.edited) return;
    const FEAT_record* parent = SIMPL_ask_parent_feature(t);
    if (!parent) return;
    const FEAT_record* a = parent;
    const FEAT_record* b = c.edited;
    if (FREC_sort_frecs(&a, &b) != -1) zy_simplify_fail(kSimplifyNewer);
}

// A face (or edge) check; the entity's body.
tag_t zy_simplify_entity(tag_t t, bool face, const ZySimplifyCheck& c) {
    zy_simplify_usable(t, c);
    TOPO_entity e;
    const bool ok = face ? TOPO_ask_face(t, &e) : TOPO_ask_edge(t, &e);
    if (!ok) zy_simplify_fail(face ? kSimplifyNotFace : kSimplifyNotEdge);
    return e.body;
}

void zy_simplify_datum_plane(tag_t t, const ZySimplifyCheck& c) {
    zy_simplify_usable(t, c);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (o->EntityType() != DATUM_plane_type) zy_simplify_fail(c.arg);
    // A plane of a datum coordinate system is no plane of its own.
    const std::string type = SIMPL_ask_datum_feature_type(t);
    if (type.empty() || type == "DATUM_CSYS") zy_simplify_fail(c.arg);
    zy_simplify_order(t, c);
}

// kind: a SIMPL_kind, or -2 for either imprint.
FEAT_record* zy_simplify_feature(tag_t t, int kind, int arg) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o || o->EntityType() != FEAT_feature_type) zy_simplify_fail(arg);
    FEAT_record* f = CM_ask_object_of_eid(t);
    const int k = SIMPL_ask_kind(f);
    const bool ok = kind == -2 ? (k == simpl_kind_imprint_loop || k == simpl_kind_imprint_faces) : k == kind;
    if (!ok) zy_simplify_fail(arg);
    return f;
}

// Faces or edges of one list: each checked, on the body, once.  `others`:
// lists the entities must not stand in.
// `seen` holds the entities of the lists before, each with the bits of
// the lists it stands in (list n: bit n); `others`: the bits of the lists
// the entities must not stand in.  A list's entities join it.
void zy_simplify_list(int count, const zy_tag_t* list, bool face, const ZySimplifyCheck& c, tag_t* body,
                      std::unordered_map<tag_t, unsigned>* seen, unsigned bit, unsigned others,
                      std::vector<tag_t>* out) {
    if (count < 0) zy_simplify_fail(kSimplifyBadCount);
    if (count > 0 && !list) zy_simplify_fail(c.arg);
    out->reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const tag_t t = list[i];
        const tag_t b = zy_simplify_entity(t, face, c);
        if (*body == 0)
            *body = b;
        else if (b != *body)
            zy_simplify_fail(kSimplifyOtherBody);
        unsigned& in = (*seen)[t];
        if (in & bit) zy_simplify_fail(kSimplifyTwice);
        if (in & others) zy_simplify_fail(kSimplifyTwoLists);
        in |= bit;
        zy_simplify_order(t, c);
        out->push_back(t);
    }
}

// The record checked in order; its lists and its body.
SIMPL_record zy_simplify_check(const ZY_MODL_simplify_data_t& d, const ZySimplifyCheck& c, tag_t* body) {
    SIMPL_record r;
    *body = 0;
    if (d.num_faces_a < 1) zy_simplify_fail(kSimplifyNoFace);
    // A face may stand in faces_a and faces_b (retained and boundary), an
    // edge in one list; faces_c shares no face with the others.
    std::unordered_map<tag_t, unsigned> faces, edges;
    zy_simplify_list(d.num_faces_a, d.faces_a, true, c, body, &faces, 1u, 0u, &r.faces_a);
    zy_simplify_list(d.num_faces_b, d.faces_b, true, c, body, &faces, 2u, 0u, &r.faces_b);
    zy_simplify_list(d.num_faces_c, d.faces_c, true, c, body, &faces, 4u, 1u | 2u, &r.faces_c);
    zy_simplify_list(d.num_edges_a, d.edges_a, false, c, body, &edges, 1u, 0u, &r.edges_a);
    zy_simplify_list(d.num_edges_b, d.edges_b, false, c, body, &edges, 2u, 1u, &r.edges_b);
    if (d.num_imprints < 0) zy_simplify_fail(kSimplifyBadCount);
    if (d.num_imprints > 0 && !d.imprint_features) zy_simplify_fail(c.arg);
    for (int i = 0; i < d.num_imprints; ++i) {
        const tag_t t = d.imprint_features[i];
        const FEAT_record* f = zy_simplify_feature(t, -2, c.arg);
        if (c.part && f->OwningPart() != c.part) zy_simplify_fail(c.arg);
        zy_simplify_order(t, c);
        if (f->body != *body) zy_simplify_fail(kSimplifyOtherBody);
        if (std::find(r.imprints.begin(), r.imprints.end(), t) != r.imprints.end()) zy_simplify_fail(kSimplifyTwice);
        r.imprints.push_back(t);
    }
    if (d.expression == 0 || !EXP::of_tag(d.expression)) zy_simplify_fail(c.arg);
    r.expression = d.expression;
    return r;
}

// A record checked without a part (zy_simplify_check) is checked against
// the part of its first face: what the same check with that part would
// refuse besides (the check is the same otherwise, every other test having
// passed).
void zy_simplify_in_part(const SIMPL_record& r, tag_t part, int arg) {
    for (const std::vector<tag_t>* list : {&r.faces_a, &r.faces_b, &r.faces_c, &r.edges_a, &r.edges_b})
        for (tag_t t : *list)
            if (PART_ask_part_of_object(t) != part) zy_simplify_fail(arg);
    for (tag_t t : r.imprints)
        if (CM_ask_object_of_eid(t)->OwningPart() != part) zy_simplify_fail(arg);
}

// The host's statuses of a simplify as the interface gives them.
int zy_simplify_remap(int status) {
    switch (status) {
        case SIMPL_ERR_cannot_remove: return 875298;
        case SIMPL_ERR_nothing_removed: return 875296;
        case SIMPL_ERR_all_removed: return 671147;
        case SIMPL_ERR_not_solid: return 875297;
        default: return status;
    }
}

// A new host array of the tags (null for none).
zy_tag_t* zy_simplify_array(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// Makes sure the part of an object is loaded whole (this host loads parts
// whole but for the occurrence data of a partly loaded assembly).
void zy_simplify_load(tag_t part) {
    if (PART_partially_loaded(part)) PART_ensure_occ_data_loaded(part);
}

// The work part switched quietly for a creation and set back on every way out.
class ZySimplifyWorkPart {
public:
    explicit ZySimplifyWorkPart(tag_t part) : saved_(CONTEXT_ask_work_part()) {
        if (part != saved_) CONTEXT_set_work_part_quiet(part);
    }
    ~ZySimplifyWorkPart() {
        if (CONTEXT_ask_work_part() != saved_) CONTEXT_set_work_part_quiet(saved_);
    }
    ZySimplifyWorkPart(const ZySimplifyWorkPart&) = delete;
    ZySimplifyWorkPart& operator=(const ZySimplifyWorkPart&) = delete;

private:
    tag_t saved_;
};

// A record of one imprint kind, checked; its faces.
std::vector<tag_t> zy_simplify_imprint_check(int kind, int count, const zy_tag_t* faces, tag_t plane,
                                             const ZySimplifyCheck& c, bool edit) {
    std::vector<tag_t> out;
    const FEAT_record* edited = c.edited;
    if (!(edit && count == 0)) {
        if (kind == simpl_kind_imprint_faces && count < 1) zy_simplify_fail(kSimplifyBadCount);
        if (!faces) zy_simplify_fail(c.arg);
        tag_t body = 0;
        for (int i = 0; i < count; ++i) {
            const tag_t b = zy_simplify_entity(faces[i], true, c);
            if (edit && edited && b != edited->body) zy_simplify_fail(kSimplifyOtherBody);
            if (body && b != body) zy_simplify_fail(kSimplifyOtherBody);
            body = b;
            if (std::find(out.begin(), out.end(), faces[i]) != out.end()) zy_simplify_fail(kSimplifyTwice);
            zy_simplify_order(faces[i], c);
            out.push_back(faces[i]);
        }
    }
    if (!(edit && plane == 0)) zy_simplify_datum_plane(plane, c);
    return out;
}

int zy_simplify_create_imprint(int kind, int count, const zy_tag_t* faces, tag_t plane, zy_tag_t* feature) {
    ZySimplifyCheck c;
    zy_simplify_imprint_check(kind, count, faces, plane, c, false);
    const tag_t part = PART_ask_part_of_object(faces[0]);
    if (!part) return c.arg;
    zy_simplify_load(part);
    c.part = part;
    const std::vector<tag_t> list = zy_simplify_imprint_check(kind, count, faces, plane, c, false);
    FEAT_record* f = nullptr;
    int rc = 0;
    {
        ZySimplifyWorkPart work(part);
        rc = SIMPL_create_imprint(SIMPL_kind(kind), list, plane, &f);
    }
    if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
    return rc;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_simplify(ZY_MODL_simplify_data_p_t data, zy_tag_t* feature, int* num_removed,
                                        zy_tag_t** removed, int* faces_removed, int* faces_left) {
    if (feature) *feature = 0;
    if (num_removed) *num_removed = 0;
    if (removed) *removed = nullptr;
    if (faces_removed) *faces_removed = 0;
    if (faces_left) *faces_left = 0;
    ZY_TRACE("ZY_MODL_create_simplify");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_CHECK_ARG(num_removed != nullptr, 3);
    ZY_CHECK_ARG(removed != nullptr, 4);
    ZY_CHECK_ARG(faces_removed != nullptr, 5);
    ZY_CHECK_ARG(faces_left != nullptr, 6);
    ZY_TRY {
        try {
            ZySimplifyCheck c;
            tag_t body = 0;
            const SIMPL_record r = zy_simplify_check(*data, c, &body);
            const tag_t part = PART_ask_part_of_object(data->faces_a[0]);
            if (!part) return c.arg;
            zy_simplify_load(part);
            zy_simplify_in_part(r, part, c.arg);
            FEAT_record* f = nullptr;
            SIMPL_plan plan;
            int rc = 0;
            {
                ZySimplifyWorkPart work(part);
                rc = zy_simplify_remap(SIMPL_create(r, &f, &plan));
            }
            if (rc == 0 || rc == 875296) {
                *num_removed = int(plan.removed.size());
                *removed = zy_simplify_array(plan.removed);
            }
            if (rc == 0 && f) {
                *feature = CM_ask_eid_of_object(f);
                *faces_removed = int(plan.removed.size());
                *faces_left = plan.faces_before - int(plan.removed.size());
            }
            return rc;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_simplify_parms(zy_tag_t feature, ZY_MODL_simplify_data_p_t data, int* num_removed,
                                            zy_tag_t** removed) {
    if (num_removed) *num_removed = 0;
    if (removed) *removed = nullptr;
    ZY_TRACE("ZY_MODL_edit_simplify_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_removed != nullptr, 3);
    ZY_CHECK_ARG(removed != nullptr, 4);
    ZY_TRY {
        try {
            FEAT_record* f = zy_simplify_feature(feature, simpl_kind_simplify, 1105004);
            if (!data) return 1105005;
            ZySimplifyCheck c;
            c.part = f->OwningPart();
            c.edited = f;
            c.arg = 1105005;
            tag_t body = 0;
            const SIMPL_record r = zy_simplify_check(*data, c, &body);
            if (body != f->body) return kSimplifyOtherBody;
            SIMPL_plan plan;
            const int rc = zy_simplify_remap(SIMPL_edit(f, r, &plan));
            if (rc == 0 || rc == 875296) {
                *num_removed = int(plan.removed.size());
                *removed = zy_simplify_array(plan.removed);
            }
            return rc;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_simplify_parms(zy_tag_t feature, ZY_MODL_simplify_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_simplify_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        try {
            const FEAT_record* f = zy_simplify_feature(feature, simpl_kind_simplify, 1105004);
            if (!data) return 1105005;
            const SIMPL_record r = SIMPL_ask(*f);
            ZY_MODL_simplify_data_t out = {};
            out.num_faces_a = int(r.faces_a.size());
            out.faces_a = zy_simplify_array(r.faces_a);
            out.num_faces_b = int(r.faces_b.size());
            out.faces_b = zy_simplify_array(r.faces_b);
            out.num_faces_c = int(r.faces_c.size());
            out.faces_c = zy_simplify_array(r.faces_c);
            out.num_edges_a = int(r.edges_a.size());
            out.edges_a = zy_simplify_array(r.edges_a);
            out.num_edges_b = int(r.edges_b.size());
            out.edges_b = zy_simplify_array(r.edges_b);
            out.num_imprints = int(r.imprints.size());
            out.imprint_features = zy_simplify_array(r.imprints);
            out.expression = r.expression;
            *data = out;
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_preview_simplify(ZY_MODL_simplify_data_p_t data, int* num_removed, zy_tag_t** removed,
                                         int* num_kept, zy_tag_t** kept, int* num_groups, int** group_sizes,
                                         zy_tag_t*** groups) {
    if (num_removed) *num_removed = 0;
    if (removed) *removed = nullptr;
    if (num_kept) *num_kept = 0;
    if (kept) *kept = nullptr;
    if (num_groups) *num_groups = 0;
    if (group_sizes) *group_sizes = nullptr;
    if (groups) *groups = nullptr;
    ZY_TRACE("ZY_MODL_preview_simplify");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(num_removed != nullptr, 2);
    ZY_CHECK_ARG(removed != nullptr, 3);
    ZY_CHECK_ARG(num_kept != nullptr, 4);
    ZY_CHECK_ARG(kept != nullptr, 5);
    ZY_CHECK_ARG(num_groups != nullptr, 6);
    ZY_CHECK_ARG(group_sizes != nullptr, 7);
    ZY_CHECK_ARG(groups != nullptr, 8);
    ZY_TRY {
        try {
            ZySimplifyCheck c;
            tag_t body = 0;
            const SIMPL_record r = zy_simplify_check(*data, c, &body);
            SIMPL_plan plan;
            try {
                plan = SIMPL_plan_of(r);
            } catch (const TRX::Error::Exception&) {
                return 875298;  // the host's preview failed
            }
            *num_removed = int(plan.removed.size());
            *removed = zy_simplify_array(plan.removed);
            *num_kept = int(plan.kept.size());
            *kept = zy_simplify_array(plan.kept);
            if (!plan.groups.empty()) {
                const size_t n = plan.groups.size();
                *group_sizes = static_cast<int*>(SM_alloc(n * sizeof(int)));
                *groups = static_cast<zy_tag_t**>(SM_alloc(n * sizeof(zy_tag_t*)));
                for (size_t i = 0; i < n; ++i) {
                    (*group_sizes)[i] = int(plan.groups[i].size());
                    (*groups)[i] = zy_simplify_array(plan.groups[i]);
                }
                *num_groups = int(n);
            }
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_impr_loop(ZY_MODL_imprint_loop_data_p_t data, zy_tag_t* feature) {
    if (feature) *feature = 0;
    ZY_TRACE("ZY_MODL_create_impr_loop");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        try {
            return zy_simplify_create_imprint(simpl_kind_imprint_loop, 1, &data->face, data->datum_plane, feature);
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_impr_faces(ZY_MODL_imprint_faces_data_p_t data, zy_tag_t* feature) {
    if (feature) *feature = 0;
    ZY_TRACE("ZY_MODL_create_impr_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        try {
            // The count is checked before the first face is read.
            return zy_simplify_create_imprint(simpl_kind_imprint_faces, data->num_faces, data->faces,
                                              data->datum_plane, feature);
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_impr_loop_parms(zy_tag_t feature, ZY_MODL_imprint_loop_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_impr_loop_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        try {
            FEAT_record* f = zy_simplify_feature(feature, simpl_kind_imprint_loop, 1105004);
            if (!data) return 1105005;
            ZySimplifyCheck c;
            c.part = f->OwningPart();
            c.edited = f;
            c.arg = 1105005;
            const std::vector<tag_t> faces =
                zy_simplify_imprint_check(simpl_kind_imprint_loop, data->face ? 1 : 0, &data->face, data->datum_plane, c, true);
            SIMPL_edit_imprint(f, faces, data->datum_plane);
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_impr_faces_parms(zy_tag_t feature, ZY_MODL_imprint_faces_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_impr_faces_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        try {
            FEAT_record* f = zy_simplify_feature(feature, simpl_kind_imprint_faces, 1105004);
            if (!data) return 1105005;
            ZySimplifyCheck c;
            c.part = f->OwningPart();
            c.edited = f;
            c.arg = 1105005;
            if (data->num_faces < 0) return kSimplifyBadCount;
            const std::vector<tag_t> faces = zy_simplify_imprint_check(simpl_kind_imprint_faces, data->num_faces,
                                                                       data->faces, data->datum_plane, c, true);
            SIMPL_edit_imprint(f, faces, data->datum_plane);
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_impr_loop_parms(zy_tag_t feature, ZY_MODL_imprint_loop_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_impr_loop_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        try {
            const FEAT_record* f = zy_simplify_feature(feature, simpl_kind_imprint_loop, 1105004);
            if (!data) return 1105005;
            std::vector<tag_t> faces;
            tag_t plane = 0;
            SIMPL_ask_imprint(*f, &faces, &plane);
            data->face = faces.empty() ? 0 : faces[0];
            data->datum_plane = plane;
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_impr_faces_parms(zy_tag_t feature, ZY_MODL_imprint_faces_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_impr_faces_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        try {
            const FEAT_record* f = zy_simplify_feature(feature, simpl_kind_imprint_faces, 1105004);
            if (!data) return 1105005;
            std::vector<tag_t> faces;
            tag_t plane = 0;
            SIMPL_ask_imprint(*f, &faces, &plane);
            data->num_faces = int(faces.size());
            data->faces = zy_simplify_array(faces);
            data->datum_plane = plane;
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_impr_edges(zy_tag_t feature, int* num_edges, zy_tag_t** edges) {
    if (num_edges) *num_edges = 0;
    if (edges) *edges = nullptr;
    ZY_TRACE("ZY_MODL_ask_impr_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_edges != nullptr, 2);
    ZY_CHECK_ARG(edges != nullptr, 3);
    ZY_TRY {
        try {
            const FEAT_record* f = zy_simplify_feature(feature, -2, 1105004);
            std::vector<tag_t> list = SIMPL_ask_imprint_edges(*f);
            list.erase(std::remove(list.begin(), list.end(), tag_t(0)), list.end());
            *num_edges = int(list.size());
            *edges = zy_simplify_array(list);
            return 0;
        } catch (const ZySimplifyFail& fail) {
            return fail.code;
        }
    }
    ZY_CATCH;
}
