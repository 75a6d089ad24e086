// The routing layer's user preferences: a fixed table of names, types and
// defaults, values starting from the customer defaults, process-wide.
#pragma once

struct ZY_ROUTE_user_preference_s;

// Checks every record before anything is read or written: 1525009 for an
// unknown name, another type than the preference's, a negative count, a
// NULL string or array, a non-finite double; 1525060 for a type outside 0
// to 5.  `values`: whether the records' values are checked (a set).
void ROUTE__check_user_preferences(int count, const ZY_ROUTE_user_preference_s* prefs, bool values);
// Writes each preference's value into its record as new host blocks
// (strings, arrays and the array of a string array).
int ROUTE_ask_user_preferences(int count, ZY_ROUTE_user_preference_s* prefs);
// Sets each preference from its record (the host keeps its own copy).
int ROUTE_set_user_preferences(int count, const ZY_ROUTE_user_preference_s* prefs);
// Releases the values of the records by type; false when a type was
// unknown (the others are released).
bool ROUTE__free_user_preference_values(int count, ZY_ROUTE_user_preference_s* prefs);
