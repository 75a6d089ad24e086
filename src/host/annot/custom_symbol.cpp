// Custom symbols of the annotation layer (custom_symbol.h).
#include "host/annot/custom_symbol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/annot/annot_assoc.h"
#include "host/annot/symbol_font.h"
#include "host/annot/text_aid.h"
#include "host/annot/text_layout.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double kCustomPi = 3.14159265358979323846;

bool custom_finite(const double* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

bool custom_alive_in(tag_t object, tag_t part) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o && o->OwningPart() == part;
}

const Annotation* custom_note(tag_t note, tag_t part) {
    if (!custom_alive_in(note, part)) return nullptr;
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(note));
    return a && a->type == ANN_drafting_type && a->subtype == ANN_subtype_note ? a : nullptr;
}

Annotation* custom_instance(tag_t symbol) {
    Annotation* a = OM_cast<Annotation>(symbol ? TAG_ask_pointer_of_tag(symbol) : nullptr);
    if (!a || !a->custom || a->type != ANN_drafting_type || a->subtype != ANN_subtype_user_symbol)
        ERROR_raise("custom_symbol", __LINE__, ANN_ERR_not_custom_symbol, "tag %u is not a custom symbol", symbol);
    return a;
}

// The text a record puts in its note's place.
std::string custom_text_of(const ANN_SYMBOL_text_data_s& t) {
    char buffer[128];
    switch (t.text_type) {
    case 0:
    case 3:
        return t.texts.empty() ? std::string() : t.texts[0];
    case 1:
    case 2:
        return t.current_string >= 0 && static_cast<size_t>(t.current_string) < t.texts.size()
                   ? t.texts[static_cast<size_t>(t.current_string)]
                   : std::string();
    case 4:
        std::snprintf(buffer, sizeof buffer, "%lld %lld %lld", static_cast<long long>(std::trunc(t.values[0])),
                      static_cast<long long>(std::trunc(t.values[1])), static_cast<long long>(std::trunc(t.values[2])));
        return buffer;
    case 5:
        std::snprintf(buffer, sizeof buffer, "%.17g %.17g %.17g", t.values[0], t.values[1], t.values[2]);
        return buffer;
    default:
        ERROR_internal("custom_symbol", __LINE__, "Invalid symbol text type");
    }
}

// The copies of the geometry: each curve sampled, relative to the
// reference point.  Raises ANN_ERR_bad_symbol_objects for a curve without
// finite points.
std::vector<std::vector<std::array<double, 3>>> custom_sample(const std::vector<tag_t>& objects, tag_t base) {
    std::vector<std::vector<std::array<double, 3>>> out;
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    for (tag_t o : objects) {
        if (!CURVE_has_kernel_curve(o)) continue;
        const KN::Curve c = CURVE_ask_kernel_curve(o);
        const KN::Range r = KN::ask_range(c);
        const int n = KN::ask_kind(c) == KN::curve_line ? 1 : ANN_CUSTOM_pieces_per_curve;
        std::vector<std::array<double, 3>> pts;
        for (int i = 0; i <= n; ++i) {
            double p[3];
            KN::evaluate(c, r.start + (r.end - r.start) * i / n, 0, p);
            if (!custom_finite(p, 3))
                ERROR_raise("custom_symbol", __LINE__, ANN_ERR_bad_symbol_objects, "object %u has no finite points", o);
            pts.push_back({p[0], p[1], p[2]});
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]);
        }
        out.push_back(std::move(pts));
    }
    double ref[3] = {0, 0, 0};
    if (base && OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(base)))
        ES_ask_coordinates_of_point(base, ref);
    else if (!out.empty())
        for (int k = 0; k < 3; ++k) ref[k] = lo[k];
    for (auto& l : out)
        for (auto& p : l)
            for (int k = 0; k < 3; ++k) p[k] -= ref[k];
    return out;
}

// A point of the definition placed: turned by the angle about Z, scaled
// about the origin.
std::array<double, 3> custom_place(const std::array<double, 3>& q, const double origin[3], double angle,
                                   double scale) {
    const double c = std::cos(angle * kCustomPi / 180.0), s = std::sin(angle * kCustomPi / 180.0);
    return {origin[0] + scale * (c * q[0] - s * q[1]), origin[1] + scale * (s * q[0] + c * q[1]),
            origin[2] + scale * q[2]};
}

// The point of box position `position` (1 to 9, rows from the upper left).
std::array<double, 3> custom_box_point(const double lo[2], const double hi[2], double z, int position) {
    const int row = (position - 1) / 3, column = (position - 1) % 3;
    return {lo[0] + (hi[0] - lo[0]) * column / 2.0, hi[1] - (hi[1] - lo[1]) * row / 2.0, z};
}

// Draws the instance at its placement and lays its leaders' starts: each
// leaves the box at the position nearest its next point.
void custom_layout(Annotation& a) {
    const ANN_custom_symbol& c = *a.custom;
    a.lines.clear();
    double lo[2] = {a.origin[0], a.origin[1]}, hi[2] = {a.origin[0], a.origin[1]};
    for (size_t i = 0; i < c.polylines.size(); ++i) {
        const auto& l = c.polylines[i];
        for (size_t k = 0; k < l.size(); ++k) {
            const std::array<double, 3> p = custom_place(l[k], a.origin, c.angle, c.scale);
            for (int j = 0; j < 2; ++j) {
                lo[j] = std::min(lo[j], p[j]);
                hi[j] = std::max(hi[j], p[j]);
            }
            if (k == 0) continue;
            const std::array<double, 3> q = custom_place(l[k - 1], a.origin, c.angle, c.scale);
            ANN_line_block b;
            b.number = static_cast<int>(i) + 1;
            b.kind = 4;
            for (int j = 0; j < 3; ++j) {
                b.segment[j] = q[j];
                b.segment[3 + j] = p[j];
            }
            a.lines.push_back(b);
        }
    }
    auto custom = std::make_shared<ANN_custom_symbol>(c);
    custom->attach[0] = custom->attach[1] = 0;
    for (size_t i = 0; i < a.leaders.size(); ++i) {
        ANN_leader& l = a.leaders[i];
        if (l.points.size() < 2) continue;
        const auto& next = l.points[1];
        int best = 5;
        double best_d = HUGE_VAL;
        for (int position = 1; position <= 9; ++position) {
            const auto p = custom_box_point(lo, hi, a.origin[2], position);
            const double d = std::hypot(p[0] - next[0], p[1] - next[1]);
            if (d < best_d) {
                best_d = d;
                best = position;
            }
        }
        l.points[0] = custom_box_point(lo, hi, a.origin[2], best);
        if (i == 0) custom->attach[0] = best;
        custom->attach[1] = best;
    }
    a.custom = custom;
}

// The re-measure of a custom symbol: its leaders follow their objects and
// leave the box where it now lies.
bool custom_remeasure(tag_t symbol) {
    if (!ANN_LEADER_follow_all(symbol)) return false;
    Annotation* a = ANN__annotation_of_tag(symbol);
    OM_note_modify(a);
    custom_layout(*a);
    return true;
}

int custom_check(const ANN_SYMBOL_definition_data_s& d, const LEADER_spec_s* leaders, int num_leaders, double angle,
                 double scale, const double origin[3], tag_t part) {
    for (tag_t o : d.objects)
        if (!custom_alive_in(o, part) || OM_cast<Annotation>(TAG_ask_pointer_of_tag(o))) return ANN_ERR_bad_symbol_objects;
    if (d.base_object && !custom_alive_in(d.base_object, part)) return ANN_ERR_bad_symbol_objects;
    for (const auto& e : d.entries)
        if (!custom_alive_in(e.second, part)) return ANN_ERR_bad_symbol_objects;
    for (const auto& t : d.texts) {
        if (!custom_note(t.note, part)) return ANN_ERR_bad_object;
        if (t.text_type < 0 || t.text_type > 5) ERROR_internal("custom_symbol", __LINE__, "Invalid symbol text type");
        if (!custom_finite(t.values, 3)) return ERROR_bad_argument_code;
    }
    if (d.objects.empty() && d.texts.empty()) return ANN_ERR_no_components;
    if (d.objects.size() > static_cast<size_t>(ANN_max_associations) || d.texts.size() > static_cast<size_t>(ANN_max_texts) ||
        d.entries.size() > static_cast<size_t>(ANN_max_associations))
        return ERROR_bad_argument_code;
    if (!std::isfinite(angle) || !std::isfinite(scale) || !(scale > 0) || !custom_finite(origin, 3))
        return ERROR_bad_argument_code;
    if (num_leaders < 0 || num_leaders > ANN_max_leaders) return ERROR_bad_argument_code;
    for (int i = 0; i < num_leaders; ++i) {
        const LEADER_spec_s& l = leaders[i];
        if (l.orientation < -1 || l.orientation > 4)
            ERROR_internal("custom_symbol", __LINE__, "Invalid leader orientation");
        if (l.points.size() + 2 > static_cast<size_t>(ANN_max_leader_points)) return ERROR_bad_argument_code;
        for (const auto& p : l.points)
            if (!custom_finite(p.data(), 3)) return ERROR_bad_argument_code;
        if (!custom_alive_in(l.object, part)) return ANN_ERR_bad_object;
        if (l.view && !TAG_ask_pointer_of_tag(l.view)) return ANN_ERR_bad_view;
    }
    return 0;
}

}  // namespace

void ANN_SYMBOL_init_definition_data(ANN_SYMBOL_definition_data_s* data) { *data = ANN_SYMBOL_definition_data_s(); }
void ANN_SYMBOL_init_text_data(ANN_SYMBOL_text_data_s* text) { *text = ANN_SYMBOL_text_data_s(); }
void ANN_SYMBOL_free_definition_symbol_data(ANN_SYMBOL_definition_data_s* data) { *data = ANN_SYMBOL_definition_data_s(); }
void LEADER_init_default_spec(LEADER_spec_s* spec) { *spec = LEADER_spec_s(); }
void LEADER_free_specs(std::vector<LEADER_spec_s>* specs) { specs->clear(); }

tag_t TRX::Annot::UserSymbolFactory::SingleUnisymInstance(const ANN_SYMBOL_definition_data_s& d,
                                                          const LEADER_spec_s* leaders, int num_leaders, double angle,
                                                          double scale, const double origin[3], int* status) {
    HOST__check_fault("UserSymbolFactory::SingleUnisymInstance");
    *status = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (int rc = custom_check(d, leaders, num_leaders, angle, scale, origin, part)) {
        *status = rc;
        return 0;
    }
    auto c = std::make_shared<ANN_custom_symbol>();
    if (d.base_object) c->name = TAG_ask_pointer_of_tag(d.base_object)->Name();
    for (tag_t o : d.objects) c->objects.push_back(ANN_make_ref(o));
    c->base = ANN_make_ref(d.base_object);
    for (const auto& e : d.entries) {
        c->entry_words.push_back(e.first);
        c->entry_objects.push_back(ANN_make_ref(e.second));
    }
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_user_symbol;
    for (int k = 0; k < 3; ++k) a.origin[k] = origin[k];
    for (const auto& t : d.texts) {
        ANN_custom_text x;
        x.note = ANN_make_ref(t.note);
        x.type = t.text_type;
        x.title = t.title;
        for (int k = 0; k < 3; ++k) x.values[k] = t.values[k];
        x.current = t.current_string;
        if (t.text_type == 1 || t.text_type == 2)
            x.strings = t.texts;
        else if (!t.texts.empty())
            x.text = t.texts[0];
        a.texts.push_back(custom_text_of(t));
        c->texts.push_back(std::move(x));
    }
    c->polylines = custom_sample(d.objects, d.base_object);
    size_t segments = 0;
    for (const auto& l : c->polylines) segments += l.size() - 1;
    if (segments > static_cast<size_t>(ANN_max_blocks)) {
        *status = ANN_ERR_bad_symbol_objects;
        return 0;
    }
    c->angle = angle;
    c->scale = scale;
    a.custom = c;
    a.int_params.assign(static_cast<size_t>(ANN_int_first_leader_type + num_leaders), 0);
    a.int_params[ANN_USRSYM_int_kind] = ANN_USRSYM_kind_custom;
    a.int_params[ANN_int_leader_count] = num_leaders;
    a.new_leaders = true;
    for (int i = 0; i < num_leaders; ++i) {
        const LEADER_spec_s& s = leaders[i];
        a.int_params[static_cast<size_t>(ANN_int_first_leader_type + i)] = s.orientation;
        ANN_leader l;
        l.points.push_back({origin[0], origin[1], origin[2]});
        for (const auto& p : s.points) l.points.push_back(p);
        // The end: on the object, where following puts it (below).
        double end[3];
        if (OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(s.object)))
            ES_ask_coordinates_of_point(s.object, end);
        else
            for (int k = 0; k < 3; ++k) end[k] = l.points.back()[k];
        if (CURVE_has_kernel_curve(s.object)) {
            const KN::Closest near = KN::closest_point(CURVE_ask_kernel_curve(s.object), end);
            for (int k = 0; k < 3; ++k) end[k] = near.point[k];
        }
        l.points.push_back({end[0], end[1], end[2]});
        a.leaders.push_back(l);
        ANN_association as;
        ANN_ASSOC_init_assoc_object(&as.data);
        as.object = ANN_make_ref(s.object);
        as.view = ANN_make_ref(s.view);
        a.associations.push_back(as);
        a.associativities.push_back(ANN_LEADER_follow_record(s.object, s.view, end));
    }
    custom_layout(a);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const tag_t made = ANN_create(part, a, identity);
    ANN_LEADER_attach_made(made);
    Annotation* m = ANN__annotation_of_tag(made);
    custom_layout(*m);
    // The notes carry the texts that replace their last blocks.
    for (const auto& t : d.texts) {
        Annotation* note = ANN__annotation_of_tag(t.note);
        if (note->texts.empty() && note->added_blocks.empty()) continue;
        if (t.text_type == 1 || t.text_type == 2) {
            if (t.current_string < 0) continue;
        }
        const std::string text = custom_text_of(t);
        OM_note_modify(note);
        if (!note->added_blocks.empty())
            note->added_blocks.back().lines = {text};
        else
            note->texts = {ANN_TEXT_store_references(part, text)};
    }
    return made;
}

void ds0316(const std::vector<tag_t>& objects) {
    HOST__check_fault("ds0316");
    for (tag_t o : objects)
        if (o && TAG_ask_pointer_of_tag(o)) ES_write_blank_status(o, 1);
}

bool ANN_USRSYM_is_unified_symbol(tag_t symbol) {
    const Annotation* a = OM_cast<Annotation>(symbol ? TAG_ask_pointer_of_tag(symbol) : nullptr);
    return a && a->custom && a->type == ANN_drafting_type && a->subtype == ANN_subtype_user_symbol;
}

const ANN_custom_symbol& ANN_SYMBOL_ask_symbol_data(tag_t symbol) { return *custom_instance(symbol)->custom; }

tag_t ANN_SYMBOL__ask_text_note_tag(tag_t symbol, int index) {
    const Annotation* a = custom_instance(symbol);
    const auto& texts = a->custom->texts;
    tag_t t = index >= 0 && static_cast<size_t>(index) < texts.size()
                  ? ANN_resolve_ref(a->OwningPart(), texts[static_cast<size_t>(index)].note)
                  : 0;
    if (!t || !TAG_ask_pointer_of_tag(t))
        ERROR_raise("custom_symbol", __LINE__, ANN_ERR_no_symbol_data, "the note of text %d is gone", index);
    return t;
}

tag_t ANN_SYMBOL__ask_geometry_tag(tag_t symbol, int index) {
    const Annotation* a = custom_instance(symbol);
    const auto& objects = a->custom->objects;
    tag_t t = index >= 0 && static_cast<size_t>(index) < objects.size()
                  ? ANN_resolve_ref(a->OwningPart(), objects[static_cast<size_t>(index)])
                  : 0;
    if (!t || !TAG_ask_pointer_of_tag(t))
        ERROR_raise("custom_symbol", __LINE__, ANN_ERR_no_symbol_data, "piece %d is gone", index);
    return t;
}

void ANN_CUSTOM_ask_placement(tag_t symbol, double origin[3], double* angle, double* scale) {
    const Annotation* a = custom_instance(symbol);
    for (int k = 0; k < 3; ++k) origin[k] = a->origin[k];
    *angle = a->custom->angle;
    *scale = a->custom->scale;
}

void ANN_CUSTOM_set_placement(tag_t symbol, const double origin[3], double angle, double scale) {
    HOST__check_fault("ANN_CUSTOM_set_placement");
    Annotation* a = custom_instance(symbol);
    if (!custom_finite(origin, 3) || !std::isfinite(angle) || !std::isfinite(scale) || !(scale > 0))
        ERROR_raise("custom_symbol", __LINE__, ERROR_bad_argument_code, "placement not finite or scale not above 0");
    OM_note_modify(a);
    for (int k = 0; k < 3; ++k) a->origin[k] = origin[k];
    auto c = std::make_shared<ANN_custom_symbol>(*a->custom);
    c->angle = angle;
    c->scale = scale;
    a->custom = c;
    custom_layout(*a);
    ANNOT_log_for_update(symbol);
}

int ANN_CUSTOM_ask_leader_orientation(tag_t symbol, int index) {
    const Annotation* a = custom_instance(symbol);
    const size_t at = static_cast<size_t>(ANN_int_first_leader_type + index);
    return index >= 0 && at < a->int_params.size() ? a->int_params[at] : -1;
}

void ANN_CUSTOM_ask_attach_locations(tag_t symbol, int locations[2]) {
    const Annotation* a = custom_instance(symbol);
    locations[0] = a->custom->attach[0];
    locations[1] = a->custom->attach[1];
}

bool ANN_CUSTOM_remeasure(tag_t symbol) { return custom_remeasure(symbol); }
