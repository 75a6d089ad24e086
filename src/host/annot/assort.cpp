// Assorted-part annotation (assort.h).
#include "host/annot/assort.h"

#include <cmath>
#include <memory>

#include "host/annot/annot.h"
#include "host/annot/text_aid.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rm/rm.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double kAssortDeg = 3.14159265358979323846 / 180.0;
constexpr int kAssortLineType = 3;
constexpr int kAssortArcType = 5;
constexpr int kAssortNoPart = 1105012;

// The annotation being built (process-wide).
struct AssortBuild {
    Annotation data;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int line_records = 0;
    int arc_records = 0;
};
// Begun ones nest: a creation begins and ends its own above one the
// numbered routines are building, which it leaves as it was.
std::vector<std::unique_ptr<AssortBuild>> assort_open;

void assort_left(std::vector<std::string>* out) {
    if (!assort_open.empty()) out->push_back("an assorted-part annotation left open");
}
const HOST_reset_registration assort_registration{
    {"assorted-part annotation", HOST_RESET_service, assort_left, [] { assort_open.clear(); }}};

[[noreturn]] void assort_bad(const char* what) {
    ERROR_raise("assort", __LINE__, ANN_ERR_bad_parameter, "assorted part: %s", what);
}

AssortBuild& assort_build() {
    if (assort_open.empty())
        ERROR_raise("assort", __LINE__, ANN_ERR_bad_parameter, "no assorted-part annotation begun");
    return *assort_open.back();
}

void assort_finite(const double* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) assort_bad("a value is not finite");
}

// A point of the plane in absolute coordinates.
void assort_abs(const AssortBuild& b, double x, double y, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = x * b.matrix[i] + y * b.matrix[3 + i];
}

size_t assort_blocks(const AssortBuild& b) { return b.data.lines.size() + b.data.arcs.size() + b.data.arrows.size(); }

void assort_room(const AssortBuild& b, size_t more) {
    if (assort_blocks(b) + more > static_cast<size_t>(ANN_max_blocks)) assort_bad("too many pieces");
}

}  // namespace

void ANN_ASSORT_begin(int type, int subtype) {
    std::unique_ptr<AssortBuild> b(new AssortBuild);
    b->data.type = type;
    b->data.subtype = subtype;
    b->data.int_params = {0};
    const tag_t view = DSS_VIEW_ask_work_view();
    if (view != 0) DSS_VIEW_ask_3x3(view, b->matrix);
    assort_open.push_back(std::move(b));
}

bool ANN_ASSORT_is_open() { return !assort_open.empty(); }

void ANN_ASSORT_begin_if_needed() {
    if (assort_open.empty()) ANN_ASSORT_begin(ANN_drafting_type, ANN_subtype_assorted_aid);
}

void ANN_EF_write_line_to_ef(int k, const double* data) {
    HOST__check_fault("ANN_EF_write_line_to_ef");
    AssortBuild& b = assort_build();
    if (k <= 0) return;
    assort_finite(data, static_cast<size_t>(4 * k));
    assort_room(b, static_cast<size_t>(k));
    const int number = ++b.line_records;
    for (int i = 0; i < k; ++i) {
        ANN_line_block block;
        block.number = number;
        block.kind = 4;
        assort_abs(b, data[4 * i], data[4 * i + 1], block.segment);
        assort_abs(b, data[4 * i + 2], data[4 * i + 3], block.segment + 3);
        b.data.lines.push_back(block);
    }
}

void ANN_EF_write_arc_to_ef(int k, const double lead[3], const double* pairs) {
    HOST__check_fault("ANN_EF_write_arc_to_ef");
    AssortBuild& b = assort_build();
    if (k <= 0) return;
    assort_finite(lead, 3);
    assort_finite(pairs, static_cast<size_t>(2 * k));
    if (!(lead[2] > 0)) assort_bad("an arc's radius is not above 0");
    assort_room(b, static_cast<size_t>(k));
    const int number = ++b.arc_records;
    for (int i = 0; i < k; ++i) {
        ANN_arc_block block;
        block.number = number;
        block.block_id = static_cast<int>(b.data.arcs.size()) + 1;
        block.kind = 4;
        assort_abs(b, lead[0], lead[1], block.center);
        block.radius = lead[2];
        block.start_angle = pairs[2 * i] * kAssortDeg;
        block.end_angle = pairs[2 * i + 1] * kAssortDeg;
        b.data.arcs.push_back(block);
    }
}

void ANN_EF_write_arrow_to_ef(int type, int fill, const double position[2], double angle) {
    HOST__check_fault("ANN_EF_write_arrow_to_ef");
    AssortBuild& b = assort_build();
    assort_finite(position, 2);
    assort_finite(&angle, 1);
    assort_room(b, 1);
    const ANN_settings s = ANN_ask_settings(CONTEXT_ask_work_part());
    ANN_arrow a;
    a.ints[0] = type >= 1 && type <= 6 ? type : s.ints[ANN_SLOT_dim_arrow_type];
    a.ints[1] = static_cast<int>(b.data.arrows.size()) + 1;
    a.ints[3] = fill;
    a.reals[0] = position[0];
    a.reals[1] = position[1];
    a.reals[2] = angle;
    a.reals[4] = s.reals[ANN_RSLOT_extra_value_1];
    a.reals[5] = s.reals[ANN_RSLOT_arrowhead_length];
    b.data.arrows.push_back(a);
}

void ANN_EF_write_text_to_ef(const std::vector<std::string>& lines, const double origin[2]) {
    HOST__check_fault("ANN_EF_write_text_to_ef");
    AssortBuild& b = assort_build();
    if (lines.empty()) return;
    assort_finite(origin, 2);
    const int blocks = b.data.int_params[0];
    if (blocks >= ANN_ASSORT_max_text_blocks) assort_bad("too many text blocks");
    if (b.data.texts.size() + lines.size() > static_cast<size_t>(ANN_max_texts)) assort_bad("too many text lines");
    b.data.texts.insert(b.data.texts.end(), lines.begin(), lines.end());
    b.data.int_params[0] = blocks + 1;
    b.data.int_params.push_back(static_cast<int>(lines.size()));
    b.data.real_params.push_back(origin[0]);
    b.data.real_params.push_back(origin[1]);
}

tag_t ANN_ASSORT_end() {
    HOST__check_fault("ANN_ASSORT_end");
    AssortBuild& b = assort_build();
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("assort", __LINE__, kAssortNoPart, "no work part");
    const tag_t made = ANN_create(part, b.data, b.matrix);
    assort_open.pop_back();
    return made;
}

void ANN_ASSORT_drop() {
    if (!assort_open.empty()) assort_open.pop_back();
}

int ANN_ASSORT_add_assortpart_to_ann(tag_t annotation, int num_objects, const tag_t* objects) {
    HOST__check_fault("ANN_ASSORT_add_assortpart_to_ann");
    Annotation* a = ANN__annotation_of_tag(annotation);
    const bool assorted = (a->type == ANN_drafting_type && a->subtype == ANN_subtype_assorted_aid) ||
                          (a->type == ANN_dimension_type && a->subtype == DIM_subtype_assorted_part);
    if (!assorted)
        ERROR_raise("assort", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not an assorted-part annotation",
                    annotation);
    if (num_objects < 0 || (num_objects > 0 && !objects)) return ANN_ASSORT_err_invalid_object;
    // Every object checked before anything is added.
    std::vector<KN::Curve> curves;
    std::vector<int> kinds;
    for (int i = 0; i < num_objects; ++i) {
        const tag_t o = objects[i];
        const int type = RM_ask_entity_type(o);
        if ((type != kAssortLineType && type != kAssortArcType) || !CURVE_has_kernel_curve(o) ||
            TAG_ask_pointer_of_tag(o)->OwningPart() != a->OwningPart())
            return ANN_ASSORT_err_invalid_object;
        curves.push_back(CURVE_ask_kernel_curve(o));
        kinds.push_back(type);
    }
    if (a->lines.size() + a->arcs.size() + curves.size() > static_cast<size_t>(ANN_max_blocks))
        return ANN_ASSORT_err_invalid_object;
    int line_records = ANN_ask_num_records(annotation, ANN_element_line);
    int arc_records = ANN_ask_num_records(annotation, ANN_element_arc);
    std::vector<ANN_line_block> lines;
    std::vector<ANN_arc_block> arcs;
    for (size_t i = 0; i < curves.size(); ++i) {
        const KN::Range r = KN::ask_range(curves[i]);
        if (kinds[i] == kAssortLineType) {
            ANN_line_block b;
            b.number = ++line_records;
            b.kind = 4;
            KN::evaluate(curves[i], r.start, 0, b.segment);
            KN::evaluate(curves[i], r.end, 0, b.segment + 3);
            lines.push_back(b);
        } else {
            const KN::ConicData c = KN::ask_conic(curves[i]);
            ANN_arc_block b;
            b.number = ++arc_records;
            b.block_id = static_cast<int>(a->arcs.size() + arcs.size()) + 1;
            b.kind = 4;
            for (int k = 0; k < 3; ++k) b.center[k] = c.frame.origin[k];
            b.radius = c.r1;
            b.start_angle = c.range.start;
            b.end_angle = c.range.end;
            arcs.push_back(b);
        }
    }
    OM_note_modify(a);
    a->lines.insert(a->lines.end(), lines.begin(), lines.end());
    a->arcs.insert(a->arcs.end(), arcs.begin(), arcs.end());
    return 0;
}
