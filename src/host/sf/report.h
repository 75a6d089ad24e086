// The simulation report: a text file written from a template beside the
// simulation part.
//
// Settings.  A simulation part keeps two file names, leaves beside its own
// file: the template the report is built from and the report it writes
// (when none is given, "<part>_report.txt").  They are set by the host's
// test surface (HOST_TEST_set_report_settings, host/testing.h) until an
// export sets them.
//
// Template format (UTF-8 text, at most SFRPT_max_template bytes):
//   - a line whose first character is '#' is a comment and is not written;
//   - ${part}, ${fem} and ${master} stand for the leaf names of the
//     simulation part, its FEM part and the FEM part's master ("" when
//     the part is not loaded or there is none);
//   - ${units} stands for "metric" or "English";
//   - a line that is only ${expressions} becomes one line per named
//     expression of the simulation part, in creation order:
//     "name = value" (the shortest text of the value), with " [unit]"
//     after it when the expression has a unit;
//   - $$ stands for one '$'.
//   Anything else after a '$' (an unknown or unclosed name), a NUL byte or
//   an oversized file makes the template bad: SF_ERR_invalid_input.
// Every other character is written as it stands.  A line ends at '\n'.
#pragma once
#include <cstddef>

#include "host/om/om.h"

constexpr size_t SFRPT_max_template = 1 << 20;

// The report settings: six words of options (kept 0 here) and, as the
// seventh, the file (the template in the first record, the report in the
// second).  The texts stay the host's until the next SFRPT_ask_vars.
struct SFRPT_vars_t {
    int options[6];
    const char* file;
};
// The settings of the work part ("" file names for a part without them).
void SFRPT_ask_vars(SFRPT_vars_t* source, SFRPT_vars_t* report);

// A scanned template.
struct SFRPT_scan_t;
// Scans the template: the scan (the host's current one), or raises
// (SF_ERR_invalid_input for a bad template, the file layer's code for a
// file that cannot be read).
SFRPT_scan_t* SFRPT_scan_file(const SFRPT_vars_t* source);
// Scans the template and writes the report (through a temporary file and a
// rename); the scan stays the current one.  Raises as the scan does, or the
// file layer's code.
void SFRPT_write_file(const SFRPT_vars_t* source, const SFRPT_vars_t* report);
// The current scan, or null.
SFRPT_scan_t* SFRPT__get_scan_data();
// Releases a scan (the current one stops being current).
void SFRPT_clean_pool(SFRPT_scan_t* scan);
// 1 when the name is that of an existing regular file, else 0.
int CFI_is_file(const char* name);

// For tests: scans made and not yet released.
int SF_TEST_live_report_scans();
