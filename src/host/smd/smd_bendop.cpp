// Bend operations of the older sheet-metal application (smd_bendop.h).
#include "host/smd/smd_bendop.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/sheet_metal.h"
#include "host/reset.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/smd/smd_kinds.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

constexpr const char* kBendopType = "SMD_BENDOP";

// The data of a bend operation's feature.  Inputs: the edge, the face of
// the side that turns (both by name); sizes: the angle, the radius.
struct SMD_bendop_data : TRX::FeatureData {
    int operation = 0;
    bool second = false;
    bool option = false;
    std::string value_text, second_text;
    tag_t parent = 0;          // this session
    tag_t given[2] = {0, 0};   // the edge and face as given (this session)
};

const SMD_bendop_data* bendop_data(const FEAT_record* f) {
    if (!f || f->type != kBendopType) return nullptr;
    return dynamic_cast<const SMD_bendop_data*>(f->data.get());
}

// A feature's parameter objects, kept for the session.
std::map<const FEAT_record*, std::unique_ptr<SMD_BEND_pdata>>& bendop_objects() {
    static std::map<const FEAT_record*, std::unique_ptr<SMD_BEND_pdata>> objects;
    return objects;
}

KN::Result bendop_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const SMD_bendop_data* d = bendop_data(&f);
    if (!d || v.size() != 2 || f.inputs.size() != 2) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a bend operation without its data");
    // The edge's line and the side face's centre, as the update has them.
    const SMD_building building = SMD_ask_building(f.body);
    const KN::Body& body = building.shape;
    const int edge = FEAT_resolve_found(building.names, KN::entity_edge, f.inputs[0].entity, SMD_ERR_no_entity,
                                        "the bend operation's edge");
    const int side_face = FEAT_resolve_found(building.names, KN::entity_face, f.inputs[1].entity, SMD_ERR_no_entity,
                                             "the bend operation's side face");
    const KN::Topology t = KN::topology(body);
    const KN::Curve c = KN::edge_curve(t, edge);
    if (KN::ask_kind(c) != KN::curve_line) ERROR_raise("smd", __LINE__, KN_ERR_degenerate, "the edge is not straight");
    double out[6];
    KN::evaluate(c, KN::ask_range(c).start, 1, out);
    const KN::SurfaceData s = KN::face_surface(t, side_face);
    if (s.kind != KN::surface_plane) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the side's face is not planar");
    double n[3], centre[3], area = 0;
    for (int k = 0; k < 3; ++k) n[k] = s.forward ? s.direction[k] : -s.direction[k];
    KN::face_area_centre(t, side_face, &area, centre);
    const double side[3] = {n[1] * out[5] - n[2] * out[4], n[2] * out[3] - n[0] * out[5], n[0] * out[4] - n[1] * out[3]};
    double to_face = 0;
    for (int k = 0; k < 3; ++k) to_face += (centre[k] - out[k]) * side[k];
    KN::LineBend b;
    for (int k = 0; k < 3; ++k) {
        b.point[k] = out[k];
        b.direction[k] = out[3 + k];
    }
    b.angle = v[0];
    b.inner_radius = v[1];
    b.start = 0;
    b.developed = 0;
    b.flip = to_face < 0;  // the chosen face's side turns
    KN::LineBendSpec spec;
    spec.bends = {b};
    return KN::bend_along_lines(body, spec, options);
}

void bendop_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_bendop_data&>(data);
    out.PutI32(d.operation);
    out.PutBool(d.second);
    out.PutBool(d.option);
    out.PutString(d.value_text);
    out.PutString(d.second_text);
}

TRX::FeatureDataPtr bendop_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_bendop_data>();
    d->operation = in.GetI32();
    d->second = in.GetBool();
    d->option = in.GetBool();
    d->value_text = in.GetString();
    d->second_text = in.GetString();
    return d;
}

const bool bendop_registered = [] {
    FeatureKind k;
    k.type = kBendopType;
    k.output = feature_output_modify;
    k.build = bendop_build;
    k.write = bendop_write;
    k.read = bendop_read;
    FEAT_register_kind(k);
    return true;
}();

void bendop_parts(const SMD_BEND_pdata& p, std::shared_ptr<SMD_bendop_data>* data,
                  std::vector<TRX::FeatureInput>* inputs, std::vector<TRX::UString>* sizes) {
    TOPO_entity e;
    const tag_t face = p.AskFace();
    if (!TOPO_ask_edge(p.AskEdge(), &e) || !face) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the edge or its face is gone");
    auto d = std::make_shared<SMD_bendop_data>();
    d->operation = p.AskOperation();
    d->second = p.AskSecond();
    d->option = p.AskOption();
    char value[SMD_TEXT_SIZE];
    p.AskValueText(value, sizeof value);
    d->value_text = value;
    char* second = p.AskSecondText();
    d->second_text = second;
    SM_free(second);
    d->given[0] = p.AskEdge();
    d->given[1] = face;
    if (p.parent) d->parent = p.parent->Tag();
    *inputs = {FEAT_input_of_object(p.AskEdge()), FEAT_input_of_object(face)};
    *sizes = {TRX::UString::FromUtf8(d->value_text.c_str()), TRX::UString::FromUtf8(d->second_text.c_str())};
    *data = d;
}

void bendop_reset() { bendop_objects().clear(); }
const HOST_reset_registration bendop_registration{{"smd bend operations", HOST_RESET_service, nullptr, bendop_reset}};

}  // namespace

tag_t SMD_BEND_pdata::AskFace() const {
    tag_t first = 0, second = 0;
    SMD_BEND_ask_bend_faces_of_edge(edge_, operation_, &first, &second);
    if (!first && !second) return given_face;
    return second_ ? second : first;
}

void SMD_BEND_pdata::AskValueText(char* out, size_t size) const {
    const size_t n = std::min(value_.size(), size - 1);
    std::memcpy(out, value_.data(), n);
    out[n] = '\0';
}

char* SMD_BEND_pdata::AskSecondText() const { return SM_string_copy(second_text_.c_str()); }

void SMD_BEND_ask_data_access_flags(const SMD_BEND_pdata*, const FEAT_record*, SMD_BEND_data_access_flags_c* flags) {
    *flags = SMD_BEND_data_access_flags_c();
}

SMD_BEND_pdata* SMD_BEND_create_pdata() { return new SMD_BEND_pdata(); }

void SMD_BEND_set_data_from_parent(SMD_BEND_pdata* pdata, FEAT_record* parent) {
    SMD_BEND_pdata* from = SMD_BEND_ask_pdata(parent);
    if (!from) ERROR_raise("smd", __LINE__, SMD_ERR_not_a, "the parent is not a bend operation");
    pdata->SetOperation(from->AskOperation());
    pdata->SetEdge(from->AskEdge());
    if (pdata->AskSecond() != from->AskSecond()) pdata->SwitchSide();
    char value[SMD_TEXT_SIZE];
    from->AskValueText(value, sizeof value);
    pdata->SetValueText(value);
    char* second = from->AskSecondText();
    pdata->SetSecondText(second);
    SM_free(second);
    pdata->SetOption(from->AskOption());
    pdata->parent = parent;
}

std::vector<FEAT_record*> SMD_BEND_ask_self_forming_parents(const SMD_BEND_pdata*) { return {}; }
void SMD_BEND_subdivide_region_faces(SMD_BEND_pdata*) {}
void SMDUTL_set_locked_formed(int, FEAT_record**, bool) {}

int SMD_BEND_create_smd_bend(FEAT_record*, SMD_BEND_pdata* pdata, FEAT_record** frec) {
    *frec = nullptr;
    try {
        std::shared_ptr<SMD_bendop_data> d;
        std::vector<TRX::FeatureInput> inputs;
        std::vector<TRX::UString> sizes;
        bendop_parts(*pdata, &d, &inputs, &sizes);
        return FEAT_create_tool_feature(kBendopType, 1, TOPO_ask_body_of(pdata->AskEdge()), d, sizes, inputs, frec);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SMD_BEND_edit_smd_bend(FEAT_record* frec, SMD_BEND_pdata* pdata) {
    if (!SMD_BEND_is_a_smd_bend_frec(frec)) return SMD_ERR_not_a;
    try {
        UNDO_run_under_invisible_mark([&] {  // a failing update takes the edit back
            std::shared_ptr<SMD_bendop_data> d;
            std::vector<TRX::FeatureInput> inputs;
            std::vector<TRX::UString> sizes;
            const SMD_bendop_data* old = bendop_data(frec);
            tag_t first = 0, second = 0;
            SMD_BEND_ask_bend_faces_of_edge(pdata->AskEdge(), 0, &first, &second);
            if (pdata->AskEdge() == old->given[0] && !first && !second) {
                // The edge the operation consumed: its inputs stay.
                auto same = std::make_shared<SMD_bendop_data>(*old);
                char value[SMD_TEXT_SIZE];
                pdata->AskValueText(value, sizeof value);
                same->value_text = value;
                char* second = pdata->AskSecondText();
                same->second_text = second;
                SM_free(second);
                same->option = pdata->AskOption();
                same->operation = pdata->AskOperation();
                d = same;
                inputs = frec->inputs;
                sizes = {TRX::UString::FromUtf8(d->value_text.c_str()), TRX::UString::FromUtf8(d->second_text.c_str())};
            } else {
                bendop_parts(*pdata, &d, &inputs, &sizes);
            }
            SBSM_set_sizes(frec, sizes);
            FEAT_set_inputs(frec, inputs);
            FEAT_set_feature_data(frec, d);
            UPDATE_log_object_to_update(frec);
            UPDATE_do_update();
        });
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

bool SMD_BEND_is_a_smd_bend_frec(const FEAT_record* frec) { return bendop_data(frec) != nullptr; }

SMD_BEND_pdata* SMD_BEND_ask_pdata(FEAT_record* frec) {
    const SMD_bendop_data* d = bendop_data(frec);
    if (!d) return nullptr;
    std::unique_ptr<SMD_BEND_pdata>& p = bendop_objects()[frec];
    if (!p) p.reset(new SMD_BEND_pdata());
    p->SetOperation(d->operation);
    tag_t edge = frec->inputs.empty() ? 0 : FEAT_object_of_input(frec->inputs[0]);
    p->SetEdge(edge ? edge : d->given[0]);
    if (p->AskSecond() != d->second) p->SwitchSide();
    p->SetValueText(d->value_text);
    p->SetSecondText(d->second_text);
    p->SetOption(d->option);
    p->parent = d->parent ? CM_ask_object_of_eid(d->parent) : nullptr;
    p->given_face = d->given[1];
    return p.get();
}

void SMD_BEND_ask_bend_faces_of_edge(tag_t edge, int, tag_t* first, tag_t* second) {
    *first = *second = 0;
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) return;
    const TOPO_body& b = TOPO_ask_body(e.body);
    const std::vector<int> faces = KN::edge_faces(e.topology, e.index);
    if (faces.size() > 0 && faces[0] < int(b.faces.size())) *first = b.faces[faces[0]];
    if (faces.size() > 1 && faces[1] < int(b.faces.size())) *second = b.faces[faces[1]];
}

FEAT_record* SMD_BEND_ask_parent_frec(const FEAT_record* frec) {
    const SMD_bendop_data* d = bendop_data(frec);
    return d && d->parent ? CM_ask_object_of_eid(d->parent) : nullptr;
}
