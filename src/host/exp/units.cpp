#include "host/exp/units.h"

namespace {
const std::vector<EXP_unit_s> kUnits = {
    {"mm", "Length", 1.0},
    {"cm", "Length", 10.0},
    {"m", "Length", 1000.0},
    {"in", "Length", 25.4},
    {"ft", "Length", 304.8},
    {"deg", "Angle", 1.0},
    {"rad", "Angle", 57.29577951308232},
    {"mm2", "Area", 1.0},
    {"cm2", "Area", 100.0},
    {"m2", "Area", 1.0e6},
    {"in2", "Area", 645.16},
    {"mm3", "Volume", 1.0},
    {"cm3", "Volume", 1000.0},
    {"m3", "Volume", 1.0e9},
    {"in3", "Volume", 16387.064},
    {"kg", "Mass", 1.0},
    {"g", "Mass", 0.001},
    {"lbm", "Mass", 0.45359237},
    {"s", "Time", 1.0},
    {"min", "Time", 60.0},
    {"h", "Time", 3600.0},
};
}  // namespace

const EXP_unit_s* EXP_find_unit(const std::string& name) {
    for (const EXP_unit_s& u : kUnits)
        if (name == u.name) return &u;
    return nullptr;
}

const std::vector<EXP_unit_s>& EXP_ask_units() { return kUnits; }

bool EXP_units_compatible(const std::string& a, const std::string& b) {
    const EXP_unit_s* ua = EXP_find_unit(a);
    const EXP_unit_s* ub = EXP_find_unit(b);
    return ua && ub && std::string(ua->measure) == ub->measure;
}

double EXP_convert_value(double value, const std::string& from, const std::string& to) {
    if (!EXP_units_compatible(from, to)) return value;
    return value * EXP_find_unit(from)->to_base / EXP_find_unit(to)->to_base;
}
