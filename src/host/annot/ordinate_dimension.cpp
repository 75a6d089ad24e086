// Ordinate origins, margins and dimensions (ordinate_dimension.h).
#include "host/annot/ordinate_dimension.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/annot/annot_assoc.h"
#include "host/annot/annot_data.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/centerline.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/rm/rm.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double ordinate_tiny = 1e-9;
constexpr size_t ordinate_name_max = 30;  // bytes of an origin's name

// Where each kind keeps its data among the parameters (the positions before
// 8 are the dimensions' own, annot_dimension.h).
constexpr size_t ordinate_int_first = 8;   // origin: quadrant, form, display; margin: setting, has object; dimension: dogleg option, has position
constexpr size_t ordinate_real_first = 8;  // margin: point1, point2, distance; dimension: value1, value2, position
constexpr int ordinate_int_count = 12;
constexpr int ordinate_real_count = 20;

// A refusal: the status the creation reports.
struct OrdinateRefusal {
    int status;
};

bool ordinate_alive(tag_t t) { return t != 0 && TAG_ask_pointer_of_tag(t) != nullptr; }

Annotation* ordinate_annotation(tag_t t) { return OM_cast<Annotation>(TAG_ask_pointer_of_tag(t)); }

bool ordinate_is_origin(const Annotation* a) {
    return a && a->type == ANN_dimension_type && a->subtype == DIM_subtype_ordinate_origin;
}
bool ordinate_is_margin(const Annotation* a) { return a && a->type == ANN_margin_type; }
bool ordinate_is_dimension(const Annotation* a) {
    return a && a->type == ANN_dimension_type &&
           (a->subtype == DIM_subtype_horizontal_ordinate || a->subtype == DIM_subtype_vertical_ordinate);
}

int ordinate_int(const Annotation& a, size_t k) {
    size_t i = ordinate_int_first + k;
    return i < a.int_params.size() ? a.int_params[i] : 0;
}
double ordinate_real(const Annotation& a, size_t k) {
    size_t i = ordinate_real_first + k;
    return i < a.real_params.size() ? a.real_params[i] : 0.0;
}

bool ordinate_finite(const double* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

// The host association record of a public type and modifier, or a status.
struct OrdinateAssoc {
    ANN_ASSOC_object_s record;
    int status;
};
OrdinateAssoc ordinate_assoc(tag_t object, tag_t view, int assoc_type, int modifier, int type_status,
                             int modifier_status) {
    OrdinateAssoc r{};
    ANN_ASSOC_init_assoc_object(&r.record);
    r.record.object = object;
    r.record.view = view;
    switch (assoc_type) {
        case 1:
            if (modifier != 1 && modifier != 2) r.status = modifier_status;
            r.record.type = ANN_ASSOC_end_point;
            r.record.modifier = modifier == 2 ? 100 : 0;
            break;
        case 2: r.record.type = ANN_ASSOC_arc_centre; break;
        case 3:
            if (modifier < 0 || modifier > 100) r.status = modifier_status;
            r.record.type = ANN_ASSOC_arc_point;
            r.record.modifier = modifier;
            break;
        default: r.status = type_status; break;
    }
    return r;
}

// The point of an association in the view frame `m`: 0, or the factory's
// code (annot_dimension.h).
int ordinate_point(const ANN_ASSOC_object_s& a, const double m[9], double out[3]) {
    return DIM_ask_assoc_point(a, m, out);
}

// The view of an annotation as it resolves now (0 none), and its rows.
tag_t ordinate_view(const Annotation& a) { return ANN_resolve_ref(a.OwningPart(), a.view); }

// An origin's point in the frame `m`, from its object as it resolves now.
bool ordinate_origin_point(tag_t origin, const double m[9], double out[3]) {
    const Annotation* o = ordinate_annotation(origin);
    if (!ordinate_is_origin(o) || o->associations.empty()) return false;
    ANN_ASSOC_object_s a;
    ANN_ASSOC_ask_data(origin, 1, &a);
    if (!ordinate_alive(a.object)) return false;
    return ordinate_point(a, m, out) == 0;
}

// The association `i` (1-based) of an annotation names a live object of the kind.
tag_t ordinate_assoc_object(tag_t annotation, int i) {
    if (ANN_ask_num_assocs(annotation) < i) return 0;
    ANN_ASSOC_object_s a;
    ANN_ASSOC_ask_data(annotation, i, &a);
    return ordinate_alive(a.object) ? a.object : 0;
}

// A margin's line in the frame `m`: the coordinate across it (y of a
// horizontal margin, x of a vertical one) and its extent along it.
struct OrdinateLine {
    bool horizontal = true;
    double across = 0;
    double from = 0, to = 0;
};

// The line of an offset cylindrical centerline that took a margin's place
// (DIM_ORD_move_to_centerline), for a dimension of `subtype`: through the
// points of the objects under its two drafting points as they are now,
// moved sideways by its distance in its plane; the coordinate across it
// the middle of its two ends'.
bool ordinate_centerline_line(tag_t centerline, const Annotation& c, int subtype, const double m[9],
                              OrdinateLine* line) {
    if (ANN_ask_num_assocs(centerline) < 2) return false;
    double cm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (c.matrix) ES_ask_elements_of_matrix(c.matrix, cm);
    double q[2][3];
    for (int e = 0; e < 2; ++e) {
        ANN_ASSOC_object_s own, under;
        ANN_ASSOC_ask_data(centerline, e + 1, &own);
        if (!ANN_DRFPT_is_draft_point(own.object) || ANN_DRFPT_ask_num_assocs(own.object) < 1) return false;
        ANN_DRFPT_ask_assoc_data(own.object, 1, &under);
        double abs[3];
        if (!ordinate_alive(under.object) || !ANN_ask_position_of_assoc(under, abs)) return false;
        DIM_rotate_to_view(cm, abs, q[e]);
    }
    const double dx = q[1][0] - q[0][0], dy = q[1][1] - q[0][1], len = std::hypot(dx, dy);
    if (len < ordinate_tiny) return false;
    const double d = c.int_params.size() > CLINE_int_cyl_mode && c.int_params[CLINE_int_cyl_mode] == 1 &&
                             c.real_params.size() > CLINE_real_distance
                         ? c.real_params[CLINE_real_distance]
                         : 0.0;
    double v[2][3];
    for (int e = 0; e < 2; ++e) {
        q[e][0] -= d * dy / len;
        q[e][1] += d * dx / len;
        double abs[3];
        DIM_rotate_from_view(cm, q[e], abs);
        DIM_rotate_to_view(m, abs, v[e]);
    }
    line->horizontal = subtype == DIM_subtype_horizontal_ordinate;
    const int along = line->horizontal ? 0 : 1, across = 1 - along;
    line->from = v[0][along];
    line->to = v[1][along];
    line->across = (v[0][across] + v[1][across]) / 2;
    return std::fabs(line->to - line->from) >= ordinate_tiny;
}

bool ordinate_is_line_centerline(const Annotation* a) {
    return a && a->type == ANN_drafting_type && a->subtype == CLINE_subtype_cylinder;
}

bool ordinate_margin_line(tag_t margin, const double m[9], OrdinateLine* line, int subtype = 0) {
    const Annotation* g = ordinate_annotation(margin);
    if (ordinate_is_line_centerline(g) && subtype != 0) return ordinate_centerline_line(margin, *g, subtype, m, line);
    if (!ordinate_is_margin(g)) return false;
    line->horizontal = ordinate_int(*g, 0) == 1;
    double p1[3], p2[3], v1[3], v2[3];
    for (int c = 0; c < 3; ++c) {
        p1[c] = ordinate_real(*g, c);
        p2[c] = ordinate_real(*g, 3 + c);
    }
    DIM_rotate_to_view(m, p1, v1);
    DIM_rotate_to_view(m, p2, v2);
    const int along = line->horizontal ? 0 : 1, across = 1 - along;
    line->from = v1[along];
    line->to = v2[along];
    line->across = v1[across];
    if (ordinate_int(*g, 1) != 0) {  // at a distance from an object
        ANN_ASSOC_object_s a;
        ANN_ASSOC_ask_data(margin, 2, &a);
        double q[3];
        if (!ordinate_alive(a.object) || ordinate_point(a, m, q) != 0) return false;
        double side = v1[across] >= q[across] ? 1.0 : -1.0;
        line->across = q[across] + side * ordinate_real(*g, 6);
    }
    return true;
}

// --- Origins ------------------------------------------------------------------------------

void ordinate_layout_origin(Annotation& a, const double o[3], const ANN_settings& s) {
    a.lines.clear();
    a.arcs.clear();
    if (ordinate_int(a, 2) != 1) return;  // no symbol
    const double h = s.reals[ANN_SET_arrow_length];
    double x0[3] = {o[0] - h, o[1], o[2]}, x1[3] = {o[0] + h, o[1], o[2]};
    double y0[3] = {o[0], o[1] - h, o[2]}, y1[3] = {o[0], o[1] + h, o[2]};
    DIM_add_line(a, 4, x0, x1);
    DIM_add_line(a, 4, y0, y1);
    a.lines.back().data.push_back(DIM_text_record(o, s));
}

bool ordinate_remeasure_origin(tag_t origin) {
    Annotation* a = ordinate_annotation(origin);
    tag_t view = ordinate_view(*a);
    if (a->view.tag != 0 && view == 0) return false;
    double m[9], o[3], abs[3];
    DIM_ask_view_matrix(view, m);
    if (!ordinate_origin_point(origin, m, o)) return false;
    OM_note_modify(a);
    DIM_rotate_from_view(m, o, abs);
    std::memcpy(a->origin, abs, sizeof abs);
    ordinate_layout_origin(*a, o, ANN_ask_layout_settings(origin));
    return true;
}

// The host's form of a name: upper-cased, cut to 30 bytes at a whole
// character; empty gives "ORIGIN".
std::string ordinate_name_form(const std::string& utf8) {
    std::string out;
    for (char c : utf8) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (out.size() > ordinate_name_max) {
        size_t n = ordinate_name_max;
        while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;
        out.resize(n);
    }
    return out.empty() ? std::string("ORIGIN") : out;
}

bool ordinate_name_taken(tag_t part, const std::string& name) {
    for (tag_t t : OM_ask_part_objects_of_class(part, Annotation::ThisClassId())) {
        const Annotation* a = ordinate_annotation(t);
        if (ordinate_is_origin(a) && a->Name() == name) return true;
    }
    return false;
}

// A name no other origin of the part has: the name, else it with "_2",
// "_3", ... (the name cut so that the whole stays within 30 bytes).
std::string ordinate_unique_name(tag_t part, const std::string& name) {
    if (!ordinate_name_taken(part, name)) return name;
    for (int k = 2;; ++k) {
        std::string suffix = "_" + std::to_string(k);
        std::string base = name;
        size_t keep = ordinate_name_max - suffix.size();
        if (base.size() > keep) {
            while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
            base.resize(keep);
        }
        if (!ordinate_name_taken(part, base + suffix)) return base + suffix;
    }
}

// --- Margins --------------------------------------------------------------------------------

void ordinate_layout_margin(Annotation& a, const OrdinateLine& line, double z) {
    a.lines.clear();
    a.arcs.clear();
    double p[3], q[3];
    if (line.horizontal) {
        p[0] = line.from, p[1] = line.across;
        q[0] = line.to, q[1] = line.across;
    } else {
        p[0] = line.across, p[1] = line.from;
        q[0] = line.across, q[1] = line.to;
    }
    p[2] = q[2] = z;
    DIM_add_line(a, 4, p, q);
}

bool ordinate_remeasure_margin(tag_t margin) {
    Annotation* a = ordinate_annotation(margin);
    tag_t view = ordinate_view(*a);
    if (a->view.tag != 0 && view == 0) return false;
    if (ordinate_assoc_object(margin, 1) == 0) return false;  // its origin is gone
    double m[9];
    DIM_ask_view_matrix(view, m);
    OrdinateLine line;
    if (!ordinate_margin_line(margin, m, &line)) return false;
    OM_note_modify(a);
    double o[3];
    DIM_rotate_to_view(m, a->origin, o);
    ordinate_layout_margin(*a, line, o[2]);
    return true;
}

// --- Dimensions ------------------------------------------------------------------------------

// What one measure of an ordinate dimension gives (view frame).
struct OrdinateMeasure {
    double value = 0;
    double point[3] = {};  // the object's point
    OrdinateLine line;     // the margin
};

// Measures from the objects as they resolve now; a status when it cannot.
int ordinate_measure(const ANN_ASSOC_object_s& object, tag_t margin, tag_t origin, int subtype, const double m[9],
                     OrdinateMeasure* out) {
    if (!ordinate_margin_line(margin, m, &out->line, subtype)) return ORD_DIM_origin_gone;
    double o[3];
    if (origin == 0 || !ordinate_origin_point(origin, m, o)) return ORD_DIM_origin_gone;
    int code = ordinate_point(object, m, out->point);
    if (code == DIM_ERR_assoc_type)
        return object.type == ANN_ASSOC_arc_centre ? ORD_DIM_centre_not_arc
               : object.type == ANN_ASSOC_arc_point ? ORD_DIM_point_not_arc
                                                    : ORD_DIM_bad_object;
    if (code == DIM_ERR_assoc_modifier) return ORD_DIM_modifier;
    if (code != 0) return ORD_DIM_bad_object;
    const int along = subtype == DIM_subtype_horizontal_ordinate ? 0 : 1;
    out->value = std::fabs(out->point[along] - o[along]);
    if (std::fabs(out->point[1 - along] - out->line.across) < ordinate_tiny) return ORD_DIM_on_margin;
    return 0;
}

// The extension line (with its dogleg) from the point to the margin and the
// text on the margin; `text_at` receives the text's position (view frame).
void ordinate_layout_dimension(Annotation& a, const OrdinateMeasure& r, const double m[9], double z,
                               const ANN_settings& s, double text_at[3]) {
    a.lines.clear();
    a.arcs.clear();
    const int along = a.subtype == DIM_subtype_horizontal_ordinate ? 0 : 1, across = 1 - along;
    auto at = [&](double u, double v, double out[3]) {  // u along the margin, v across it
        out[along] = u;
        out[across] = v;
        out[2] = z;
    };
    const double u0 = r.point[along], v0 = r.point[across], vm = r.line.across;
    const double toward = vm >= v0 ? 1.0 : -1.0;
    double end_u = u0;
    double p[3], q[3];
    at(u0, v0, p);
    if (ordinate_int(a, 0) == 1) {  // the dogleg
        const double v1 = ordinate_real(a, 0), jog = ordinate_real(a, 1);
        const double vj = vm - toward * std::min(v1, std::fabs(vm - v0));
        double j0[3], j1[3];
        at(u0, vj, j0);
        at(u0 + jog, vj, j1);
        DIM_add_line(a, 2, p, j0);
        DIM_add_line(a, 2, j0, j1);
        std::memcpy(p, j1, sizeof p);
        end_u = u0 + jog;
    }
    at(end_u, vm, q);
    DIM_add_line(a, 2, p, q);
    double text_u = end_u;
    if (ordinate_int(a, 1) == 1) {
        double given[3] = {ordinate_real(a, 2), ordinate_real(a, 3), ordinate_real(a, 4)};
        double mapped[3];
        DIM_rotate_to_view(m, given, mapped);
        text_u = mapped[along];
    }
    at(text_u, vm, text_at);
    a.lines.back().data.push_back(DIM_text_record(text_at, s));
}

bool ordinate_remeasure_dimension(tag_t dimension) {
    Annotation* a = ordinate_annotation(dimension);
    tag_t view = ordinate_view(*a);
    if (a->view.tag != 0 && view == 0) return false;
    if (ANN_ask_num_assocs(dimension) < 2) return false;
    ANN_ASSOC_object_s object;
    ANN_ASSOC_ask_data(dimension, 1, &object);
    tag_t margin = ordinate_assoc_object(dimension, 2);
    if (!ordinate_alive(object.object) || margin == 0) return false;
    double m[9];
    DIM_ask_view_matrix(view, m);
    OrdinateMeasure r;
    int status = ordinate_measure(object, margin, DIM_ORD_ask_origin(dimension), a->subtype, m, &r);
    if (status != 0 && status != ORD_DIM_on_margin) return false;
    ANN_settings s = ANN_ask_object_settings(dimension);
    OM_note_modify(a);
    a->real_params[DIM_real_value] = r.value;
    if (!a->int_params[DIM_int_user_text]) {
        if (a->texts.empty()) a->texts.emplace_back();
        a->texts[0] = DIM_format_value(r.value, s);
    }
    double o[3], text_at[3], abs[3];
    DIM_rotate_to_view(m, a->origin, o);
    ordinate_layout_dimension(*a, r, m, o[2], ANN_scaled_settings(s, ANN_ask_size_factor(view)), text_at);
    DIM_rotate_from_view(m, text_at, abs);
    std::memcpy(a->origin, abs, sizeof abs);
    return true;
}

const bool ordinate_registered = [] {
    ANNOT_register_remeasure(ANN_dimension_type, DIM_subtype_ordinate_origin, ordinate_remeasure_origin);
    ANNOT_register_remeasure(ANN_dimension_type, DIM_subtype_horizontal_ordinate, ordinate_remeasure_dimension);
    ANNOT_register_remeasure(ANN_dimension_type, DIM_subtype_vertical_ordinate, ordinate_remeasure_dimension);
    ANNOT_register_remeasure(ANN_margin_type, -1, ordinate_remeasure_margin);
    return true;
}();

ANN_association ordinate_association(const ANN_ASSOC_object_s& record) {
    ANN_association x;
    x.data = record;
    x.object = ANN_make_ref(record.object);
    x.object2 = ANN_make_ref(record.object2);
    x.view = ANN_make_ref(record.view);
    return x;
}

// An association that only names an annotation of the set-up (a margin's
// origin, a dimension's margin).
ANN_association ordinate_link(tag_t annotation) {
    ANN_ASSOC_object_s r;
    ANN_ASSOC_init_assoc_object(&r);
    r.object = annotation;
    return ordinate_association(r);
}

Annotation ordinate_blank(int type, int subtype, const ANN_settings& s) {
    Annotation a;
    a.type = type;
    a.subtype = subtype;
    a.int_params.assign(ordinate_int_count, 0);
    a.real_params.assign(ordinate_real_count, 0.0);
    a.real_params[ANN_real_arrow_length] = s.reals[ANN_SET_arrow_length];
    return a;
}

void ordinate_depend(Annotation& a, tag_t object) {
    if (!ordinate_alive(object)) return;
    ANN_object_ref r = ANN_make_ref(object);
    for (const ANN_object_ref& d : a.dependencies)
        if (ANN_same_ref(d, r)) return;
    a.dependencies.push_back(r);
}

// Injected statuses of the tests: "drf_Ordinate_refuse" ends a creation at
// once with its status and no object; "drf_Ordinate_status" lets the
// creation make its object and then reports its status.
int ordinate_refused() { return HOST__fault_code("drf_Ordinate_refuse"); }
int ordinate_made_status() { return HOST__fault_code("drf_Ordinate_status"); }

bool ordinate_view_ok(tag_t view) {
    return view == 0 || (ordinate_alive(view) && DSS_VIEW_ask_active_vseq_of_tag(view) > 0);
}

// The part of an object, or the refusal.
tag_t ordinate_part_of(tag_t object, int status) {
    if (!ordinate_alive(object)) throw OrdinateRefusal{status};
    tag_t part = TAG_ask_pointer_of_tag(object)->OwningPart();
    if (part == 0) throw OrdinateRefusal{status};
    return part;
}

}  // namespace

int drf_Ordinate_CreateOrigin(tag_t object, tag_t view, int assoc_type, int assoc_modifier, int setting_1,
                              int setting_2, int setting_3, TRX::UString* name, tag_t* origin) {
    HOST__check_fault("drf_Ordinate_CreateOrigin");
    if (!origin) return ORD_status_failed;
    *origin = 0;
    if (int refused = ordinate_refused()) return refused;
    try {
        tag_t part = ordinate_part_of(object, ORD_ORIGIN_bad_object);
        OrdinateAssoc x = ordinate_assoc(object, view, assoc_type, assoc_modifier, ORD_ORIGIN_assoc_type,
                                         ORD_ORIGIN_modifier);
        if (x.status != 0) throw OrdinateRefusal{x.status};
        if (setting_1 < 1 || setting_1 > 4) throw OrdinateRefusal{ORD_ORIGIN_quadrant};
        if (setting_2 < 1 || setting_2 > 4) throw OrdinateRefusal{ORD_ORIGIN_form};
        if (setting_3 < 0 || setting_3 > 1) throw OrdinateRefusal{ORD_ORIGIN_display};
        const std::string given = name ? name->ToUtf8() : std::string();
        for (unsigned char c : given)
            if (c < 0x20 || c == 0x7F) throw OrdinateRefusal{ORD_ORIGIN_bad_name};
        if (given.find("\xEF\xBF\xBD") != std::string::npos) throw OrdinateRefusal{ORD_ORIGIN_bad_name};
        tag_t v = DIM_ask_view_of(x.record);
        if (!ordinate_view_ok(v)) throw OrdinateRefusal{ORD_ORIGIN_bad_object};
        double m[9], o[3];
        DIM_ask_view_matrix(v, m);
        int code = ordinate_point(x.record, m, o);
        if (code == DIM_ERR_assoc_type)
            throw OrdinateRefusal{assoc_type == 1 ? ORD_ORIGIN_bad_object : ORD_ORIGIN_not_arc};
        if (code == DIM_ERR_assoc_modifier) throw OrdinateRefusal{ORD_ORIGIN_modifier};
        if (code != 0) throw OrdinateRefusal{code == DIM_ERR_object_invalid ? ORD_ORIGIN_bad_object
                                                                            : ORD_ORIGIN_no_point};
        const std::string final_name = ordinate_unique_name(part, ordinate_name_form(given));

        ANN_settings s = ANN_ask_settings(part);
        Annotation a = ordinate_blank(ANN_dimension_type, DIM_subtype_ordinate_origin, s);
        a.view = ANN_make_ref(v);
        a.int_params[ordinate_int_first] = setting_1;
        a.int_params[ordinate_int_first + 1] = setting_2;
        a.int_params[ordinate_int_first + 2] = setting_3;
        a.texts.push_back(setting_2 == 4 ? final_name : std::string("0"));
        a.associations.push_back(ordinate_association(x.record));
        a.associativities.push_back(ANN_associativity_of(x.record));
        a.associativity_objects.push_back(a.associations.back().object);
        DIM_rotate_from_view(m, o, a.origin);
        ordinate_layout_origin(a, o, ANN_scaled_settings(s, ANN_ask_size_factor(v)));
        ordinate_depend(a, object);
        if (v != 0) a.dependencies.push_back(a.view);
        tag_t made = ANN_create(part, a, m);
        TAG_ask_pointer_of_tag(made)->SetName(final_name);
        *origin = made;
        if (name) *name = TRX::UString::FromUtf8(final_name.c_str());
        return ordinate_made_status();
    } catch (const OrdinateRefusal& r) {
        return r.status;
    }
}

int drf_Ordinate_CreateMargin(int setting, tag_t reference, tag_t object, tag_t view, const double* point1,
                              const double* point2, double distance, tag_t* margin) {
    HOST__check_fault("drf_Ordinate_CreateMargin");
    if (!margin) return ORD_status_failed;
    *margin = 0;
    if (int refused = ordinate_refused()) return refused;
    try {
        if (setting != 1 && setting != 2) throw OrdinateRefusal{ORD_MARGIN_setting};
        Annotation* origin = ordinate_annotation(reference);
        if (!ordinate_is_origin(origin)) throw OrdinateRefusal{ORD_MARGIN_not_origin};
        tag_t part = origin->OwningPart();
        if (object != 0 && ordinate_part_of(object, ORD_MARGIN_bad_object) != part)
            throw OrdinateRefusal{ORD_MARGIN_bad_object};
        if (!point1 || !point2 || !ordinate_finite(point1, 3) || !ordinate_finite(point2, 3))
            throw OrdinateRefusal{ORD_MARGIN_bad_point};
        if (object != 0 && (!std::isfinite(distance) || distance < 0)) throw OrdinateRefusal{ORD_MARGIN_distance};
        tag_t v = ordinate_view(*origin);
        if (origin->view.tag != 0 && (v == 0 || !ordinate_view_ok(v))) throw OrdinateRefusal{ORD_MARGIN_view};
        if (view != 0 && view != v) throw OrdinateRefusal{ORD_MARGIN_view};
        double m[9];
        DIM_ask_view_matrix(v, m);

        ANN_settings s = ANN_ask_settings(part);
        Annotation a = ordinate_blank(ANN_margin_type, 0, s);
        a.view = origin->view;
        a.int_params[ordinate_int_first] = setting;
        a.int_params[ordinate_int_first + 1] = object != 0 ? 1 : 0;
        for (int c = 0; c < 3; ++c) {
            a.real_params[ordinate_real_first + c] = point1[c];
            a.real_params[ordinate_real_first + 3 + c] = point2[c];
        }
        a.real_params[ordinate_real_first + 6] = object != 0 ? distance : 0.0;
        a.associations.push_back(ordinate_link(reference));
        ANN_ASSOC_object_s on;
        ANN_ASSOC_init_assoc_object(&on);
        if (object != 0) {
            on.object = object;
            on.type = ANN_ASSOC_end_point;
            on.modifier = 0;
            a.associations.push_back(ordinate_association(on));
        }
        // Its line, measured as every re-measure does, from a stand-in made
        // of the data (the object's point must be one).
        double o[3];
        if (!ordinate_origin_point(reference, m, o)) throw OrdinateRefusal{ORD_MARGIN_not_origin};
        double v1[3], v2[3];
        DIM_rotate_to_view(m, point1, v1);
        DIM_rotate_to_view(m, point2, v2);
        const int along = setting == 1 ? 0 : 1, across = 1 - along;
        OrdinateLine line;
        line.horizontal = setting == 1;
        line.from = v1[along];
        line.to = v2[along];
        line.across = v1[across];
        if (object != 0) {
            double q[3];
            if (ordinate_point(on, m, q) != 0) throw OrdinateRefusal{ORD_MARGIN_bad_object};
            line.across = q[across] + (v1[across] >= q[across] ? 1.0 : -1.0) * distance;
        }
        if (std::fabs(line.to - line.from) < ordinate_tiny) throw OrdinateRefusal{ORD_MARGIN_no_extent};
        if (std::fabs(line.across - o[across]) < ordinate_tiny) throw OrdinateRefusal{ORD_MARGIN_on_origin};
        a.origin[0] = point1[0];
        a.origin[1] = point1[1];
        a.origin[2] = point1[2];
        ordinate_layout_margin(a, line, v1[2]);
        ordinate_depend(a, reference);
        ordinate_depend(a, object);
        if (v != 0) a.dependencies.push_back(a.view);
        *margin = ANN_create(part, a, m);
        return ordinate_made_status();
    } catch (const OrdinateRefusal& r) {
        return r.status;
    }
}

int drf_Ordinate_CreateDimension(tag_t reference, int setting, tag_t object, tag_t view, int assoc_type,
                                 int assoc_modifier, double value1, double value2, const TEXT_s* main_text,
                                 int num_lines, TEXT_s* const* lines, int option, const double* position,
                                 tag_t* dimension) {
    HOST__check_fault("drf_Ordinate_CreateDimension");
    if (!dimension) return ORD_status_failed;
    *dimension = 0;
    if (int refused = ordinate_refused()) return refused;
    try {
        Annotation* margin = ordinate_annotation(reference);
        if (!ordinate_is_margin(margin)) throw OrdinateRefusal{ORD_DIM_not_margin};
        tag_t origin = ordinate_assoc_object(reference, 1);
        if (origin == 0) throw OrdinateRefusal{ORD_DIM_origin_gone};
        if (setting != 1 && setting != 2) throw OrdinateRefusal{ORD_DIM_setting};
        tag_t part = margin->OwningPart();
        if (ordinate_part_of(object, ORD_DIM_bad_object) != part) throw OrdinateRefusal{ORD_DIM_bad_object};
        tag_t v = ordinate_view(*margin);
        if (margin->view.tag != 0 && v == 0) throw OrdinateRefusal{ORD_DIM_origin_gone};
        if (view != 0 && view != v) throw OrdinateRefusal{ORD_DIM_bad_object};
        OrdinateAssoc x = ordinate_assoc(object, v, assoc_type, assoc_modifier, ORD_DIM_assoc_type, ORD_DIM_modifier);
        if (x.status != 0) throw OrdinateRefusal{x.status};
        if (ordinate_int(*margin, 0) != setting) throw OrdinateRefusal{ORD_DIM_wrong_margin};
        if (num_lines < 0 || num_lines > ANN_max_texts - 1 || (num_lines > 0 && !lines))
            throw OrdinateRefusal{ORD_DIM_text};
        if (option != 0 && option != 1) throw OrdinateRefusal{ORD_DIM_dogleg};
        if (!std::isfinite(value1) || !std::isfinite(value2) || (option == 1 && value1 < 0) ||
            (position && !ordinate_finite(position, 3)))
            throw OrdinateRefusal{ORD_DIM_values};
        const int subtype = setting == 1 ? DIM_subtype_horizontal_ordinate : DIM_subtype_vertical_ordinate;
        double m[9];
        DIM_ask_view_matrix(v, m);
        OrdinateMeasure r;
        if (int status = ordinate_measure(x.record, reference, origin, subtype, m, &r)) throw OrdinateRefusal{status};

        ANN_settings s = ANN_ask_settings(part);
        Annotation a = ordinate_blank(ANN_dimension_type, subtype, s);
        a.view = margin->view;
        std::string main = main_text ? TEXT_ask_utf8(main_text) : std::string();
        a.int_params[DIM_int_user_text] = main.empty() ? 0 : 1;
        a.int_params[DIM_int_radius_type] = 1;
        a.int_params[ordinate_int_first] = option;
        a.int_params[ordinate_int_first + 1] = position ? 1 : 0;
        a.real_params[DIM_real_value] = r.value;
        a.real_params[ordinate_real_first] = option == 1 ? value1 : 0.0;
        a.real_params[ordinate_real_first + 1] = option == 1 ? value2 : 0.0;
        for (int c = 0; c < 3 && position; ++c) a.real_params[ordinate_real_first + 2 + c] = position[c];
        a.texts.push_back(main.empty() ? DIM_format_value(r.value, s) : main);
        for (int i = 0; i < num_lines; ++i) a.texts.push_back(lines[i] ? TEXT_ask_utf8(lines[i]) : "");
        a.associations.push_back(ordinate_association(x.record));
        a.associativities.push_back(ANN_associativity_of(x.record));
        a.associativity_objects.push_back(a.associations.back().object);
        a.associations.push_back(ordinate_link(reference));
        double text_at[3];
        ordinate_layout_dimension(a, r, m, r.point[2], ANN_scaled_settings(s, ANN_ask_size_factor(v)), text_at);
        DIM_rotate_from_view(m, text_at, a.origin);
        // It follows its object, its margin and origin and what they stand on.
        ordinate_depend(a, object);
        ordinate_depend(a, reference);
        ordinate_depend(a, origin);
        ordinate_depend(a, ordinate_assoc_object(origin, 1));
        ordinate_depend(a, ordinate_int(*margin, 1) ? ordinate_assoc_object(reference, 2) : 0);
        if (v != 0) a.dependencies.push_back(a.view);
        *dimension = ANN_create(part, a, m);
        return ordinate_made_status();
    } catch (const OrdinateRefusal& r) {
        return r.status;
    }
}

void DIM_ORD_ask_old_dogleg_info(tag_t dimension, int* flag, double values[2]) {
    const Annotation* a = ordinate_annotation(dimension);
    if (!ordinate_is_dimension(a))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no ordinate dimension", dimension);
    *flag = ordinate_int(*a, 0);
    values[0] = ordinate_real(*a, 0);
    values[1] = ordinate_real(*a, 1);
}

DIM_OORIG_parameter_record_s DIM_OORIG_ask_parameter_record(tag_t origin) {
    const Annotation* a = ordinate_annotation(origin);
    if (!ordinate_is_origin(a))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no ordinate origin", origin);
    DIM_OORIG_parameter_record_s r{};
    r.quadrant = ordinate_int(*a, 0);
    r.form = ordinate_int(*a, 1);
    r.display = ordinate_int(*a, 2);
    for (tag_t d : ANNOT_ask_dependents(origin)) {
        const Annotation* x = ordinate_annotation(d);
        if (ordinate_is_dimension(x) && !x->retained) ++r.num_dimensions;
    }
    return r;
}

int DIM_OORIG_ask_old_quadrant(tag_t origin) { return DIM_OORIG_ask_parameter_record(origin).quadrant; }

bool DIM_ORD_is_margin(tag_t object) { return ordinate_is_margin(ordinate_annotation(object)); }

tag_t DIM_ORD_ask_origin(tag_t object) {
    const Annotation* a = ordinate_annotation(object);
    if (ordinate_is_margin(a)) return ordinate_assoc_object(object, 1);
    if (ordinate_is_dimension(a)) {
        tag_t margin = ordinate_assoc_object(object, 2);
        if (ordinate_is_margin(ordinate_annotation(margin))) return ordinate_assoc_object(margin, 1);
        return ordinate_assoc_object(object, 3);  // its margin became a centerline
    }
    return 0;
}

void es2902(tag_t margin, double ends[2][3]) {
    const Annotation* g = ordinate_annotation(margin);
    if (!ordinate_is_margin(g) || g->lines.empty())
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no ordinate margin", margin);
    double m[9];
    DIM_ask_view_matrix(ordinate_view(*g), m);
    for (int e = 0; e < 2; ++e) DIM_rotate_from_view(m, g->lines.front().segment + 3 * e, ends[e]);
}

double es2901(tag_t margin) {
    const Annotation* g = ordinate_annotation(margin);
    if (!ordinate_is_margin(g))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no ordinate margin", margin);
    return ordinate_real(*g, 6);
}

bool DIM_ORD_measures_to(tag_t dimension, tag_t margin) {
    const Annotation* a = ordinate_annotation(dimension);
    return ordinate_is_dimension(a) && margin != 0 && ordinate_assoc_object(dimension, 2) == margin;
}

void DIM_ORD_move_to_centerline(tag_t dimension, tag_t margin, tag_t centerline) {
    HOST__check_fault("DIM_ORD_move_to_centerline");
    Annotation* a = ordinate_annotation(dimension);
    const Annotation* c = ordinate_annotation(centerline);
    if (!DIM_ORD_measures_to(dimension, margin) || !ordinate_is_line_centerline(c))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "dimension %u does not measure to margin %u",
                    dimension, margin);
    tag_t origin = DIM_ORD_ask_origin(dimension);
    if (origin == 0) ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "the margin's origin is gone");
    OM_note_modify(a);
    a->associations[1] = ordinate_link(centerline);
    a->associations.resize(2);
    a->associations.push_back(ordinate_link(origin));
    const ANN_object_ref old = ANN_make_ref(margin);
    a->dependencies.erase(std::remove_if(a->dependencies.begin(), a->dependencies.end(),
                                         [&](const ANN_object_ref& d) { return ANN_same_ref(d, old); }),
                          a->dependencies.end());
    for (tag_t t : {centerline, origin, ordinate_assoc_object(origin, 1)})
        if (ordinate_alive(t)) ANNOT_add_dependency(dimension, t);
    // and the objects the centerline's line runs through
    for (int e = 1; e <= 2 && e <= ANN_ask_num_assocs(centerline); ++e) {
        ANN_ASSOC_object_s own, under;
        ANN_ASSOC_ask_data(centerline, e, &own);
        if (!ANN_DRFPT_is_draft_point(own.object) || ANN_DRFPT_ask_num_assocs(own.object) < 1) continue;
        ANN_DRFPT_ask_assoc_data(own.object, 1, &under);
        if (ordinate_alive(under.object)) ANNOT_add_dependency(dimension, under.object);
    }
    ANNOT_log_for_update(dimension);
}
