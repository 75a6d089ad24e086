// Callout texts of the tolerancing layer (frames, dimensional and depth
// tolerances, datums, threads), tolerance index strings, the callout
// rules of a part's model, composite frames' tiers, the standard's
// re-laying of table instances, and the copy of model tolerancing into a
// member view.  docs/host/tol.md gives the text forms.
#include "host/tol/tol_callout.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "host/annot/annot.h"
#include "host/annot/origin.h"
#include "host/annot/text_aid.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/text/text.h"
#include "host/update/update.h"

using namespace TRX;

namespace {

constexpr const char* kTolCalloutFile = "tol_callout";
// The stage that lays table instances anew after the standard changed:
// after the tolerancing stage, before the drawing views.
constexpr int kTolCalloutStageOrder = 60;

struct TolCalloutState {
    int laid_standard = 0;  // the standard the table instances were laid under
};
TolCalloutState& tol_callout_state() {
    static TolCalloutState* s = new TolCalloutState;
    return *s;
}

template <class T>
T* tol_callout_cast(tag_t tag) {
    return tag != 0 ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

TOL_FEAT_model* tol_callout_model(tag_t part) {
    return OM_find_in_part<TOL_FEAT_model>(part, [](const TOL_FEAT_model&) { return true; });
}

int tol_callout_rules_of(tag_t object) {
    const OM::Object* o = TAG_ask_pointer_of_tag(object);
    const TOL_FEAT_model* m = o ? tol_callout_model(o->OwningPart()) : nullptr;
    return m ? m->callout_rules : 0;
}

// A value of the part's unit system: the expression's value when it has one.
double tol_callout_value(const TOL_FEAT_value_s& v, bool inch, int* decimals) {
    *decimals = inch ? v.inch_decimals : v.mm_decimals;
    const tag_t e = inch ? v.inch_expression : v.mm_expression;
    if (!v.constant && e && TAG_ask_pointer_of_tag(e)) return EXP::ask_value(e);
    return inch ? v.inch_value : v.mm_value;
}

std::string tol_callout_number(double value, int decimals, int rules) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    if ((rules & TOL_CALLOUT_no_trailing_zeros) && s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

bool tol_callout_inch(tag_t object) {
    const OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o && TOL_ask_part_units(o->OwningPart()) == TOL_units_inch;
}

const char* tol_callout_characteristic(int host) {
    static const char* const names[] = {"STRAIGHTNESS",     "FLATNESS",     "CYLINDRICITY",  "CIRCULARITY",
                                        "LINE PROFILE",     "SURFACE PROFILE", "ANGULARITY", "PERPENDICULARITY",
                                        "PARALLELISM",      "POSITION",     "CONCENTRICITY", "SYMMETRY",
                                        "CIRCULAR RUNOUT",  "TOTAL RUNOUT"};
    return host >= 2 && host <= 15 ? names[host - 2] : "?";
}

// A material modifier's text: (S) only where the standard or the rules ask.
std::string tol_callout_modifier(int host, int rules) {
    switch (host) {
    case 16: return "<#M>";
    case 17: return "<#L>";
    case 18: return (rules & TOL_CALLOUT_always_rfs) || TOL_FEAT_ask_gdt_standard() != 3 ? "(S)" : "";
    case 22: return "<#P>";
    default: return "";
    }
}

std::string tol_callout_zone_shape(int host) {
    switch (host) {
    case 6: return "<#D>";
    case 7: return "S<#D>";
    case 9: return "<#SQ>";
    default: return "";
    }
}

std::string tol_callout_datum_label(tag_t datum) {
    if (!datum || !TOL_FEAT_is_datum_object(datum)) return "?";
    return TOL_FEAT_ask_datum_callout(TOL_FEAT_ask_datum_feature(datum));
}

std::string tol_callout_frame(const TOL_FEAT_fcf_data_s& data, const TOL_FEAT_fcf_frame_s& frame, bool inch,
                              int rules) {
    std::string s = "<&70>";
    s += tol_callout_characteristic(data.characteristic);
    s += "<+>";
    s += tol_callout_zone_shape(frame.zone.zone_shape);
    int decimals = 0;
    const double value = tol_callout_value(frame.zone.value, inch, &decimals);
    s += tol_callout_number(value, decimals, rules);
    s += tol_callout_modifier(frame.zone.material_modifier, rules);
    if (frame.frame && TOL_FEAT_is_datum_reference_frame(frame.frame)) {
        const TOL_FEAT_frame_data_s refs = TOL_FEAT_ask_frame_data(frame.frame);
        for (const TOL_FEAT_datum_ref_s& r : refs.refs) {
            if (!r.datum) break;
            s += "<+>";
            s += tol_callout_datum_label(r.datum);
            for (int m : r.modifiers) s += tol_callout_modifier(m, rules);
        }
    }
    return s + "<&90>";
}

// "<value>", "±t" or "+u/-l" of a size record.
std::string tol_callout_size_record(const TOL_FEAT_size_s& size, bool inch, int rules) {
    int d0 = 0, d1 = 0;
    const double upper = tol_callout_value(size.block.values[0], inch, &d0);
    const double lower = tol_callout_value(size.block.values[1], inch, &d1);
    const int decimals = inch ? size.inch_decimals : size.mm_decimals;
    if (size.value_count_kind != 3 && size.value_count_kind != 4) return "";  // no values count (a thread's)
    if (size.value_count_kind != 4) return " +/-" + tol_callout_number(std::fabs(upper), decimals, rules);
    auto signed_text = [&](double v) {
        const std::string digits = tol_callout_number(std::fabs(v), decimals, rules);
        if (digits.find_first_not_of("0.") == std::string::npos) return std::string("0");
        return (v < 0 ? "-" : "+") + digits;
    };
    return " " + signed_text(upper) + "/" + signed_text(lower);
}

std::string tol_callout_size_prefix(const TOL_FEAT_feature& f) {
    return TOL_FEAT_is_size_type(f.feature_type) && f.feature_type != TOL_FEAT_slot && f.feature_type != TOL_FEAT_tab
               ? "<#D>"
               : "";
}

void tol_callout_reset() { tol_callout_state() = TolCalloutState{}; }
const HOST_reset_registration tol_callout_registration{
    {"tolerancing callouts", HOST_RESET_service, nullptr, tol_callout_reset}};

void tol_callout_stage() {
    TolCalloutState& s = tol_callout_state();
    if (s.laid_standard == TOL_FEAT_ask_gdt_standard()) return;
    s.laid_standard = TOL_FEAT_ask_gdt_standard();
    TOL_FEAT_update_instances();
}

const bool tol_callout_registered = [] {
    UPDATE_register_stage("tolerancing callouts", kTolCalloutStageOrder, tol_callout_stage);
    return true;
}();

}  // namespace

// --- Datum reference frames ------------------------------------------------------------

bool TOL_FEAT_is_single_frame(tag_t frame) {
    const auto* f = tol_callout_cast<TOL_FEAT_drf_single>(frame);
    return f && !OM_cast<TOL_FEAT_drf_composite>(f);
}

bool TOL_FEAT_ask_composite_frame(tag_t frame, tag_t* base, int* precedence) {
    const auto* c = tol_callout_cast<TOL_FEAT_drf_composite>(frame);
    if (!c) return false;
    *base = c->base;
    *precedence = c->precedence;
    return true;
}

void TOL_FEAT_set_composite_frame(tag_t frame, tag_t base, int precedence) {
    auto* c = tol_callout_cast<TOL_FEAT_drf_composite>(frame);
    if (!c || !TOL_FEAT_is_single_frame(base) || precedence < 0 || precedence > 3)
        ERROR_raise(kTolCalloutFile, __LINE__, TOL_ERR_bad_frame, "Invalid composite frame %u", frame);
    if (c->base == base && c->precedence == precedence) return;
    OM_note_modify(c);
    c->base = base;
    c->precedence = precedence;
}

// --- Callouts --------------------------------------------------------------------------------

std::vector<std::string> FCF_ask_callout_strings(tag_t fcf) {
    const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
    const bool inch = tol_callout_inch(fcf);
    const int rules = tol_callout_rules_of(fcf);
    std::vector<std::string> out{tol_callout_frame(data, data.frame, inch, rules)};
    if (data.composite) out.push_back(tol_callout_frame(data, data.composite_frame, inch, rules));
    return out;
}

std::string TOL_FEAT_ask_directed_callout(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    if (!f->has_directed) return "";
    const bool inch = tol_callout_inch(feature);
    const int rules = tol_callout_rules_of(feature);
    const std::optional<TOL_FEAT_dimension_spec_s> d = TOL_FEAT_ask_directed_dimension(feature);
    const int decimals = d && d->has_tolerance ? (inch ? d->tolerance.inch_decimals : d->tolerance.mm_decimals) : 3;
    std::string s = tol_callout_number(TOL_FEAT_measure_directed(feature), decimals, rules);
    if (d && d->has_tolerance) s += tol_callout_size_record(d->tolerance, inch, rules);
    return s;
}

std::string TOL_FEAT_ask_dimension_callout(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    const bool inch = tol_callout_inch(feature);
    const int rules = tol_callout_rules_of(feature);
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    if (!spec) return "";
    const bool wall = spec->kind == TOL_dim_kind_wall;
    const double size = wall ? TOL_FEAT_measure_wall(feature) : TOL_FEAT_ask_size(feature);
    int decimals = spec->has_tolerance ? (inch ? spec->tolerance.inch_decimals : spec->tolerance.mm_decimals) : 0;
    if (decimals <= 0) decimals = 3;
    std::string s = (wall ? std::string() : tol_callout_size_prefix(*f)) + tol_callout_number(size, decimals, rules);
    if (spec->dimension_type == TOL_dim_limits_fits && spec->has_fits) {
        const std::string& designation = inch ? spec->fits.inch : spec->fits.metric;
        const int number = inch ? spec->fits.inch_number : spec->fits.metric_number;
        if (!designation.empty()) s += designation + (number > 0 ? std::to_string(number) : std::string());
    }
    if (spec->has_tolerance) s += tol_callout_size_record(spec->tolerance, inch, rules);
    return s;
}

std::string TOL_FEAT_ask_depth_callout(tag_t feature) {
    TOL_FEAT_of_tag(feature);
    const TOL_FEAT_dimension_spec_s depth = TOL_FEAT_ask_depth_spec(feature);
    if (!depth.has_tolerance) return "";
    const bool inch = tol_callout_inch(feature);
    const int rules = tol_callout_rules_of(feature);
    const int decimals = inch ? depth.tolerance.inch_decimals : depth.tolerance.mm_decimals;
    return "<#DP>" + tol_callout_number(TOL_FEAT_measure_depth(feature), decimals, rules) +
           tol_callout_size_record(depth.tolerance, inch, rules);
}

std::string TOL_FEAT_ask_datum_callout(tag_t feature) {
    if (!TOL_FEAT_is_tolerance_feature(feature)) return "?";
    const std::vector<tag_t> datums = TOL_FEAT_ask_datums(feature);
    if (datums.empty()) return "?";
    const tag_t d = datums.front();
    const int kind = TOL_FEAT_ask_datum_kind(d);
    if (kind == TOL_datum_multiple) {
        std::string s;
        for (tag_t m : TOL_FEAT_ask_datum_data(d).multiple.datums) {
            if (!s.empty()) s += "-";
            s += TOL_FEAT_is_datum_object(m) ? TOL_FEAT_ask_datum_label(m) : std::string("?");
        }
        return s;
    }
    const std::string label = TOL_FEAT_ask_datum_label(d);
    if (kind == TOL_datum_identifier) return label;
    return label + std::to_string(TOL_FEAT_ask_datum_data(d).ident.ident_value);
}

std::string TOL_FEAT_thd_ask_feature_display_string(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    if (!spec || !spec->has_tolerance || !spec->tolerance.has_thread) return "";
    const TOL_FEAT_thread_s& t = spec->tolerance.thread;
    if (TOL_FEAT_thd_ask_thread_unit(feature) == 1) return std::to_string(t.unit1_number) + "A";
    const std::string pitch = std::to_string(t.unit0_number1) + t.unit0_text1;
    const std::string crest = std::to_string(t.unit0_number2) + t.unit0_text2;
    return pitch == crest ? pitch : pitch + crest;
}

// --- Indexes ------------------------------------------------------------------------------------

std::string TOL_FEAT_ask_tol_index_string(tag_t object) {
    const int index = TOL_FEAT_ask_tol_index(object);
    if (index <= 0) return "";
    const std::string n = std::to_string(index);
    switch (TOL_FEAT_ask_index_display()) {
    case 1: return "[" + n + "]";
    case 2: return "T" + n;
    default: return n;
    }
}

// --- Callout rules --------------------------------------------------------------------------

tag_t TOL_FEAT_ask_tolerance_model(tag_t part) {
    const OM::Object* p = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!p || p->OwningPart() != part) return 0;
    TOL_FEAT_ensure_initialized(part);
    const TOL_FEAT_model* m = tol_callout_model(part);
    return m ? m->Tag() : 0;
}

int TOL_FEAT_ask_callout_rules(tag_t part) {
    const TOL_FEAT_model* m = tol_callout_model(part);
    return m ? m->callout_rules : 0;
}

void TOL_FEAT_set_callout_rules(tag_t part, int rules) {
    TOL_FEAT_model* m = tol_callout_model(part);
    if (!m) ERROR_raise(kTolCalloutFile, __LINE__, TOL_ERR_no_keyword_table, "%u has no tolerance model", part);
    if (m->callout_rules == rules) return;
    OM_note_modify(m);
    m->callout_rules = rules;
}

int TOL_FEAT_reset_callout_rules(tag_t part, int /*first*/, int /*second*/) {
    TOL_FEAT_set_callout_rules(part, 0);
    return 0;
}

// --- Model tolerancing in a member view --------------------------------------------------------

namespace {

bool tol_callout_same_rows(tag_t a, tag_t b) {
    double ma[9], mb[9];
    VIEW_ask_matrix(a, ma);
    VIEW_ask_matrix(b, mb);
    for (int i = 0; i < 9; ++i)
        if (std::fabs(ma[i] - mb[i]) > 1e-9) return false;
    return true;
}

std::unique_ptr<TOL_FEAT_instance> tol_callout_new_like(const TOL_FEAT_instance& source) {
    if (OM_cast<TOL_FEAT_table_instance>(&source)) return std::make_unique<TOL_FEAT_table_instance>();
    if (OM_cast<TOL_FEAT_ident_instance>(&source)) return std::make_unique<TOL_FEAT_ident_instance>();
    if (OM_cast<TOL_FEAT_target_instance>(&source)) return std::make_unique<TOL_FEAT_target_instance>();
    return std::make_unique<TOL_FEAT_instance>();
}

}  // namespace

int TOL_FEAT_inherit_gdt_in_orientation(tag_t target) {
    if (!VIEW_is_drafting_member(target))
        ERROR_raise(kTolCalloutFile, __LINE__, TOL_ERR_not_member_view, "%u is not a member view", target);
    const tag_t part = TAG_ask_pointer_of_tag(target)->OwningPart();
    const tag_t drawing = DMV_ask_drawing_of_view(target);
    std::vector<const TOL_FEAT_instance*> sources, present;
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_instance::ThisClassId())) {
        const auto* inst = tol_callout_cast<TOL_FEAT_instance>(t);
        if (!inst || !TAG_ask_pointer_of_tag(inst->feature)) continue;
        if (inst->view == target) {
            present.push_back(inst);
        } else if (inst->view && TAG_ask_pointer_of_tag(inst->view) && VIEW_is_modeling_type(inst->view) &&
                   tol_callout_same_rows(inst->view, target)) {
            sources.push_back(inst);
        }
    }
    int made = 0;
    for (const TOL_FEAT_instance* src : sources) {
        bool copied = false;
        for (const TOL_FEAT_instance* p : present) copied = copied || (p->feature == src->feature && p->kind == src->kind);
        const auto* shown = tol_callout_cast<ANNOT::Annotation>(src->annotation);
        if (copied || !shown) continue;
        std::vector<TEXT_s*> texts;
        for (const std::string& line : shown->texts.empty() ? std::vector<std::string>{""} : shown->texts)
            texts.push_back(TEXT_create_string(line.c_str()));
        tag_t note = 0;
        const int rc = DRF_create_note(static_cast<int>(texts.size()), texts.data(), src->origin, 0, &note);
        for (TEXT_s* t : texts) TEXT_free(t);
        if (rc != 0) ERROR_raise(kTolCalloutFile, __LINE__, rc, "The copy of an instance was not made");
        ANN_transfer_annotation_to_drawing(note, target, drawing, false);
        std::unique_ptr<TOL_FEAT_instance> owned = tol_callout_new_like(*src);
        TOL_FEAT_instance* copy = owned.get();
        copy->kind = src->kind;
        copy->feature = src->feature;
        copy->view = target;
        double sheet[2] = {0, 0};
        MAP_model_to_drawing(target, src->origin, sheet);
        copy->origin[0] = sheet[0];
        copy->origin[1] = sheet[1];
        copy->origin[2] = 0;
        copy->association = src->association;
        copy->annotation = note;
        OM_add_object(std::move(owned), part);
        ++made;
    }
    return made;
}
