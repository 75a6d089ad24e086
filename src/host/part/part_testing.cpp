// The part layer's side of the testing surface: the test object class,
// component load failures, drawing upgrades, expanded views, undo marks.
#include <cmath>
#include <utility>

#include "host/error/error.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/undo/undo.h"

namespace TRX {

// A plain object for tests: a name, a few values and a reference to another
// object of its part.  Stored in part files like any other class.
class TestObject : public OM::Object {
    TRX_OM_CLASS(TestObject, OM::Object)
public:
    int EntityType() const override { return 9999; }
    int count = 0;
    double value = 0.0;
    std::string text;
    tag_t ref = 0;
    uint64_t ref_pid = 0;  // while loading
};

}  // namespace TRX

namespace {
using TRX::TestObject;

void write_test_object(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const TestObject&>(o);
    // Like the writers of real data, it refuses to store what a part file
    // should not keep: a value that is not finite.
    if (out.Storing() && !std::isfinite(t.value))
        ERROR_raise("part_testing", __LINE__, 875141, "test object %s: a value that is not finite", t.Name().c_str());
    out.PutI32(t.count);
    out.PutF64(t.value);
    out.PutString(t.text);
    out.PutRef(t.ref);
}

std::unique_ptr<TRX::OM::Object> read_test_object(PART_STORE::Reader& in) {
    std::unique_ptr<TestObject> t(new TestObject);
    t->count = in.GetI32();
    t->value = in.GetF64();
    t->text = in.GetString();
    t->ref_pid = in.GetRef();
    return t;
}

void resolve_test_object(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& t = static_cast<TestObject&>(o);
    t.ref = pids.TagOf(t.ref_pid);
    t.ref_pid = 0;
}

const bool part_testing_registered = [] {
    PART_STORE::RegisterClass("TestObject", write_test_object, read_test_object, resolve_test_object);
    return true;
}();

struct TestState {
    std::vector<uint32_t> not_found, failed;
    int upgrades = 0;
};
TestState& part_testing_state() {
    static auto& s = *new TestState;
    return s;
}
void reset_test_state() { part_testing_state() = TestState(); }
const HOST_reset_registration part_testing_registration{{"part tests", HOST_RESET_service, nullptr, reset_test_state}};
}  // namespace

uint32_t HOST_TEST_create_test_object(uint32_t part, const char* name, int count, double value, const char* text,
                                      uint32_t ref) {
    PART__part_of_tag(part);
    TestObject* t = OM_create<TestObject>(part);
    t->SetName(name ? name : "");
    t->count = count;
    t->value = value;
    t->text = text ? text : "";
    t->ref = ref;
    return t->Tag();
}

bool HOST_TEST_set_test_object_count(uint32_t tag, int count) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), TestObject::ThisClassId())) return false;
    OM_note_modify(o);
    static_cast<TestObject*>(o)->count = count;
    return true;
}

bool HOST_TEST_ask_test_object(uint32_t tag, HOST_TEST_object_s* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), TestObject::ThisClassId())) return false;
    auto* t = static_cast<TestObject*>(o);
    out->name = t->Name();
    out->count = t->count;
    out->value = t->value;
    out->text = t->text;
    out->ref = t->ref;
    out->part = t->OwningPart();
    out->persistent_id = t->PersistentId();
    return true;
}

std::vector<uint32_t> HOST_TEST_part_objects(uint32_t part) {
    std::vector<uint32_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (t != part && !PART_is_furniture(t)) out.push_back(t);
    return out;
}

void HOST_TEST_set_component_failures(std::vector<uint32_t> not_found, std::vector<uint32_t> failed) {
    part_testing_state().not_found = std::move(not_found);
    part_testing_state().failed = std::move(failed);
}

int HOST_TEST_drawing_upgrades() { return part_testing_state().upgrades; }
int HOST_TEST_load_fail_routine_registered() { return PART__load_fail_fn() != nullptr; }

std::vector<std::string> HOST_TEST_undo_mark_names() {
    std::vector<std::string> out;
    for (auto& m : UNDO_ask_marks()) out.push_back(m.name);
    return out;
}

void PART__note_drawing_upgrade() { ++part_testing_state().upgrades; }

void PART__report_test_load_failures(ZY_PART_load_status_s* status) {
    TestState& s = part_testing_state();
    if (s.not_found.empty() && s.failed.empty()) return;
    std::vector<tag_t> nf(s.not_found.begin(), s.not_found.end()), fl(s.failed.begin(), s.failed.end());
    s.not_found.clear();
    s.failed.clear();
    // The loader's own record lists the files it did not find.
    if (status)
        for (tag_t t : nf) {
            char* name = PART_ask_filename_of_part(t);
            PART__append_load_status(status, name, PART_ERR_component_not_found);
            SM_free(name);
        }
    if (PROM_load_fail_fn_t fn = PART__load_fail_fn()) {
        PART_prom_load_fail_s f{};
        f.n_not_found = static_cast<int>(nf.size());
        f.not_found = nf.data();
        f.n_failed = static_cast<int>(fl.size());
        f.failed = fl.data();
        fn(&f);
    }
}
