// Notes, labels, ID symbols and GD&T symbols of the annotation layer, and
// their leaders that follow their objects (text_aid.h).
#include "host/annot/text_aid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "host/annot/annot_assoc.h"
#include "host/annot/text_layout.h"
#include "host/curve/curve.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/text.h"

using TRX::ANNOT::Annotation;

namespace {

bool taid_finite(const double* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

void taid_init_slot(ANN_leader_slot_s* s) { std::memset(s, 0, sizeof *s); }

void taid_free_texts(TEXT_s** text, int n) {
    if (!text) return;
    for (int i = 0; i < n; ++i) TEXT_free(text[i]);
    SM_free(text);
}

// The matrix of a new annotation: the work view's orientation.
void taid_matrix(double m[9]) {
    ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
    ANN_TMP_init_creation(tmp);
    ANN_TMP_ask_matrix(tmp, m);
}

// The texts of a record as the annotation keeps them.
// The lines as UTF-8: 0, ANN_ERR_no_text for none (or a missing one), or
// ANN_ERR_too_much_text for more than an annotation holds.
int taid_texts(TEXT_s* const* text, int n, std::vector<std::string>* out) {
    if (n < 1 || !text) return ANN_ERR_no_text;
    if (n > ANN_max_texts) return ANN_ERR_too_much_text;
    for (int i = 0; i < n; ++i) {
        if (!text[i]) return ANN_ERR_no_text;
        out->push_back(TEXT_ask_utf8(text[i]));
    }
    return 0;
}

bool taid_is_annotation(tag_t object) { return OM_cast<Annotation>(TAG_ask_pointer_of_tag(object)) != nullptr; }

}  // namespace

// How the point follows the object, from the object as it is now.
ANNOT_associativity_s ANN_LEADER_follow_record(tag_t object, tag_t view, const double point[3]) {
    ANNOT_associativity_s r;
    ANNOT_init_associativity(&r);
    r.words[1] = ANN_follow_fixed;
    r.words[3] = static_cast<int>(view);
    std::memcpy(r.reals, point, 3 * sizeof(double));
    if (object == 0 || !TAG_ask_pointer_of_tag(object)) return r;
    if (CURVE_has_kernel_curve(object)) {
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::Range range = KN::ask_range(c);
        KN::Closest near = KN::closest_point(c, point);
        double span = range.end - range.start;
        r.words[1] = ANN_follow_curve;
        r.reals[6] = span > 0 ? (near.parameter - range.start) / span : 0.0;
    } else if (auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object))) {
        r.words[1] = ANN_follow_point;
        (void)p;
    } else if (const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(object))) {
        r.words[1] = ANN_follow_annotation;
        for (int i = 0; i < 3; ++i) r.reals[3 + i] = point[i] - a->origin[i];
    }
    return r;
}

namespace {

// Fills the annotation's leaders from the record's slots.
void taid_leaders(Annotation& a, const ANN_leader_slot_s* slots, int n, int leader_type) {
    a.new_leaders = true;
    a.int_params.resize(static_cast<size_t>(ANN_TXT_int_count + n), 0);
    a.int_params[ANN_int_leader_count] = n;
    for (int i = 0; i < n; ++i) {
        const ANN_leader_slot_s& s = slots[i];
        a.int_params[static_cast<size_t>(ANN_int_first_leader_type + i)] = leader_type;
        ANN_leader l;
        l.kind = ANN_leader_polyline;
        l.points.push_back({a.origin[0], a.origin[1], a.origin[2]});
        int kept = std::clamp(s.num_points, 0, ANN_max_leader_inter_points);
        for (int k = 0; k < kept; ++k) l.points.push_back({s.points[k][0], s.points[k][1], s.points[k][2]});
        l.points.push_back({s.point[0], s.point[1], s.point[2]});
        a.leaders.push_back(l);
        tag_t object = s.no_object ? 0 : s.object;
        ANN_association as;
        ANN_ASSOC_init_assoc_object(&as.data);
        as.data.type = object ? ANN_ASSOC_none : ANN_ASSOC_drawing_position;
        as.data.position[0] = s.point[0];
        as.data.position[1] = s.point[1];
        as.object = ANN_make_ref(object);
        as.view = ANN_make_ref(s.view);
        a.associations.push_back(as);
        a.associativities.push_back(ANN_LEADER_follow_record(object, s.view, s.point));
    }
}

// Every point of a record finite, every leader's object and view alive.
int taid_check_slots(const ANN_leader_slot_s* slots, int n) {
    for (int i = 0; i < n; ++i) {
        const ANN_leader_slot_s& s = slots[i];
        if (!taid_finite(s.point, 3)) return ANN_ERR_bad_parameter;
        for (int k = 0; k < std::clamp(s.num_points, 0, ANN_max_leader_inter_points); ++k)
            if (!taid_finite(s.points[k], 3)) return ANN_ERR_bad_parameter;
        // A leader's object is live and of the work part the text aid is made in.
        if (!s.no_object && s.object != 0) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(s.object);
            if (!o || o->OwningPart() != CONTEXT_ask_work_part()) return ANN_ERR_bad_object;
        }
        if (s.view != 0 && !TAG_ask_pointer_of_tag(s.view)) return ANN_ERR_bad_view;
    }
    return 0;
}

Annotation* taid_make(Annotation& a) {
    double m[9];
    taid_matrix(m);
    tag_t made = ANN_create(CONTEXT_ask_work_part(), a, m);
    ANN_LEADER_attach_made(made);
    return ANN__annotation_of_tag(made);
}

// The re-measure of a text aid: every following leader re-placed from its
// object; false when one of those objects is gone.
bool taid_remeasure(tag_t annotation) { return ANN_LEADER_follow_all(annotation); }

const bool taid_registered = [] {
    for (int subtype = 1; subtype <= 4; ++subtype) ANNOT_register_remeasure(ANN_drafting_type, subtype, taid_remeasure);
    ANNOT_register_remeasure(ANN_drafting_type, ANN_subtype_weld_symbol, taid_remeasure);
    return true;
}();

}  // namespace

void ANN_LEADER_attach_made(tag_t made) {
    Annotation* out = ANN__annotation_of_tag(made);
    // The associativities' objects as lasting references.
    for (size_t i = 0; i < out->associativities.size(); ++i) {
        tag_t object = static_cast<tag_t>(out->associativities[i].words[0]);
        if (i < out->associations.size()) object = ANN_resolve_ref(CONTEXT_ask_work_part(), out->associations[i].object);
        out->associativity_objects[i] = ANN_make_ref(object);
        // A leader that follows its object joins the layer's associativity:
        // a change of the object re-places the leader at the next update.
        if (object && TAG_ask_pointer_of_tag(object) && out->associativities[i].words[1] != ANN_follow_fixed) {
            ANNOT_add_dependency(made, object);
            // The leader ends on its object from the start, where the
            // update would put it (a point picked in a view lies on the
            // view's plane, off an edge seen edge-on).
            ANN_leader_follow(made, static_cast<int>(i));
        }
    }
}

bool ANN_LEADER_follow_all(tag_t annotation) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    const size_t n = std::min(a->associativity_objects.size(), a->associativities.size());
    for (size_t i = 0; i < n; ++i) {
        const ANN_object_ref& ref = a->associativity_objects[i];
        if (a->associativities[i].words[1] == ANN_follow_fixed || (ref.tag == 0 && !ref.by_name)) continue;
        if (ANN_resolve_ref(a->OwningPart(), ref) == 0) return false;
        ANN_leader_follow(annotation, static_cast<int>(i));
    }
    return true;
}

// --- Records --------------------------------------------------------------------------

void ANN_TMP_set_frame_corner(ANN_TMP_data_s* tmp, int corner) {
    if (corner < 1 || corner > 4) ERROR_raise("text_aid", __LINE__, ANN_ERR_bad_parameter, "frame corner %d", corner);
    tmp->frame_corner = corner;
}

void ANN_LABEL_init_creation_defaults(ANN_LABEL_data_s* data) {
    data->text = nullptr;
    data->num_text = 0;
    std::memset(data->origin, 0, sizeof data->origin);
    data->num_leaders = 0;
    taid_init_slot(&data->leaders[0]);
    data->text_above_leader = 0;
}

void ANN_GDT_init_creation_defaults(ANN_GDT_data_s* data) {
    data->text = nullptr;
    data->num_text = 0;
    std::memset(data->origin, 0, sizeof data->origin);
    data->num_leaders = 0;
    for (auto& s : data->leaders) taid_init_slot(&s);
    data->leader_mode = -1;
    data->leader_location = 0;
    data->attach_kind = 1;
    data->frame.frame_corner = 0;
}

void ANN_LABEL_free_data(ANN_LABEL_data_s* data) {
    taid_free_texts(data->text, data->num_text);
    data->text = nullptr;
    data->num_text = 0;
}

void ANN_GDT_free_data(ANN_GDT_data_s* data) {
    taid_free_texts(data->text, data->num_text);
    data->text = nullptr;
    data->num_text = 0;
}

// --- Factories ----------------------------------------------------------------------------

Annotation* TRX::Annot::LabelObjectFactory::FromLabelData(const ANN_LABEL_data_s* data, int* status) {
    *status = 0;
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_label;
    if ((*status = taid_texts(data->text, data->num_text, &a.texts)) != 0) return nullptr;
    int n = std::clamp(data->num_leaders, 0, 1);
    if (!taid_finite(data->origin, 3) || data->num_leaders != n) {
        *status = ANN_ERR_bad_parameter;
        return nullptr;
    }
    if ((*status = taid_check_slots(data->leaders, n)) != 0) return nullptr;
    std::memcpy(a.origin, data->origin, sizeof a.origin);
    taid_leaders(a, data->leaders, n, 1);
    a.int_params[ANN_TXT_int_text_above] = data->text_above_leader;
    return taid_make(a);
}

Annotation* TRX::Annot::LabelLikeFactory::FromShape(Annotation& shape, const ANN_leader_slot_s& leader, int* status) {
    *status = 0;
    if (shape.texts.empty()) {
        *status = ANN_ERR_no_text;
        return nullptr;
    }
    if (!taid_finite(shape.origin, 3)) {
        *status = ANN_ERR_bad_parameter;
        return nullptr;
    }
    if ((*status = taid_check_slots(&leader, 1)) != 0) return nullptr;
    taid_leaders(shape, &leader, 1, 1);
    return taid_make(shape);
}

Annotation* TRX::Annot::GdtSymbolFactory::FromGdtData(const ANN_GDT_data_s* data, int* status) {
    if (*status != 0) return nullptr;
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_gdt_symbol;
    if ((*status = taid_texts(data->text, data->num_text, &a.texts)) != 0) return nullptr;
    if (!taid_finite(data->origin, 3) || data->num_leaders < 0 || data->num_leaders > ANN_max_gdt_leaders) {
        *status = ANN_ERR_bad_parameter;
        return nullptr;
    }
    if ((*status = taid_check_slots(data->leaders, data->num_leaders)) != 0) return nullptr;
    std::memcpy(a.origin, data->origin, sizeof a.origin);
    int type = data->leader_mode == 4 ? 3 : data->leader_mode >= 5 ? 4 : data->num_leaders > 0 ? 2 : 1;
    taid_leaders(a, data->leaders, data->num_leaders, type);
    a.int_params[ANN_int_gdt_leader_type] = type;
    a.int_params[ANN_TXT_int_gdt_leader_mode] = data->leader_mode;
    a.int_params[ANN_TXT_int_gdt_location] = data->leader_location;
    a.int_params[ANN_TXT_int_gdt_attach_kind] = data->attach_kind;
    a.int_params[ANN_TXT_int_gdt_frame_corner] = data->frame.frame_corner;
    return taid_make(a);
}

int ANN_CREATE_id_symbol(int id_symbol_type, int leader_type, const TEXT_s* upper, const TEXT_s* lower,
                         const double origin[3], int leader_mode, int leader_attach_type,
                         const ANN_ASSOC_object_s* object, const double leader_point[3], tag_t* id_symbol) {
    (void)leader_type;
    if (!origin) return ANN_ERR_no_origin;
    if (id_symbol_type < 1 || id_symbol_type > 11) return ANN_ERR_bad_id_symbol_type;
    if (!taid_finite(origin, 3) || !upper || !lower) return ANN_ERR_bad_parameter;
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_id_symbol;
    a.texts = {TEXT_ask_utf8(upper), TEXT_ask_utf8(lower)};
    std::memcpy(a.origin, origin, sizeof a.origin);
    ANN_leader_slot_s slot;
    taid_init_slot(&slot);
    int n = 0;
    if (leader_mode == 2) {
        n = 1;
        bool on_object = leader_attach_type == 1 && object && object->object != 0;
        slot.no_object = on_object ? 0 : 1;
        slot.object = on_object ? object->object : 0;
        slot.view = object ? object->view : 0;
        if (leader_point) {
            std::memcpy(slot.point, leader_point, sizeof slot.point);
        } else if (object) {
            slot.point[0] = object->position[0];
            slot.point[1] = object->position[1];
        } else {
            return ANN_ERR_bad_parameter;
        }
        if (int status = taid_check_slots(&slot, 1)) return status;
    }
    taid_leaders(a, &slot, n, 1);
    a.int_params[ANN_TXT_int_id_type] = id_symbol_type;
    a.int_params[ANN_TXT_int_id_leader_mode] = leader_mode;
    a.int_params[ANN_TXT_int_id_attach_type] = leader_attach_type;
    *id_symbol = taid_make(a)->Tag();
    return 0;
}

int DRF_create_note(int num_lines, TEXT_s* const* texts, const double origin[3], int option, tag_t* note) {
    if (!origin) return ANN_ERR_no_origin;
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_note;
    if (int rc = taid_texts(texts, num_lines, &a.texts)) return rc;
    if (!taid_finite(origin, 3)) return ANN_ERR_bad_parameter;
    std::memcpy(a.origin, origin, sizeof a.origin);
    a.int_params.assign(ANN_TXT_int_count, 0);
    a.int_params[ANN_TXT_int_note_option] = option;
    *note = taid_make(a)->Tag();
    return 0;
}

int ANN_LABEL_ask_text_above_leader(tag_t label) {
    const Annotation* a = ANN__annotation_of_tag(label);
    if (a->subtype != ANN_subtype_label || a->int_params.size() <= static_cast<size_t>(ANN_TXT_int_text_above)) return 0;
    return a->int_params[ANN_TXT_int_text_above];
}

// --- Views -----------------------------------------------------------------------------------

tag_t ANN_ask_drawing_of_view(tag_t view) {
    if (view == 0 || !TAG_ask_pointer_of_tag(view)) return 0;
    if (VIEW_is_drafting_member(view)) return DMV_ask_drawing_of_view(view);
    return DWG_ask_drawing_of_view(view);
}

void MAP_drawing_part_units_point_to_view(const double point[3], tag_t drawing, tag_t view, double out[3]) {
    double size[2], scale[2];
    int units = 0, projection = 0;
    std::string name;
    DWG_ask_parms(drawing, size, scale, &units, &projection, &name);
    // Part units to the drawing's units.
    int part_units = PART_ask_units(CONTEXT_ask_work_part());
    double f = 1.0;
    if (part_units == 0 && units == DRAW_units_english) f = 1.0 / 25.4;
    if (part_units == 1 && units == DRAW_units_metric) f = 25.4;
    double sheet[2] = {point[0] * f, point[1] * f};
    if (!VIEW_is_drafting_member(view)) {
        out[0] = sheet[0];
        out[1] = sheet[1];
        out[2] = 0.0;
        return;
    }
    MAP_drawing_to_model(view, sheet, out);
}

// --- Following --------------------------------------------------------------------------------

bool ANN_leader_follow(tag_t annotation, int leader) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    if (leader < 0 || static_cast<size_t>(leader) >= a->leaders.size() ||
        static_cast<size_t>(leader) >= a->associativities.size() || a->leaders[leader].points.empty())
        return false;
    const ANNOT_associativity_s& r = a->associativities[leader];
    tag_t object = ANN_resolve_ref(a->OwningPart(), a->associativity_objects[leader]);
    if (object == 0 || r.words[1] == ANN_follow_fixed) return false;
    double p[3];
    if (r.words[1] == ANN_follow_curve && CURVE_has_kernel_curve(object)) {
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::Range range = KN::ask_range(c);
        KN::evaluate(c, range.start + r.reals[6] * (range.end - range.start), 0, p);
    } else if (r.words[1] == ANN_follow_point && OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object))) {
        ES_ask_coordinates_of_point(object, p);
    } else if (r.words[1] == ANN_follow_annotation && taid_is_annotation(object)) {
        const Annotation* o = ANN__annotation_of_tag(object);
        for (int i = 0; i < 3; ++i) p[i] = o->origin[i] + r.reals[3 + i];
    } else {
        return false;
    }
    auto& end = a->leaders[leader].points.back();
    if (end[0] == p[0] && end[1] == p[1] && end[2] == p[2]) return false;
    OM_note_modify(a);
    end = {p[0], p[1], p[2]};
    std::memcpy(a->associativities[leader].reals, p, 3 * sizeof(double));
    if (static_cast<size_t>(leader) < a->associations.size()) {
        a->associations[leader].data.position[0] = p[0];
        a->associations[leader].data.position[1] = p[1];
    }
    return true;
}

// --- Inquiries of the attachment analysis --------------------------------------------------

bool CONSTRAINT_is_linear(tag_t object) {
    return CURVE_has_kernel_curve(object) && KN::ask_kind(CURVE_ask_kernel_curve(object)) == KN::curve_line;
}

void h430(const double s[3], const double e[3], const double point[3], double foot[3]) {
    double d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double t = 0.0;
    if (dd > 0) t = ((point[0] - s[0]) * d[0] + (point[1] - s[1]) * d[1] + (point[2] - s[2]) * d[2]) / dd;
    for (int i = 0; i < 3; ++i) foot[i] = s[i] + t * d[i];
}

bool DIM_CIRC_is_circular_dimension(tag_t dimension) {
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(dimension));
    if (!a || a->type != ANN_dimension_type) return false;
    // Radius, diameter, hole and folded radius dimensions.
    return a->subtype == 9 || a->subtype == 10 || a->subtype == 11 || a->subtype == 16;
}

// --- ID symbol shapes ---------------------------------------------------------------------------

namespace {

constexpr double kIdPi = 3.14159265358979323846;

double id_norm(double a) {
    double t = std::fmod(a, 2 * kIdPi);
    return t < 0 ? t + 2 * kIdPi : t;
}

}  // namespace

void h271(double point[3], const double origin[3], double c, double s) {
    double dx = point[0] - origin[0], dy = point[1] - origin[1];
    point[0] = origin[0] + c * dx - s * dy;
    point[1] = origin[1] + s * dx + c * dy;
}

void ANN_TEXT_ask_center_of_box(tag_t annotation, int position, const double origin[3], double centre[3]) {
    TEXT_box_s box = TEXT_LAYOUT_ask_box(annotation);
    std::memcpy(centre, origin, 3 * sizeof(double));
    if (position < 1 || position > 9) return;
    int col = (position - 1) % 3, row = (position - 1) / 3;
    centre[0] += (1 - col) * box.length / 2;
    centre[1] += (row - 1) * box.height / 2;
}

void ANN_IDSYM_ask_arc_and_line_data(tag_t id_symbol, int type, double size, const double centre[3], double angle,
                                     double margin, ANN_IDSYM_shape_s* out) {
    out->lines.clear();
    out->arcs.clear();
    const double r = size / 2, c = std::cos(angle), s = std::sin(angle);
    auto at = [&](double x, double y, double* p) {
        p[0] = centre[0] + c * x - s * y;
        p[1] = centre[1] + s * x + c * y;
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        std::array<double, 4> l;
        at(x0, y0, l.data());
        at(x1, y1, l.data() + 2);
        out->lines.push_back(l);
    };
    auto polygon = [&](const std::vector<std::array<double, 2>>& v) {
        for (size_t i = 0; i < v.size(); ++i) line(v[i][0], v[i][1], v[(i + 1) % v.size()][0], v[(i + 1) % v.size()][1]);
    };
    auto arc = [&](double x, double y, double radius, double a0, double a1) {
        std::array<double, 5> a;
        at(x, y, a.data());
        a[2] = radius;
        a[3] = id_norm(a0 + angle);
        a[4] = id_norm(a1 + angle);
        out->arcs.push_back(a);
    };
    auto corners = [&](std::initializer_list<double> degrees) {
        std::vector<std::array<double, 2>> v;
        for (double d : degrees) v.push_back({r * std::cos(d * kIdPi / 180), r * std::sin(d * kIdPi / 180)});
        polygon(v);
    };
    const std::vector<std::array<double, 2>> square = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
    switch (type) {
        case 1: case 2:
            arc(0, 0, r, 0, 2 * kIdPi);
            break;
        case 3: case 4: case 9:
            polygon(square);
            break;
        case 5: case 6:
            corners({0, 60, 120, 180, 240, 300});
            break;
        case 7: corners({90, 210, 330}); break;
        case 8: corners({270, 30, 150}); break;
        case 10: {
            double half = std::max(0.0, TEXT_LAYOUT_ask_box(id_symbol).length / 2 + margin - r);
            line(-half, r, half, r);
            line(-half, -r, half, -r);
            arc(half, 0, r, -kIdPi / 2, kIdPi / 2);
            arc(-half, 0, r, kIdPi / 2, 3 * kIdPi / 2);
            break;
        }
        case 11: polygon({{-r, r}, {r / 2, r}, {r, 0}, {r / 2, -r}, {-r, -r}}); break;
        default: break;
    }
    if (type == 2 || type == 4 || type == 6) line(-r, 0, r, 0);
    if (type == 9) {
        line(-r / 2, -r, 0, -r - r * std::sqrt(3.0) / 2);
        line(0, -r - r * std::sqrt(3.0) / 2, r / 2, -r);
    }
}

void ANN_IDSYM_ask_shape(tag_t id_symbol, const double origin[3], ANN_IDSYM_shape_s* out) {
    const Annotation* a = ANN__annotation_of_tag(id_symbol);
    const ANN_settings s = ANN_ask_layout_settings(id_symbol);
    const int type = a->int_params.size() > static_cast<size_t>(ANN_TXT_int_id_type) ? a->int_params[ANN_TXT_int_id_type] : 0;
    const double angle = s.reals[ANN_RSLOT_id_angle] * kIdPi / 180.0;
    double centre[3];
    ANN_TEXT_ask_center_of_box(id_symbol, s.ints[ANN_SLOT_id_text_box], origin, centre);
    h271(centre, origin, std::cos(angle), std::sin(angle));
    ANN_IDSYM_ask_arc_and_line_data(id_symbol, type, s.reals[ANN_RSLOT_id_symbol_size], centre, angle,
                                    s.reals[ANN_RSLOT_id_margin], out);
    std::memcpy(out->centre, centre, sizeof out->centre);
    // The datum's triangle points down from the square: its apex.
    const double r = s.reals[ANN_RSLOT_id_symbol_size] / 2, drop = -r - r * std::sqrt(3.0) / 2;
    out->has_apex = type == 9;
    out->apex[0] = centre[0] - std::sin(angle) * drop;
    out->apex[1] = centre[1] + std::cos(angle) * drop;
}
