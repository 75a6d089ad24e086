// The mould-design module's database command object.  Objects have a class
// (the object model's class test applies) but no tag: callers name them by
// address, and the host keeps the set of live ones so that an address that
// names none is refused, never read (`DBC_MOLD_ask_live`).  A command is
// kept in the object's journal as text and read by nothing: it never
// becomes SQL, a shell line or a script.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {

class DBC_MOLD : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    // Not copied: the object is not in the store (no undo snapshots).
    std::unique_ptr<OM::Object> Clone() const override { return nullptr; }
    DBC_MOLD(std::string database, std::string site);
    ~DBC_MOLD() override;
    DBC_MOLD(const DBC_MOLD&) = delete;
    DBC_MOLD& operator=(const DBC_MOLD&) = delete;

    void ExecCommand(const std::string& command) { journal_.push_back(command); }
    const std::vector<std::string>& Journal() const { return journal_; }
    int AskSheet() const { return sheet_; }
    void SetSheet(int sheet) { sheet_ = sheet; }
    int AskInterpResult() const { return interp_result_; }
    void SetInterpResult(int result) { interp_result_ = result; }
    // The object deletes itself: its address names nothing afterwards.
    void Delete();

private:
    std::string database_, site_;
    std::vector<std::string> journal_;
    int sheet_ = 0;
    int interp_result_ = 0;
};

// A subclass (the test surface makes one to show that the interface wants
// the class exactly).
class DBC_MOLD_sub : public DBC_MOLD {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    DBC_MOLD_sub() : DBC_MOLD("", "") {}
};

// The factory: a new live object for the two texts.
struct DBC_MOLDFactory {
    static DBC_MOLD* object(const std::string& database, const std::string& site);
};

}  // namespace TRX

// The live object at `address`, of the class or a subclass, or null.
TRX::DBC_MOLD* DBC_MOLD_ask_live(const void* address);
// Initialises the module (counted for the test surface).
void DBC_MOLD_init_module();
// The object the host hands to a user exit with parameter `param`; null
// when the parameter names none.
TRX::DBC_MOLD* CAM_EXIT_ask_ptr_from_param(const void* param);

// --- Test surface ----------------------------------------------------------------------
int HOST_TEST_mold_init_count();
// A user-exit parameter naming a new live object (of the subclass when
// `subclass`); the host keeps it until the reset.
const void* HOST_TEST_mold_make_exit_param(bool subclass);
