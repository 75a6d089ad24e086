// Drafting object references and the drafting module's internal services:
// converting a user's drafting object record into the host's association
// record, checking association types and modifiers, the point an
// association designates, drafting points at intersections, readying a
// creation, and the inquiries that copy an annotation's lines, arcs,
// associations and leaders into caller-owned records.
//
// The exported helpers are the module's internal services (no
// initialisation check; trace hooks only where named).  Those without a
// status catch at their edge like ZY_UTIL__set_undo_mark: the code is
// logged, the outputs stay unwritten, a record-making helper gives NULL or
// 0.  The library's own callers use the raising forms (zy_drf_internal.h).
#include "zy_drf_internal.h"

#include <cmath>
#include <cstring>

#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_frame.h"

namespace {

// Codes raised by object position: 0 the only object, 1 the first, 2 the second.
int drf_which_offset(int which_object) { return which_object == 1 ? 1 : which_object == 2 ? 2 : 0; }

void drf_rotate(const double m[9], const double in[3], double out[3]) {
    double p[3] = {in[0], in[1], in[2]};
    for (int r = 0; r < 3; ++r) out[r] = m[3 * r] * p[0] + m[3 * r + 1] * p[1] + m[3 * r + 2] * p[2];
}

[[noreturn]] void drf_raise(int code, const char* message) { ERROR_raise("zy_drf_internal", __LINE__, code, "%s", message); }

void drf_require(bool ok) {
    if (!ok) drf_raise(zy::drf::kErrBadParameter, "There is an invalid input parameter.");
}

bool drf_is_annotation_type(int type) { return type == ANN_drafting_type || type == ANN_dimension_type; }

int drf_type_of(tag_t object) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    return type;
}

// The view's orientation after checking that it is shown.
void drf_view_matrix(tag_t view, double m[9]) {
    if (DSS_VIEW_ask_active_vseq_of_tag(view) <= 0)
        drf_raise(zy::drf::kErrView, "The view is not on the screen.");
    DSS_VIEW_ask_3x3(view, m);
}

// Host's zeroed blocks.
template <class T>
T* drf_alloc(size_t n, bool persistent = true) {
    return zy::drf::alloc_zeroed<T>(n, persistent);
}

void drf_free_lines(ZY_DRF_line_info_s* lines, int n) {
    if (!lines) return;
    for (int i = 0; i < n; ++i) {
        SM_free(lines[i].segments);
        SM_free(lines[i].component_data);
    }
    SM_free(lines);
}

void drf_free_arcs(ZY_DRF_arc_info_s* arcs, int n) {
    if (!arcs) return;
    for (int i = 0; i < n; ++i) SM_free(arcs[i].component_data);
    if (n > 0) SM_free(arcs[0].assoc_info);
    SM_free(arcs);
}

// A copy of a block's attached records (NULL for none).
ZY_DRF_component_data_s* drf_copy_records(const std::vector<ANN_component_data_s>& data) {
    ZY_DRF_component_data_s* out = drf_alloc<ZY_DRF_component_data_s>(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const ANN_component_data_s& d = data[i];
        ZY_DRF_component_data_s& c = out[i];
        c.data_kind = d.data_kind;
        c.reversed = d.reversed;
        std::memcpy(c.anchor, d.anchor, sizeof c.anchor);
        std::memcpy(c.direction, d.direction, sizeof c.direction);
        c.color = d.color;
        c.font = d.font;
        c.width = d.width;
        c.hidden = d.hidden;
        c.user_modified = d.user_modified;
    }
    return out;
}

// The state of one visit of an annotation's blocks: the last group key
// seen and a counter each for lines and arcs, all 0 when a visit starts.
struct DrfVisit {
    int last_key = 0;
    int line_counter = 0;
    int arc_counter = 0;
    int Next(int key, int* counter) {
        if (key != last_key) {
            *counter = 1;
            last_key = key;
        } else {
            ++*counter;
        }
        return *counter;
    }
};

constexpr int kDrfMinSegments = 132;

// Fills `lines` (n zeroed records) from the annotation's line blocks.
void drf_visit_lines(tag_t annotation, ZY_DRF_line_info_s* lines, int n) {
    const std::vector<ANN_line_block>& blocks = ANN_ask_line_blocks(annotation);
    std::vector<int> capacity(n, 0);
    DrfVisit visit;
    for (const ANN_line_block& b : blocks) {
        if (b.number < 1 || b.number > n) continue;  // beyond the counted records
        ZY_DRF_line_info_s& rec = lines[b.number - 1];
        int counter = visit.Next(b.group_key, &visit.line_counter);
        rec.block_kind = b.kind;
        SM_free(rec.component_data);
        rec.component_data = drf_copy_records(b.data);
        rec.num_component_data = static_cast<int>(b.data.size());
        if (counter == 1 || !rec.segments) {
            // A new group starts the line's table afresh.
            SM_free(rec.segments);
            int size = std::max(kDrfMinSegments, ANN_LINE_ask_segment_count(annotation, b.number));
            rec.segments = drf_alloc<double[6]>(size);
            capacity[b.number - 1] = size;
        }
        if (counter > capacity[b.number - 1]) continue;  // no segment past its table
        rec.num_segments = counter;
        std::memcpy(rec.segments[counter - 1], b.segment, sizeof b.segment);
    }
}

void drf_visit_arcs(tag_t annotation, ZY_DRF_arc_info_s* arcs, int n) {
    DrfVisit visit;
    for (const ANN_arc_block& b : ANN_ask_arc_blocks(annotation)) {
        if (b.number < 1 || b.number > n) continue;
        ZY_DRF_arc_info_s& rec = arcs[b.number - 1];
        int counter = visit.Next(b.group_key, &visit.arc_counter);
        rec.block_id = b.block_id;
        rec.block_kind = b.kind;
        SM_free(rec.component_data);
        rec.component_data = drf_copy_records(b.data);
        rec.num_component_data = static_cast<int>(b.data.size());
        std::memcpy(rec.center, b.center, sizeof rec.center);
        rec.radius = b.radius;
        if (counter == 1) {
            rec.start_angle = b.start_angle;
            rec.end_angle = b.end_angle;
        } else {
            if (b.start_angle < rec.start_angle - 1e-10) rec.start_angle = b.start_angle;
            if (b.end_angle > rec.end_angle + 1e-10) rec.end_angle = b.end_angle;
        }
    }
}

// Association i of an annotation as the inquiry reads it: the newer
// associativities give the object at the current level.
ANN_ASSOC_object_s drf_read_assoc(tag_t annotation, int i, const std::vector<ANNOT_associativity_s>& newer) {
    ANN_ASSOC_object_s a;
    ANN_ASSOC_ask_data(annotation, i, &a);
    if (a.object != 0 && ANN_DRFPT_is_draft_point(a.object)) return a;
    if (zy::at_level(zy::Level::Current) && i >= 1 && static_cast<size_t>(i) <= newer.size())
        a.object = static_cast<tag_t>(newer[i - 1].words[0]);
    return a;
}

// The records of an annotation's associations (see ZY_DRF__ask_assoc_info):
// their number, and the array (NULL when there are none).
int drf_assoc_records(tag_t annotation, ZY_DRF_assoc_info_s** out) {
    *out = nullptr;
    int n = ANN_ask_num_assocs(annotation);
    if (n == 0) return 0;
    std::vector<ANNOT_associativity_s> newer;
    if (zy::at_level(zy::Level::Current) && ANN_has_associativities(annotation))
        newer = ANN_ask_associativities(annotation);
    std::vector<ANN_ASSOC_object_s> read(n);
    size_t count = 0;
    for (int i = 1; i <= n; ++i) {
        read[i - 1] = drf_read_assoc(annotation, i, newer);
        tag_t o = read[i - 1].object;
        count += o != 0 && ANN_DRFPT_is_draft_point(o) ? ANN_DRFPT_ask_num_assocs(o) : 1;
    }
    if (count == 0) return 0;
    ZY_DRF_assoc_info_s* recs = drf_alloc<ZY_DRF_assoc_info_s>(count);
    try {
        size_t k = 0;
        for (int i = 1; i <= n; ++i) {
            const ANN_ASSOC_object_s& a = read[i - 1];
            if (a.object == 0) {
                ++k;  // a record of zeros
            } else if (ANN_DRFPT_is_draft_point(a.object)) {
                int m = ANN_DRFPT_ask_num_assocs(a.object);
                ANN_ASSOC_object_s own;
                ANN_DRFPT_ask_drf_point_info(a.object, &own);
                for (int j = 1; j <= m && k < count; ++j, ++k) {
                    ANN_ASSOC_object_s d;
                    ANN_DRFPT_ask_assoc_data(a.object, j, &d);
                    recs[k].object_tag = d.object;
                    recs[k].object_view_tag = ANN_ask_assoc_view(annotation, j);
                    recs[k].assoc_type = d.type;
                    recs[k].assoc_modifier = j == 1 && d.type == 1 ? (own.modifier != 0 ? 2 : 1) : d.modifier;
                }
            } else {
                recs[k].object_tag = a.object;
                recs[k].object_view_tag = ANN_ask_assoc_view(annotation, i);
                recs[k].assoc_type = a.type;
                recs[k].assoc_modifier = a.modifier;
                ++k;
            }
        }
    } catch (...) {
        SM_free(recs);
        throw;
    }
    *out = recs;
    return static_cast<int>(count);
}

// The line records of an annotation (see ZY_DRF__ask_line_subentity).
int drf_line_records(tag_t annotation, ZY_DRF_line_info_s** out) {
    *out = nullptr;
    int n = ANN_ask_num_records(annotation, ANN_element_line);
    if (n <= 0 || !drf_is_annotation_type(drf_type_of(annotation))) return n;
    ZY_DRF_line_info_s* lines = drf_alloc<ZY_DRF_line_info_s>(n);
    try {
        drf_visit_lines(annotation, lines, n);
    } catch (...) {
        drf_free_lines(lines, n);
        throw;
    }
    *out = lines;
    return n;
}

// The lines of an annotation's newer leaders (see ZY_DRF__ask_leader_info),
// each array and table from the host's ordinary allocation.
int drf_new_leader_lines(tag_t annotation, ZY_DRF_line_info_s** out) {
    const std::vector<ANN_leader>& leaders = ANN_ask_leaders(annotation);
    auto map = [&](const double* p, double* q) { ANN_map_point_from_abs_to_ann(annotation, p, q); };
    std::vector<std::array<double, 6>> ends;
    for (const ANN_leader& l : leaders) {
        if (l.kind != ANN_leader_polyline || !l.has_end_segment || l.points.size() < 2) continue;
        std::array<double, 6> s{};
        map(l.points[0].data(), s.data());
        map(l.points[1].data(), s.data() + 3);
        bool seen = false;
        for (const auto& e : ends) {
            double d1 = 0, d2 = 0;
            for (int c = 0; c < 3; ++c) {
                d1 += (e[c] - s[c]) * (e[c] - s[c]);
                d2 += (e[3 + c] - s[3 + c]) * (e[3 + c] - s[3 + c]);
            }
            if (d1 <= 1e-20 && d2 <= 1e-20) seen = true;
        }
        if (!seen) ends.push_back(s);
    }
    int total = static_cast<int>(leaders.size() + ends.size());
    ZY_DRF_line_info_s* lines = drf_alloc<ZY_DRF_line_info_s>(total, false);
    try {
        int k = 0;
        for (const auto& e : ends) {
            lines[k].block_kind = 1;
            lines[k].num_segments = 1;
            lines[k].segments = drf_alloc<double[6]>(1, false);
            std::memcpy(lines[k].segments[0], e.data(), sizeof(double) * 6);
            ++k;
        }
        for (const ANN_leader& l : leaders) {
            if (l.kind == ANN_leader_polyline) {
                int segs = l.points.size() < 2 ? 0 : static_cast<int>(l.points.size()) - 1;
                lines[k].block_kind = 1;
                lines[k].num_segments = segs;
                lines[k].segments = drf_alloc<double[6]>(segs, false);
                for (int s = 0; s < segs; ++s) {
                    int from = segs - 1 - s;  // last segment first, each from its second point
                    map(l.points[from + 1].data(), lines[k].segments[s]);
                    map(l.points[from].data(), lines[k].segments[s] + 3);
                }
                ++k;
            } else if (l.kind == ANN_leader_extension && !l.components.empty()) {
                lines[k].block_kind = 1;
                lines[k].num_segments = 1;
                lines[k].segments = drf_alloc<double[6]>(1, false);
                map(l.components[0].data() + 3, lines[k].segments[0]);
                map(l.components[0].data(), lines[k].segments[0] + 3);
                ++k;
            }
        }
    } catch (...) {
        drf_free_lines(lines, total);
        throw;
    }
    *out = lines;
    return total;
}

// The end point of a curve, or the point itself.
void drf_end_of(tag_t object, bool last, double p[3]) {
    if (drf_type_of(object) == CURVE_point_type) {
        ES_ask_coordinates_of_point(object, p);
        return;
    }
    KN::Curve c = CURVE_ask_kernel_curve(object);
    KN::Range r = KN::ask_range(c);
    KN::evaluate(c, last ? r.end : r.start, 0, p);
}

}  // namespace

namespace zy {
namespace drf {

ANN_ASSOC_object_s* cast_to_ann_object(const ZY_DRF_object_s& object) {
    auto* r = static_cast<ANN_ASSOC_object_s*>(SM_alloc(sizeof(ANN_ASSOC_object_s)));
    ANN_ASSOC_init_assoc_object(r);
    r->object = object.object_tag;
    r->view = object.object_view_tag;
    r->object2 = object.object2_tag;
    r->position[0] = object.drawing_position[0];
    r->position[1] = object.drawing_position[1];
    r->position_z = 0;
    switch (object.assoc_type) {
        case 0: r->type = ANN_ASSOC_none; break;
        case ZY_DRF_ASSOC_END_POINT: r->type = ANN_ASSOC_end_point; break;
        case ZY_DRF_ASSOC_ARC_CENTER: r->type = ANN_ASSOC_arc_centre; break;
        case ZY_DRF_ASSOC_ARC_POINT: r->type = ANN_ASSOC_arc_point; break;
        case ZY_DRF_ASSOC_INTERSECTION: r->type = ANN_ASSOC_intersection; break;
        case ZY_DRF_ASSOC_DRAWING_POSITION: r->type = ANN_ASSOC_drawing_position; break;
        case 9: r->type = ANN_ASSOC_passed; break;
        default: break;  // the initialiser's type stays
    }
    r->modifier = object.assoc_modifier == 1 ? 0 : object.assoc_modifier;
    return r;
}

void create_drf_init(int type, int subtype, double matrix[9]) {
    drf_require(matrix != nullptr);
    ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
    ANN_TMP_set_type(tmp, type, subtype);
    ANN_TMP_open_entity_file(tmp);
    ANN_TMP_init_creation(tmp);
    ANN_TMP_copy_settings(tmp);
    ANN_TMP_init_entity_file(tmp);
    if (type == ANN_drafting_type && subtype == ANN_subtype_crosshatch) {
        std::string file = ANN_resolve_data_file(tmp->settings.hatch_file);
        if (file.empty()) drf_raise(kHatchNotFound, "The cross hatching file is not found.");
        int count = tmp->settings.hatch_count;
        tmp->hatch = count > 0 ? k25h7p(file, count) : k25h7b(file);
    }
    ANN_TMP_ask_matrix(tmp, matrix);
}

tag_t create_drf_point(const ZY_DRF_object_s& object) {
    if (object.assoc_type != ZY_DRF_ASSOC_INTERSECTION) return 0;
    drf_require(std::isfinite(object.drawing_position[0]) && std::isfinite(object.drawing_position[1]));
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (object.object_view_tag != 0) drf_view_matrix(object.object_view_tag, m);
    double at[3];
    if (!ANN_ask_apparent_intersection(object.object_tag, object.object2_tag, m, object.drawing_position, at)) return 0;
    TRX::ANNOT::DraftingPoint data;
    ANN_ASSOC_object_s* host = cast_to_ann_object(object);
    ANN_association a;
    a.data = *host;
    SM_free(host);
    a.object = ANN_make_ref(object.object_tag);
    a.object2 = ANN_make_ref(object.object2_tag);
    a.view = ANN_make_ref(object.object_view_tag);
    data.associations.push_back(a);
    data.own = a.data;
    tag_t point = ANN_DRFPT_create(TAG_ask_pointer_of_tag(object.object_tag)->OwningPart(), data);
    ANN_DRFPT_update(point);
    return point;
}

bool is_valid_arc(tag_t object, int entity_type) {
    if (entity_type == CURVE_arc_type) return true;
    return entity_type == 70 && k26700(object) == 1;
}

void check_assoc_type(int which_object, tag_t object, int assoc_type, int* entity_type, int* entity_subtype) {
    int w = drf_which_offset(which_object);
    static const char* const bad_type[] = {"The associativity type for the object is not valid.",
                                           "The associativity type for first object is not valid.",
                                           "The associativity type for second object is not valid."};
    static const char* const not_arc[] = {"The object is not an arc.", "The first object is not an arc.",
                                          "The second object is not an arc."};
    if (assoc_type < ZY_DRF_ASSOC_END_POINT || assoc_type > ZY_DRF_ASSOC_INTERSECTION)
        drf_raise(kErrObjectNotArcOrType + w, bad_type[w]);
    drf_require(entity_type != nullptr && entity_subtype != nullptr);
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    if ((assoc_type == ZY_DRF_ASSOC_ARC_CENTER || assoc_type == ZY_DRF_ASSOC_ARC_POINT) && !is_valid_arc(object, type))
        drf_raise(kErrObjectNotArcOrType + w, not_arc[w]);
    *entity_type = type;
    *entity_subtype = subtype;
}

void check_assoc_modifier(int which_object, int object_kind, int assoc_type, int assoc_modifier, int* host_modifier) {
    int w = drf_which_offset(which_object);
    static const char* const bad[] = {"The associativity modifier for the object is not valid.",
                                      "The associativity modifier for first object is not valid.",
                                      "The associativity modifier for second object is not valid."};
    drf_require(host_modifier != nullptr);
    switch (assoc_type) {
        case ZY_DRF_ASSOC_END_POINT:
            if (assoc_modifier == ZY_DRF_FIRST_END_POINT)
                *host_modifier = 0;
            else if (assoc_modifier == ZY_DRF_LAST_END_POINT)
                *host_modifier = 100;
            else
                drf_raise(kErrModifier + w, bad[w]);
            break;
        case ZY_DRF_ASSOC_ARC_CENTER: *host_modifier = 0; break;
        case ZY_DRF_ASSOC_ARC_POINT:
            if (object_kind == 16 && (assoc_modifier < 0 || assoc_modifier > 100)) drf_raise(kErrModifier + w, bad[w]);
            *host_modifier = std::min(100, std::max(0, assoc_modifier));
            break;
        default: break;
    }
}

void validate_object_view_id(tag_t drawing, tag_t* view) {
    drf_require(view != nullptr);
    tag_t v = *view;
    if (v == 0) {
        *view = drawing != 0 ? DWG_ask_drawing_view(drawing) : DSS_VIEW_ask_work_view();
        return;
    }
    if (DSS_VIEW_ask_active_vseq_of_tag(v) <= 0) drf_raise(kErrView, "The view is not on the screen.");
}

void ask_position_on_object(tag_t object, tag_t view, int entity_type, int object_kind, int assoc_type,
                            int host_modifier, double position[3]) {
    drf_require(position != nullptr);
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (view != 0) drf_view_matrix(view, m);
    bool arc = is_valid_arc(object, entity_type);
    double p[3];
    if (object_kind == ANN_drfpt_type) {
        double pts[2][3];
        ANN_DRFPT_ask_data(object, pts);
        for (int c = 0; c < 3; ++c) p[c] = pts[0][c] + pts[1][c];
    } else if (arc && assoc_type != ZY_DRF_ASSOC_END_POINT) {
        // The centre in absolute coordinates, whatever made the arc: the
        // view's matrix alone applies.
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::ConicData conic = KN::ask_conic(c);
        std::memcpy(p, conic.frame.origin, sizeof p);
        if (assoc_type == ZY_DRF_ASSOC_ARC_POINT) {
            KN::Range r = KN::ask_range(c);
            KN::evaluate(c, r.start + (r.end - r.start) * host_modifier * 0.01, 0, p);
        }
    } else {
        drf_end_of(object, host_modifier != 0, p);
    }
    drf_rotate(m, p, position);
}

void ask_position_on_line(tag_t line, tag_t view, int end, const double matrix[9], double position[3]) {
    drf_require(position != nullptr && (view != 0 || matrix != nullptr));
    double p[3];
    drf_end_of(line, end != 1, p);
    if (view == 0)
        drf_rotate(matrix, p, position);
    else
        ANN_map_point(view, p, position);
}

}  // namespace drf
}  // namespace zy

// --- Exports --------------------------------------------------------------------------

namespace {
// The edge of a helper without a status: the failure's code is logged
// ("<helper>: failure <code>: <message>").
template <class F>
bool drf_edge(const char* helper, F body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_drf_internal", __LINE__, 0);
        ERROR_note("zy_drf_internal", __LINE__, "%s: failure %d: %s\n", helper, code, e.what());
        return false;
    }
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ANN_ASSOC_object_s* ZY_DRF__cast_zy_to_ann_object(ZY_DRF_object_s* object) {
    ZY_TRACE("ZY_DRF__cast_zy_to_ann_object");
    ANN_ASSOC_object_s* r = nullptr;
    if (object) drf_edge("ZY_DRF__cast_zy_to_ann_object", [&] { r = zy::drf::cast_to_ann_object(*object); });
    return r;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__create_drf_init(int type, int subtype, double matrix[9]) {
    ::zy::TraceScope zy_claim_("ZY_DRF__create_drf_init", false);
    drf_edge("ZY_DRF__create_drf_init", [&] {
        double m[9];
        zy::drf::create_drf_init(type, subtype, matrix ? m : nullptr);
        std::memcpy(matrix, m, sizeof m);
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_DRF__create_drf_point(ZY_DRF_object_s* object) {
    ::zy::TraceScope zy_claim_("ZY_DRF__create_drf_point", false);
    tag_t t = 0;
    if (object) drf_edge("ZY_DRF__create_drf_point", [&] { t = zy::drf::create_drf_point(*object); });
    return t;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_DRF__is_valid_arc(zy_tag_t object, int entity_type) {
    ::zy::TraceScope zy_claim_("ZY_DRF__is_valid_arc", false);
    bool r = false;
    drf_edge("ZY_DRF__is_valid_arc", [&] { r = zy::drf::is_valid_arc(object, entity_type); });
    return r;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__check_assoc_type(int which_object, zy_tag_t object,
                                                                          int assoc_type, int* entity_type,
                                                                          int* entity_subtype) {
    ::zy::TraceScope zy_claim_("ZY_DRF__check_assoc_type", false);
    drf_edge("ZY_DRF__check_assoc_type", [&] { zy::drf::check_assoc_type(which_object, object, assoc_type, entity_type, entity_subtype); });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__check_assoc_modifier(int which_object, int object_kind,
                                                                              int assoc_type, int assoc_modifier,
                                                                              int* host_modifier) {
    ::zy::TraceScope zy_claim_("ZY_DRF__check_assoc_modifier", false);
    drf_edge("ZY_DRF__check_assoc_modifier", [&] { zy::drf::check_assoc_modifier(which_object, object_kind, assoc_type, assoc_modifier, host_modifier); });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__validate_object_view_id(zy_tag_t drawing, zy_tag_t* view) {
    ::zy::TraceScope zy_claim_("ZY_DRF__validate_object_view_id", false);
    drf_edge("ZY_DRF__validate_object_view_id", [&] {
        tag_t v = view ? *view : 0;
        zy::drf::validate_object_view_id(drawing, view ? &v : nullptr);
        *view = v;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__ask_position_on_object(zy_tag_t object, zy_tag_t view,
                                                                                int entity_type, int object_kind,
                                                                                int assoc_type, int host_modifier,
                                                                                double position[3]) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_position_on_object", false);
    drf_edge("ZY_DRF__ask_position_on_object", [&] {
        double p[3];
        zy::drf::ask_position_on_object(object, view, entity_type, object_kind, assoc_type, host_modifier,
                                        position ? p : nullptr);
        std::memcpy(position, p, sizeof p);
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_DRF__ask_position_on_line(zy_tag_t line, zy_tag_t view, int end,
                                                                              double matrix[9], double position[3]) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_position_on_line", false);
    drf_edge("ZY_DRF__ask_position_on_line", [&] {
        double p[3];
        zy::drf::ask_position_on_line(line, view, end, matrix, position ? p : nullptr);
        std::memcpy(position, p, sizeof p);
    });
}

// Counting inquiries: a caught failure hands out nothing (0 and NULL).

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_line_subentity(zy_tag_t annotation,
                                                                           ZY_DRF_line_info_s** lines) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_line_subentity", false);
    if (!lines) return 0;
    int n = 0;
    ZY_DRF_line_info_s* out = nullptr;
    if (!drf_edge("ZY_DRF__ask_line_subentity", [&] { n = drf_line_records(annotation, &out); })) n = 0;
    *lines = out;
    return n;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_arc_info(zy_tag_t annotation, ZY_DRF_arc_info_s** arcs) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_arc_info", false);
    if (!arcs) return 0;
    int n = 0;
    ZY_DRF_arc_info_s* out = nullptr;
    bool ok = drf_edge("ZY_DRF__ask_arc_info", [&] {
        n = ANN_ask_num_records(annotation, ANN_element_arc);
        if (n <= 0) return;
        out = drf_alloc<ZY_DRF_arc_info_s>(n);
        if (drf_is_annotation_type(drf_type_of(annotation))) drf_visit_arcs(annotation, out, n);
        out[0].num_assoc = drf_assoc_records(annotation, &out[0].assoc_info);
    });
    if (!ok) {
        drf_free_arcs(out, n);
        out = nullptr;
        n = 0;
    }
    *arcs = n > 0 ? out : nullptr;
    return n;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_assoc_info(zy_tag_t annotation,
                                                                       ZY_DRF_assoc_info_s** assoc_info) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_assoc_info", false);
    if (!assoc_info) return 0;
    int n = 0;
    ZY_DRF_assoc_info_s* out = nullptr;
    if (!drf_edge("ZY_DRF__ask_assoc_info", [&] { n = drf_assoc_records(annotation, &out); })) {
        *assoc_info = nullptr;
        return 0;
    }
    if (n > 0) *assoc_info = out;
    return n;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_dim_line_info(zy_tag_t dimension,
                                                                          ZY_DRF_dim_line_info_s** info) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_dim_line_info", false);
    if (!info) return 0;
    int n = 0;
    ZY_DRF_dim_line_info_s* rec = nullptr;
    bool ok = drf_edge("ZY_DRF__ask_dim_line_info", [&] {
        if (drf_type_of(dimension) != ANN_dimension_type) return;
        rec = drf_alloc<ZY_DRF_dim_line_info_s>(1);
        n = drf_line_records(dimension, &rec->lines);
        rec->num_assoc = drf_assoc_records(dimension, &rec->assoc_info);
    });
    if (!ok) {
        if (rec) {
            drf_free_lines(rec->lines, n);
            SM_free(rec->assoc_info);
            SM_free(rec);
        }
        return 0;
    }
    if (rec) *info = rec;
    return n;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_leader_type(zy_tag_t object, int* leader_type) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_leader_type", false);
    if (object == 0) return zy::drf::kErrNullTag;
    if (!leader_type) return zy::drf::kErrBadParameter;
    try {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(object, &type, &subtype);
        if (type != ANN_drafting_type || subtype != ANN_subtype_gdt_symbol) return zy::drf::kErrNotGdt;
        std::vector<int> ints;
        std::vector<double> reals;
        ANN_GDT_ask_parameters(object, &ints, &reals);
        int t = ints.size() > static_cast<size_t>(ANN_int_gdt_leader_type) ? ints[ANN_int_gdt_leader_type] : 0;
        *leader_type = t >= 1 && t <= 4 ? t : 1;
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_drf_internal", __LINE__, 0);
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_leader_info(zy_tag_t annotation, int* num_leaders,
                                                                        ZY_DRF_leader_info_s** leader_info) {
    ::zy::TraceScope zy_claim_("ZY_DRF__ask_leader_info", false);
    if (!num_leaders || !leader_info) return zy::drf::kErrBadParameter;
    *num_leaders = 0;
    ZY_DRF_leader_info_s* rec = nullptr;
    try {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(annotation, &type, &subtype);
        if (!drf_is_annotation_type(type)) return 0;
        bool newer = zy::at_level(zy::Level::Current) && ANN_has_new_leaders(annotation);
        int n = 0;
        std::vector<int> types;
        if (newer) {
            n = ANN_ask_leader_count(annotation);
            types.assign(std::min(n, 7), 1);
        } else {
            std::vector<int> ints;
            std::vector<double> reals;
            if (type == ANN_drafting_type && subtype == ANN_subtype_label)
                ANN_LABEL_ask_parameters(annotation, &ints, &reals);
            else if (type == ANN_drafting_type && subtype == ANN_subtype_id_symbol)
                es2678(annotation, &ints, &reals);
            else if (type == ANN_drafting_type && subtype == ANN_subtype_gdt_symbol)
                ANN_GDT_ask_parameters(annotation, &ints, &reals);
            if (ints.size() > static_cast<size_t>(ANN_int_leader_count))
                n = std::min(std::max(ints[ANN_int_leader_count], 0), ANN_max_leaders);
            for (int i = 0; i < std::min(n, 7); ++i) {
                size_t at = ANN_int_first_leader_type + i;
                types.push_back(at < ints.size() ? ints[at] : 0);
            }
        }
        if (n == 0) return 0;
        rec = drf_alloc<ZY_DRF_leader_info_s>(1);
        for (size_t i = 0; i < types.size(); ++i) rec->leader_type[i] = types[i];
        if (newer) {
            rec->num_lines = drf_new_leader_lines(annotation, &rec->lines);
        } else {
            rec->num_lines = drf_line_records(annotation, &rec->lines);
        }
        rec->num_assoc = drf_assoc_records(annotation, &rec->assoc_info);
        *num_leaders = n;
        *leader_info = rec;
        return 0;
    } catch (const std::exception& e) {
        if (rec) {
            drf_free_lines(rec->lines, rec->num_lines);
            SM_free(rec->assoc_info);
            SM_free(rec);
        }
        *num_leaders = 0;
        return zy::handle_exception(e, "zy_drf_internal", __LINE__, 0);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF__free_leader(ZY_DRF_leader_info_s** leader_info) {
    ZY_TRACE("ZY_DRF__free_leader");
    if (!leader_info || !*leader_info) return 0;
    ZY_DRF_leader_info_s* rec = *leader_info;
    if (rec->num_assoc != 0) SM_free(rec->assoc_info);
    SM_free(rec);
    return 0;
}
