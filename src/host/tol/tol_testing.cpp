// The tolerancing layer's side of the test-control surface (host/testing.h).
#include <exception>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "host/tol/tol_targets.h"

using namespace TRX;

unsigned HOST_TEST_tol_create_feature(int feature_type, int count, const unsigned* faces, const int* ref_ids,
                                      const char* description, int* code) {
    if (code) *code = 0;
    try {
        TOL_FEAT_spec_s spec;
        spec.feature_type = feature_type;
        for (int i = 0; i < count; ++i) {
            spec.faces.push_back(faces[i]);
            if (ref_ids) spec.ref_ids.push_back(ref_ids[i]);
        }
        if (description) spec.first_text = description;
        const OM::Object* f = count > 0 ? TAG_ask_pointer_of_tag(faces[0]) : nullptr;
        tag_t part = f ? f->OwningPart() : CONTEXT_ask_work_part();
        return TOL_FEAT_create(part, spec);
    } catch (const TRX::Error::Exception& e) {
        if (code) *code = e.askCode();
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

unsigned HOST_TEST_tol_create_object(int what, unsigned feature, int kind) {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    switch (what) {
    case 1:
        return OM_create<TOL_FEAT_drf_single>(part)->Tag();
    case 2: {
        auto* d = OM_create<TOL_FEAT_datum>(part);
        d->kind = kind;
        return d->Tag();
    }
    case 3: {
        if (!TOL_FEAT_is_tolerance_feature(feature)) return 0;
        auto* i = OM_create<TOL_FEAT_ident_instance>(part);
        i->kind = 1;
        i->feature = feature;
        i->association = kind;
        return i->Tag();
    }
    case 4:
        return OM_create<FCF>(part)->Tag();
    default:
        return 0;
    }
}

void HOST_TEST_tol_set_settings(int region, int edge_selection, int load_for_update, int unrestricted_transfer) {
    TOL_FEAT_settings_s s = TOL_FEAT_ask_settings();
    s.region = region;
    s.edge_selection = edge_selection;
    s.load_for_update = load_for_update != 0;
    s.unrestricted_transfer = unrestricted_transfer != 0;
    TOL_FEAT_set_settings(s);
}

void HOST_TEST_tol_ask_settings(int* standard, int* show_feature_information, int* index_display, int* region,
                                int* edge_selection, int* load_for_update, int* unrestricted_transfer) {
    const TOL_FEAT_settings_s& s = TOL_FEAT_ask_settings();
    if (standard) *standard = s.standard;
    if (show_feature_information) *show_feature_information = s.show_feature_information;
    if (index_display) *index_display = s.index_display;
    if (region) *region = s.region;
    if (edge_selection) *edge_selection = s.edge_selection;
    if (load_for_update) *load_for_update = s.load_for_update;
    if (unrestricted_transfer) *unrestricted_transfer = s.unrestricted_transfer;
}

double HOST_TEST_tol_feature_size(unsigned feature) {
    try {
        return TOL_FEAT_ask_size(feature);
    } catch (const std::exception&) {
        return -1;
    }
}

int HOST_TEST_tol_is_retained(unsigned feature) { return TOL_FEAT_ask_retained(feature) ? 1 : 0; }

unsigned HOST_TEST_tol_instance_annotation(unsigned instance) {
    const auto* i = OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(instance));
    return i ? i->annotation : 0;
}

int HOST_TEST_tol_link_features(unsigned a, unsigned b) {
    try {
        TOL_FEAT_link_features(a, b);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void HOST_TEST_tol_ask_region_settings(double* thickness, int* xhatch, double* angle, double* distance) {
    const TOL_FEAT_settings_s& s = TOL_FEAT_ask_settings();
    if (thickness) *thickness = s.region_thickness;
    if (xhatch) *xhatch = s.region_xhatch ? 1 : 0;
    if (angle) *angle = s.region_xhatch_angle;
    if (distance) *distance = s.region_xhatch_distance;
}

extern "C" __attribute__((visibility("default"))) double HOST_TEST_tol_target_area_volume(unsigned target) {
    try {
        return TOL_FEAT_target_area_volume(target);
    } catch (const std::exception&) {
        return -1;
    }
}
