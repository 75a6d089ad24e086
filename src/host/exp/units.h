// Measures and units of the host's values: one table, shared by every
// service that reads a value with a unit (expressions, and later rules).
// Each unit belongs to one measure and converts to the measure's base unit
// by a factor (millimetre, degree, square and cubic millimetre, kilogram,
// second).  Unit names are case-sensitive.
#pragma once
#include <string>
#include <vector>

struct EXP_unit_s {
    const char* name;     // "mm", "in", "deg", ...
    const char* measure;  // "Length", "Angle", ...
    double to_base;       // a value in this unit times to_base is in the base unit
};

// The unit of that name, or null.
const EXP_unit_s* EXP_find_unit(const std::string& name);
// Every unit, measures together, base unit first.
const std::vector<EXP_unit_s>& EXP_ask_units();
// True when both units are known and of the same measure.
bool EXP_units_compatible(const std::string& a, const std::string& b);
// A value in unit `from` expressed in unit `to`; unchanged unless the two
// are of one measure.
double EXP_convert_value(double value, const std::string& from, const std::string& to);
