// History lists of part save histories, and major and minor versions.
#include "host/part/part_history.h"

#include <algorithm>
#include <unordered_set>

#include "host/error/error.h"
#include "host/part/part_internal.h"
#include "host/reset.h"
#include "host/sm/sm.h"

struct PART_history_list_s {
    PART_STORE::History rows;
};

namespace {

std::unordered_set<const PART_history_list_s*>& history_lists() {
    static auto& lists = *new std::unordered_set<const PART_history_list_s*>;
    return lists;
}

void history_left(std::vector<std::string>* out) {
    if (!history_lists().empty()) out->push_back(std::to_string(history_lists().size()) + " history lists not deleted");
}
void history_reset() {
    for (const PART_history_list_s* l : history_lists()) delete l;
    history_lists().clear();
}
const HOST_reset_registration history_registration{{"history lists", HOST_RESET_service, history_left, history_reset}};

PART_history_list_s* checked_list(const PART_history_list_s* list) {
    if (!PART_is_history_list(list)) ERROR_raise("part_history", __LINE__, 1105004, "not a history list");
    return const_cast<PART_history_list_s*>(list);
}

void add_history(tag_t part, PART_history_list_s* list, bool all) {
    TRX::Part* p = PART__part_of_tag(part);
    checked_list(list);
    for (const PART_STORE::HistoryRow& row : PART__history(part))
        if (all || row.file == PART_STORE::SaveTarget(p->file_name)) list->rows.push_back(row);
}

}  // namespace

PART_history_list_s* PART_create_history_list() {
    auto* l = new PART_history_list_s;
    history_lists().insert(l);
    return l;
}

bool PART_is_history_list(const PART_history_list_s* list) { return list && history_lists().count(list) != 0; }

void PART_ask_history_of_part(tag_t part, PART_history_list_s* list) { add_history(part, list, false); }

void PART_ask_history_of_part_with_rename_info(tag_t part, PART_history_list_s* list) {
    add_history(part, list, true);
}

int PART_ask_number_of_histories(const PART_history_list_s* list) {
    return static_cast<int>(checked_list(list)->rows.size());
}

void PART_ask_info_of_nth_history(const PART_history_list_s* list, int n, char** login, char** machine, int* date,
                                  int* version, int* seconds, char** file) {
    const PART_history_list_s* l = checked_list(list);
    if (n < 0 || static_cast<size_t>(n) >= l->rows.size())
        ERROR_raise("part_history", __LINE__, 1105005, "no history row %d", n);
    const PART_STORE::HistoryRow& row = l->rows[static_cast<size_t>(n)];
    *login = SM_string_copy(row.login.c_str());
    *machine = SM_string_copy(row.machine.c_str());
    *file = SM_string_copy(row.file.c_str());
    *date = row.date;
    *version = row.version;
    *seconds = row.seconds;
}

void PART_clear_history_list(PART_history_list_s* list) { checked_list(list)->rows.clear(); }

void PART_delete_history_list(PART_history_list_s* list) {
    history_lists().erase(checked_list(list));
    delete list;
}

int OM_ask_major_version(tag_t part) {
    PART__part_of_tag(part);
    int latest = 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t)) latest = std::max(latest, o->ModificationVersion());
    return latest;
}

int OM_ask_minor_version(tag_t part) {
    int major = OM_ask_major_version(part);
    int changes = 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t))
            if (o->ModificationVersion() == major) ++changes;
    return changes;
}
