// Inside the clone service: what its files share.
#pragma once
#include <string>
#include <vector>

#include "host/clone/clone.h"

namespace CLONE {

// A naming failure: its code, the part's name and the new name.
struct Failure {
    int code;
    std::string part;
    std::string name;
};

int effective_action(const TRX::ASSY_clone& op, const TRX::ASSY_clone_comp_disp& part);
int effective_naming(const TRX::ASSY_clone& op, const TRX::ASSY_clone_comp_disp& part);
// The name performing would write the part under: its own, or one its rule
// forms; empty when it has none.
std::string effective_new_name(const TRX::ASSY_clone& op, const TRX::ASSY_clone_comp_disp& part);
// Every naming failure of the operation, parts in order.
std::vector<Failure> collect_failures(const TRX::ASSY_clone& op);
// Fills a record (host allocations); a null record is left alone.
void fill_failures(const std::vector<Failure>& failures, ZY_CLONE_naming_failures_t* record);
// A caller's (or a file's) name of a new part made absolute: without a
// folder it goes into the default directory, else beside `source`; without
// an extension it gets ".prt".  0, or 720105 for a name that cannot name a
// part file.
int normalise_new_name(const TRX::ASSY_clone& op, const std::string& source, const char* name, std::string* out);
// A folder setting made absolute (empty for none); 0 or a file-layer code
// (1020004 not a folder name, 1020010 missing and not to be made, 1020002
// not made).  ensure: a missing folder is made.
int folder_setting(const char* directory, bool ensure, std::string* out);
// A part file's absolute name; 0 or the file layer's code (1020004 ...).
int absolute_part_file(const char* name, std::string* out);
// Loads a part file (a loaded part of the file is the answer).  A file that
// does not exist is listed with 641037, as the assembly loader lists a
// missing component; other failures with their codes.
int load_part(const std::string& file, ZY_PART_load_status_s* status, tag_t* part);
// Takes a loaded part into the operation (once); its children are the
// files its instances name.
TRX::ASSY_clone_comp_disp* add(TRX::ASSY_clone& op, const std::string& file, tag_t part);
// Sets a part's action (validated; a replacement made absolute and checked
// to exist).  0 or 720092.
int set_action(TRX::ASSY_clone_comp_disp& part, int action, const char* text);
bool valid_naming(int technique);
const char* action_word(int action);
int action_of_word(const std::string& word);

// Log files and selective-export files (clone_log.cpp).
int write_log(const TRX::ASSY_clone& op, const std::string& path);
int read_log(TRX::ASSY_clone& op, const char* path, ZY_CLONE_naming_failures_t* failures,
             ZY_CLONE_log_file_failure_t* log_failure, ZY_PART_load_status_s* status);
int apply_selective_export(TRX::ASSY_clone& op, const char* path, ZY_PART_load_status_s* status);

}  // namespace CLONE
