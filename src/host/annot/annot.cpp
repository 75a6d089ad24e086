// The annotation layer: annotations, drafting points, the part's drafting
// settings and the temporary data of a creation (annot.h).
#include "host/annot/annot.h"
#include "host/annot/annot_store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <cstring>
#include <stdexcept>

#include "host/annot/text_layout.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/kernel/curves.h"
#include "host/error/error.h"
#include "host/om/om_gone.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::DraftingPoint;
using TRX::ANNOT::DraftingSettings;

// --- Records ------------------------------------------------------------------------

void ANN_ASSOC_init_assoc_object(ANN_ASSOC_object_s* record) {
    *record = ANN_ASSOC_object_s{};
    record->type = ANN_ASSOC_initial_type;
}

void ANNOT_init_associativity(ANNOT_associativity_s* record) {
    *record = ANNOT_associativity_s{};
    record->words[1] = 1;  // an end point
}

// --- References ---------------------------------------------------------------------

bool ANN_same_ref(const ANN_object_ref& a, const ANN_object_ref& b) {
    if (a.by_name != b.by_name || a.by_key != b.by_key || a.tag != b.tag) return false;
    if (a.by_name) return a.ref.body_pid == b.ref.body_pid && a.ref.name == b.ref.name && a.ref.kind == b.ref.kind;
    return !a.by_key || a.key == b.key;
}

ANN_object_ref ANN_make_ref(tag_t object) {
    ANN_object_ref r;
    if (object != 0 && DMV_ask_curve_key(object, &r.tag, &r.key)) {
        r.by_key = true;
        return r;
    }
    TOPO_reference topo;
    if (object != 0 && TOPO_ask_body_of(object) != 0 && TOPO_ask_reference(object, &topo) &&
        topo.kind != KN::entity_body) {
        r.by_name = true;
        r.ref = topo;
        return r;
    }
    r.tag = object;
    return r;
}

tag_t ANN_resolve_ref(tag_t part, const ANN_object_ref& ref) {
    if (ref.by_key) return DMV_ask_curve_of_key(ref.tag, ref.key);
    if (!ref.by_name) return TAG_ask_pointer_of_tag(ref.tag) ? ref.tag : 0;
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, ref.ref, &out) != 0 || out.tags.empty()) return 0;
    // Found: the entity itself; merged: the one it went into; split: its first piece.
    return out.tags.front();
}

// --- Objects of tags ----------------------------------------------------------------

Annotation* ANN__annotation_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not an annotation", tag);
    Annotation* a = OM_cast<Annotation>(o);
    if (!a) ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not an annotation", tag);
    return a;
}

DraftingPoint* ANN__drfpt_of_tag(tag_t tag) {
    DraftingPoint* p = OM_cast<DraftingPoint>(TAG_ask_pointer_of_tag(tag));
    if (!p) ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a drafting point", tag);
    return p;
}

namespace {

bool annot_count_ok(size_t n, int max) { return n <= static_cast<size_t>(max); }

void annot_check_shape(const Annotation& a) {
    bool ok = annot_count_ok(a.int_params.size(), ANN_max_params) &&
              annot_count_ok(a.real_params.size(), ANN_max_params) &&
              annot_count_ok(a.leaders.size(), ANN_max_leaders) && annot_count_ok(a.lines.size(), ANN_max_blocks) &&
              annot_count_ok(a.arcs.size(), ANN_max_blocks) &&
              annot_count_ok(a.associations.size(), ANN_max_associations) &&
              annot_count_ok(a.associativities.size(), ANN_max_associations) &&
              annot_count_ok(a.dependencies.size(), ANN_max_associations) &&
              annot_count_ok(a.texts.size(), ANN_max_texts) && annot_count_ok(a.arrows.size(), ANN_max_blocks);
    for (const auto& l : a.leaders)
        ok = ok && annot_count_ok(l.points.size(), ANN_max_leader_points) &&
             annot_count_ok(l.components.size(), ANN_max_leader_points);
    for (const auto& b : a.lines) ok = ok && annot_count_ok(b.data.size(), ANN_max_block_records);
    for (const auto& b : a.arcs) ok = ok && annot_count_ok(b.data.size(), ANN_max_block_records);
    if (!ok) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "annotation beyond the layer's counts");
}

}  // namespace

tag_t ANN_create(tag_t part, const Annotation& data, const double matrix[9]) {
    HOST__check_fault("ANN_create");
    PART__part_of_tag(part);
    if (data.type != ANN_drafting_type && data.type != ANN_dimension_type && data.type != ANN_margin_type)
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "annotation type %d", data.type);
    annot_check_shape(data);
    tag_t m = CSYS__create_own_matrix(part, matrix);
    // A copy of the data's own class: an annotation of a class of its own
    // (a weld symbol) is made as that class.
    std::unique_ptr<TRX::OM::Object> copy = data.Clone();
    Annotation* a = static_cast<Annotation*>(copy.get());
    OM_add_object(std::move(copy), part);
    a->matrix = m;
    // Made with a sheet open in its own view and tied to no view: it
    // stands on that sheet, drawn and plotted with it.
    if (a->view.tag == 0 && !a->view.by_name && !a->view.by_key && DWG_ask_display_state() == 2)
        if (const tag_t drawing = DWG_ask_current_drawing()) {
            const tag_t sheet = DWG_ask_drawing_view(drawing);
            const TRX::OM::Object* d = TAG_ask_pointer_of_tag(drawing);
            if (sheet && d && d->OwningPart() == part && DSS_VIEW_ask_work_view() == sheet) a->view = ANN_make_ref(sheet);
        }
    for (std::string& line : a->texts) line = ANN_TEXT_store_references(part, line);
    a->associativity_objects.resize(a->associativities.size());
    return a->Tag();
}

tag_t ANN_DRFPT_create(tag_t part, const DraftingPoint& data) {
    HOST__check_fault("ANN_DRFPT_create");
    PART__part_of_tag(part);
    if (!annot_count_ok(data.associations.size(), ANN_max_associations))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "too many associations");
    return OM_create<DraftingPoint>(part, data)->Tag();
}

namespace {
void annot_resolved(tag_t part, const ANN_association& a, ANN_ASSOC_object_s* out);
double annot_dist2(const double a[3], const double b[3]) {
    double d = 0;
    for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}
}  // namespace

bool ANN_ask_apparent_intersection(tag_t object1, tag_t object2, const double view_matrix[9], const double pick[2],
                                   double point[3]) {
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double* m = view_matrix ? view_matrix : identity;
    if (!std::isfinite(pick[0]) || !std::isfinite(pick[1]))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "the pick point is not finite");
    // The pick point in absolute coordinates: the rows map absolute to
    // view coordinates, their transpose back.
    double at[3];
    for (int c = 0; c < 3; ++c) at[c] = m[c] * pick[0] + m[3 + c] * pick[1];
    const double origin[3] = {0, 0, 0}, normal[3] = {m[6], m[7], m[8]};
    KN::Curve c1 = CURVE_ask_kernel_curve(object1), c2 = CURVE_ask_kernel_curve(object2);
    std::vector<KN::Intersection> xs =
        KN::intersect(KN::project_on_plane(c1, origin, normal), KN::project_on_plane(c2, origin, normal));
    if (xs.empty()) return false;
    const KN::Intersection* best = &xs.front();
    for (const auto& x : xs)
        if (annot_dist2(x.point, at) < annot_dist2(best->point, at)) best = &x;
    // The projection keeps parameters: the first curve's point there.
    KN::evaluate(c1, best->t1, 0, point);
    return true;
}

bool ANN_ask_position_of_assoc(const ANN_ASSOC_object_s& a, double point[3]) {
    if (!a.object || !TAG_ask_pointer_of_tag(a.object)) return false;
    if (a.type == ANN_ASSOC_end_point) {
        if (OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(a.object))) {
            ES_ask_coordinates_of_point(a.object, point);
            return true;
        }
        if (!CURVE_has_kernel_curve(a.object)) return false;
        KN::Curve c = CURVE_ask_kernel_curve(a.object);
        KN::Range r = KN::ask_range(c);
        KN::evaluate(c, a.modifier != 0 ? r.end : r.start, 0, point);
        return true;
    }
    if (a.type == ANN_ASSOC_arc_centre) {
        if (k26700(a.object) != 1) return false;
        std::memcpy(point, KN::ask_conic(CURVE_ask_kernel_curve(a.object)).frame.origin, 3 * sizeof(double));
        return true;
    }
    return false;
}

void ANN_DRFPT_update(tag_t point) {
    DraftingPoint* p = ANN__drfpt_of_tag(point);
    if (p->associations.empty()) return;
    ANN_ASSOC_object_s a;
    annot_resolved(p->OwningPart(), p->associations.front(), &a);
    double at[3];
    if (a.type == ANN_ASSOC_intersection) {
        if (!a.object || !a.object2) return;
        double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (a.view) DSS_VIEW_ask_3x3(a.view, m);
        if (!ANN_ask_apparent_intersection(a.object, a.object2, m, a.position, at)) return;
    } else if (!ANN_ask_position_of_assoc(a, at)) {
        return;
    }
    if (annot_dist2(at, p->points[0]) == 0.0) return;  // unchanged: nothing noted
    OM_note_modify(p);
    std::memcpy(p->points[0], at, sizeof at);
}

// --- Associations -------------------------------------------------------------------

namespace {

void annot_resolved(tag_t part, const ANN_association& a, ANN_ASSOC_object_s* out) {
    *out = a.data;
    out->object = ANN_resolve_ref(part, a.object);
    out->object2 = ANN_resolve_ref(part, a.object2);
    out->view = ANN_resolve_ref(part, a.view);
}

const ANN_association& annot_assoc_at(const std::vector<ANN_association>& all, int i) {
    if (i < 1 || static_cast<size_t>(i) > all.size())
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "no association %d", i);
    return all[i - 1];
}

}  // namespace

int ANN_ask_num_assocs(tag_t annotation) {
    return static_cast<int>(ANN__annotation_of_tag(annotation)->associations.size());
}

void ANN_ASSOC_ask_data(tag_t annotation, int i, ANN_ASSOC_object_s* out) {
    HOST__check_fault("ANN_ASSOC_ask_data");
    const Annotation* a = ANN__annotation_of_tag(annotation);
    annot_resolved(a->OwningPart(), annot_assoc_at(a->associations, i), out);
}

tag_t ANN_ask_assoc_view(tag_t annotation, int i) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    tag_t v = 0;
    if (i >= 1 && static_cast<size_t>(i) <= a->associations.size())
        v = ANN_resolve_ref(a->OwningPart(), a->associations[i - 1].view);
    return v ? v : ANN_resolve_ref(a->OwningPart(), a->view);
}

bool ANN_DRFPT_is_draft_point(tag_t object) { return OM_cast<DraftingPoint>(TAG_ask_pointer_of_tag(object)); }

int ANN_DRFPT_ask_num_assocs(tag_t point) {
    return static_cast<int>(ANN__drfpt_of_tag(point)->associations.size());
}

void ANN_DRFPT_ask_assoc_data(tag_t point, int j, ANN_ASSOC_object_s* out) {
    const DraftingPoint* p = ANN__drfpt_of_tag(point);
    annot_resolved(p->OwningPart(), annot_assoc_at(p->associations, j), out);
}

void ANN_DRFPT_ask_drf_point_info(tag_t point, ANN_ASSOC_object_s* own) { *own = ANN__drfpt_of_tag(point)->own; }

void ANN_DRFPT_ask_data(tag_t point, double points[2][3]) {
    std::memcpy(points, ANN__drfpt_of_tag(point)->points, sizeof(double) * 6);
}

bool ANN_has_associativities(tag_t annotation) { return !ANN__annotation_of_tag(annotation)->associativities.empty(); }

std::vector<ANNOT_associativity_s> ANN_ask_associativities(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    std::vector<ANNOT_associativity_s> out = a->associativities;
    for (size_t i = 0; i < out.size() && i < a->associativity_objects.size(); ++i) {
        const ANN_object_ref& r = a->associativity_objects[i];
        if (r.by_name || r.tag) out[i].words[0] = static_cast<int>(ANN_resolve_ref(a->OwningPart(), r));
    }
    return out;
}

// --- Shape and leaders ---------------------------------------------------------------

int ANN_ask_num_records(tag_t annotation, int element_kind) {
    HOST__check_fault("rm503");
    const Annotation* a = ANN__annotation_of_tag(annotation);
    // Records are numbered 1 .. n: n is the number of distinct numbers.
    std::vector<int> seen;
    auto add = [&](int n) {
        for (int s : seen)
            if (s == n) return;
        seen.push_back(n);
    };
    if (element_kind == ANN_element_line)
        for (const auto& b : a->lines) add(b.number);
    else if (element_kind == ANN_element_arc)
        for (const auto& b : a->arcs) add(b.number);
    return static_cast<int>(seen.size());
}

const std::vector<ANN_line_block>& ANN_ask_line_blocks(tag_t annotation) {
    return ANN__annotation_of_tag(annotation)->lines;
}

const std::vector<ANN_arc_block>& ANN_ask_arc_blocks(tag_t annotation) {
    return ANN__annotation_of_tag(annotation)->arcs;
}

int ANN_LINE_ask_segment_count(tag_t annotation, int line) {
    int n = 0;
    for (const auto& b : ANN__annotation_of_tag(annotation)->lines)
        if (b.number == line) ++n;
    return n;
}

bool ANN_has_new_leaders(tag_t annotation) { return ANN__annotation_of_tag(annotation)->new_leaders; }

int ANN_ask_leader_count(tag_t annotation) {
    return static_cast<int>(ANN__annotation_of_tag(annotation)->leaders.size());
}

const std::vector<ANN_leader>& ANN_ask_leaders(tag_t annotation) {
    return ANN__annotation_of_tag(annotation)->leaders;
}

namespace {
void annot_params_of(tag_t annotation, int subtype, std::vector<int>* ints, std::vector<double>* reals) {
    HOST__check_fault("ANN_ask_parameters");
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (a->type != ANN_drafting_type || a->subtype != subtype)
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "annotation %u is not of subtype %d", annotation,
                    subtype);
    *ints = a->int_params;
    *reals = a->real_params;
}
}  // namespace

void ANN_LABEL_ask_parameters(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals) {
    annot_params_of(annotation, ANN_subtype_label, ints, reals);
}
void es2678(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals) {
    annot_params_of(annotation, ANN_subtype_id_symbol, ints, reals);
}
void ANN_GDT_ask_parameters(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals) {
    annot_params_of(annotation, ANN_subtype_gdt_symbol, ints, reals);
}

namespace {
void annot_rotate(const double m[9], const double in[3], double out[3]) {
    double p[3] = {in[0], in[1], in[2]};
    for (int r = 0; r < 3; ++r) out[r] = m[3 * r] * p[0] + m[3 * r + 1] * p[1] + m[3 * r + 2] * p[2];
}
}  // namespace

void ANN_map_point_from_abs_to_ann(tag_t annotation, const double in[3], double out[3]) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (a->matrix) ES_ask_elements_of_matrix(a->matrix, m);
    annot_rotate(m, in, out);
}

int k26700(tag_t object) {
    if (!CURVE_has_kernel_curve(object)) return 0;
    return KN::ask_kind(CURVE_ask_kernel_curve(object)) == KN::curve_circle ? 1 : 0;
}

// --- Settings ---------------------------------------------------------------------------

ANN_settings ANN_default_settings() {
    ANN_settings s;
    s.ints.assign(ANN_SET_int_count, 0);
    s.reals.assign(ANN_SET_real_count, 0.0);
    auto set_ints = [&](int at, std::initializer_list<int> v) {
        for (int x : v) s.ints[static_cast<size_t>(at++)] = x;
    };
    auto set_reals = [&](int at, std::initializer_list<double> v) {
        for (double x : v) s.reals[static_cast<size_t>(at++)] = x;
    };
    // Lettering: align position, leader orientation, justification.
    set_ints(ANN_SLOT_align_position, {1, 1, 1});
    // Dimensions: tolerance type, six decimal places, two denominators,
    // placement, extension lines, arrows, flag, orientation.
    set_ints(ANN_SLOT_tolerance_type, {1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 1});
    // Diameter and radius symbols, placement, text above the leader.
    set_ints(ANN_SLOT_diameter_symbol, {1, 1, 1, 0});
    // Narrow display and orientation, arrow type, chamfer form, stub,
    // leader and symbol type, leader location, first arrow type, ID text box.
    set_ints(ANN_SLOT_narrow_display, {0, 0, 1, 1, 1, 1, 1, 1, 1, 0});
    // Inspection, reference, trim; units: linear units, fraction, decimal
    // point, second arrow, flag, first arrow fill, tolerance placement.
    set_ints(ANN_SLOT_inspection_type, {0, 0, 0, 1, 1, 1, 1, 0, 1, 1});
    for (int t = 0; t < 6; ++t) set_ints(ANN_SLOT_line_triples + 3 * t, {7, 1, 1});
    // Angular formats, angular zeros (host numbering), dual dimensions, flag.
    set_ints(ANN_SLOT_angular_nominal, {1, 1, 0, 1, 1, 1, 0});
    // Area fill material, hatch colour and width.
    set_ints(ANN_SLOT_area_fill_material, {1, 7, 1});
    for (int t = 0; t < 6; ++t) set_ints(ANN_SLOT_symbol_triples + 3 * t, {7, 1, 1});
    for (int t = 0; t < 4; ++t) set_ints(ANN_SLOT_text_attributes + 3 * t, {7, 1, 1});
    set_ints(ANN_SLOT_vertical_note, {0});

    set_reals(ANN_RSLOT_dim_text, {3.5, 1.0, 1.0, 0.0, 0.5});
    // Arrowhead length, text to line, first position to extension line,
    // past the arrow, stub, dimension text's line space, frame height, extra.
    set_reals(ANN_RSLOT_arrowhead_length, {3.0, 1.0, 1.0, 1.0, 3.0, 1.0, 2.0, 0.0});
    set_reals(ANN_RSLOT_other_text, {3.5, 1.0, 1.0, 1.0, 2.5, 1.0, 1.0, 1.0, 3.5, 1.0, 1.0, 1.0});
    // Extra 2, second position, included angle, dot, three distances,
    // three space factors.
    set_reals(ANN_RSLOT_extra_value_2, {0.0, 1.0, 30.0, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0});
    // Narrow angle and value, chamfer space factor, hatch distance, angle,
    // tolerance, area fill scale and third value, symbol to text, extra, ID size.
    set_reals(ANN_RSLOT_narrow_angle, {45.0, 0.0, 1.0, 3.0, 45.0, 0.1, 1.0, 0.0, 1.0, 0.0, 10.0});
    return s;
}

namespace {
// The slots of the settings that hold lengths on the sheet.
constexpr int kAnnLengthSlots[] = {ANN_RSLOT_dim_text,         ANN_RSLOT_id_margin,        ANN_RSLOT_arrowhead_length,
                                   ANN_RSLOT_text_to_line,     ANN_RSLOT_first_pos_to_ext, ANN_RSLOT_ext_past_arrow,
                                   ANN_RSLOT_stub_length,      ANN_RSLOT_gdt_frame_height, ANN_RSLOT_other_text,
                                   ANN_RSLOT_other_text + 4,   ANN_RSLOT_other_text + 8,   ANN_RSLOT_second_pos_to_ext,
                                   ANN_RSLOT_dot_diameter,     ANN_RSLOT_narrow_value,     ANN_RSLOT_hatch_distance,
                                   ANN_RSLOT_symbol_to_text,   ANN_RSLOT_id_symbol_size};
}  // namespace

ANN_settings ANN_scaled_settings(const ANN_settings& settings, double factor) {
    ANN_settings s = settings;
    if (factor == 1.0 || !(factor > 0) || !std::isfinite(factor)) return s;
    for (int slot : kAnnLengthSlots)
        if (static_cast<size_t>(slot) < s.reals.size()) s.reals[static_cast<size_t>(slot)] *= factor;
    return s;
}

ANN_settings ANN_default_settings_of_units(int part_units) {
    if (part_units != 1) return ANN_default_settings();
    ANN_settings s = ANN_scaled_settings(ANN_default_settings(), 1 / 25.4);
    // The sizes inch drawings use.
    const std::pair<int, double> inch[] = {{ANN_RSLOT_dim_text, 0.125},         {ANN_RSLOT_other_text, 0.125},
                                           {ANN_RSLOT_other_text + 4, 0.09},    {ANN_RSLOT_other_text + 8, 0.125},
                                           {ANN_RSLOT_arrowhead_length, 0.125}, {ANN_RSLOT_text_to_line, 0.0625},
                                           {ANN_RSLOT_first_pos_to_ext, 0.0625}, {ANN_RSLOT_ext_past_arrow, 0.0625},
                                           {ANN_RSLOT_second_pos_to_ext, 0.0625}, {ANN_RSLOT_stub_length, 0.125},
                                           {ANN_RSLOT_hatch_distance, 0.125},   {ANN_RSLOT_id_symbol_size, 0.375}};
    for (const auto& [slot, value] : inch) s.reals[static_cast<size_t>(slot)] = value;
    s.ints[ANN_SLOT_decimal_places] = 3;
    return s;
}

double ANN_ask_size_factor(tag_t view) {
    if (view == 0) return 1.0;
    const TRX::DISPLAY::View* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view));
    if (!v || v->drawing == 0) return 1.0;
    const double units = DWG_ask_units_factor(v->drawing);
    if (v->view_type == VIEW_type_sheet) return units;
    return v->scale > 0 && std::isfinite(v->scale) ? units / v->scale : 1.0;
}

double ANN_ask_annotation_size_factor(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    return ANN_ask_size_factor(ANN_resolve_ref(a->OwningPart(), a->view));
}

ANN_settings ANN_ask_layout_settings(tag_t annotation) {
    return ANN_scaled_settings(ANN_ask_object_settings(annotation), ANN_ask_annotation_size_factor(annotation));
}

namespace {
// The settings object of each part, kept by the tag observer (made, taken
// away or given back by undo) and read with a part from its file, so that
// asking never walks the part.
std::map<tag_t, tag_t>& annot_settings_tags() {
    static auto* m = new std::map<tag_t, tag_t>;
    return *m;
}
const HOST_reset_registration annot_settings_registration{
    {"annotation settings index", HOST_RESET_service, nullptr, [] { annot_settings_tags().clear(); }}};
const bool annot_settings_gone_registered = (OM_register_gone_hook("annotation settings index",
                                                                   [](const tag_t* t, size_t n) {
                                                                       OM_erase_gone(annot_settings_tags(), t, n);
                                                                   }),
                                             true);

void annot_settings_observe(TAG_event_t event, tag_t tag, tag_t part) {
    if (event == TAG_event_created || event == TAG_event_restored) {
        if (OM_cast<DraftingSettings>(TAG_ask_pointer_of_tag(tag))) annot_settings_tags()[part] = tag;
    } else if (event == TAG_event_deleted) {
        auto it = annot_settings_tags().find(part);
        if (it != annot_settings_tags().end() && it->second == tag) annot_settings_tags().erase(it);
    }
}

void annot_settings_populate(tag_t part, bool is_new) {
    if (is_new) return;
    if (DraftingSettings* s = OM_find_in_part<DraftingSettings>(part, [](const DraftingSettings&) { return true; }))
        annot_settings_tags()[part] = s->Tag();
}

const bool annot_settings_observing = [] {
    TAG__add_observer(annot_settings_observe, {TAG_event_bit(TAG_event_created) | TAG_event_bit(TAG_event_restored) |
                                                   TAG_event_bit(TAG_event_deleted),
                                               {}});
    PART_register_populate_fn(annot_settings_populate);
    return true;
}();

DraftingSettings* annot_settings_object(tag_t part) {
    auto it = annot_settings_tags().find(part);
    if (it == annot_settings_tags().end()) return nullptr;
    DraftingSettings* s = OM_cast<DraftingSettings>(TAG_ask_pointer_of_tag(it->second));
    if (s && s->OwningPart() == part) return s;
    annot_settings_tags().erase(it);  // its part was closed
    return nullptr;
}
}  // namespace

int ANN_GBL_ask_decimal_places(tag_t part) { return ANN_ask_settings(part).ints[ANN_SLOT_decimal_places]; }

ANN_settings ANN_ask_settings(tag_t part) {
    if (part != 0)
        if (const DraftingSettings* o = annot_settings_object(part))
            if (o->settings) return *o->settings;
    return ANN_default_settings_of_units(part != 0 ? PART_ask_units(part) : 0);
}

namespace {
void annot_check_settings(const ANN_settings& s) {
    if (s.ints.size() != static_cast<size_t>(ANN_SET_int_count) ||
        s.reals.size() != static_cast<size_t>(ANN_SET_real_count))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "settings of another layout");
    for (double v : s.reals)
        if (!std::isfinite(v)) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "a setting is not finite");
}
// Whether two settings records hold the same values (every field).
bool annot_same_settings(const ANN_settings& a, const ANN_settings& b) {
    const ANN_hidden_settings &x = a.hidden, &y = b.hidden;
    return a.ints == b.ints && a.reals == b.reals && a.texts[0] == b.texts[0] && a.texts[1] == b.texts[1] &&
           a.hatch_file == b.hatch_file && a.hatch_material == b.hatch_material &&
           a.chamfer_symbol == b.chamfer_symbol && a.hatch_count == b.hatch_count && a.dim_text == b.dim_text &&
           a.appended_text == b.appended_text && std::equal(x.units_flags, x.units_flags + 3, y.units_flags) &&
           std::equal(x.units_ints, x.units_ints + 3, y.units_ints) && x.units_real == y.units_real &&
           std::equal(x.stacking, x.stacking + 2, y.stacking) && x.ordinate_orientation == y.ordinate_orientation &&
           x.ordinate_real == y.ordinate_real && x.symbol_extra == y.symbol_extra;
}
}  // namespace

void ANN_set_settings(tag_t part, const ANN_settings& s) {
    PART__part_of_tag(part);
    annot_check_settings(s);
    DraftingSettings* o = annot_settings_object(part);
    // An annotation keeps the settings it was made and laid out with: one
    // that holds none of its own (it was made under the part's as they are
    // now) takes them as its own before they change, so its text, arrows
    // and layout go on agreeing.  They are shared, not copied.
    const std::shared_ptr<const ANN_settings> before =
        o && o->settings ? o->settings : std::make_shared<const ANN_settings>(ANN_ask_settings(part));
    // Settings set as they are change nothing (no annotation takes a copy).
    if (o && annot_same_settings(*before, s)) return;
    for (tag_t t : OM_ask_part_objects_of_class(part, Annotation::ThisClassId())) {
        Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
        if (!a || a->own_settings) continue;
        OM_note_modify(a);
        a->own_settings = before;
    }
    if (!o)
        o = OM_create<DraftingSettings>(part);
    else
        OM_note_modify(o);
    o->settings = std::make_shared<const ANN_settings>(s);
}

ANN_settings ANN_ask_object_settings(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (a->own_settings) return *a->own_settings;
    return ANN_ask_settings(a->OwningPart());
}

void ANN_set_object_settings(tag_t annotation, const ANN_settings& s) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    annot_check_settings(s);
    OM_note_modify(a);
    a->own_settings = std::make_shared<const ANN_settings>(s);
}

// --- Temporary data ------------------------------------------------------------------------

namespace {
ANN_TMP_data& annot_tmp() {
    static ANN_TMP_data d;
    return d;
}
const HOST_reset_registration annot_registration{
    {"annotation temporary data", HOST_RESET_service, nullptr, [] { annot_tmp() = ANN_TMP_data(); }}};
}  // namespace

ANN_TMP_data* ANN_TMP_ask_current_temp_data() { return &annot_tmp(); }

void ANN_TMP_set_type(ANN_TMP_data* data, int type, int subtype) {
    data->type = type;
    data->subtype = subtype;
}

void ANN_TMP_set_assoc_view(ANN_TMP_data* data, int index, tag_t view) {
    if (index == 0) data->assoc_view = view;
}

tag_t ANN_TMP_ask_assoc_view(const ANN_TMP_data* data, int index) { return index == 0 ? data->assoc_view : 0; }

void ANN_TMP_open_entity_file(ANN_TMP_data* data) {
    HOST__check_fault("ANN_TMP_open_entity_file");
    data->file_open = true;
    data->hatch.clear();
}

void ANN_TMP_init_entity_file(ANN_TMP_data* data) {
    if (!data->file_open) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "the entity file is not open");
}

void ANN_TMP_init_creation(ANN_TMP_data* data) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(data->matrix, identity, sizeof identity);
    tag_t view = DSS_VIEW_ask_work_view();
    if (view != 0) DSS_VIEW_ask_3x3(view, data->matrix);
}

void ANN_TMP_copy_settings(ANN_TMP_data* data) { data->settings = ANN_ask_settings(CONTEXT_ask_work_part()); }

void ANN_TMP_ask_matrix(const ANN_TMP_data* data, double matrix[9]) { std::memcpy(matrix, data->matrix, sizeof data->matrix); }

void ANN_map_point(tag_t view, const double in[3], double out[3]) {
    HOST__check_fault("ANN_map_point");
    VIEW__view_of_tag(view);
    annot_rotate(annot_tmp().matrix, in, out);
}

// --- Storage ---------------------------------------------------------------------------------
// Payloads of version 7 (an annotation's payload ends with its custom
// symbol's definition, a flag then the block, and its origin association,
// a type word then, unless it is 0, its references, position and offsets;
// version 6 is the same but for them).  Payloads of version 6 (an annotation's embedded symbols end its payload;
// version 5 is the same but for them).  Payloads of version 5 (an
// annotation's added text blocks and its controlling object follow its own
// settings: the block count, each block's integer and real settings, its
// line count and lines, then the controlling object as a lasting
// reference; version 4 is the same but for them).  Payloads of version 4 (an annotation's own settings end its payload; the
// part's settings are the settings block, ANN_put_settings; version 3 is
// the same but for them).  Payloads of version 3 (references of the third form, a drafting curve by
// view and key, may appear; version 2 is the same but for it; version 1
// also lacks an annotation's dependencies and retained flag, which follow
// its arc blocks).  References: a saved object by persistent id, a face or
// edge by the topology service's persistent reference, a drafting curve by
// its view's persistent id and its key.

namespace {

constexpr int32_t kAnnotPayloadVersion = 7;

int32_t annot_get_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1 || v > kAnnotPayloadVersion) throw std::runtime_error("unknown annotation payload version");
    return v;
}

double annot_finite(PART_STORE::Reader& in) {
    double v = in.GetF64();
    if (!std::isfinite(v)) throw std::runtime_error("annotation value is not finite");
    return v;
}

int32_t annot_count(PART_STORE::Reader& in, int max) {
    int32_t n = in.GetI32();
    if (n < 0 || n > max) throw std::runtime_error("annotation count out of range");
    return n;
}

}  // namespace

namespace {
// The form words of a stored reference.
constexpr int32_t kAnnotRefByTag = 0;
constexpr int32_t kAnnotRefByName = 1;
constexpr int32_t kAnnotRefByKey = 2;
}  // namespace

void ANN_put_ref(PART_STORE::Writer& out, const ANN_object_ref& r) {
    out.PutI32(r.by_name ? kAnnotRefByName : r.by_key ? kAnnotRefByKey : kAnnotRefByTag);
    if (r.by_name) {
        TOPO_put_reference(out, r.ref);
        return;
    }
    out.PutRef(r.tag);
    if (r.by_key) out.PutString(r.key);
}

ANN_object_ref ANN_get_ref(PART_STORE::Reader& in) {
    ANN_object_ref r;
    int32_t form = in.GetI32();
    if (form != kAnnotRefByTag && form != kAnnotRefByName && form != kAnnotRefByKey)
        throw std::runtime_error("unknown annotation reference form");
    r.by_name = form == kAnnotRefByName;
    r.by_key = form == kAnnotRefByKey;
    if (r.by_name) {
        r.ref = TOPO_get_reference(in);
        return r;
    }
    r.pid = in.GetRef();
    if (r.by_key) r.key = in.GetString();
    return r;
}

void ANN_resolve_loaded_ref(ANN_object_ref& r, const PART_STORE::PidMap& pids) {
    if (!r.by_name) r.tag = pids.TagOf(r.pid);  // an object, or a drafting curve's view
    r.pid = 0;
}

namespace {

void annot_put_assoc(PART_STORE::Writer& out, const ANN_association& a) {
    out.PutI32(a.data.type);
    out.PutI32(a.data.modifier);
    out.PutF64(a.data.position[0]);
    out.PutF64(a.data.position[1]);
    out.PutF64(a.data.position_z);
    ANN_put_ref(out, a.object);
    ANN_put_ref(out, a.object2);
    ANN_put_ref(out, a.view);
}

ANN_association annot_get_assoc(PART_STORE::Reader& in) {
    ANN_association a;
    a.data.type = in.GetI32();
    a.data.modifier = in.GetI32();
    a.data.position[0] = annot_finite(in);
    a.data.position[1] = annot_finite(in);
    a.data.position_z = annot_finite(in);
    a.object = ANN_get_ref(in);
    a.object2 = ANN_get_ref(in);
    a.view = ANN_get_ref(in);
    return a;
}

void annot_resolve_assoc(ANN_association& a, const PART_STORE::PidMap& pids) {
    ANN_resolve_loaded_ref(a.object, pids);
    ANN_resolve_loaded_ref(a.object2, pids);
    ANN_resolve_loaded_ref(a.view, pids);
}

void annot_put_records(PART_STORE::Writer& out, const std::vector<ANN_component_data_s>& data) {
    out.PutI32(static_cast<int32_t>(data.size()));
    for (const auto& d : data) {
        out.PutI32(d.data_kind);
        out.PutBool(d.reversed);
        for (double v : d.anchor) out.PutF64(v);
        for (double v : d.direction) out.PutF64(v);
        out.PutI32(d.color);
        out.PutI32(d.font);
        out.PutI32(d.width);
        out.PutBool(d.hidden);
        out.PutBool(d.user_modified);
    }
}

std::vector<ANN_component_data_s> annot_get_records(PART_STORE::Reader& in) {
    std::vector<ANN_component_data_s> data(annot_count(in, ANN_max_block_records));
    for (auto& d : data) {
        d.data_kind = in.GetI32();
        d.reversed = in.GetBool();
        for (double& v : d.anchor) v = annot_finite(in);
        for (double& v : d.direction) v = annot_finite(in);
        d.color = in.GetI32();
        d.font = in.GetI32();
        d.width = in.GetI32();
        d.hidden = in.GetBool();
        d.user_modified = in.GetBool();
    }
    return data;
}

template <class T, class F>
void annot_put_list(PART_STORE::Writer& out, const std::vector<T>& v, F put) {
    out.PutI32(static_cast<int32_t>(v.size()));
    for (const T& x : v) put(x);
}

void annot_put_custom(PART_STORE::Writer& out, const ANN_custom_symbol& c) {
    out.PutString(c.name);
    annot_put_list(out, c.objects, [&](const ANN_object_ref& r) { ANN_put_ref(out, r); });
    ANN_put_ref(out, c.base);
    out.PutI32(static_cast<int32_t>(c.entry_words.size()));
    for (size_t i = 0; i < c.entry_words.size(); ++i) {
        out.PutI32(c.entry_words[i]);
        ANN_put_ref(out, c.entry_objects[i]);
    }
    annot_put_list(out, c.texts, [&](const ANN_custom_text& t) {
        ANN_put_ref(out, t.note);
        out.PutI32(t.type);
        out.PutString(t.title);
        for (double v : t.values) out.PutF64(v);
        annot_put_list(out, t.strings, [&](const std::string& x) { out.PutString(x); });
        out.PutI32(t.current);
        out.PutString(t.text);
    });
    annot_put_list(out, c.polylines, [&](const std::vector<std::array<double, 3>>& l) {
        annot_put_list(out, l, [&](const std::array<double, 3>& p) {
            for (double v : p) out.PutF64(v);
        });
    });
    out.PutF64(c.angle);
    out.PutF64(c.scale);
    out.PutI32(c.attach[0]);
    out.PutI32(c.attach[1]);
}

ANN_custom_symbol annot_get_custom(PART_STORE::Reader& in) {
    ANN_custom_symbol c;
    c.name = in.GetString();
    c.objects.resize(annot_count(in, ANN_max_associations));
    for (auto& r : c.objects) r = ANN_get_ref(in);
    c.base = ANN_get_ref(in);
    const int32_t entries = annot_count(in, ANN_max_associations);
    c.entry_words.resize(entries);
    c.entry_objects.resize(entries);
    for (int32_t i = 0; i < entries; ++i) {
        c.entry_words[i] = in.GetI32();
        c.entry_objects[i] = ANN_get_ref(in);
    }
    c.texts.resize(annot_count(in, ANN_max_texts));
    for (auto& t : c.texts) {
        t.note = ANN_get_ref(in);
        t.type = in.GetI32();
        if (t.type < 0 || t.type > 5) throw std::runtime_error("unknown custom symbol text type");
        t.title = in.GetString();
        for (double& v : t.values) v = annot_finite(in);
        t.strings.resize(annot_count(in, ANN_max_texts));
        for (auto& x : t.strings) x = in.GetString();
        t.current = in.GetI32();
        t.text = in.GetString();
    }
    c.polylines.resize(annot_count(in, ANN_max_blocks));
    int32_t points = 0;
    for (auto& l : c.polylines) {
        l.resize(annot_count(in, ANN_max_blocks));
        points += static_cast<int32_t>(l.size());
        if (points > 2 * ANN_max_blocks) throw std::runtime_error("annotation count out of range");
        for (auto& p : l)
            for (double& v : p) v = annot_finite(in);
    }
    c.angle = annot_finite(in);
    c.scale = annot_finite(in);
    c.attach[0] = in.GetI32();
    c.attach[1] = in.GetI32();
    return c;
}

void annot_resolve_custom(ANN_custom_symbol& c, const PART_STORE::PidMap& pids) {
    for (auto& r : c.objects) ANN_resolve_loaded_ref(r, pids);
    ANN_resolve_loaded_ref(c.base, pids);
    for (auto& r : c.entry_objects) ANN_resolve_loaded_ref(r, pids);
    for (auto& t : c.texts) ANN_resolve_loaded_ref(t.note, pids);
}

void annot_put_origin(PART_STORE::Writer& out, const ANN_origin_assoc& o) {
    out.PutI32(o.type);
    if (o.type == 0) return;
    ANN_put_ref(out, o.object);
    ANN_put_ref(out, o.view);
    out.PutI32(o.position);
    out.PutF64(o.offset[0]);
    out.PutF64(o.offset[1]);
}

ANN_origin_assoc annot_get_origin(PART_STORE::Reader& in) {
    ANN_origin_assoc o;
    o.type = in.GetI32();
    if (o.type < 0 || o.type > 7) throw std::runtime_error("unknown origin association type");
    if (o.type == 0) return o;
    o.object = ANN_get_ref(in);
    o.view = ANN_get_ref(in);
    o.position = in.GetI32();
    o.offset[0] = annot_finite(in);
    o.offset[1] = annot_finite(in);
    return o;
}

}  // namespace

void ANN_write_annotation(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const Annotation&>(o);
    out.PutI32(kAnnotPayloadVersion);
    out.PutI32(a.type);
    out.PutI32(a.subtype);
    for (double v : a.origin) out.PutF64(v);
    CSYS_write_matrix_ref(out, a.matrix);
    ANN_put_ref(out, a.view);
    annot_put_list(out, a.texts, [&](const std::string& t) { out.PutString(t); });
    annot_put_list(out, a.int_params, [&](int v) { out.PutI32(v); });
    annot_put_list(out, a.real_params, [&](double v) { out.PutF64(v); });
    annot_put_list(out, a.associations, [&](const ANN_association& x) { annot_put_assoc(out, x); });
    out.PutI32(static_cast<int32_t>(a.associativities.size()));
    for (size_t i = 0; i < a.associativities.size(); ++i) {
        const auto& x = a.associativities[i];
        ANN_put_ref(out, i < a.associativity_objects.size() ? a.associativity_objects[i] : ANN_object_ref{});
        for (int k = 1; k < 5; ++k) out.PutI32(x.words[k]);
        for (double v : x.reals) out.PutF64(v);
    }
    out.PutBool(a.new_leaders);
    annot_put_list(out, a.leaders, [&](const ANN_leader& l) {
        out.PutI32(l.kind);
        out.PutBool(l.has_end_segment);
        annot_put_list(out, l.points, [&](const std::array<double, 3>& p) {
            for (double v : p) out.PutF64(v);
        });
        annot_put_list(out, l.components, [&](const std::array<double, 6>& p) {
            for (double v : p) out.PutF64(v);
        });
    });
    annot_put_list(out, a.arrows, [&](const ANN_arrow& x) {
        for (int v : x.ints) out.PutI32(v);
        for (double v : x.reals) out.PutF64(v);
    });
    annot_put_list(out, a.lines, [&](const ANN_line_block& b) {
        out.PutI32(b.number);
        out.PutI32(b.group_key);
        out.PutI32(b.kind);
        annot_put_records(out, b.data);
        for (double v : b.segment) out.PutF64(v);
    });
    annot_put_list(out, a.arcs, [&](const ANN_arc_block& b) {
        out.PutI32(b.number);
        out.PutI32(b.group_key);
        out.PutI32(b.block_id);
        out.PutI32(b.kind);
        annot_put_records(out, b.data);
        for (double v : b.center) out.PutF64(v);
        out.PutF64(b.radius);
        out.PutF64(b.start_angle);
        out.PutF64(b.end_angle);
    });
    annot_put_list(out, a.dependencies, [&](const ANN_object_ref& r) { ANN_put_ref(out, r); });
    out.PutBool(a.retained);
    out.PutBool(a.own_settings != nullptr);
    if (a.own_settings) ANN_put_settings(out, *a.own_settings);
    annot_put_list(out, a.added_blocks, [&](const ANN_added_block& b) {
        for (int v : b.ints) out.PutI32(v);
        for (double v : b.reals) out.PutF64(v);
        annot_put_list(out, b.lines, [&](const std::string& t) { out.PutString(t); });
    });
    ANN_put_ref(out, a.controlling);
    annot_put_list(out, a.embedded_symbols, [&](const ANN_embedded_symbol& e) {
        out.PutI32(e.element);
        out.PutI32(e.number);
        out.PutI32(e.symbol_id);
        for (double v : e.point) out.PutF64(v);
        for (double v : e.size) out.PutF64(v);
    });
    out.PutBool(a.custom != nullptr);
    if (a.custom) annot_put_custom(out, *a.custom);
    annot_put_origin(out, a.origin_assoc);
}

void ANN_read_annotation_into(PART_STORE::Reader& in, Annotation* a) {
    int32_t version = annot_get_version(in);
    a->type = in.GetI32();
    a->subtype = in.GetI32();
    for (double& v : a->origin) v = annot_finite(in);
    a->matrix_pid = CSYS_read_matrix_ref(in);
    a->view = ANN_get_ref(in);
    a->texts.resize(annot_count(in, ANN_max_texts));
    for (auto& t : a->texts) t = in.GetString();
    a->int_params.resize(annot_count(in, ANN_max_params));
    for (int& v : a->int_params) v = in.GetI32();
    a->real_params.resize(annot_count(in, ANN_max_params));
    for (double& v : a->real_params) v = annot_finite(in);
    a->associations.resize(annot_count(in, ANN_max_associations));
    for (auto& x : a->associations) x = annot_get_assoc(in);
    int32_t n = annot_count(in, ANN_max_associations);
    a->associativities.resize(n);
    a->associativity_objects.resize(n);
    for (int32_t i = 0; i < n; ++i) {
        a->associativity_objects[i] = ANN_get_ref(in);
        a->associativities[i].words[0] = 0;
        for (int k = 1; k < 5; ++k) a->associativities[i].words[k] = in.GetI32();
        for (double& v : a->associativities[i].reals) v = annot_finite(in);
    }
    a->new_leaders = in.GetBool();
    a->leaders.resize(annot_count(in, ANN_max_leaders));
    for (auto& l : a->leaders) {
        l.kind = in.GetI32();
        l.has_end_segment = in.GetBool();
        l.points.resize(annot_count(in, ANN_max_leader_points));
        for (auto& p : l.points)
            for (double& v : p) v = annot_finite(in);
        l.components.resize(annot_count(in, ANN_max_leader_points));
        for (auto& p : l.components)
            for (double& v : p) v = annot_finite(in);
    }
    a->arrows.resize(annot_count(in, ANN_max_blocks));
    for (auto& x : a->arrows) {
        for (int& v : x.ints) v = in.GetI32();
        for (double& v : x.reals) v = annot_finite(in);
    }
    a->lines.resize(annot_count(in, ANN_max_blocks));
    for (auto& b : a->lines) {
        b.number = in.GetI32();
        b.group_key = in.GetI32();
        b.kind = in.GetI32();
        b.data = annot_get_records(in);
        for (double& v : b.segment) v = annot_finite(in);
    }
    a->arcs.resize(annot_count(in, ANN_max_blocks));
    for (auto& b : a->arcs) {
        b.number = in.GetI32();
        b.group_key = in.GetI32();
        b.block_id = in.GetI32();
        b.kind = in.GetI32();
        b.data = annot_get_records(in);
        for (double& v : b.center) v = annot_finite(in);
        b.radius = annot_finite(in);
        b.start_angle = annot_finite(in);
        b.end_angle = annot_finite(in);
    }
    if (version >= 2) {
        a->dependencies.resize(annot_count(in, ANN_max_associations));
        for (auto& r : a->dependencies) r = ANN_get_ref(in);
        a->retained = in.GetBool();
    }
    if (version >= 4 && in.GetBool()) a->own_settings = std::make_shared<const ANN_settings>(ANN_get_settings(in));
    if (version >= 5) {
        a->added_blocks.resize(annot_count(in, ANN_max_texts));
        int32_t lines = 0;
        for (auto& b : a->added_blocks) {
            for (int& v : b.ints) v = in.GetI32();
            for (double& v : b.reals) v = annot_finite(in);
            b.lines.resize(annot_count(in, ANN_max_texts));
            lines += static_cast<int32_t>(b.lines.size());
            if (lines > ANN_max_texts) throw std::runtime_error("annotation count out of range");
            for (auto& t : b.lines) t = in.GetString();
        }
        a->controlling = ANN_get_ref(in);
    }
    if (version >= 6) {
        a->embedded_symbols.resize(annot_count(in, ANN_max_embedded_symbols));
        for (auto& e : a->embedded_symbols) {
            e.element = in.GetI32();
            e.number = in.GetI32();
            e.symbol_id = in.GetI32();
            if (e.element != 1 && e.element != 2) throw std::runtime_error("bad embedded symbol record");
            for (double& v : e.point) v = annot_finite(in);
            for (double& v : e.size) v = annot_finite(in);
        }
    }
    if (version >= 7) {
        if (in.GetBool()) a->custom = std::make_shared<const ANN_custom_symbol>(annot_get_custom(in));
        a->origin_assoc = annot_get_origin(in);
    }
}

void ANN_resolve_annotation(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<Annotation&>(o);
    a.matrix = CSYS_resolve_matrix_ref(a.matrix_pid, pids);
    a.matrix_pid = 0;
    ANN_resolve_loaded_ref(a.view, pids);
    for (auto& x : a.associations) annot_resolve_assoc(x, pids);
    for (auto& r : a.associativity_objects) ANN_resolve_loaded_ref(r, pids);
    for (auto& r : a.dependencies) ANN_resolve_loaded_ref(r, pids);
    ANN_resolve_loaded_ref(a.controlling, pids);
    if (a.custom) {
        auto c = std::make_shared<ANN_custom_symbol>(*a.custom);
        annot_resolve_custom(*c, pids);
        a.custom = c;
    }
    ANN_resolve_loaded_ref(a.origin_assoc.object, pids);
    ANN_resolve_loaded_ref(a.origin_assoc.view, pids);
}

namespace {

std::unique_ptr<TRX::OM::Object> read_annotation(PART_STORE::Reader& in) {
    std::unique_ptr<Annotation> a(new Annotation);
    ANN_read_annotation_into(in, a.get());
    return a;
}

void write_drfpt(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const DraftingPoint&>(o);
    out.PutI32(kAnnotPayloadVersion);
    annot_put_list(out, p.associations, [&](const ANN_association& x) { annot_put_assoc(out, x); });
    ANN_association own;
    own.data = p.own;
    annot_put_assoc(out, own);
    for (const auto& pt : p.points)
        for (double v : pt) out.PutF64(v);
}

std::unique_ptr<TRX::OM::Object> read_drfpt(PART_STORE::Reader& in) {
    std::unique_ptr<DraftingPoint> p(new DraftingPoint);
    annot_get_version(in);
    p->associations.resize(annot_count(in, ANN_max_associations));
    for (auto& x : p->associations) x = annot_get_assoc(in);
    p->own = annot_get_assoc(in).data;
    for (auto& pt : p->points)
        for (double& v : pt) v = annot_finite(in);
    return p;
}

void resolve_drfpt(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (auto& x : static_cast<DraftingPoint&>(o).associations) annot_resolve_assoc(x, pids);
}

void write_settings(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const DraftingSettings&>(o);
    out.PutI32(kAnnotPayloadVersion);
    ANN_put_settings(out, s.settings ? *s.settings : ANN_default_settings());
}

// Settings of a part saved before the slot layout: ten integers and six
// reals at the positions of that time, the file and the material; the
// other slots take their defaults.
ANN_settings annot_get_old_settings(PART_STORE::Reader& in) {
    ANN_settings s = ANN_default_settings();
    static const int int_slots[] = {ANN_SET_text_font, ANN_SET_color, ANN_SET_width, ANN_SET_arrow_type,
                                    ANN_SET_decimal_places, -1, ANN_SET_units, ANN_SET_leader_side, -2, -3};
    static const int real_slots[] = {ANN_SET_char_size, ANN_SET_arrow_length, ANN_SET_arrow_angle,
                                     ANN_SET_hatch_distance, ANN_SET_hatch_angle, ANN_SET_text_space};
    int32_t n = annot_count(in, ANN_max_params);
    for (int32_t i = 0; i < n; ++i) {
        int v = in.GetI32();
        if (i >= 10) continue;
        int slot = int_slots[i];
        if (slot >= 0)
            s.ints[static_cast<size_t>(slot)] = v;
        else if (slot == -1)
            s.hatch_count = v;
        else if (slot == -2)
            s.dim_text = v;
        else
            s.appended_text = v;
    }
    n = annot_count(in, ANN_max_params);
    for (int32_t i = 0; i < n; ++i) {
        double v = annot_finite(in);
        if (i < 6) s.reals[static_cast<size_t>(real_slots[i])] = v;
    }
    s.hatch_file = in.GetString();
    s.hatch_material = in.GetString();
    return s;
}

std::unique_ptr<TRX::OM::Object> read_settings(PART_STORE::Reader& in) {
    std::unique_ptr<DraftingSettings> s(new DraftingSettings);
    int32_t version = annot_get_version(in);
    s->settings = std::make_shared<const ANN_settings>(version >= 4 ? ANN_get_settings(in) : annot_get_old_settings(in));
    return s;
}

bool annot_is_furniture(const TRX::OM::Object& o) { return OM_cast<DraftingSettings>(&o) != nullptr; }

const bool annot_registered = [] {
    PART_register_furniture_test(annot_is_furniture);
    PART_STORE::RegisterClass("Annotation", ANN_write_annotation, read_annotation, ANN_resolve_annotation);
    PART_STORE::RegisterClass("DraftingPoint", write_drfpt, read_drfpt, resolve_drfpt);
    PART_STORE::RegisterClass("DraftingSettings", write_settings, read_settings);
    return true;
}();

}  // namespace

// The settings block: the slot counts and slots, the two texts, the file,
// material and chamfer symbol names, the three host integers and the
// hidden fields.  Another slot count is a corrupt payload.
void ANN_put_settings(PART_STORE::Writer& out, const ANN_settings& s) {
    annot_put_list(out, s.ints, [&](int v) { out.PutI32(v); });
    annot_put_list(out, s.reals, [&](double v) { out.PutF64(v); });
    for (const std::string& t : s.texts) out.PutString(t);
    out.PutString(s.hatch_file);
    out.PutString(s.hatch_material);
    out.PutString(s.chamfer_symbol);
    out.PutI32(s.hatch_count);
    out.PutI32(s.dim_text);
    out.PutI32(s.appended_text);
    const ANN_hidden_settings& h = s.hidden;
    for (bool f : h.units_flags) out.PutBool(f);
    for (int v : h.units_ints) out.PutI32(v);
    out.PutF64(h.units_real);
    for (int v : h.stacking) out.PutI32(v);
    out.PutI32(h.ordinate_orientation);
    out.PutF64(h.ordinate_real);
    out.PutF64(h.symbol_extra);
}

ANN_settings ANN_get_settings(PART_STORE::Reader& in) {
    ANN_settings s;
    if (in.GetI32() != ANN_SET_int_count) throw std::runtime_error("settings of another layout");
    s.ints.resize(ANN_SET_int_count);
    for (int& v : s.ints) v = in.GetI32();
    if (in.GetI32() != ANN_SET_real_count) throw std::runtime_error("settings of another layout");
    s.reals.resize(ANN_SET_real_count);
    for (double& v : s.reals) v = annot_finite(in);
    for (std::string& t : s.texts) t = in.GetString();
    s.hatch_file = in.GetString();
    s.hatch_material = in.GetString();
    s.chamfer_symbol = in.GetString();
    s.hatch_count = in.GetI32();
    s.dim_text = in.GetI32();
    s.appended_text = in.GetI32();
    ANN_hidden_settings& h = s.hidden;
    for (bool& f : h.units_flags) f = in.GetBool();
    for (int& v : h.units_ints) v = in.GetI32();
    h.units_real = annot_finite(in);
    for (int& v : h.stacking) v = in.GetI32();
    h.ordinate_orientation = in.GetI32();
    h.ordinate_real = annot_finite(in);
    h.symbol_extra = annot_finite(in);
    return s;
}
