// Many names of one name table looked up at once: the exact names hashed
// once, so n look-ups cost n, not n times the table (resolve scans it).
#pragma once
#include <string>
#include <unordered_map>

#include "host/kernel/topology.h"

namespace KN {

// A name not found exactly is looked for as `resolve` does (the pieces it
// split into, what it merged into).  The table must outlive the index and
// not change while it is used.
class NameIndex {
public:
    NameIndex(const NameTable& names, EntityKind kind);
    Lookup resolve(const std::string& name) const;

private:
    const NameTable& names_;
    EntityKind kind_;
    std::unordered_map<std::string, int> exact_;
};

}  // namespace KN
