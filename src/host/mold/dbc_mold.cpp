#include "host/mold/dbc_mold.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"

namespace {

struct MoldState {
    std::unordered_set<const void*> live;
    std::map<const void*, TRX::DBC_MOLD*> exit_params;
    std::vector<std::unique_ptr<int>> param_blocks;
    int init_count = 0;
};
MoldState& mold_state() {
    static auto& s = *new MoldState;
    return s;
}

void mold_reset() {
    MoldState& s = mold_state();
    std::vector<const void*> live(s.live.begin(), s.live.end());
    for (const void* p : live) delete static_cast<TRX::DBC_MOLD*>(const_cast<void*>(p));
    s.live.clear();
    s.exit_params.clear();
    s.param_blocks.clear();
    s.init_count = 0;
}
// Objects handed to user exits belong to the host: they are not reported.
void mold_left_unexited(std::vector<std::string>* out) {
    size_t exited = mold_state().exit_params.size();
    size_t n = mold_state().live.size();
    if (n > exited) out->push_back(std::to_string(n - exited) + " mould-design command objects alive");
}
const HOST_reset_registration mold_registration{
    {"mould-design command objects", HOST_RESET_service, mold_left_unexited, mold_reset}};

}  // namespace

TRX::OM::ClassId TRX::DBC_MOLD::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("DBC_MOLD", OM::Object::ThisClassId());
    return id;
}

TRX::OM::ClassId TRX::DBC_MOLD_sub::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("DBC_MOLD_sub", DBC_MOLD::ThisClassId());
    return id;
}

TRX::DBC_MOLD::DBC_MOLD(std::string database, std::string site)
    : database_(std::move(database)), site_(std::move(site)) {
    mold_state().live.insert(this);
}

TRX::DBC_MOLD::~DBC_MOLD() { mold_state().live.erase(this); }

void TRX::DBC_MOLD::Delete() {
    MoldState& s = mold_state();
    for (auto it = s.exit_params.begin(); it != s.exit_params.end();)
        it = it->second == this ? s.exit_params.erase(it) : std::next(it);
    delete this;
}

TRX::DBC_MOLD* TRX::DBC_MOLDFactory::object(const std::string& database, const std::string& site) {
    HOST__check_fault("DBC_MOLDFactory::object");
    return new DBC_MOLD(database, site);
}

TRX::DBC_MOLD* DBC_MOLD_ask_live(const void* address) {
    return address && mold_state().live.count(address)
               ? static_cast<TRX::DBC_MOLD*>(const_cast<void*>(address))
               : nullptr;
}

void DBC_MOLD_init_module() {
    HOST__check_fault("DBC_MOLD_init_module");
    ++mold_state().init_count;
}

TRX::DBC_MOLD* CAM_EXIT_ask_ptr_from_param(const void* param) {
    auto it = mold_state().exit_params.find(param);
    return it == mold_state().exit_params.end() ? nullptr : it->second;
}

int HOST_TEST_mold_init_count() { return mold_state().init_count; }

const void* HOST_TEST_mold_make_exit_param(bool subclass) {
    MoldState& s = mold_state();
    s.param_blocks.push_back(std::unique_ptr<int>(new int(0)));
    const void* param = s.param_blocks.back().get();
    s.exit_params[param] = subclass ? new TRX::DBC_MOLD_sub : new TRX::DBC_MOLD("", "");
    return param;
}
