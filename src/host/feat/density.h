// Densities of bodies: the session's default density (the host record
// `pxdens`) and a body's own density (its extra "density", kg/m^3), with
// the density units of the legacy routines and the modelling exports:
// 1 pounds per cubic inch, 2 pounds per cubic foot, 3 grams per cubic
// centimetre, 4 kilograms per cubic metre.
#pragma once
#include <cstdint>

#include "host/om/om.h"

// The default density: the value in its own units, the same in kg/m^3, the
// accuracy of mass-property calculations (0 to 1) and the units code of the
// first value (the eighth 32-bit word).  Process-wide; 7.83 g/cm^3 at load
// and after a reset.
struct PXDENS_s {
    double value;
    double kg_m3;
    double accuracy;
    int32_t spare;
    int32_t units;
};
static_assert(sizeof(PXDENS_s) == 32, "the units code is the eighth word");
extern PXDENS_s pxdens;

// Factors of a units code (1 to 4) to and from kg/m^3 (index 0 unused).
extern const double DENS_to_kg_m3[5];
extern const double DENS_from_kg_m3[5];
inline bool DENS_good_units(int units) { return units >= 1 && units <= 4; }
// A density a body or the session may take: positive and finite.
bool DENS_good_density(double density);

// The default density in the units asked (after refreshing the record's
// kg/m^3 value from its own value and units; a units code out of range in
// the record leaves it as it is).
double DENS_ask_default(int units);
// Sets the default density (the caller checked units and value); the
// weights of bodies without a density of their own follow it.
void DENS_set_default(double density, int units);

// A body's own density in kg/m^3, false when it has none.
bool ES_ask_own_density(const TRX::OM::Object& body, double* kg_m3);
// A body's density in kg/m^3: its own, or the default.
double ES_ask_solid_density(const TRX::OM::Object& body);

// The density of a body object in a units code: es7013 reads it (`spare`
// not written; code 0, or FEAT_ERR_no_kernel_body for an object that is no
// body, DENS_ERR_bad_units for units out of range).  ES_set_solid_density
// gives a body of the work part (no occurrence) its own density and
// returns 0, DENS_ERR_bad_units, DENS_ERR_bad_density for one not positive
// and finite, or FEAT_ERR_no_kernel_body; es7014 is the same by address.
void es7013(const tag_t* body, const int* units, double* density, double* spare, int* code);
int ES_set_solid_density(tag_t body, int units, double density, bool update);
void es7014(const tag_t* body, const int* units, const double* density, int* code);

constexpr int DENS_ERR_bad_units = 875234;
constexpr int DENS_ERR_bad_density = 875235;
