// The host's legacy work files: named work areas that the legacy surface
// routines fill entry by entry and hand to a construction service.  They
// live in memory only (never on disk, whatever their names): a fixed name
// in a shared place would let one program read or replace another's.  A
// work file holds entries in the order they were added: curves with a
// sense (wf228), counts (wf222) and points (wf223).  A process reset names
// any work file left open ("work file <name> left open") and drops it.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

struct WF_entry {
    int kind = 0;  // 1 curve and sense, 2 count, 3 point (x, y, z, weight)
    tag_t object = 0;
    int value = 0;  // the sense or the count
    double point[4] = {0, 0, 0, 1};
};

// Opens a new work file of the name: its handle (1 or more).
int wf101(const char* name);
void wf228(int file, tag_t object, int sense);
void wf222(int file, int count);
void wf223(int file, const double point[4]);
// The entries of an open work file, in order (none for a handle not open).
const std::vector<WF_entry>& WF_ask_entries(int file);
// The objects and senses of its curve entries (kind 1), in order, appended.
void WF_ask_curves(int file, std::vector<tag_t>* curves, std::vector<int>* senses);
// Closes it (a handle not open is ignored).
void wf131(int file);
// The names of the work files open now.
std::vector<std::string> WF_ask_open_names();

// Closes a work file on every way out of the scope that opened it.
class WF_scope {
public:
    explicit WF_scope(const char* name) : file_(wf101(name)) {}
    ~WF_scope() { wf131(file_); }
    WF_scope(const WF_scope&) = delete;
    WF_scope& operator=(const WF_scope&) = delete;
    int file() const { return file_; }

private:
    int file_;
};
