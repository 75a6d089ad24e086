// Feature sets: the module start, creation, recognition, the dump and
// deletion.  No trace frame: each export checks its arguments (1345000,
// nothing printed), runs the manufacturing prologue and then its body
// under its own handler.  The family sets no undo marks.
#include <exception>

#include "host/cam/cam_session.h"
#include "host/fbm/ftr_def.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_cam_internal.h"
#include "zy_frame.h"
#include "zy_ftr_def.h"

namespace {

// Set by the first module start; the interface's reset clears it.
bool ftr_def_module_started = false;

const HOST_reset_registration zy_ftr_def_registration{
    {"feature-set module", HOST_RESET_interface, nullptr, [] { ftr_def_module_started = false; }}};

TRX::FTR_DEF_set* ftr_def_set_of(zy_tag_t set) {
    return static_cast<TRX::FTR_DEF_set*>(
        ZY_CAM__ask_object_of_tag(set, TRX::FTR_DEF_set::ThisClassId(), "FTR_DEF_set"));
}

// The common road of the exports that take a set: the prologue, then the
// body on the checked set under the handler.
template <class Body>
int ftr_def_on_set(const char* name, zy_tag_t set, Body body) {
    if (set == NULL_TAG) return CAM_ERR_bad_argument;
    if (int code = zy::cam::prologue(name)) return code;
    ZY_TRY {
        body(ftr_def_set_of(set));
    }
    ZY_CATCH
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_FRAME ZY_NO_HANDLER int ZY_FTR_DEF_init_module(void) {
    ::zy::TraceScope zy_claim_("ZY_FTR_DEF_init_module", false);
    if (!ftr_def_module_started) {
        try {
            FTR_DEF_init_module();
            ftr_def_module_started = true;
        } catch (const std::exception&) {
            // The module start reports nothing; a later call tries again.
        }
    }
    return 0;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_FTR_DEF_create_feature_set(const char* name, const char* kinds, zy_tag_t owner,
                                                          zy_tag_t* set) {
    ZY_CLAIM("ZY_FTR_DEF_create_feature_set");
    if (!name || !kinds || owner == NULL_TAG || !set) return CAM_ERR_bad_argument;
    if (int code = zy::cam::prologue("ZY_FTR_DEF_create_feature_set")) return code;
    ZY_TRY {
        TRX::OM::Object* o = ZY_CAM__ask_object_of_tag(owner, TRX::OM::Object::ThisClassId(), "OM_object");
        TRX::FTR_DEF_set* made = TRX::FTR_DEF_setFactory::object(name, kinds, o);
        *set = ZY_CAM__ask_tag_of_object(made);
    }
    ZY_CATCH
    return 0;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_FTR_DEF_recognize_feature(zy_tag_t set, const zy_tag_t* input, int number,
                                                         int* count, zy_tag_t** features) {
    ZY_CLAIM("ZY_FTR_DEF_recognize_feature");
    if (set == NULL_TAG || !input || !count || !features) return CAM_ERR_bad_argument;
    if (int code = zy::cam::prologue("ZY_FTR_DEF_recognize_feature")) return code;
    *count = 0;
    *features = nullptr;
    if (number < 1) return 0;
    void* temporary = nullptr;
    ZY_TRY {
        ftr_def_set_of(set)->Recognize(input, number, &temporary, count, features);
        SM_free(temporary);
    }
    catch (const std::exception& caught) {
        // The host's temporary block goes on this path too.
        int code = ZY_SECTION_FAIL(zy::handle_exception(caught, zy::source_name(__FILE__), __LINE__, 3));
        if (temporary) SM_free(temporary);
        return code;
    }
    return 0;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_FTR_DEF_dump(zy_tag_t set) {
    ZY_CLAIM("ZY_FTR_DEF_dump");
    return ftr_def_on_set("ZY_FTR_DEF_dump", set, [](TRX::FTR_DEF_set* s) { s->Dump(); });
}

ZY_API(cpe) ZY_NO_FRAME int ZY_FTR_DEF_delete_feature_set(zy_tag_t set) {
    ZY_CLAIM("ZY_FTR_DEF_delete_feature_set");
    return ftr_def_on_set("ZY_FTR_DEF_delete_feature_set", set,
                          [](TRX::FTR_DEF_set* s) { OM_delete_object(s->Tag()); });
}
