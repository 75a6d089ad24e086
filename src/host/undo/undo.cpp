#include "host/undo/undo.h"

#include <algorithm>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/om/store.h"

namespace {
struct Mark {
    int id;
    int visibility;
    std::string name;
    size_t position;  // journal length when the mark was set
};
struct Marks {
    std::vector<Mark> list;
    int next_id = 1;
};
Marks& marks() {
    static Marks m;
    return m;
}
std::vector<Mark>::iterator find_mark(int id) {
    auto& l = marks().list;
    return std::find_if(l.begin(), l.end(), [id](const Mark& m) { return m.id == id; });
}
}  // namespace

using TRX::OM::ObjectStore;

int UNDO_QV_set_mark(int visibility, const char* name, int* error) {
    int code = HOST__fault_code("UNDO_QV_set_mark");
    if (code) {
        if (error) *error = code;
        return 0;
    }
    ObjectStore& s = ObjectStore::Get();
    Mark m{marks().next_id++, visibility, name ? name : "", s.journal.size()};
    marks().list.push_back(m);
    s.journaling = true;
    s.noted.clear();
    if (error) *error = 0;
    return m.id;
}

int UNDO_QV_delete_mark(int mark, const char* name) {
    if (int code = HOST__fault_code("UNDO_QV_delete_mark")) return code;
    auto it = find_mark(mark);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    marks().list.erase(it);
    if (marks().list.empty()) {
        ObjectStore& s = ObjectStore::Get();
        s.ClearJournal();
        s.journaling = false;
    }
    return 0;
}

int UNDO_QV_undo_to_mark(int mark, const char* name) {
    if (int code = HOST__fault_code("UNDO_QV_undo_to_mark")) return code;
    auto it = find_mark(mark);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    ObjectStore::Get().RollBack(it->position);
    marks().list.erase(it + 1, marks().list.end());
    return 0;
}

std::vector<UNDO_mark_info_s> UNDO_ask_marks() {
    std::vector<UNDO_mark_info_s> out;
    for (auto& m : marks().list) out.push_back(UNDO_mark_info_s{m.id, m.visibility, m.name});
    return out;
}

void UNDO_QV_reset_mark_list(const char* name) {
    marks().list.clear();
    ObjectStore& s = ObjectStore::Get();
    s.ClearJournal();
    s.journaling = false;
}

namespace {
void marks_left(std::vector<std::string>* out) {
    for (auto& m : marks().list) out->push_back("undo mark set: " + (m.name.empty() ? "(no name)" : m.name));
}
// The journal goes with the object store.
void reset_marks() { marks() = Marks(); }
const HOST_reset_registration registration{{"undo", HOST_RESET_undo, marks_left, reset_marks}};
}  // namespace
