// Inside the part layer: what its files share, and the hooks the testing
// surface drives.
#pragma once
#include <functional>
#include <string>

#include "host/part/part.h"
#include "host/part/part_store.h"

// File-layer results r (-1 .. -188) are reported as CFI_code_base_part - r.
constexpr int CFI_code_base_part = 1020000;
// A file-layer result as the part layer reports it; other codes as they are.
constexpr int PART__code_of(int rc) { return rc < 0 ? CFI_code_base_part - rc : rc; }

// PART__check_file_name for a reader: a managed name the store does not
// know gives -1 (no such file) and is not recorded in the store.
int PART__find_file_name(const char* name, std::string* absolute);

// The load-failure routine registered now (null when none).
PROM_load_fail_fn_t PART__load_fail_fn();
// After a part opened: reports the component failures a test arranged
// (appends the first list to the record and calls the load-failure routine).
void PART__report_test_load_failures(ZY_PART_load_status_s* status);
void PART__note_drawing_upgrade();

// Writes a copy of a loaded part to a new file (never replacing one) with a
// new identity `uid`, leaving the part, its name and its modified state as
// they are.  0 or a code (file-layer failures as 1020001 and above; 1020003
// when the file exists).
// Saves a copy of the part file `source` as `target` with a new identity:
// the part loaded for the copy when it is not loaded already, and closed
// again on every way out.  `saved` (may be empty) runs on the loaded part
// after the copy is written.  0 or a code as PART__save_copy's, a failure
// to load as its code (file-layer failures as 1020001 and above).
int PART__copy_part_file(const std::string& source, const std::string& target,
                         const std::function<void(tag_t)>& saved);
int PART__save_copy(tag_t part, const std::string& path, const std::string& uid,
                    const PART_STORE::SaveEdits& edits);
// A row of the save history for a save of `file` as part version `version`:
// this process's login and machine, the time now.
PART_STORE::HistoryRow PART__history_row(const std::string& file, int version);
// The save history of a loaded part, oldest first (empty for another tag).
const PART_STORE::History& PART__history(tag_t part);
// A new part identity.
std::string PART__new_uid();
// Saves a loaded part to its own file: 0, PART_ERR_no_work_part for a tag
// that names no loaded part, or the code of the failed write.
int PART__save(tag_t part);
