// The layer's records as the interface converts them: the part's unit
// system, the keywords each kind of owner accepts, modelling parameters;
// threads, relationships and the rule table of tolerances.
#include <initializer_list>

#include "host/part/part.h"
#include "host/tol/tol.h"

int TOL_ask_part_units(tag_t part) {
    return part && PART_ask_units(part) == 1 ? TOL_units_inch : TOL_units_mm;
}


bool TOL_FEAT_is_valid_fcf_keyword(tag_t /*owner*/, int host_keyword) {
    return host_keyword >= 0 && host_keyword <= 12;
}
bool TOL_FEAT_is_valid_tos_keyword(tag_t /*owner*/, int host_keyword) {
    return (host_keyword >= 0 && host_keyword <= 9) || (host_keyword >= 13 && host_keyword <= 15);
}
bool TOL_FEAT_is_valid_tf_keyword(tag_t /*owner*/, int host_keyword) {
    return host_keyword >= 0 && host_keyword <= 20 && host_keyword != 16;
}

int TOL_FEAT_map_face_indices_to_modl_param(int /*feature_type*/, int /*modelling_type*/, const TOL_FEAT_rule_s& rule) {
    return rule.parameter;
}

// --- Size-like tolerances ---------------------------------------------------------

void TOL_FEAT_init_dimension_spec(TOL_FEAT_dimension_spec_s* spec) { *spec = TOL_FEAT_dimension_spec_s{}; }

std::optional<TOL_FEAT_dimension_spec_s> TOL_FEAT_ask_dimension_spec(tag_t feature) {
    const TRX::TOL_FEAT_feature* f = TOL_FEAT_is_tolerance_feature(feature) ? TOL_FEAT_of_tag(feature) : nullptr;
    if (!f || !f->has_size_spec) return std::nullopt;
    return f->size_spec;
}

void TOL_FEAT_set_dimension_spec(tag_t feature, const TOL_FEAT_dimension_spec_s& spec) {
    TRX::TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    OM_note_modify(f);
    f->has_size_spec = true;
    f->size_spec = spec;
    f->size_spec.faces.clear();
    f->size_spec.ref_ids.clear();
}

bool TOL_FEAT_has_size_tolerance(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    if (!spec || !spec->has_tolerance) return false;
    const int t = spec->dimension_type;
    return t == TOL_dim_size || t == TOL_dim_size_two || t == TOL_dim_limits_fits || t == TOL_dim_thread;
}

int TOL_FEAT_thd_ask_thread_unit(tag_t feature) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(feature);
    return o && PART_ask_units(o->OwningPart()) == 1 ? 1 : 0;
}

void TOL_FEAT_thd_ask_valid_tols(int unit, std::vector<std::string> lists[3]) {
    for (int i = 0; i < 3; ++i) lists[i].clear();
    if (unit == 1) {
        lists[0] = {"1", "2", "3"};  // classes of fit
    } else if (unit == 0) {
        lists[1] = {"3", "4", "5", "6", "7", "8", "9"};  // tolerance grades
        lists[2] = {"e", "f", "g", "h", "G", "H"};       // tolerance positions
    }
}

int TOL_FEAT_ask_feature_relationship(tag_t datum, tag_t feature) { return datum && datum == feature ? 0 : 4; }

int TOL_FEAT_ask_relationship_to_faces(tag_t feature, const std::vector<tag_t>& faces) {
    if (!TOL_FEAT_is_tolerance_feature(feature)) return 4;
    for (tag_t own : TOL_FEAT_ask_faces(feature))
        for (tag_t f : faces)
            if (f == own) return 0;
    return 4;
}

namespace {

bool tol_one_of(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

}  // namespace

int TOL_FEAT_is_valid_tolerance(tag_t /*part*/, const TOL_FEAT_geometric_def_s& /*geometry*/, int rule_kind,
                                int feature_type, int /*pattern_type*/, int /*rule_argument*/, int relationship) {
    const bool cylindrical = tol_one_of(feature_type, {TOL_FEAT_hole, TOL_FEAT_shaft, TOL_FEAT_stepped_shaft,
                                                       TOL_FEAT_stepped_hole, TOL_FEAT_thread});
    bool valid = false;
    switch (rule_kind) {
    case 0: case 4: case 5: valid = true; break;                       // straightness, profiles
    case 1: valid = feature_type == TOL_FEAT_plane; break;              // flatness: planes only
    case 2: valid = cylindrical; break;                                 // circularity
    case 3: valid = feature_type == TOL_FEAT_hole || feature_type == TOL_FEAT_shaft; break;  // cylindricity
    case 6: case 7: case 8: case 9: valid = relationship != 0; break;   // orientation, position: not to itself
    case 10: case 11: case 16: valid = TOL_FEAT_is_size_type(feature_type); break;  // size only on features of size
    case 12: case 13: valid = cylindrical || feature_type == TOL_FEAT_plane; break;  // runouts
    case 17: case 18: valid = relationship != 0; break;                 // directed: to other faces
    case 20: valid = feature_type == TOL_FEAT_slot || feature_type == TOL_FEAT_tab; break;  // wall thickness
    case 22:  // depth: of what has a bottom
        valid = feature_type == TOL_FEAT_hole || feature_type == TOL_FEAT_stepped_hole || feature_type == TOL_FEAT_thread;
        break;
    case 23: valid = feature_type == TOL_FEAT_thread; break;  // threads
    default: valid = false; break;
    }
    return valid ? 0 : 1;
}
