// The modelling preferences of a part: the distance and angle tolerances
// (srfc1) that modelling operations and curve constructions measure
// against, the preferred body type of new features, the curve-fit method
// and data of rebuilt curves (curve_fit.h), and the feature editor's
// dynamic-update and immediate-children settings.  They are stored with
// the part (a `ModellingPreferences` object, made on the first change),
// noted for undo and mark the part modified; a part that never changed
// them reads the session's values, which are what a change made while no
// part is the work part sets.  A process reset brings back the defaults.
// See docs/host/feat.md, "Modelling preferences".
#pragma once
#include "host/om/om.h"

struct SRFC_tolerances_s {
    double distance;  // part units
    double angle;     // degrees
};

constexpr double SRFC_default_distance = 0.01;
constexpr double SRFC_default_angle = 0.5;
// The smallest angle tolerance the host compares angles at (degrees).
constexpr double SRFC_number_tolerance = 1e-10;
// A preference value out of range (a body type, a curve-fit method).
constexpr int SRFC_ERR_bad_value = 875120;

struct MODL_preferences_s {
    SRFC_tolerances_s tolerances{SRFC_default_distance, SRFC_default_angle};
    int body_type = 5601;  // 5601 solid, 5602 sheet
    bool fit_method_read = false;  // the method's customer default, read on first use
    int fit_method = 0;
    int fit_degree = 3;
    int fit_segments = 10;
    int dynamic_update = 0;
    int immediate_children = 0;
};

namespace TRX {
// A part's own modelling preferences (stored, payload version 1).
class ModellingPreferences : public OM::Object {
    TRX_OM_CLASS(ModellingPreferences, OM::Object)
public:
    MODL_preferences_s prefs;
};
}  // namespace TRX

// The preferences of a part (0: the work part; the session's when the part
// has none of its own or there is no part).
const MODL_preferences_s& MODL_ask_preferences(tag_t part = 0);
// Sets the work part's preferences (the session's when there is no work
// part): stored with the part, noted for undo.  Nothing is noted when
// nothing changes.
void MODL_set_preferences(const MODL_preferences_s& prefs);

// The work part's tolerances.
const SRFC_tolerances_s& srfc1();
// Sets them; values that are not above zero and finite are refused
// (KN_ERR_bad_parameter) and nothing changes.
void SRFC_set_tolerances(double distance, double angle);
