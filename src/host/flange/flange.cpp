// The host's flange service (flange.h): the data, its checks, the kinds
// "FLANGE" and "INSET_FLANGE" and their builder.
#include "host/flange/flange.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_trial.h"
#include "host/feat/form.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/smd/smd.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

constexpr double kFlangePi = 3.14159265358979323846;

int flange_count(bool inset) { return inset ? FLANGE_inset_text_count : FLANGE_text_count; }

// The check code of a text.
int flange_text_code(int text) {
    switch (text) {
        case FLANGE_text_thickness: return FLANGE_ERR_thickness;
        case FLANGE_text_width: return FLANGE_ERR_width;
        case FLANGE_text_angle: return FLANGE_ERR_angle;
        case FLANGE_text_length: return FLANGE_ERR_length;
        case FLANGE_text_radius: return FLANGE_ERR_radius;
        case FLANGE_text_inset: return FLANGE_ERR_inset;
        case FLANGE_text_relief_l: return FLANGE_ERR_relief_l;
        case FLANGE_text_relief_r: return FLANGE_ERR_relief_r;
        default: return FLANGE_ERR_left_taper_1 + (text - FLANGE_text_left_taper_1);
    }
}

// The side texts a setting reads (taper: both taper texts; miter with
// relief: miter, phase, relief; miter: miter, phase; butt: butt).
std::vector<int> flange_side_texts(int setting, bool left) {
    switch (setting) {
        case flange_side_taper:
            return left ? std::vector<int>{FLANGE_text_left_taper_1, FLANGE_text_left_taper_2}
                        : std::vector<int>{FLANGE_text_right_taper_1, FLANGE_text_right_taper_2};
        case flange_side_miter_relief:
            return left ? std::vector<int>{FLANGE_text_left_miter, FLANGE_text_left_miter_phase, FLANGE_text_left_relief}
                        : std::vector<int>{FLANGE_text_right_miter, FLANGE_text_right_miter_phase,
                                           FLANGE_text_right_relief};
        case flange_side_miter:
            return left ? std::vector<int>{FLANGE_text_left_miter, FLANGE_text_left_miter_phase}
                        : std::vector<int>{FLANGE_text_right_miter, FLANGE_text_right_miter_phase};
        case flange_side_butt:
            return {left ? FLANGE_text_left_butt : FLANGE_text_right_butt};
        default: return {};
    }
}

// Whether a value lies in its text's range: the angle above 0 and below
// 180, a radius above 0, a given thickness or width above 0, a miter from 0
// to below 90, every other value not below 0.
bool flange_in_range(int text, double v) {
    if (!std::isfinite(v)) return false;
    switch (text) {
        case FLANGE_text_angle: return v > 0 && v < 180;
        case FLANGE_text_radius:
        case FLANGE_text_thickness:
        case FLANGE_text_width: return v > 0;
        case FLANGE_text_left_miter:
        case FLANGE_text_right_miter: return v >= 0 && v < 90;
        default: return v >= 0;
    }
}

std::string flange_text_or_zero(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos ? std::string("0") : text;
}

std::shared_ptr<FLANGE_data> flange_data_of(const FLANGE_pdata& p, const FLANGE_data* old) {
    auto d = std::make_shared<FLANGE_data>();
    if (old) *d = *old;
    d->smd_kind = p.inset ? smd_kind_flange_2 : smd_kind_flange;
    d->variant = 1;
    d->inset = p.inset;
    d->kind_flag = p.kind_flag;
    std::memcpy(d->vectors, p.vectors, sizeof d->vectors);
    std::memcpy(d->users_x_dir, p.users_x_dir, sizeof d->users_x_dir);
    d->thick_given = p.thick_given;
    d->width_given = p.width_given;
    d->thick_eref = p.thick_eref;
    d->width_eref = p.width_eref;
    d->thick_value = p.thick_value;
    d->width_value = p.width_value;
    d->angle_toggle = p.angle_toggle;
    d->length_toggle = p.length_toggle;
    d->radius_toggle = p.radius_toggle;
    d->taper_l_setting = p.taper_l_setting;
    d->taper_r_setting = p.taper_r_setting;
    d->reverse = p.reverse;
    d->mold_line_setting = p.mold_line_setting;
    d->left_side = p.left_side;
    d->right_side = p.right_side;
    d->formula = p.has_baf ? p.baf : std::string();
    d->inset_setting = p.inset_setting;
    d->relief_l_setting = p.relief_l_setting;
    d->relief_r_setting = p.relief_r_setting;
    return d;
}

std::vector<TRX::UString> flange_sizes_of(const FLANGE_pdata& p) {
    std::vector<TRX::UString> sizes;
    for (int i = 0; i < flange_count(p.inset); ++i) {
        std::string text = flange_text_or_zero(p.texts[i]);
        // A thickness or width not given: the builder reads the sheet's.
        if ((i == FLANGE_text_thickness && !p.thick_given) || (i == FLANGE_text_width && !p.width_given)) text = "0";
        sizes.push_back(TRX::UString::FromUtf8(text.c_str()));
    }
    return sizes;
}

double flange_edge_length(const KN::Topology& t, int edge) {
    const std::vector<int> v = KN::edge_vertices(t, edge);
    if (v.size() != 2) return 0;
    double a[3], b[3];
    KN::vertex_point(t, v[0], a);
    KN::vertex_point(t, v[1], b);
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

// --- The builder ------------------------------------------------------------------

// One side's treatment: its offset along the edge, the cut of the leg's
// end (degrees) and the relief's width.
struct FlangeSideSpec {
    double offset = 0, cut = 0, relief = 0;
    double narrowing = 0;  // a taper: how much the leg narrows at its far end
};

FlangeSideSpec flange_side(const FLANGE_data& d, const std::vector<double>& v, bool left, double length) {
    FlangeSideSpec s;
    auto at = [&](int text) { return v[text]; };
    auto taper = [&](int t1, int t2) {
        if (at(t1) > 0 && length > 0) s.cut = std::atan(at(t1) / length) * 180 / kFlangePi;
        if (at(t1) > 0) s.narrowing = at(t1);
        s.offset += at(t2);
    };
    if (d.inset) {
        if ((left ? d.taper_l_setting : d.taper_r_setting) == 1)
            taper(left ? FLANGE_text_left_taper_1 : FLANGE_text_right_taper_1,
                  left ? FLANGE_text_left_taper_2 : FLANGE_text_right_taper_2);
        const double relief = at(left ? FLANGE_text_relief_l : FLANGE_text_relief_r);
        s.offset += relief;
        s.relief = relief;
        return s;
    }
    switch (left ? d.left_side : d.right_side) {
        case flange_side_taper:
            taper(left ? FLANGE_text_left_taper_1 : FLANGE_text_right_taper_1,
                  left ? FLANGE_text_left_taper_2 : FLANGE_text_right_taper_2);
            break;
        case flange_side_miter_relief:
            s.relief = at(left ? FLANGE_text_left_relief : FLANGE_text_right_relief);
            [[fallthrough]];
        case flange_side_miter:
            s.cut = at(left ? FLANGE_text_left_miter : FLANGE_text_right_miter);
            s.offset += at(left ? FLANGE_text_left_miter_phase : FLANGE_text_right_miter_phase);
            break;
        case flange_side_butt: s.offset += at(left ? FLANGE_text_left_butt : FLANGE_text_right_butt); break;
        default: break;
    }
    return s;
}

KN::Result flange_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const FLANGE_data* d = FLANGE_ask_data(&f);
    if (!d || int(v.size()) != flange_count(d->inset) || f.inputs.size() != 2)
        ERROR_raise("flange", __LINE__, FEAT_ERR_bad_size, "a flange without its sizes, face or edge");
    const SMD_building b = SMD_ask_building(f.body);
    FEAT_resolve_found(b.names, KN::entity_face, f.inputs[0].entity, SMD_ERR_no_entity, "the placement face");
    const int edge = FEAT_resolve_found(b.names, KN::entity_edge, f.inputs[1].entity, SMD_ERR_no_entity, "the edge");
    for (int i = 0; i < int(v.size()); ++i)
        if (!flange_in_range(i, v[i]) && !((i == FLANGE_text_thickness && !d->thick_given) ||
                                           (i == FLANGE_text_width && !d->width_given)))
            ERROR_raise("flange", __LINE__, flange_text_code(i), "a flange value of %g", v[i]);
    KN::FlangeSpec s;
    s.edge = edge;
    s.thickness = d->thick_given ? v[FLANGE_text_thickness] : 0;
    const double t = s.thickness > 0 ? s.thickness : KN::sheet_thickness(b.shape, edge);
    s.angle = v[FLANGE_text_angle];
    s.inner_radius = v[FLANGE_text_radius];
    s.length = v[FLANGE_text_length];
    s.factor = d->factor;
    s.neutral_factor = 0.44;  // as the default bend allowance formula develops it
    s.inset = d->inset ? v[FLANGE_text_inset] : 0;
    const KN::Topology topo = KN::topology(b.shape);
    const double edge_length = flange_edge_length(topo, edge);
    double margin = 0;
    if (d->width_given) {
        const double w = v[FLANGE_text_width];
        if (w > edge_length + 1e-9) ERROR_raise("flange", __LINE__, FLANGE_ERR_width, "a width of %g on an edge of %g", w, edge_length);
        margin = (edge_length - w) / 2;
    }
    const FlangeSideSpec left = flange_side(*d, v, true, s.length), right = flange_side(*d, v, false, s.length);
    s.start_offset = margin + left.offset;
    s.end_offset = margin + right.offset;
    if (s.start_offset + s.end_offset >= edge_length - 1e-9)
        ERROR_raise("flange", __LINE__, FLANGE_ERR_no_flange, "the offsets leave no flange on the edge");
    // Tapers narrow the leg at its far end by their first values: together
    // no more than its width, else the ends cross before the leg's length
    // (a width of 0 there comes to a point).
    const double width = edge_length - s.start_offset - s.end_offset;
    if (left.narrowing + right.narrowing > width + 1e-9)
        ERROR_raise("flange", __LINE__,
                    flange_text_code(left.narrowing > 0 ? FLANGE_text_left_taper_1 : FLANGE_text_right_taper_1),
                    "the tapers narrow the leg by %g, more than its width of %g", left.narrowing + right.narrowing, width);
    s.start_cut = left.cut;
    s.end_cut = right.cut;
    s.relief_width = left.relief;
    s.end_relief_width = right.relief;
    s.relief_depth = s.inner_radius + t;
    return KN::make_flange(b.shape, s, options);
}

void flange_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FLANGE_data&>(data);
    out.PutI32(d.smd_kind);
    out.PutString(d.formula);
    out.PutF64(d.factor);
    out.PutI32(d.state);
    out.PutBool(d.inset);
    out.PutI32(d.kind_flag);
    for (const auto& row : d.vectors)
        for (double x : row) out.PutF64(x);
    for (double x : d.users_x_dir) out.PutF64(x);
    out.PutBool(d.thick_given);
    out.PutBool(d.width_given);
    out.PutBool(d.thick_eref);
    out.PutBool(d.width_eref);
    out.PutF64(d.thick_value);
    out.PutF64(d.width_value);
    for (int x : {d.angle_toggle, d.length_toggle, d.radius_toggle, d.taper_l_setting, d.taper_r_setting,
                  d.mold_line_setting, d.left_side, d.right_side, d.inset_setting, d.relief_l_setting,
                  d.relief_r_setting})
        out.PutI32(x);
    out.PutBool(d.reverse);
}

TRX::FeatureDataPtr flange_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FLANGE_data>();
    d->smd_kind = in.GetI32();
    d->formula = in.GetString();
    d->factor = in.GetF64();
    d->state = in.GetI32();
    d->inset = in.GetBool();
    d->kind_flag = in.GetI32();
    for (auto& row : d->vectors)
        for (double& x : row) x = in.GetF64();
    for (double& x : d->users_x_dir) x = in.GetF64();
    d->thick_given = in.GetBool();
    d->width_given = in.GetBool();
    d->thick_eref = in.GetBool();
    d->width_eref = in.GetBool();
    d->thick_value = in.GetF64();
    d->width_value = in.GetF64();
    for (int* x : {&d->angle_toggle, &d->length_toggle, &d->radius_toggle, &d->taper_l_setting, &d->taper_r_setting,
                   &d->mold_line_setting, &d->left_side, &d->right_side, &d->inset_setting, &d->relief_l_setting,
                   &d->relief_r_setting})
        *x = in.GetI32();
    d->reverse = in.GetBool();
    return d;
}

const bool flange_registered = [] {
    for (const char* type : {FLANGE_type, INSTFLNG_type}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = flange_build;
        k.write = flange_write;
        k.read = flange_read;
        FEAT_register_kind(k);
    }
    return true;
}();

}  // namespace

// --- Data ---------------------------------------------------------------------------

void FLANGE_initialize_pdata(FLANGE_pdata* data, tag_t body, tag_t face, tag_t edge, const double vectors[3][3],
                             bool inset) {
    *data = FLANGE_pdata();
    data->inset = inset;
    data->body = body;
    data->face = face;
    data->edge = edge;
    if (vectors) std::memcpy(data->vectors, vectors, sizeof data->vectors);
    for (std::string& t : data->texts) t = "0.0";
    data->texts[FLANGE_text_angle] = "90";
    // The orientation, length and width from the face and the edge: the
    // thickness and width are read from the edge until they are given.
    TOPO_entity e;
    if (TOPO_ask_edge(edge, &e)) {
        data->width_value = flange_edge_length(e.topology, e.index);
        double t = 0;
        if (ERROR_code_of([&] {
                t = KN::sheet_thickness(FEAT_ask_body_shape(e.body), e.index);
                return 0;
            }) == 0)
            data->thick_value = t;
    }
}

int FLANGE_check_pdata(const FLANGE_pdata& data, std::vector<int>* errors) {
    std::vector<int> found;
    const tag_t part = CONTEXT_ask_work_part();
    auto check = [&](int text) {
        double v = 0;
        const std::string s = data.texts[text];
        const bool ok = part && s.find_first_not_of(" \t") != std::string::npos && ERROR_code_of([&] {
                                                                                        v = EXP::evaluate(part, s);
                                                                                        return 0;
                                                                                    }) == 0;
        if (!ok || !flange_in_range(text, v)) found.push_back(flange_text_code(text));
    };
    if (data.thick_given) check(FLANGE_text_thickness);
    if (data.width_given) check(FLANGE_text_width);
    for (int text : {FLANGE_text_angle, FLANGE_text_length, FLANGE_text_radius}) check(text);
    if (data.inset) {
        for (int side : {0, 1})
            if ((side == 0 ? data.taper_l_setting : data.taper_r_setting) == 1)
                for (int text : flange_side_texts(flange_side_taper, side == 0)) check(text);
        for (int text : {FLANGE_text_inset, FLANGE_text_relief_l, FLANGE_text_relief_r}) check(text);
    } else {
        for (int text : flange_side_texts(data.left_side, true)) check(text);
        for (int text : flange_side_texts(data.right_side, false)) check(text);
    }
    if (errors) *errors = found;
    return found.empty() ? 0 : found.front();
}

int FLANGE_create_feature(const FLANGE_pdata& data, FEAT_record** frec) {
    *frec = nullptr;
    return ERROR_code_of([&] {
        if (!TOPO_ask_body_of(data.face) || TOPO_ask_body_of(data.face) != TOPO_ask_body_of(data.edge))
            ERROR_raise("flange", __LINE__, FLANGE_ERR_edge_not_on_face, "the edge is not of the face's body");
        const std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(data.face), FEAT_input_of_object(data.edge)};
        return FEAT_create_tool_feature(data.inset ? INSTFLNG_type : FLANGE_type, 1, TOPO_ask_body_of(data.face),
                                        flange_data_of(data, nullptr), flange_sizes_of(data), inputs, frec);
    });
}

int FLANGE_populate_pdata(const FEAT_record* frec, FLANGE_pdata* data) {
    const FLANGE_data* d = FLANGE_ask_data(frec);
    if (!d) return FLANGE_ERR_not_a_flange;
    *data = FLANGE_pdata();
    data->inset = d->inset;
    data->kind_flag = d->kind_flag;
    data->body = frec->body;
    data->face = frec->inputs.size() > 0 ? FEAT_object_of_input(frec->inputs[0]) : 0;
    data->edge = frec->inputs.size() > 1 ? FEAT_object_of_input(frec->inputs[1]) : 0;
    std::memcpy(data->vectors, d->vectors, sizeof data->vectors);
    std::memcpy(data->users_x_dir, d->users_x_dir, sizeof data->users_x_dir);
    for (int i = 0; i < flange_count(d->inset); ++i) data->texts[i] = FLANGE_ask_text(frec, i);
    data->thick_given = d->thick_given;
    data->width_given = d->width_given;
    data->thick_eref = d->thick_eref;
    data->width_eref = d->width_eref;
    data->thick_value = d->thick_value;
    data->width_value = d->width_value;
    data->angle_toggle = d->angle_toggle;
    data->length_toggle = d->length_toggle;
    data->radius_toggle = d->radius_toggle;
    data->taper_l_setting = d->taper_l_setting;
    data->taper_r_setting = d->taper_r_setting;
    data->reverse = d->reverse;
    data->mold_line_setting = d->mold_line_setting;
    data->left_side = d->left_side;
    data->right_side = d->right_side;
    data->has_baf = !d->formula.empty();
    data->baf = d->formula;
    data->inset_setting = d->inset_setting;
    data->relief_l_setting = d->relief_l_setting;
    data->relief_r_setting = d->relief_r_setting;
    return 0;
}

int FLANGE_edit_feature_parms(FEAT_record* frec, const FLANGE_pdata& data) {
    const FLANGE_data* old = FLANGE_ask_data(frec);
    if (!old || old->inset != data.inset) return FLANGE_ERR_not_a_flange;
    return ERROR_code_of([&] {
        // Under a mark: a flange its creation would refuse (its build
        // fails) is refused with the same code and the edit taken back.
        UNDO_run_under_invisible_mark([&] {
            auto d = flange_data_of(data, old);
            SBSM_set_sizes(frec, flange_sizes_of(data));
            FEAT_set_feature_data(frec, d);
            FEAT_try_build(*frec);
            UPDATE_log_object_to_update(frec);
        });
        return 0;
    });
}

bool FLANGE_is_a_flange_frec(const FEAT_record* frec) {
    const FLANGE_data* d = FLANGE_ask_data(frec);
    return d && !d->inset;
}

bool INSTFLNG_is_a_inset_flange_frec(const FEAT_record* frec) {
    const FLANGE_data* d = FLANGE_ask_data(frec);
    return d && d->inset;
}

const FLANGE_data* FLANGE_ask_data(const FEAT_record* frec) {
    if (!frec || (frec->type != FLANGE_type && frec->type != INSTFLNG_type)) return nullptr;
    return dynamic_cast<const FLANGE_data*>(frec->data.get());
}

std::string FLANGE_ask_text(const FEAT_record* frec, int text) {
    if (!frec || text < 0 || text >= int(frec->sizes.size())) return "0.0";
    const std::string s = SBSM_expression_text(frec->sizes[text]);
    return s.empty() ? std::string("0.0") : s;
}

std::string FLANGE_ask_measure_text(const FEAT_record* frec, int which) {
    const FLANGE_data* d = FLANGE_ask_data(frec);
    if (!d) return "0.0";
    const bool eref = which == 0 ? d->thick_eref : d->width_eref;
    const double stored = which == 0 ? d->thick_value : d->width_value;
    if (!eref) return FLANGE_ask_text(frec, which == 0 ? FLANGE_text_thickness : FLANGE_text_width);
    const tag_t edge = frec->inputs.size() > 1 ? FEAT_object_of_input(frec->inputs[1]) : 0;
    TOPO_entity e;
    if (!edge || !TOPO_ask_edge(edge, &e)) return EXP_format_value(stored);
    double value = stored;
    if (which == 1) {
        value = flange_edge_length(e.topology, e.index);
    } else if (ERROR_code_of([&] {
                   value = KN::sheet_thickness(FEAT_ask_body_shape(e.body), e.index);
                   return 0;
               }) != 0) {
        value = stored;
    }
    return EXP_format_value(value);
}

int FLANGE_set_proc_factor(FEAT_record* frec, double factor) {
    const FLANGE_data* d = FLANGE_ask_data(frec);
    if (!d) return FLANGE_ERR_not_a_flange;
    if (!std::isfinite(factor) || factor < 0 || factor > 1) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        auto nd = std::make_shared<FLANGE_data>(*d);
        nd->factor = factor;
        nd->state = factor == 1 ? 1 : factor == 0 ? 0 : 2;  // as the process navigator counts it
        FEAT_set_feature_data(frec, nd);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}
