// The direction and point methods of the feature kinds, and the boolean
// type and root of a feature (placement.h).
#include "host/feat/placement.h"

#include <cstring>
#include <map>

#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/feat/revolve.h"
#include "host/feat/sweep.h"
#include "host/feat/sweep_ask.h"
#include "host/om/om_gone.h"
#include "host/reset.h"

namespace {

void placement_copy(double out[3], const double in[3]) { std::memcpy(out, in, 3 * sizeof(double)); }

// Tests' boolean types, by feature.
std::map<tag_t, int>& placement_overrides() {
    static std::map<tag_t, int> m;
    return m;
}
void placement_reset() { placement_overrides().clear(); }
const HOST_reset_registration placement_registration{{"feature boolean types", HOST_RESET_service, nullptr,
                                                      placement_reset}};
const bool placement_gone_registered = (OM_register_gone_hook("feature boolean types", [](const tag_t* t, size_t n) {
                                            OM_erase_gone(placement_overrides(), t, n);
                                        }),
                                        true);

}  // namespace

int FMI_invoke_ask_direction(const FEAT_record& f, double dir1[3], double dir2[3], int* count) {
    const double zero[3] = {0, 0, 0};
    placement_copy(dir1, zero);
    placement_copy(dir2, zero);
    *count = 0;
    if (const FEAT_primitive_data* p = FEAT_ask_primitive(f)) {
        placement_copy(dir1, p->dir1);
        placement_copy(dir2, p->dir2);
        *count = 2;
    } else if (const auto* d = dynamic_cast<const FEAT_form_data*>(f.data.get())) {
        placement_copy(dir1, d->dir);
        placement_copy(dir2, d->xdir);
        *count = 2;
    } else if (const auto* s = dynamic_cast<const FEAT_sweep_data*>(f.data.get())) {
        if (SWEEP_is_revolution_type(s->method)) {
            double point[3];
            SWEEP_ask_revolution_axis(f, point, dir1);
        } else {
            placement_copy(dir1, s->direction);
        }
        *count = 1;
    } else if (const FEAT_iset_data* d = ISET_ask_iset_data(f)) {
        placement_copy(dir1, d->dir1);
        if (!d->circular) placement_copy(dir2, d->dir2);
        *count = d->circular ? 1 : 2;
    } else if (const tag_t datum = DATUM_ask_datum_of_frec(f)) {
        double point[3], x[3];
        KN::Frame frame;
        if (DATUM_is_frec_a_dplane(f) && DATUM_ask_plane_frame(datum, &frame)) {
            placement_copy(dir1, frame.z);
            *count = 1;
        } else if (DATUM_ask_axis(datum, point, x)) {
            placement_copy(dir1, x);
            *count = 1;
        }
    }
    return 0;
}

int FMI_invoke_ask_point(const FEAT_record& f, double point[3]) {
    const double zero[3] = {0, 0, 0};
    placement_copy(point, zero);
    if (const FEAT_primitive_data* p = FEAT_ask_primitive(f)) {
        placement_copy(point, p->point);
    } else if (const auto* d = dynamic_cast<const FEAT_form_data*>(f.data.get())) {
        placement_copy(point, d->loc);
    } else if (const auto* s = dynamic_cast<const FEAT_sweep_data*>(f.data.get())) {
        if (SWEEP_is_revolution_type(s->method)) {
            double dir[3];
            SWEEP_ask_revolution_axis(f, point, dir);
        }
    } else if (const FEAT_iset_data* d = ISET_ask_iset_data(f)) {
        placement_copy(point, d->point);
    } else if (const tag_t datum = DATUM_ask_datum_of_frec(f)) {
        double dir[3];
        KN::Frame frame;
        if (DATUM_is_frec_a_dplane(f) && DATUM_ask_plane_frame(datum, &frame))
            placement_copy(point, frame.origin);
        else
            DATUM_ask_axis(datum, point, dir);
    }
    return 0;
}

void cm_eval_transform(const FEAT_record&, double m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1 : 0;
}

int get_resultant_feature(const FEAT_record& f) {
    auto it = placement_overrides().find(f.Tag());
    return it == placement_overrides().end() ? f.sign : it->second;
}

FEAT_record* FREC_ask_root_of_frec(const FEAT_record& f) {
    if (f.sign == 0 && f.body) return const_cast<FEAT_record*>(&f);
    return f.body ? FEAT_ask_creator(f.body) : nullptr;
}

int FREC_ask_root_flag(const FEAT_record& root) {
    const TRX::FeatureHistory* h = FEAT__history_of(root.OwningPart());
    return h && h->target && h->target == root.body ? 1 : 0;
}

void FREC_set_resultant_override(FEAT_record* f, int value) {
    if (!f) return;
    if (value < 0)
        placement_overrides().erase(f->Tag());
    else
        placement_overrides()[f->Tag()] = value;
}
