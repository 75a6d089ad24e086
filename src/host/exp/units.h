// Measures and units of the host's values: one table, shared by every
// service that reads a value with a unit (expressions, and later rules).
// Each unit belongs to one measure and converts to the measure's base unit
// by a factor (millimetre, degree, square and cubic millimetre, kilogram,
// second, newton, newton per square millimetre, degree Celsius,
// millimetre per second and per second squared).  Unit names are
// case-sensitive.  Temperatures convert by factor only: the table has no
// unit with an offset from its base.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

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

// The unit a number without a unit stands in where it meets a value of
// `unit`: the part's length unit ("mm", or "in" when `inch_part`) for a
// length, degrees for an angle; "" for the other measures and an unknown
// unit.  Feature sizes and the arguments of functions of angles are such
// numbers.
std::string EXP_plain_unit_of(const std::string& unit, bool inch_part);

// Measures by number (UNIT_MEASURE_TYPE_t): the table's measures in the
// order they first appear, from 1 (Length 1, Angle 2, Area 3, Volume 4,
// Mass 5, Time 6, Force 7, Pressure 8, Temperature 9, Velocity 10,
// Acceleration 11); 0 for an unknown name, null for an unknown number.
int UNITS_measure_number(const std::string& measure);
const char* UNITS_measure_name(int number);

// Unit tags: a transient object of the work part (never saved, outside
// undo) for each unit asked for, made on the first ask and the same tag
// after; 0 without a work part, for a unit of another measure or an
// unknown name.
tag_t UNITS_ask_unit_type_by_name(int measure, const char* unit_name);
// The unit and measure number of a unit tag; false for another tag.
bool UNITS_ask_unit_type(tag_t unit, std::string* name, int* measure);

// The default unit object of the work part for a measure of the legacy
// numbering (0 length: the part's millimetres or inches; 7 angle:
// degrees), a unit tag as UNITS_ask_unit_type_by_name gives (transient
// furniture of the work part); 0 for another measure or without a work part.
tag_t UNIT_ask_default_unit_obj_for_measure(int measure);
