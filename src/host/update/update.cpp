#include "host/update/update.h"

#include <map>
#include <set>
#include <utility>

#include "host/error/error.h"
#include "host/testing.h"

namespace {
struct UpdateLog {
    std::set<tag_t> logged;
    std::map<std::pair<tag_t, int>, int> app_data;  // (object, application data) -> value
    long runs = 0;
};
UpdateLog& log() {
    static UpdateLog l;
    return l;
}
}  // namespace

void UPDATE_log_entity_to_update(tag_t object) {
    HOST__check_fault("UPDATE_log_entity_to_update");
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    log().logged.insert(object);
}

void UPDATE_log_entity_int_app_data(tag_t object, int app_data, int value) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    log().app_data[{object, app_data}] = value;
}

void UPDATE_do_update_no_message() {
    HOST__check_fault("UPDATE_do_update_no_message");
    ++log().runs;
    log().logged.clear();
    log().app_data.clear();
}

// Test control.
bool HOST_TEST_is_logged_for_update(unsigned object) { return log().logged.count(object) != 0; }
int HOST_TEST_update_app_data(unsigned object, int app_data) {
    auto it = log().app_data.find({object, app_data});
    return it == log().app_data.end() ? -1 : it->second;
}
long HOST_TEST_update_runs() { return log().runs; }
void HOST_TEST_reset_update() { log() = UpdateLog{}; }
