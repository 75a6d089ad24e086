// Associativities re-pointed, arrows, the data cursor and the older
// drafting routines' views of an annotation (annot_data.h).
#include "host/annot/annot_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/annot/annot_assoc.h"
#include "host/annot/text_layout.h"
#include "host/curve/conic_form.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double kDataPi = 3.14159265358979323846;

[[noreturn]] void data_refuse(int code, const char* what) { ERROR_raise("annot_data", __LINE__, code, "%s", what); }

// A tag that must name a live object (0 allowed): the host's code otherwise.
void data_require_alive(int word) {
    tag_t t = static_cast<tag_t>(word);
    if (t != 0 && !TAG_ask_pointer_of_tag(t))
        ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "tag %u names no object", t);
}

bool data_same_ref(const ANN_object_ref& a, const ANN_object_ref& b) {
    return a.by_name == b.by_name && a.tag == b.tag && a.ref.body_pid == b.ref.body_pid && a.ref.name == b.ref.name &&
           a.ref.kind == b.ref.kind;
}

ANN_settings data_settings(const Annotation& a) { return ANN_ask_object_settings(a.Tag()); }

// The arrows of an annotation's shape (no records of its own).
std::vector<ANN_arrow> data_derived_arrows(const Annotation& a) {
    ANN_settings s = data_settings(a);
    const double angle = s.reals[ANN_SET_arrow_angle] * kDataPi / 180.0;
    const double length = s.reals[ANN_SET_arrow_length];
    const int type = s.ints[ANN_SET_arrow_type];
    std::vector<ANN_arrow> out;
    auto add = [&](const double at[3], double dir_x, double dir_y) {
        ANN_arrow r;
        r.ints[0] = type;
        r.ints[1] = static_cast<int>(out.size()) + 1;
        r.ints[3] = type == 1 ? 1 : 2;
        r.reals[0] = at[0];
        r.reals[1] = at[1];
        r.reals[2] = h053(dir_y, dir_x);
        r.reals[4] = angle;
        r.reals[5] = 2 * length * std::tan(angle / 2);
        out.push_back(r);
    };
    if (a.new_leaders) {
        for (const ANN_leader& l : a.leaders) {
            if (l.kind != ANN_leader_polyline || l.points.size() < 2) continue;
            double tip[3], prev[3];
            ANN_map_point_from_abs_to_ann(a.Tag(), l.points.back().data(), tip);
            ANN_map_point_from_abs_to_ann(a.Tag(), l.points[l.points.size() - 2].data(), prev);
            add(tip, prev[0] - tip[0], prev[1] - tip[1]);
        }
        return out;
    }
    for (const ANN_line_block& b : a.lines)
        for (const ANN_component_data_s& d : b.data)
            if (d.data_kind == 1 || d.data_kind == 2) add(d.anchor, d.direction[0], d.direction[1]);
    for (const ANN_arc_block& b : a.arcs)
        for (const ANN_component_data_s& d : b.data)
            if (d.data_kind == 1 || d.data_kind == 2) add(d.anchor, d.direction[0], d.direction[1]);
    return out;
}

std::vector<ANN_arrow> data_arrows(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    return a->arrows.empty() ? data_derived_arrows(*a) : a->arrows;
}

const ANN_leader& data_leader(tag_t annotation, int leader) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (leader < 0 || static_cast<size_t>(leader) >= a->leaders.size())
        ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "no leader %d", leader);
    return a->leaders[leader];
}

ANN_drafting_commons& data_commons() {
    static ANN_drafting_commons c{};
    return c;
}
const HOST_reset_registration data_registration{
    {"drafting commons", HOST_RESET_service, nullptr, [] { data_commons() = ANN_drafting_commons{}; }}};

const Annotation* data_annotation_of_address(const int address[3]) {
    if (!address) data_refuse(ERROR_bad_argument_code, "no address");
    return ANN__annotation_of_tag(static_cast<tag_t>(address[0]));
}

void data_legacy(const int address[3], int type, int ints[], double reals[]) {
    const Annotation* a = data_annotation_of_address(address);
    if (a->type != type) data_refuse(ANN_ERR_not_an_annotation, "the address names another kind of annotation");
    if (!ints || !reals) data_refuse(ERROR_bad_argument_code, "no arrays");
    for (int i = 0; i < ANN_legacy_ints; ++i)
        ints[i] = static_cast<size_t>(i) < a->int_params.size() ? a->int_params[i] : 0;
    for (int i = 0; i < ANN_legacy_reals; ++i)
        reals[i] = static_cast<size_t>(i) < a->real_params.size() ? a->real_params[i] : 0.0;
    if (reals[ANN_real_arrow_length] == 0.0) reals[ANN_real_arrow_length] = data_settings(*a).reals[ANN_SET_arrow_length];
}

void data_cfw(const int address[3], int* words) {
    const Annotation* a = data_annotation_of_address(address);
    if (!words) data_refuse(ERROR_bad_argument_code, "no words");
    ANN_settings s = data_settings(*a);
    words[0] = s.ints[ANN_SET_color];
    words[1] = s.ints[ANN_SET_text_font];
    words[2] = s.ints[ANN_SET_width];
}

}  // namespace

// --- Associativities ---------------------------------------------------------------------

ANNOT_associativity_s ANN_associativity_of(const ANN_ASSOC_object_s& x) {
    ANNOT_associativity_s r;
    ANNOT_init_associativity(&r);
    r.words[0] = static_cast<int>(x.object);
    r.words[1] = x.type;
    r.words[2] = x.modifier;
    r.words[3] = static_cast<int>(x.view);
    r.words[4] = static_cast<int>(x.object2);
    r.reals[0] = x.position[0];
    r.reals[1] = x.position[1];
    r.reals[2] = x.position_z;
    return r;
}

void ANN_set_associativities(tag_t annotation, const std::vector<ANNOT_associativity_s>& records) {
    HOST__check_fault("ANN_set_associativities");
    Annotation* a = ANN__annotation_of_tag(annotation);
    const bool dimension = a->type == ANN_dimension_type;
    if (records.size() > static_cast<size_t>(ANN_max_associations))
        data_refuse(ERROR_bad_argument_code, "too many associativities");
    if (dimension && records.size() != a->associations.size())
        data_refuse(1175001, "a dimension keeps the number of its associations");
    // Everything is checked before anything changes.
    for (const ANNOT_associativity_s& r : records) {
        data_require_alive(r.words[0]);
        for (double v : r.reals)
            if (!std::isfinite(v)) data_refuse(ERROR_bad_argument_code, "an associativity value is not finite");
        if (dimension) {
            data_require_alive(r.words[3]);
            data_require_alive(r.words[4]);
        }
    }
    std::vector<ANN_object_ref> old_objects;
    for (size_t i = 0; i < a->associativity_objects.size(); ++i) old_objects.push_back(a->associativity_objects[i]);
    OM_note_modify(a);
    a->associativities = records;
    a->associativity_objects.clear();
    for (const ANNOT_associativity_s& r : records) a->associativity_objects.push_back(ANN_make_ref(static_cast<tag_t>(r.words[0])));
    for (size_t i = 0; i < records.size() && i < a->associations.size(); ++i) {
        ANN_association& x = a->associations[i];
        const ANNOT_associativity_s& r = records[i];
        x.object = ANN_make_ref(static_cast<tag_t>(r.words[0]));
        x.data.object = static_cast<tag_t>(r.words[0]);
        if (dimension) {
            x.data.type = r.words[1];
            x.data.modifier = r.words[2];
            x.data.view = static_cast<tag_t>(r.words[3]);
            x.data.object2 = static_cast<tag_t>(r.words[4]);
            x.data.position[0] = r.reals[0];
            x.data.position[1] = r.reals[1];
            x.data.position_z = r.reals[2];
            x.view = ANN_make_ref(x.data.view);
            x.object2 = ANN_make_ref(x.data.object2);
        }
    }
    // What it follows: the old objects it no longer names go, the new ones come.
    std::vector<ANN_object_ref> deps;
    for (const ANN_object_ref& d : a->dependencies) {
        bool was_old = std::any_of(old_objects.begin(), old_objects.end(), [&](const ANN_object_ref& o) { return data_same_ref(o, d); });
        bool still = std::any_of(a->associativity_objects.begin(), a->associativity_objects.end(),
                                 [&](const ANN_object_ref& o) { return data_same_ref(o, d); });
        if (!was_old || still) deps.push_back(d);
    }
    a->dependencies = deps;
    for (size_t i = 0; i < records.size(); ++i) {
        tag_t o = static_cast<tag_t>(records[i].words[0]);
        if (o != 0) ANNOT_add_dependency(annotation, o);
        if (dimension && records[i].words[4] != 0) ANNOT_add_dependency(annotation, static_cast<tag_t>(records[i].words[4]));
    }
    ANNOT_log_for_update(annotation);
}

// --- Arrows ------------------------------------------------------------------------------

int ANN_ARROW_ask_num_arrows(tag_t annotation) { return static_cast<int>(data_arrows(annotation).size()); }

void ANN_ARROW_ask_arrow_data(tag_t annotation, int arrow, int ints[4], double reals[6]) {
    std::vector<ANN_arrow> arrows = data_arrows(annotation);
    if (arrow < 1 || static_cast<size_t>(arrow) > arrows.size())
        ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "no arrow %d", arrow);
    std::memcpy(ints, arrows[arrow - 1].ints, sizeof arrows[0].ints);
    std::memcpy(reals, arrows[arrow - 1].reals, sizeof arrows[0].reals);
}

void ANN_ARROW_ask_type_and_sequence(tag_t annotation, int arrow, int* type, int* sequence) {
    int ints[4];
    double reals[6];
    ANN_ARROW_ask_arrow_data(annotation, arrow, ints, reals);
    *type = ints[0];
    *sequence = ints[1];
}

bool ANN_ARROW_has_new_leaders(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    return a->new_leaders && a->type == ANN_drafting_type &&
           (a->subtype == ANN_subtype_label || a->subtype == ANN_subtype_gdt_symbol);
}

void ANN_LEADER_ask_arrowhead(tag_t annotation, int leader, ANN_arrowhead_s* out) {
    data_leader(annotation, leader);
    ANN_settings s = data_settings(*ANN__annotation_of_tag(annotation));
    int type = s.ints[ANN_SET_arrow_type];
    out->kind = type >= 1 && type <= 5 ? type : 1;
    out->length = s.reals[ANN_SET_arrow_length];
    out->included_angle = s.reals[ANN_SET_arrow_angle];
    out->size = s.reals[ANN_SET_arrow_length];
}

bool ANN_LEADER_is_leader(tag_t annotation, int leader) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    return leader >= 0 && static_cast<size_t>(leader) < a->leaders.size() &&
           a->leaders[leader].kind == ANN_leader_polyline;
}

bool ANN_LEADER_last_segment_is_line(tag_t annotation, int leader) {
    return data_leader(annotation, leader).points.size() >= 2;
}

std::vector<std::array<double, 3>> ANN_LEADER_ask_points(tag_t annotation, int leader, int from) {
    const ANN_leader& l = data_leader(annotation, leader);
    int n = static_cast<int>(l.points.size());
    int start = from < 0 ? n + from : from;
    if (start < 0 || start > n) ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "no point %d", from);
    return std::vector<std::array<double, 3>>(l.points.begin() + start, l.points.end());
}

void ANN_GBL_map_arrow_type_to_db(int kind, int* type, int* fill_status) {
    switch (kind) {
        case 1: *type = 1; *fill_status = 1; break;  // filled arrow
        case 2: *type = 2; *fill_status = 0; break;  // open arrow
        case 3: *type = 1; *fill_status = 0; break;  // closed, not filled
        case 4: *type = 4; *fill_status = 1; break;  // dot
        default: *type = 5; *fill_status = 0; break; // none
    }
}

// --- The data cursor -----------------------------------------------------------------------

void DRF_ask_ann_data(tag_t* annotation, const int search_mask[4], int* cycle, int data[10], int* data_type,
                      int* data_form, int* num_segments, double origin[2], double* value) {
    HOST__check_fault("DRF_ask_ann_data");
    if (!annotation || !search_mask || !cycle || !data || !data_type || !data_form || !num_segments || !origin || !value)
        data_refuse(ERROR_bad_argument_code, "a NULL argument");
    const Annotation* a = ANN__annotation_of_tag(*annotation);
    struct Piece {
        int type, number, segments;
        double origin[2], value;
    };
    std::vector<Piece> pieces;
    const int lines = ANN_ask_num_records(*annotation, ANN_element_line);
    const int arcs = ANN_ask_num_records(*annotation, ANN_element_arc);
    if (search_mask[0])
        for (int i = 1; i <= lines; ++i) {
            Piece p{ANN_piece_line, i, ANN_LINE_ask_segment_count(*annotation, i), {0, 0}, 0};
            for (const ANN_line_block& b : a->lines)
                if (b.number == i) {
                    p.origin[0] = b.segment[0];
                    p.origin[1] = b.segment[1];
                    break;
                }
            pieces.push_back(p);
        }
    if (search_mask[1])
        for (int i = 1; i <= arcs; ++i) {
            Piece p{ANN_piece_arc, i, 0, {0, 0}, 0};
            for (const ANN_arc_block& b : a->arcs)
                if (b.number == i) {
                    if (p.segments++ == 0) {
                        p.origin[0] = b.center[0];
                        p.origin[1] = b.center[1];
                        p.value = b.radius;
                    }
                }
            pieces.push_back(p);
        }
    if (search_mask[2] && !a->texts.empty()) {
        TEXT_box_s box = TEXT_LAYOUT_ask_box(*annotation);
        double value_of = a->type == ANN_dimension_type && a->real_params.size() > 1 ? a->real_params[1] : 0.0;
        pieces.push_back({ANN_piece_text, 1, static_cast<int>(a->texts.size()), {box.corner[0], box.corner[1]}, value_of});
    }
    if (search_mask[3]) {
        std::vector<ANN_arrow> arrows = data_arrows(*annotation);
        for (size_t i = 0; i < arrows.size(); ++i)
            pieces.push_back({ANN_piece_arrow, static_cast<int>(i) + 1, 0, {arrows[i].reals[0], arrows[i].reals[1]}, 0});
    }
    // The cursor: 0 starts; the piece after data[2] otherwise.
    size_t next = *cycle == 0 ? 0 : static_cast<size_t>(std::max(0, data[2]));
    if (*cycle != 0 && data[0] != static_cast<int>(*annotation)) next = 0;
    if (next >= pieces.size()) {
        *cycle = 0;
        return;
    }
    const Piece& p = pieces[next];
    std::memset(data, 0, ANN_data_length * sizeof(int));
    data[0] = static_cast<int>(*annotation);
    data[1] = p.type;
    data[2] = static_cast<int>(next) + 1;
    data[3] = p.type == ANN_piece_line ? p.number : 0;
    data[4] = p.number;
    data[5] = p.segments;
    *cycle = 1;
    *data_type = p.type;
    *data_form = a->subtype;
    *num_segments = p.segments;
    origin[0] = p.origin[0];
    origin[1] = p.origin[1];
    *value = p.value;
}

void ANN_ARC_ask_angles_of_segment(tag_t annotation, int arc, int segment, double* start, double* end) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    int k = 0;
    for (const ANN_arc_block& b : a->arcs)
        if (b.number == arc && ++k == segment) {
            *start = b.start_angle;
            *end = b.end_angle;
            return;
        }
    ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "no segment %d of arc %d", segment, arc);
}

void du111(const int data[], const int line[], const int* segment, const int* step, double ends[6]) {
    if (!data || !line || !segment || !step || !ends) data_refuse(ERROR_bad_argument_code, "a NULL argument");
    const Annotation* a = ANN__annotation_of_tag(static_cast<tag_t>(data[0]));
    int k = 0;
    for (const ANN_line_block& b : a->lines)
        if (b.number == line[0] && ++k == *segment) {
            std::memcpy(ends, b.segment, sizeof b.segment);
            return;
        }
    ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "no segment %d of line %d", *segment, line[0]);
}

// --- Block counts and ID symbols ---------------------------------------------------------

int es2682(tag_t annotation, int kind) {
    switch (kind) {
        case 1: return ANN_ask_num_records(annotation, ANN_element_line);
        case 2: return ANN_ask_num_records(annotation, ANN_element_arc);
        case 3: return static_cast<int>(ANN_TEXT_ask_blocks(annotation).size());
        case 4: return ANN_ARROW_ask_num_arrows(annotation);
        default: ANN__annotation_of_tag(annotation); return 0;
    }
}

namespace {
const Annotation* data_id_symbol(tag_t id_symbol) {
    const Annotation* a = ANN__annotation_of_tag(id_symbol);
    if (a->type != ANN_drafting_type || a->subtype != ANN_subtype_id_symbol)
        data_refuse(ANN_ERR_not_an_annotation, "not an ID symbol");
    return a;
}
}  // namespace

int ANN_IDSYM_ask_type(tag_t id_symbol) {
    const Annotation* a = data_id_symbol(id_symbol);
    return a->int_params.empty() ? 0 : a->int_params[0];
}

double ANN_IDSYM_ask_size(tag_t id_symbol) {
    data_id_symbol(id_symbol);
    return ANN_ask_object_settings(id_symbol).reals[ANN_RSLOT_id_symbol_size];
}

// --- The older routines' views ---------------------------------------------------------------

void du100(tag_t annotation, int address[3]) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    address[0] = static_cast<int>(annotation);
    address[1] = a->type;
    address[2] = a->subtype;
}

void du170(const int address[3], int ints[], double reals[]) { data_legacy(address, ANN_dimension_type, ints, reals); }
void du171(const int address[3], int ints[], double reals[]) { data_legacy(address, ANN_drafting_type, ints, reals); }
void du172(const int address[3], int* words) { data_cfw(address, words); }
void du173(const int address[3], int* words) { data_cfw(address, words); }

void du180(const int address[3], int, int* block_type, int words[3]) {
    const Annotation* a = data_annotation_of_address(address);
    *block_type = a->texts.empty() ? 1 : 3;
    words[0] = a->type;
    words[1] = a->subtype;
    words[2] = static_cast<int>(a->texts.size());
}

int mbtex(int word, int bit, int width) {
    if (bit < 0 || bit > 30 || width < 1 || width > 31) return 0;
    return static_cast<int>((static_cast<unsigned>(word) >> bit) & ((1u << width) - 1));
}

int ANN_TEXT_ask_just(tag_t annotation, int) {
    ANN__annotation_of_tag(annotation);
    return 1;
}

ANN_drafting_commons* ANN_ask_drafting_commons() { return &data_commons(); }
void MDPCOM_set_VWSCAL(double scale) { data_commons().view_scale = scale; }
void ANN_GBL_set_vertical_text_just(int just) { data_commons().vertical_text_just = just; }
