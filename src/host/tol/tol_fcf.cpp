// Feature control frames of the tolerancing layer: the edit that
// re-specifies a feature with all its frames, appended text, the dimension
// a feature names, tolerance indexes and the unit conversion of
// expressions.  docs/host/tol.md describes them.
#include <cstdio>
#include <set>

#include "host/annot/annot_dimension.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/part/part.h"
#include "host/tol/tol.h"

using namespace TRX;

namespace {

constexpr const char* kTolFcfFile = "tol_fcf";

FCF* tol_fcf_of(tag_t tag) {
    auto* c = tag ? OM_cast<FCF>(TAG_ask_pointer_of_tag(tag)) : nullptr;
    if (!c) ERROR_raise(kTolFcfFile, __LINE__, TOL_ERR_not_fcf, "%u is not a feature control frame", tag);
    return c;
}

// A frame's datum reference frame must be none or a live frame.
bool tol_fcf_frame_ok(tag_t frame) { return frame == 0 || TOL_FEAT_is_datum_reference_frame(frame); }

int tol_fcf_position(int position) {
    if (position < 1 || position > 4) ERROR_raise(kTolFcfFile, __LINE__, 1105005, "Bad appended text position %d", position);
    return position - 1;
}

}  // namespace

void TOL_FEAT_edit_fcfs(tag_t feature, const TOL_FEAT_spec_s& /*spec*/, const TOL_FEAT_fcf_supplier_t& next) {
    TOL_FEAT_of_tag(feature);
    const std::vector<tag_t> own = TOL_FEAT_ask_fcfs(feature);
    // Everything the supplier hands out is taken and checked first.
    std::vector<std::pair<tag_t, TOL_FEAT_fcf_data_s>> taken;
    std::set<tag_t> seen;
    tag_t fcf = 0;
    TOL_FEAT_fcf_data_s data;
    while (next(&fcf, &data)) {
        const FCF* c = fcf ? OM_cast<FCF>(TAG_ask_pointer_of_tag(fcf)) : nullptr;
        if (!c || c->feature != feature || !seen.insert(fcf).second)
            ERROR_raise(kTolFcfFile, __LINE__, TOL_ERR_not_fcf, "%u is not a frame of the feature", fcf);
        if (!tol_fcf_frame_ok(data.frame.frame) || (data.composite && !tol_fcf_frame_ok(data.composite_frame.frame)))
            ERROR_raise(kTolFcfFile, __LINE__, TOL_ERR_bad_frame, "Invalid frame data");
        if (!data.composite) data.composite_frame = TOL_FEAT_fcf_frame_s{};
        taken.emplace_back(fcf, std::move(data));
        data = TOL_FEAT_fcf_data_s{};
    }
    if (seen.size() != own.size())
        ERROR_raise(kTolFcfFile, __LINE__, TOL_ERR_not_fcf, "The edit does not name every frame of the feature");
    for (auto& [tag, d] : taken) {
        FCF* c = tol_fcf_of(tag);
        OM_note_modify(c);
        c->data = std::move(d);
    }
}

tag_t FCF_ask_feature(tag_t fcf) {
    const FCF* c = tol_fcf_of(fcf);
    return TOL_FEAT_is_tolerance_feature(c->feature) ? c->feature : 0;
}

std::vector<std::string> FCF_ask_appended_text(tag_t fcf, int position) {
    return tol_fcf_of(fcf)->data.appended.texts[tol_fcf_position(position)];
}

void FCF_set_appended_text(tag_t fcf, int position, const std::vector<std::string>& lines) {
    FCF* c = tol_fcf_of(fcf);
    const int i = tol_fcf_position(position);
    OM_note_modify(c);
    c->data.appended.texts[i] = lines;
}

tag_t TOL_FEAT_ask_dimension(tag_t feature) {
    for (tag_t i : TOL_FEAT_ask_instances(feature)) {
        const auto* inst = OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(i));
        const OM::Object* a = inst && inst->kind == 0 ? TAG_ask_pointer_of_tag(inst->annotation) : nullptr;
        if (a && a->EntityType() == 26) return inst->annotation;
    }
    return 0;
}

int TOL_FEAT_ask_tol_index(tag_t object) {
    const OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (const auto* c = OM_cast<FCF>(o)) return c->tol_index;
    if (const auto* f = OM_cast<TOL_FEAT_feature>(o)) return f->tol_index;
    return 0;
}

tag_t TOL_FEAT_ask_tol_from_index(tag_t part, int index) {
    if (!part) part = CONTEXT_ask_work_part();
    if (!part || index <= 0) return 0;
    for (tag_t t : OM_ask_part_objects_of_classes(part, {FCF::ThisClassId(), TOL_FEAT_feature::ThisClassId()}))
        if (TOL_FEAT_ask_tol_index(t) == index) return t;
    return 0;
}

std::vector<tag_t> TOL_FEAT_ask_tolerances(tag_t feature) {
    TOL_FEAT_of_tag(feature);
    return {};
}

tag_t TOL_convert_expression(tag_t expression, int units) {
    const EXP_expression* e = EXP::of_tag(expression);
    if (!e) return 0;
    const bool to_mm = units == TOL_units_inch;
    const char* from = to_mm ? "in" : "mm";
    const char* to = to_mm ? "mm" : "in";
    char formula[200];
    std::snprintf(formula, sizeof formula, "%s*%.17g", e->name.c_str(), EXP_convert_value(1.0, from, to));
    return EXP::create_system(e->OwningPart(), formula, to);
}
