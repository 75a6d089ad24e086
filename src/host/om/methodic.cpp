// Methodic objects and their storage in part files.
#include "host/om/methodic.h"

#include "host/mach/mach.h"
#include "host/part/part_store.h"

TRX::OM::ClassId OM_methodic_object_class_id() { return TRX::OM::MethodicObject::ThisClassId(); }

tag_t HOST_TEST_create_methodic_object(tag_t part, const char* method_class) {
    auto* o = OM_create<TRX::OM::MethodicObject>(part);
    o->method_class = method_class ? method_class : "";
    return o->Tag();
}

const char* OM_ask_debug_class_name(const TRX::OM::Object* object) {
    if (!object || RDEBUG_ask_flag("OM_no_debug_class_names", 0)) return nullptr;
    return TRX::OM::ClassName(object->GetClassId());
}

namespace {
void write_methodic(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutString(static_cast<const TRX::OM::MethodicObject&>(o).method_class);
}

std::unique_ptr<TRX::OM::Object> read_methodic(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::OM::MethodicObject> o(new TRX::OM::MethodicObject);
    o->method_class = in.GetString();
    return o;
}

const bool methodic_registered = [] {
    PART_STORE::RegisterClass("MethodicObject", write_methodic, read_methodic);
    return true;
}();
}  // namespace
