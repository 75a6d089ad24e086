#include "host/cam/tool.h"

#include <cstring>
#include <string>

#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

namespace TRX {
class CAM_tool : public OM::Object {
    TRX_OM_CLASS(CAM_tool, OM::Object)
public:
    int EntityType() const override { return CAM_tool_type; }
    int kind = 1;
    double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool invalid = false;
};
}  // namespace TRX

using TRX::CAM_tool;

namespace {

CAM_tool* tool_of(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "CAM_tool");
    if (!TRX::OM::IsSubClass(o->GetClassId(), CAM_tool::ThisClassId())) TRX::OM::ThrowBadObjectError(tag, "CAM_tool");
    return static_cast<CAM_tool*>(o);
}

void write_tool(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const CAM_tool&>(o);
    out.PutI32(t.kind);
    for (double v : t.values) out.PutF64(v);
    out.PutBool(t.invalid);
}

std::unique_ptr<TRX::OM::Object> read_tool(PART_STORE::Reader& in) {
    std::unique_ptr<CAM_tool> t(new CAM_tool);
    t->kind = in.GetI32();
    for (double& v : t->values) v = in.GetF64();
    t->invalid = in.GetBool();
    return t;
}

const bool tool_registered = [] {
    PART_STORE::RegisterClass("CAM_tool", write_tool, read_tool);
    return true;
}();

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

}  // namespace

void et0932(const tag_t* tool, const int* which, const int* count, int integers[CAM_tool_integers],
            double reals[CAM_tool_reals], int more[CAM_tool_integers], int* error) {
    (void)which;
    (void)count;
    HOST__check_fault("et0932");
    const CAM_tool* t = tool_of(*tool);
    if (t->invalid) {
        *error = 1;
        return;
    }
    *error = 0;
    std::memset(integers, 0, sizeof(int) * CAM_tool_integers);
    std::memset(more, 0, sizeof(int) * CAM_tool_integers);
    for (int i = 0; i < CAM_tool_reals; ++i) reals[i] = 0;
    integers[1] = t->kind;
    for (int i = 0; i < 8; ++i) reals[i] = t->values[i];
}

int CAM_ask_object_name(tag_t object, char* name) {
    HOST__check_fault("CAM_ask_object_name");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "Object");
    const std::string n = o->Name();
    if (n.empty() || n.size() > static_cast<size_t>(CAM_name_max)) return 1;
    std::memcpy(name, n.c_str(), n.size() + 1);
    return 0;
}

int CAM_name_validate(int class_id, const char* name, int check_case) {
    (void)check_case;
    if (class_id != CAM_operation_class || !name) return 1;
    const size_t n = std::strlen(name);
    if (n < 1 || n > static_cast<size_t>(CAM_name_max) || name[0] == '_' || name[0] == '-' || name[0] == '.') return 1;
    for (size_t i = 0; i < n; ++i)
        if (!name_char(name[i])) return 1;
    return 0;
}

bool CAM_name_exists(const char* name) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || !name) return false;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->Name() != name) continue;
        if (o->EntityType() == CAM_operation_type || o->EntityType() == CAM_tool_type) return true;
    }
    return false;
}

tag_t CAM_TEST_create_tool(tag_t part, const char* name, int kind, const double reals[8]) {
    if (!TAG_ask_pointer_of_tag(part)) TRX::OM::ThrowDeletedTagError(part, "part");
    auto* t = OM_create<CAM_tool>(part);
    t->SetName(name ? name : "");
    t->kind = kind;
    if (reals) std::memcpy(t->values, reals, sizeof t->values);
    return t->Tag();
}

void CAM_TEST_set_tool_record_invalid(tag_t tool, bool invalid) {
    CAM_tool* t = tool_of(tool);
    OM_note_modify(t);
    t->invalid = invalid;
}

bool CAM__is_tool(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && TRX::OM::IsSubClass(o->GetClassId(), CAM_tool::ThisClassId());
}
