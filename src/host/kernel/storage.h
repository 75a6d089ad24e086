// The kernel's storage (see base.h for the areas of the kernel): curves,
// bodies and name tables in the kernel's own serialisation, each behind a
// header that names the kind, the kernel format and its version; and
// transmit files, the engine's text form of shapes.
//
// Each read_* takes back what its write_* gave (older versions too) and
// raises KN_ERR_bad_data for anything else, a newer version included: a
// caller that stores several of these reads them all before it keeps any.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

constexpr int kStoreVersion = 1;
std::string write_curve(const Curve& curve);
Curve read_curve(const std::string& bytes);

// A body: its shape, from which its kind is read back.
constexpr int kBodyStoreVersion = 1;
std::string write_body(const Body& body);
Body read_body(const std::string& bytes);

// Checks of stored geometry (kernel/validate.cpp).  read_curve and
// read_body put the kernel bytes that follow the header through these
// before the engine's reader sees them, so a damaged part file can neither
// crash, hang nor exhaust this process: the bytes are walked as the reader
// would walk them, each count against the bytes that are left (before
// anything is allocated), each number finite and within the engine's range,
// each kind, orientation and index in range, each sub-shape one read before
// it and of a kind its owner may hold, nesting bounded; meshes, which the
// kernel never writes, are refused.  A body is checked again once read (its
// shells closed and oriented, every face and edge with its geometry).
// Linear in the bytes.  KN_ERR_bad_data for anything else; the engine's own
// messages go nowhere.
void check_stored_curve(const char* data, size_t size);
void check_stored_body(const char* data, size_t size);
// On at load.  Off only to measure what the checks cost (the benchmark's
// reference run): the bytes then go to the engine's readers unchecked.
void set_stored_checks(bool on);
bool stored_checks();
// True when read_body would take the body back once written: the checks it
// runs on a body once read (shells of solids closed and agreeing, every
// face and edge with its geometry).  A maker checks what it made with it,
// and a writer of part files refuses to write what fails it.  The outcome
// is kept with the body's geometry (a body read back passed already).
bool reads_back(const Body& body);

// The version in the header of stored kernel bytes (0 when they have none).
int stored_version(const std::string& bytes);

// A body's name table (kNamesStoreVersion).
constexpr int kNamesStoreVersion = 1;
std::string write_names(const NameTable& names);
NameTable read_names(const std::string& bytes);

// Transmit files: the engine's own text form of shapes.  Reads the solid
// bodies of the file at `path` (in the file's order; a solid placed many
// times through located compounds gives a body per placement).  A file that
// cannot be read whole (missing, truncated, damaged, of another kind, with
// a solid the kernel's analyser finds invalid) is unreadable and gives no
// bodies; the engine's reader runs in a child process, so no file can hang
// or crash this one, and a read that runs past kTransmitReadSeconds is
// stopped (transmit_timed_out, no bodies).
enum TransmitRead { transmit_ok = 0, transmit_unreadable = 1, transmit_no_solid = 2, transmit_timed_out = 3 };
constexpr int kTransmitReadSeconds = 120;
TransmitRead read_transmit_file(const std::string& path, std::vector<Body>* bodies);
// For tests: the time limit of a read, in seconds (kTransmitReadSeconds
// until set).
void set_transmit_time_limit(double seconds);

// Writes `body` as a transmit file at `path` (replacing it); raises
// KN_ERR_failure when it cannot be written.
void write_transmit_file(const std::string& path, const Body& body);
// The text such a file holds (for a writer that writes it whole itself).
std::string transmit_text(const Body& body);
// For tests and benchmarks.  Writes a transmit file of `body` placed through
// nested located compounds: the innermost compound holds copies[0]
// placements of the body side by side, each further one copies[i]
// placements of the one inside it, so the file places the body the product
// of the counts times while holding it once.
void write_transmit_placements(const std::string& path, const Body& body, const std::vector<int>& copies);
// The engine's plain read of a transmit file in this process, with no
// child and no check: the number of solids placed (-1 when it cannot be
// read).  For measuring the import against it; never for files of unknown
// origin.
int read_transmit_plain(const std::string& path);

}  // namespace KN
