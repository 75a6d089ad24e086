#include "host/exp/units.h"

#include <map>
#include <memory>

#include "host/part/part.h"
#include "host/reset.h"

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
    {"N", "Force", 1.0},
    {"kN", "Force", 1000.0},
    {"lbf", "Force", 4.4482216152605},
    {"MPa", "Pressure", 1.0},
    {"Pa", "Pressure", 1.0e-6},
    {"kPa", "Pressure", 1.0e-3},
    {"psi", "Pressure", 0.00689475729316836},
    {"C", "Temperature", 1.0},
    {"mm/s", "Velocity", 1.0},
    {"m/s", "Velocity", 1000.0},
    {"in/s", "Velocity", 25.4},
    {"mm/s^2", "Acceleration", 1.0},
    {"m/s^2", "Acceleration", 1000.0},
    {"in/s^2", "Acceleration", 25.4},
};

std::vector<std::string> units_measures() {
    std::vector<std::string> m;
    for (const EXP_unit_s& u : kUnits) {
        bool seen = false;
        for (const std::string& x : m) seen |= x == u.measure;
        if (!seen) m.push_back(u.measure);
    }
    return m;
}

// A unit tag.
class UnitType : public TRX::OM::Object {
    TRX_OM_CLASS(UnitType, TRX::OM::Object)
public:
    const EXP_unit_s* unit = nullptr;
    tag_t part = 0;
};

std::map<std::pair<tag_t, std::string>, tag_t>& unit_tags() {
    static std::map<std::pair<tag_t, std::string>, tag_t> m;
    return m;
}
void units_reset() { unit_tags().clear(); }
const HOST_reset_registration units_registration{{"unit tags", HOST_RESET_service, nullptr, units_reset}};

const UnitType* unit_type_of(tag_t tag) {
    return tag ? OM_cast<UnitType>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}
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

std::string EXP_plain_unit_of(const std::string& unit, bool inch_part) {
    const EXP_unit_s* u = EXP_find_unit(unit);
    if (!u) return std::string();
    const std::string measure = u->measure;
    if (measure == "Length") return inch_part ? "in" : "mm";
    if (measure == "Angle") return "deg";
    return std::string();
}

int UNITS_measure_number(const std::string& measure) {
    static const std::vector<std::string> m = units_measures();
    for (size_t k = 0; k < m.size(); ++k)
        if (m[k] == measure) return static_cast<int>(k) + 1;
    return 0;
}

const char* UNITS_measure_name(int number) {
    static const std::vector<std::string> m = units_measures();
    return number >= 1 && static_cast<size_t>(number) <= m.size() ? m[static_cast<size_t>(number) - 1].c_str()
                                                                  : nullptr;
}

tag_t UNITS_ask_unit_type_by_name(int measure, const char* unit_name) {
    const tag_t part = CONTEXT_ask_work_part();
    const EXP_unit_s* u = unit_name ? EXP_find_unit(unit_name) : nullptr;
    const char* m = UNITS_measure_name(measure);
    if (!part || !u || !m || std::string(m) != u->measure) return 0;
    tag_t& t = unit_tags()[{part, u->name}];
    const UnitType* known = unit_type_of(t);
    if (known && known->unit == u && known->part == part) return t;
    std::unique_ptr<UnitType> made(new UnitType);
    made->unit = u;
    made->part = part;
    made->SetName(u->name);
    t = OM_add_transient_object(std::move(made), part);
    return t;
}

bool UNITS_ask_unit_type(tag_t unit, std::string* name, int* measure) {
    const UnitType* u = unit_type_of(unit);
    if (!u) return false;
    if (name) *name = u->unit->name;
    if (measure) *measure = UNITS_measure_number(u->unit->measure);
    return true;
}

tag_t UNIT_ask_default_unit_obj_for_measure(int measure) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    if (measure == 0)
        return UNITS_ask_unit_type_by_name(UNITS_measure_number("Length"), PART_ask_units(part) == 1 ? "in" : "mm");
    if (measure == 7) return UNITS_ask_unit_type_by_name(UNITS_measure_number("Angle"), "deg");
    return 0;
}
