// History lists of parts' save histories, and the versions of a part's
// latest change.
#include "host/part/part.h"
#include "host/part/part_history.h"
#include "zy_frame.h"
#include "zy_part_hist.h"

namespace {

void part_hist_check_part(tag_t part) {
    if (MACH__checking_level >= 1) OM_check_tag_class(part, TRX::Part::ThisClassId());
}

// The two history inquiries, within their export's frame.
int part_hist_gather(zy_tag_t part, ZY_PART_history_list_t list, void (*gather)(tag_t, PART_history_list_s*)) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(PART_is_history_list(list), 2);
    ZY_TRY {
        part_hist_check_part(part);
        gather(part, list);
        return 0;
    }
    ZY_CATCH;
}

// Clearing and deleting a list, within their export's frame.
int part_hist_on_list(ZY_PART_history_list_t list, void (*op)(PART_history_list_s*)) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(PART_is_history_list(list), 1);
    ZY_TRY {
        op(list);
        return 0;
    }
    ZY_CATCH;
}

// The two version inquiries: no initialisation check.
int part_hist_version(zy_tag_t part, int* version, int (*ask)(tag_t)) {
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(version != NULL, 2);
    *version = 0;
    ZY_TRY {
        *version = ask(part);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_PART_create_history_list(ZY_PART_history_list_t* list) {
    ZY_TRACE("ZY_PART_create_history_list");
    if (list) *list = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(list != NULL, 1);
    ZY_TRY {
        *list = PART_create_history_list();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_part_history(zy_tag_t part, ZY_PART_history_list_t list) {
    ZY_TRACE("ZY_PART_ask_part_history");
    return part_hist_gather(part, list, PART_ask_history_of_part);
}

ZY_API(cp) int ZY_PART_ask_part_history_with_rename_info(zy_tag_t part, ZY_PART_history_list_t list) {
    ZY_TRACE("ZY_PART_ask_part_history_with_rename_info");
    return part_hist_gather(part, list, PART_ask_history_of_part_with_rename_info);
}

ZY_API(cpe) int ZY_PART_ask_num_histories(ZY_PART_history_list_t list, int* count) {
    ZY_TRACE("ZY_PART_ask_num_histories");
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(PART_is_history_list(list), 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_TRY {
        *count = PART_ask_number_of_histories(list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_nth_history(ZY_PART_history_list_t list, int n, char** login, char** machine,
                                        char** file, int* version, int* date) {
    ZY_TRACE("ZY_PART_ask_nth_history");
    if (login) *login = nullptr;
    if (machine) *machine = nullptr;
    if (file) *file = nullptr;
    if (version) *version = 0;
    if (date) *date = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(PART_is_history_list(list), 1);
    ZY_CHECK_ARG(n >= 0 && n < PART_ask_number_of_histories(list), 2);
    ZY_CHECK_ARG(login != NULL, 3);
    ZY_CHECK_ARG(machine != NULL, 4);
    ZY_CHECK_ARG(file != NULL, 5);
    ZY_CHECK_ARG(version != NULL, 6);
    ZY_CHECK_ARG(date != NULL, 7);
    ZY_TRY {
        int seconds = 0;
        PART_ask_info_of_nth_history(list, n, login, machine, date, version, &seconds, file);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_clear_history_list(ZY_PART_history_list_t list) {
    ZY_TRACE("ZY_PART_clear_history_list");
    return part_hist_on_list(list, PART_clear_history_list);
}

ZY_API(cpe) int ZY_PART_delete_history_list(ZY_PART_history_list_t list) {
    ZY_TRACE("ZY_PART_delete_history_list");
    return part_hist_on_list(list, PART_delete_history_list);
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_PART_ask_last_modified_version(zy_tag_t part, int* version) {
    ZY_TRACE("ZY_PART_ask_last_modified_version");
    return part_hist_version(part, version, OM_ask_major_version);
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PART_ask_minor_version(zy_tag_t part, int* version) {
    ZY_TRACE("ZY_PART_ask_minor_version");
    return part_hist_version(part, version, OM_ask_minor_version);
}
