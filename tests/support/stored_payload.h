// Test support: the payloads of objects in a part file, read and replaced
// with SQLite directly (the part layer never writes what it cannot read
// back, so damage on disk is made here), and a damage of a stored body.
#pragma once
#include <string>
#include <vector>

namespace zytest {

// The payload of the first object (lowest persistent id) of class `cls` in
// a part file; empty when there is none.
std::string stored_payload(const std::string& file, const char* cls);
// The payloads of every object of class `cls`, by persistent id.
void stored_payloads(const std::string& file, const char* cls, std::vector<std::string>* out);
// Replaces that payload: true when exactly one row was written.
bool set_stored_payload(const std::string& file, const char* cls, const std::string& payload);
// Damages the kernel bytes of a stored body: the orientation of the first
// edge of its first wire put out of range, or (`turn`) flipped to the other
// valid value.  False when the bytes are not as expected.
bool damage_wire_edge(std::string& payload, bool turn);

}  // namespace zytest
