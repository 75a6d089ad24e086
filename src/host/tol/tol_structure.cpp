// The structure of tolerance features: sub-features and super features (as
// spline and gear creation links them), linked features, modelling-based
// features, geometric definitions with region bodies, and the layer's
// region and edge-selection settings.
#include <algorithm>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/om/om.h"
#include "host/tol/tol.h"

namespace {

const TRX::TOL_FEAT_feature* tol_structure_feature(tag_t tag) {
    return tag != 0 ? OM_cast<TRX::TOL_FEAT_feature>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

bool tol_structure_sub_of_type(tag_t feature, int feature_type) {
    const TRX::TOL_FEAT_feature* f = tol_structure_feature(feature);
    return f && f->complex != 0 && f->feature_type == feature_type;
}

const KN::Body* tol_structure_solid(tag_t tag) {
    const auto* b = tag != 0 ? OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)) : nullptr;
    return b && !b->shape.IsNull() ? &b->shape : nullptr;
}

// One process-wide setting changed, the others kept.
template <class F>
void tol_structure_change(F change) {
    TOL_FEAT_settings_s s = TOL_FEAT_ask_settings();
    change(s);
    TOL_FEAT_set_settings(s);
}

}  // namespace

std::vector<tag_t> TOL_FEAT_ask_sub_features(tag_t feature) {
    const TRX::TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(f->OwningPart(), TRX::TOL_FEAT_feature::ThisClassId())) {
        const TRX::TOL_FEAT_feature* sub = tol_structure_feature(t);
        if (sub && sub->complex == feature) out.push_back(t);
    }
    return out;
}

tag_t TOL_FEAT_ask_super_feature(tag_t feature) {
    const tag_t complex = TOL_FEAT_of_tag(feature)->complex;
    return tol_structure_feature(complex) ? complex : 0;
}

bool TOL_FEAT_SPLINE_GEAR_is_major_dia_sub_feature(tag_t feature) {
    return tol_structure_sub_of_type(feature, TOL_FEAT_major_diameter);
}
bool TOL_FEAT_SPLINE_GEAR_is_minor_dia_sub_feature(tag_t feature) {
    return tol_structure_sub_of_type(feature, TOL_FEAT_minor_diameter);
}
bool TOL_FEAT_SPLINE_GEAR_is_pitch_dia_sub_feature(tag_t feature) {
    return tol_structure_sub_of_type(feature, TOL_FEAT_pitch_diameter);
}

void TOL_FEAT_link_features(tag_t a, tag_t b) {
    TRX::TOL_FEAT_feature* fa = TOL_FEAT_of_tag(a);
    TRX::TOL_FEAT_feature* fb = TOL_FEAT_of_tag(b);
    if (a == b) return;
    for (auto [from, to] : {std::pair{fa, b}, std::pair{fb, a}}) {
        if (std::find(from->linked.begin(), from->linked.end(), to) != from->linked.end()) continue;
        OM_note_modify(from);
        from->linked.push_back(to);
    }
}

std::vector<tag_t> TOL_FEAT_ask_linked_features(tag_t feature) {
    std::vector<tag_t> out;
    for (tag_t t : TOL_FEAT_of_tag(feature)->linked)
        if (tol_structure_feature(t)) out.push_back(t);
    return out;
}

bool TOL_FEAT_is_modl_based(tag_t feature) {
    for (const TOL_FEAT_rule_s& r : TOL_FEAT_of_tag(feature)->rules)
        if (r.type == 1 || r.type == 4) return true;
    return false;
}

bool TOL_FEAT_has_geometric_def(tag_t feature) {
    const TRX::TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    return f->geo_kind != 0 || f->geo_definition != 0 || f->geo_kind3 != 0 || f->geo_value != 0;
}

TOL_FEAT_geometric_def_s TOL_FEAT_ask_geometric_def(tag_t feature) {
    const TRX::TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    TOL_FEAT_geometric_def_s d;
    d.kind = f->geo_kind;
    d.definition = f->geo_definition;
    d.kind3 = f->geo_kind3;
    d.value = f->geo_value;
    d.drawing = f->geo_drawing;
    return d;
}

void TOL_FEAT_set_geometric_def(tag_t feature, const TOL_FEAT_geometric_def_s& definition) {
    TRX::TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    OM_note_modify(f);
    f->geo_kind = definition.kind;
    f->geo_definition = definition.definition;
    f->geo_kind3 = definition.kind3;
    f->geo_value = definition.value;
    f->geo_drawing = definition.kind == 3 ? definition.drawing : TOL_FEAT_region_drawing_s{};
}

bool TOL_FEAT_are_region_bodies_valid(tag_t first, tag_t second) {
    const KN::Body* a = tol_structure_solid(first);
    const KN::Body* b = tol_structure_solid(second);
    if (!a || !b || first == second ||
        TAG_ask_pointer_of_tag(first)->OwningPart() != TAG_ask_pointer_of_tag(second)->OwningPart())
        return false;
    return KN::common_volume(*a, *b) > 0;
}

void TOL_FEAT_set_region_bk_xhatch(TOL_FEAT_geometric_def_s* definition) {
    const TOL_FEAT_settings_s& s = TOL_FEAT_ask_settings();
    definition->drawing = {s.region_thickness, s.region_xhatch, s.region_xhatch_angle, s.region_xhatch_distance};
}

void TOL_FEAT_set_region_thickness(double thickness) {
    tol_structure_change([&](TOL_FEAT_settings_s& s) { s.region_thickness = thickness; });
}
void TOL_FEAT_set_xhatch_on_off(bool on) {
    tol_structure_change([&](TOL_FEAT_settings_s& s) { s.region_xhatch = on; });
}
void TOL_FEAT_set_xhatch_angle(double angle) {
    tol_structure_change([&](TOL_FEAT_settings_s& s) { s.region_xhatch_angle = angle; });
}
void TOL_FEAT_set_xhatch_distance(double distance) {
    tol_structure_change([&](TOL_FEAT_settings_s& s) { s.region_xhatch_distance = distance; });
}
void TOL_FEAT_set_select_feat_edges(int selection) {
    tol_structure_change([&](TOL_FEAT_settings_s& s) { s.edge_selection = selection; });
}
int TOL_FEAT_ask_select_feat_edges() { return TOL_FEAT_ask_settings().edge_selection; }

double TOL_FEAT_measure_wall(tag_t feature) {
    TOL_FEAT_of_tag(feature);
    return TOL_FEAT_measure_size(feature);
}
