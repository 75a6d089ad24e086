// Densities of bodies and the session's default density.
#include "host/feat/density.h"

#include <cmath>
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/masspr/masspr.h"
#include "host/part/part.h"
#include "host/reset.h"

PXDENS_s pxdens{7.83, 7830.0, 0.0, 0, 3};

const double DENS_to_kg_m3[5] = {0, 27679.899962366486, 16.01846062636949, 1000.0, 1.0};
const double DENS_from_kg_m3[5] = {0, 3.6127298196871995e-05, 0.06242797128419483, 0.001, 1.0};

namespace {
const char kDensityKey[] = "density";

void density_reset() {
    pxdens = PXDENS_s{7.83, 7830.0, 0.0, 0, 3};
    MASSPR_set_default_density(pxdens.kg_m3);
}
const HOST_reset_registration density_registration{{"default density", HOST_RESET_service, nullptr, density_reset}};

TRX::SolidBody* density_body(const tag_t* body) {
    return body ? OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(*body)) : nullptr;
}
}  // namespace

bool DENS_good_density(double density) { return std::isfinite(density) && density > 0; }

double DENS_ask_default(int units) {
    if (DENS_good_units(pxdens.units)) pxdens.kg_m3 = pxdens.value * DENS_to_kg_m3[pxdens.units];
    return DENS_good_units(units) ? pxdens.kg_m3 * DENS_from_kg_m3[units] : 0.0;
}

void DENS_set_default(double density, int units) {
    pxdens.units = units;
    pxdens.value = density;
    pxdens.kg_m3 = density * DENS_to_kg_m3[units];
    MASSPR_set_default_density(pxdens.kg_m3);  // the weights of bodies without their own
}

bool ES_ask_own_density(const TRX::OM::Object& body, double* kg_m3) {
    const std::string* bytes = body.Extra(kDensityKey);
    double d = 0;
    if (!bytes || bytes->size() != sizeof d) return false;
    std::memcpy(&d, bytes->data(), sizeof d);
    if (!(d > 0)) return false;
    *kg_m3 = d;
    return true;
}

double ES_ask_solid_density(const TRX::OM::Object& body) {
    double d = 0;
    // The record's kg/m^3 value as it stands: mass properties replace its
    // units code for the life of a call.
    return ES_ask_own_density(body, &d) ? d : pxdens.kg_m3;
}

void es7013(const tag_t* body, const int* units, double* density, double* spare, int* code) {
    (void)spare;
    int c = 0;
    if (density) *density = 0.0;
    const tag_t proto = body && OCC_is_entity_occurrence(*body) ? OCC_ask_prototype_of_occ(*body) : (body ? *body : 0);
    const TRX::SolidBody* b = density_body(&proto);
    if (!units || !DENS_good_units(*units)) c = DENS_ERR_bad_units;
    else if (!b) c = FEAT_ERR_no_kernel_body;
    else if (density) *density = ES_ask_solid_density(*b) * DENS_from_kg_m3[*units];
    if (code) *code = c;
}

int ES_set_solid_density(tag_t body, int units, double density, bool update) {
    (void)update;  // densities change no geometry: nothing to update
    if (!DENS_good_units(units)) return DENS_ERR_bad_units;
    if (!DENS_good_density(density)) return DENS_ERR_bad_density;
    TRX::SolidBody* b = density_body(&body);
    if (!b) return FEAT_ERR_no_kernel_body;
    const double kg_m3 = density * DENS_to_kg_m3[units];
    std::string bytes(sizeof kg_m3, '\0');
    std::memcpy(&bytes[0], &kg_m3, sizeof kg_m3);
    OM_note_modify(b);
    b->SetExtra(kDensityKey, bytes);
    return 0;
}

void es7014(const tag_t* body, const int* units, const double* density, int* code) {
    // An occurrence stands for its prototype.
    const tag_t proto = body && OCC_is_entity_occurrence(*body) ? OCC_ask_prototype_of_occ(*body) : (body ? *body : 0);
    const int c = units && density ? ES_set_solid_density(proto, *units, *density, false) : DENS_ERR_bad_units;
    if (code) *code = c;
}
