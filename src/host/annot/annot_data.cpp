// Associativities re-pointed, arrows, the data cursor and the older
// drafting routines' views of an annotation (annot_data.h); callouts, the
// annotation template and inherited annotation (callout.h).
#include "host/annot/annot_data.h"

#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <cstring>

#include "host/annot/annot_assoc.h"
#include "host/annot/callout.h"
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

// An object an annotation's leader or dimension points at: live (0
// allowed) and of the annotation's own part, as its creation requires.
void data_require_alive_in(int word, tag_t part) {
    data_require_alive(word);
    tag_t t = static_cast<tag_t>(word);
    if (t != 0 && TAG_ask_pointer_of_tag(t)->OwningPart() != part)
        ERROR_raise("annot_data", __LINE__, ERROR_bad_argument_code, "object %u is of another part", t);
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
        data_require_alive_in(r.words[0], a->OwningPart());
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

// --- Callouts -------------------------------------------------------------------------------

using TRX::ANNOT::Callout;

namespace {

constexpr int32_t annot_data_callout_version = 1;

bool annot_data_callout_names(const ANN_object_ref& r, tag_t tag) { return !r.by_name && !r.by_key && r.tag == tag && tag != 0; }

Callout* annot_data_callout_of_member(tag_t annotation) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(annotation);
    if (!o || annotation == 0) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), Callout::ThisClassId())) {
        Callout* c = OM_cast<Callout>(TAG_ask_pointer_of_tag(t));
        for (const auto& row : c->rows)
            for (const ANN_object_ref& r : row)
                if (annot_data_callout_names(r, annotation)) return c;
    }
    return nullptr;
}

void annot_data_callout_before_delete(tag_t tag) {
    Callout* c = annot_data_callout_of_member(tag);
    if (!c) return;
    OM_note_modify(c);
    for (auto& row : c->rows)
        for (size_t i = 0; i < row.size(); ++i)
            if (annot_data_callout_names(row[i], tag)) row.erase(row.begin() + static_cast<long>(i--));
    if (annot_data_callout_names(c->controlling, tag)) c->controlling = ANN_object_ref{};
}

void annot_data_callout_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const Callout&>(o);
    out.PutI32(annot_data_callout_version);
    ANN_put_ref(out, c.controlling);
    out.PutI32(static_cast<int32_t>(c.rows.size()));
    for (const auto& row : c.rows) {
        out.PutI32(static_cast<int32_t>(row.size()));
        for (const ANN_object_ref& r : row) ANN_put_ref(out, r);
    }
}

int32_t annot_data_callout_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || n > ANN_max_associations) throw std::runtime_error("a callout out of range");
    return n;
}

std::unique_ptr<TRX::OM::Object> annot_data_callout_read(PART_STORE::Reader& in) {
    std::unique_ptr<Callout> c(new Callout);
    if (in.GetI32() != annot_data_callout_version) throw std::runtime_error("unknown callout version");
    c->controlling = ANN_get_ref(in);
    c->rows.resize(static_cast<size_t>(annot_data_callout_count(in)));
    for (auto& row : c->rows) {
        row.resize(static_cast<size_t>(annot_data_callout_count(in)));
        for (ANN_object_ref& r : row) r = ANN_get_ref(in);
    }
    return c;
}

void annot_data_callout_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<Callout&>(o);
    ANN_resolve_loaded_ref(c.controlling, pids);
    for (auto& row : c.rows)
        for (ANN_object_ref& r : row) ANN_resolve_loaded_ref(r, pids);
}

const bool annot_data_callout_registered = [] {
    PART_STORE::RegisterClass("Callout", annot_data_callout_write, annot_data_callout_read, annot_data_callout_resolve);
    OM_register_delete_hook("callout", annot_data_callout_before_delete);
    return true;
}();

}  // namespace

std::vector<tag_t> Callout::AskRowMembers(int row) const {
    if (row < 0 || row >= AskNumberOfRows())
        ERROR_raise("annot", __LINE__, CALLOUT_ERR_bad_row, "Invalid row number for callout, row=%d", row);
    std::vector<tag_t> out;
    for (const ANN_object_ref& r : rows[static_cast<size_t>(row)]) out.push_back(ANN_resolve_ref(OwningPart(), r));
    return out;
}

tag_t Callout::AskControllingMember() const { return ANN_resolve_ref(OwningPart(), controlling); }

tag_t CALLOUT_create(tag_t part, const std::vector<std::vector<tag_t>>& rows, tag_t controlling) {
    auto refuse = [](const char* what) { ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "%s", what); };
    if (rows.size() > static_cast<size_t>(ANN_max_associations)) refuse("too many callout rows");
    bool controlling_found = controlling == 0;
    for (const auto& row : rows) {
        if (row.size() > static_cast<size_t>(ANN_max_associations)) refuse("too many members in a callout row");
        for (tag_t t : row) {
            const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
            if (!a || a->OwningPart() != part) refuse("a callout member is no annotation of the part");
            if (annot_data_callout_of_member(t)) refuse("an annotation is in a callout already");
            controlling_found = controlling_found || t == controlling;
        }
    }
    if (!controlling_found) refuse("the controlling member is no member");
    Callout* c = OM_create<Callout>(part);
    for (const auto& row : rows) {
        c->rows.emplace_back();
        for (tag_t t : row) c->rows.back().push_back(ANN_make_ref(t));
    }
    if (controlling) c->controlling = ANN_make_ref(controlling);
    return c->Tag();
}

TRX::ANNOT::Callout* CALLOUT_ask_callout_of_annotation(tag_t annotation) { return annot_data_callout_of_member(annotation); }

// --- The annotation template and inherited annotation -----------------------------------------

using TRX::ANNOT::AnnotationTemplate;
using TRX::ANNOT::InheritedLink;

namespace {

constexpr int32_t annot_data_inherit_version = 1;

AnnotationTemplate* annot_data_inherit_template(tag_t part) {
    return OM_find_in_part<AnnotationTemplate>(part, [](const AnnotationTemplate&) { return true; });
}

InheritedLink* annot_data_inherit_link_of(tag_t annotation) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(annotation);
    if (!o || annotation == 0) return nullptr;
    return OM_find_in_part<InheritedLink>(o->OwningPart(), [&](const InheritedLink& l) {
        return !l.annotation.by_name && !l.annotation.by_key && l.annotation.tag == annotation;
    });
}

// The link of a deleted annotation goes with it.
void annot_data_inherit_before_delete(tag_t tag) {
    if (InheritedLink* l = annot_data_inherit_link_of(tag)) OM_delete_object(l->Tag());
}

void annot_data_inherit_write_template(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(annot_data_inherit_version);
    out.PutString(static_cast<const AnnotationTemplate&>(o).name);
}

std::unique_ptr<TRX::OM::Object> annot_data_inherit_read_template(PART_STORE::Reader& in) {
    std::unique_ptr<AnnotationTemplate> t(new AnnotationTemplate);
    if (in.GetI32() != annot_data_inherit_version) throw std::runtime_error("unknown annotation template version");
    t->name = in.GetString();
    if (!t->name.empty() && !ANN_INH_is_leaf_name(t->name)) throw std::runtime_error("a template name that is no leaf");
    return t;
}

void annot_data_inherit_write_link(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const InheritedLink&>(o);
    out.PutI32(annot_data_inherit_version);
    ANN_put_ref(out, l.annotation);
    ANN_put_ref(out, l.parent);
    ANN_put_ref(out, l.expression);
    out.PutBool(l.display_instance);
}

std::unique_ptr<TRX::OM::Object> annot_data_inherit_read_link(PART_STORE::Reader& in) {
    std::unique_ptr<InheritedLink> l(new InheritedLink);
    if (in.GetI32() != annot_data_inherit_version) throw std::runtime_error("unknown inherited link version");
    l->annotation = ANN_get_ref(in);
    l->parent = ANN_get_ref(in);
    l->expression = ANN_get_ref(in);
    l->display_instance = in.GetBool();
    return l;
}

void annot_data_inherit_resolve_link(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& l = static_cast<InheritedLink&>(o);
    ANN_resolve_loaded_ref(l.annotation, pids);
    ANN_resolve_loaded_ref(l.parent, pids);
    ANN_resolve_loaded_ref(l.expression, pids);
}

const bool annot_data_inherit_registered = [] {
    PART_STORE::RegisterClass("AnnotationTemplate", annot_data_inherit_write_template, annot_data_inherit_read_template);
    PART_STORE::RegisterClass("InheritedLink", annot_data_inherit_write_link, annot_data_inherit_read_link, annot_data_inherit_resolve_link);
    OM_register_delete_hook("inherited link", annot_data_inherit_before_delete);
    return true;
}();

tag_t annot_data_inherit_resolve(const InheritedLink* l, const ANN_object_ref& r) {
    if (!l || (r.tag == 0 && !r.by_name)) return 0;
    return ANN_resolve_ref(l->OwningPart(), r);
}

}  // namespace

bool ANN_INH_is_leaf_name(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(ANN_INH_name_max) || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string ANN_INH_ask_current_template_name() {
    tag_t part = CONTEXT_ask_work_part();
    const AnnotationTemplate* t = part ? annot_data_inherit_template(part) : nullptr;
    return t ? t->name : std::string();
}

void ANN_INH_set_current_template_name_in_drawings_root(const std::string& name) {
    HOST__check_fault("ANN_INH_set_current_template_name_in_drawings_root");
    if (!ANN_INH_is_leaf_name(name))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "an annotation template name is a leaf name");
    tag_t part = CONTEXT_ask_work_part();
    PART__part_of_tag(part);
    AnnotationTemplate* t = annot_data_inherit_template(part);
    if (!t)
        t = OM_create<AnnotationTemplate>(part);
    else
        OM_note_modify(t);
    t->name = name;
}

void ANN_INH_link(tag_t annotation, tag_t parent, tag_t expression, bool display_instance) {
    const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(annotation);
    InheritedLink* l = annot_data_inherit_link_of(annotation);
    if (!l)
        l = OM_create<InheritedLink>(a->OwningPart());
    else
        OM_note_modify(l);
    l->annotation = ANN_make_ref(annotation);
    l->parent = parent ? ANN_make_ref(parent) : ANN_object_ref{};
    l->expression = expression ? ANN_make_ref(expression) : ANN_object_ref{};
    l->display_instance = display_instance;
}

bool ANN_INH_is_inherited(tag_t annotation) {
    ANN__annotation_of_tag(annotation);
    return annot_data_inherit_link_of(annotation) != nullptr;
}

bool ANN_INH_is_display_instance(tag_t annotation) {
    ANN__annotation_of_tag(annotation);
    const InheritedLink* l = annot_data_inherit_link_of(annotation);
    return l && l->display_instance;
}

tag_t ANN_INH_ask_parent(tag_t annotation) {
    ANN__annotation_of_tag(annotation);
    const InheritedLink* l = annot_data_inherit_link_of(annotation);
    return annot_data_inherit_resolve(l, l ? l->parent : ANN_object_ref{});
}

tag_t ANN_INH_ask_exp_tag_of_dim(tag_t dimension) {
    ANN__annotation_of_tag(dimension);
    const InheritedLink* l = annot_data_inherit_link_of(dimension);
    return annot_data_inherit_resolve(l, l ? l->expression : ANN_object_ref{});
}
