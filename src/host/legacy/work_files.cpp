// The host's legacy work files (see work_files.h).
#include "host/legacy/work_files.h"

#include <map>

#include "host/reset.h"

namespace {

struct WfFile {
    std::string name;
    std::vector<WF_entry> entries;
};

std::map<int, WfFile>& wf_files() {
    static std::map<int, WfFile> files;
    return files;
}
int wf_next = 1;

WfFile* wf_find(int file) {
    auto it = wf_files().find(file);
    return it == wf_files().end() ? nullptr : &it->second;
}

void wf_left(std::vector<std::string>* out) {
    for (const auto& [handle, f] : wf_files()) out->push_back("work file " + f.name + " left open");
}
void wf_reset() {
    wf_files().clear();
    wf_next = 1;
}
const HOST_reset_registration wf_registration{{"legacy work files", HOST_RESET_service, wf_left, wf_reset}};

}  // namespace

int wf101(const char* name) {
    const int handle = wf_next++;
    wf_files()[handle] = WfFile{name ? name : "", {}};
    return handle;
}

void wf228(int file, tag_t object, int sense) {
    if (WfFile* f = wf_find(file)) {
        WF_entry e;
        e.kind = 1;
        e.object = object;
        e.value = sense;
        f->entries.push_back(e);
    }
}

void wf222(int file, int count) {
    if (WfFile* f = wf_find(file)) {
        WF_entry e;
        e.kind = 2;
        e.value = count;
        f->entries.push_back(e);
    }
}

void wf223(int file, const double point[4]) {
    if (WfFile* f = wf_find(file)) {
        WF_entry e;
        e.kind = 3;
        for (int i = 0; i < 4; ++i) e.point[i] = point[i];
        f->entries.push_back(e);
    }
}

const std::vector<WF_entry>& WF_ask_entries(int file) {
    static const std::vector<WF_entry> none;
    const WfFile* f = wf_find(file);
    return f ? f->entries : none;
}

void WF_ask_curves(int file, std::vector<tag_t>* curves, std::vector<int>* senses) {
    for (const WF_entry& e : WF_ask_entries(file))
        if (e.kind == 1) {
            curves->push_back(e.object);
            senses->push_back(e.value);
        }
}

void wf131(int file) { wf_files().erase(file); }

std::vector<std::string> WF_ask_open_names() {
    std::vector<std::string> out;
    for (const auto& [handle, f] : wf_files()) out.push_back(f.name);
    return out;
}
