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
    bool important = false;
};
struct Marks {
    std::vector<Mark> list;
    int next_id = 1;
};
Marks& marks() {
    static auto& m = *new Marks;
    return m;
}
std::vector<Mark>::iterator find_mark(int id) {
    auto& l = marks().list;
    return std::find_if(l.begin(), l.end(), [id](const Mark& m) { return m.id == id; });
}
std::vector<Mark>::iterator find_mark(int id, const char* name) {
    auto it = find_mark(id);
    if (it != marks().list.end() && name && it->name != name) return marks().list.end();
    return it;
}
bool visible_as(int visibility, const Mark& m) { return visibility == 2 || m.visibility == visibility; }

struct MiscCb {
    int id;
    int reason;
    int visibility;
    UNDO_QV_misc_cb_fn_t fn;
    void* data;
};
struct MiscCbs {
    std::vector<MiscCb> list;
    int next_id = 1;
    bool enabled = true;
};
MiscCbs& misc() {
    static auto& c = *new MiscCbs;
    return c;
}
void call_misc(int reason, int mark, int visibility) {
    if (!misc().enabled) return;
    std::vector<MiscCb> now = misc().list;  // a routine may change the list
    for (auto& cb : now)
        if (cb.reason == reason && (cb.visibility == 2 || cb.visibility == visibility)) cb.fn(mark, cb.data);
}

// Without marks the journal has no use: drop it and stop journaling.
void forget_journal_if_unmarked() {
    if (!marks().list.empty()) return;
    TRX::OM::ObjectStore& s = TRX::OM::ObjectStore::Get();
    s.ClearJournal();
    s.journaling = false;
}

void drop_marks_from(std::vector<Mark>::iterator first) {
    marks().list.erase(first, marks().list.end());
    forget_journal_if_unmarked();
}

// Rolls back to a mark (which stays) and forgets the marks after it.
void roll_back_to(std::vector<Mark>::iterator it);

// Rolls back to the latest mark of the visibility set before `end`.
int roll_back_to_latest(int visibility, std::vector<Mark>::iterator end, int* mark) {
    for (auto it = end; it != marks().list.begin();) {
        --it;
        if (!visible_as(visibility, *it)) continue;
        if (mark) *mark = it->id;
        roll_back_to(it);
        return 0;
    }
    return UNDO_ERR_no_such_mark;
}

void roll_back_to(std::vector<Mark>::iterator it) {
    int id = it->id, vis = it->visibility;
    call_misc(2, id, vis);
    TRX::OM::ObjectStore::Get().RollBack(it->position);
    marks().list.erase(find_mark(id) + 1, marks().list.end());
    call_misc(3, id, vis);
}
}  // namespace

using TRX::OM::ObjectStore;

int UNDO_QV_set_mark(int visibility, const char* name, int* error) {
    int code = HOST__fault_code("UNDO_QV_set_mark");
    if (code) {
        if (error) *error = code;
        return 0;
    }
    call_misc(0, 0, visibility);
    ObjectStore& s = ObjectStore::Get();
    Mark m{marks().next_id++, visibility, name ? name : "", s.journal.size()};
    marks().list.push_back(m);
    s.journaling = true;
    s.noted.clear();
    if (error) *error = 0;
    call_misc(1, m.id, visibility);
    return m.id;
}

int UNDO_QV_delete_mark(int mark, const char* name) {
    if (int code = HOST__fault_code("UNDO_QV_delete_mark")) return code;
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    marks().list.erase(it);
    forget_journal_if_unmarked();
    return 0;
}

int UNDO_QV_undo_to_mark(int mark, const char* name) {
    if (int code = HOST__fault_code("UNDO_QV_undo_to_mark")) return code;
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    roll_back_to(it);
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

bool UNDO_QV_ask_mark_exist(int mark, const char* name) { return find_mark(mark, name) != marks().list.end(); }

bool UNDO_QV_ask_any_mark_exist(int visibility) { return UNDO_QV_ask_number_of_marks(visibility) > 0; }

int UNDO_QV_ask_number_of_marks(int visibility) {
    int n = 0;
    for (auto& m : marks().list)
        if (visible_as(visibility, m)) ++n;
    return n;
}

int UNDO_QV_undo_to_last_mark(int visibility, int* mark) {
    if (int code = HOST__fault_code("UNDO_QV_undo_to_mark")) return code;
    return roll_back_to_latest(visibility, marks().list.end(), mark);
}

int UNDO_QV_undo_to_previous_mark(int visibility, int before, int* mark) {
    if (int code = HOST__fault_code("UNDO_QV_undo_to_mark")) return code;
    auto end = find_mark(before);
    if (end == marks().list.end()) return UNDO_ERR_no_such_mark;
    return roll_back_to_latest(visibility, end, mark);
}

namespace {
bool& undo_button_locked() {
    static bool locked = false;
    return locked;
}
}  // namespace

bool undo_is_unlocked() { return !undo_button_locked(); }
void lock_undo_button() { undo_button_locked() = true; }
void unlock_undo_button() { undo_button_locked() = false; }

int UNDO_QV_undo_to_next_vis_mark(int) {
    if (undo_button_locked()) return UNDO_ERR_button_locked;
    int mark = 0;
    if (int rc = UNDO_QV_undo_to_last_mark(1, &mark)) return rc;
    drop_marks_from(find_mark(mark));
    return 0;
}

int UNDO_QV_ask_next_vis_mark(int* mark) {
    *mark = 0;
    for (auto& m : marks().list)
        if (m.visibility == 1) *mark = m.id;
    return 0;
}

int UNDO_QV_ask_mark_visibility(int mark, const char* name, int* visibility) {
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    *visibility = it->visibility;
    return 0;
}

int UNDO_QV_set_mark_visibility(int mark, const char* name, int visibility) {
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    it->visibility = visibility;
    call_misc(4, mark, visibility);
    return 0;
}

int UNDO_QV_set_mark_importance(int mark, const char* name, bool* was) {
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    if (was) *was = it->important;
    it->important = true;
    return 0;
}

bool UNDO_QV_ask_mark_important(int mark) {
    auto it = find_mark(mark, nullptr);
    return it != marks().list.end() && it->important;
}

int UNDO_QV_set_to_mark_visibility(int mark, const char* name, int visibility) {
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    for (; it != marks().list.end(); ++it) {
        it->visibility = visibility;
        call_misc(4, it->id, visibility);
    }
    return 0;
}

int UNDO_QV_delete_all_marks() {
    if (int code = HOST__fault_code("UNDO_QV_delete_mark")) return code;
    drop_marks_from(marks().list.begin());
    return 0;
}

int UNDO_QV_delete_to_mark(int mark, const char* name) {
    if (int code = HOST__fault_code("UNDO_QV_delete_mark")) return code;
    auto it = find_mark(mark, name);
    if (it == marks().list.end()) return UNDO_ERR_no_such_mark;
    drop_marks_from(it);
    return 0;
}

int UNDO_QV_register_misc_cb(int reason, int, int visibility, UNDO_QV_misc_cb_fn_t fn, void* user_data, int* id) {
    if (int code = HOST__fault_code("UNDO_QV_register_misc_cb")) return code;
    if (!fn || !id) return ERROR_bad_argument_code;
    MiscCb cb{misc().next_id++, reason, visibility, fn, user_data};
    misc().list.push_back(cb);
    *id = cb.id;
    return 0;
}

int UNDO_QV_unregister_misc_cb(int id) {
    auto& l = misc().list;
    auto it = std::find_if(l.begin(), l.end(), [id](const MiscCb& c) { return c.id == id; });
    if (it == l.end()) return UNDO_ERR_no_such_callback;
    l.erase(it);
    return 0;
}

int UNDO_QV_delete_all_misc_cbs() {
    misc().list.clear();
    return 0;
}

int UNDO_QV_disable_misc_cbs() {
    int was = misc().enabled ? 1 : 0;
    misc().enabled = false;
    return was;
}

int UNDO_QV_enable_misc_cbs() {
    int was = misc().enabled ? 1 : 0;
    misc().enabled = true;
    return was;
}

void UNDO_reset_misc_cbs() {
    misc().list.clear();
    misc().enabled = true;
}

namespace {
void marks_left(std::vector<std::string>* out) {
    for (auto& m : marks().list) out->push_back("undo mark set: " + (m.name.empty() ? "(no name)" : m.name));
}
// The journal goes with the object store.
void reset_marks() {
    marks() = Marks();
    unlock_undo_button();
    UNDO_reset_misc_cbs();
}
const HOST_reset_registration undo_registration{{"undo", HOST_RESET_undo, marks_left, reset_marks}};
}  // namespace
