// The manufacturing module's services to the interface: its start-up step,
// the parameter mapping of external programs, the tag test, the object-class
// checks, creation from a template, and the prologue that opens every
// implementation of the manufacturing families.
//
// The module owns the range 1930000, which has no texts yet; the texts of the
// host's manufacturing range (1345000) are the host's, registered through its
// decoder.
#include <climits>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/mom/mom.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "zy_cam.h"
#include "zy_cam_internal.h"
#include "zy_frame.h"

namespace {

const ERROR_code_text_s cam_table[] = {{0, nullptr}};

int module_pending = 1;  // set at load, cleared by the first run
int table_registered = 0;

const HOST_reset_registration zy_cam_registration{{"cam module", HOST_RESET_interface, nullptr, [] {
                                                module_pending = 1;
                                                table_registered = 0;
                                            }}};

void print_failure(const char* detail, const char* name) {
    ERROR_lprintf("CAM ZYROUTINE ERROR\n");
    ERROR_lprintf(detail, name);
}

const char* word_of(const char* class_word) { return class_word ? class_word : ""; }

}  // namespace

ZY_INTERNAL void ZY_CAM__register_error_table() {
    if (table_registered) return;
    table_registered = 1;
    ERROR_register_decoder_fn(1930000, 5000, ERROR_decode_in_table, cam_table);
}

ZY_INTERNAL void ZY_CAM__init_module() {
    if (!module_pending) return;
    CAM_JA_register_zy_cam_decoder_fn();
    ZY_CAM__register_error_table();
    module_pending = 0;
}

ZY_INTERNAL void ZY_CAM__allow_param_mapping() {
    if (TRX::Cam::ParamMap* map = CAM_session_ask_ParamMap()) map->SetAllowMapping(true);
}

ZY_API(cpe) ZY_NO_FRAME bool ZY_CAM_is_tag_a_tag(zy_tag_t tag) {
    ::zy::TraceScope zy_claim_("ZY_CAM_is_tag_a_tag", false);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && TRX::OM::IsSubClass(o->GetClassId(), TRX::OM::TaggedObjectClassId());
}

ZY_API(cpe) ZY_NO_FRAME TRX::OM::Object* ZY_CAM__ask_object_of_tag(tag_t tag, TRX::OM::ClassId cls,
                                                                   const char* class_word) {
    ::zy::TraceScope zy_claim_("ZY_CAM__ask_object_of_tag", false);
    if (!ZY_CAM_is_tag_a_tag(tag)) ERROR_raise("zy_cam", __LINE__, CAM_ERR_invalid_tag, "Integer %d is not a tag", tag);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) ERROR_raise("zy_cam", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", tag);
    if (!TRX::OM::IsSubClass(static_cast<TRX::OM::ClassId>(static_cast<int16_t>(o->GetClassId())), cls))
        ERROR_raise("zy_cam", __LINE__, CAM_ERR_wrong_type, "Tag %d not desired type %s", tag, word_of(class_word));
    return o;
}

ZY_API(cpe) ZY_NO_FRAME tag_t ZY_CAM__ask_tag_of_object(TRX::OM::Object* object) {
    ::zy::TraceScope zy_claim_("ZY_CAM__ask_tag_of_object", false);
    if (!object || !TRX::OM::IsSubClass(object->GetClassId(), TRX::OM::TaggedObjectClassId()) || !object->Tag())
        ERROR_raise("zy_cam", __LINE__, CAM_ERR_not_tagged, "Object 0x%p is not a tagged object",
                    static_cast<void*>(object));
    return object->Tag();
}

ZY_API(cpe) ZY_NO_FRAME tag_t ZY_CAM__create_from_template(const char* type, const char* subtype, tag_t parent) {
    ZY_CLAIM("ZY_CAM__create_from_template");
    TRX::CAM_session* session = CAM_session_ask_current();
    if (!session) ERROR_raise("zy_cam", __LINE__, CAM_ERR_no_session, "No current cam session");
    void* opt = CAM_session_ask_opt_object(session);
    if (!opt) ERROR_raise("zy_cam", __LINE__, CAM_ERR_no_opt_object, "No current cam opt object");
    type = type ? type : "";
    subtype = subtype ? subtype : "";
    tag_t templ = CAM_opt_ask_template(opt, type, subtype, TRX::NCGEOM::ThisClassId());
    if (!templ) ERROR_raise("zy_cam", __LINE__, CAM_ERR_no_template, "Type: %s, subtype: %s", type, subtype);
    TRX::OM::Object* t = TAG_ask_pointer_of_tag(templ);
    if (!t) ERROR_raise("zy_cam", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", templ);
    auto* param = OM_cast<TRX::PARAM>(t);
    if (!param) ERROR_raise("zy_cam", __LINE__, CAM_ERR_wrong_type, "Tag %d not desired type %s", templ, "PARAM");
    // The previous level takes the feature-based machining geometry class
    // itself only.
    bool fbm = zy::at_level(zy::Level::Previous) || zy::at_level(zy::Level::Earliest)
                   ? t->GetClassId() == TRX::FBM_geom::ThisClassId()
                   : TRX::OM::IsSubClass(t->GetClassId(), TRX::FBM_geom::ThisClassId());
    if (!fbm) ERROR_raise("zy_cam", __LINE__, CAM_ERR_no_template, "Type: %s, subtype: %s", type, subtype);
    std::string name = CAM_ask_default_name(session, TRX::NCGEOM::ThisClassId(), subtype);
    TRX::PARAM* made = PARAM_create_from_template(param, name.c_str(), type, subtype);
    tag_t made_tag = made->Tag();
    try {
        if (parent != 0) {
            TRX::OM::Object* p = TAG_ask_pointer_of_tag(parent);
            if (!p) ERROR_raise("zy_cam", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", parent);
            if (!OM_cast<TRX::PARAM>(p))
                ERROR_raise("zy_cam", __LINE__, CAM_ERR_wrong_type, "Tag %d not desired type %s", parent, "PARAM");
            PARAM_set_parent(made, parent);
        }
        PARAM_complete_from_template(made);
        return ZY_CAM__ask_tag_of_object(made);
    } catch (...) {
        // A failure leaves no half-made object behind.
        if (made_tag && TAG_ask_pointer_of_tag(made_tag)) OM_delete_object(made_tag);
        throw;
    }
}

namespace zy {
namespace cam {

int prologue(const char* name) {
    if (!ZY_is_initialized()) {
        print_failure("Function %s called with Zyapi uninitialized\n", name);
        return ZY_ERR_NOT_INITIALIZED;
    }
    if (CONTEXT_ask_work_part() == 0) {
        print_failure("Function %s called with no work part\n", name);
        return 641050;
    }
    if (!CAM_session_ask_current()) {
        print_failure("Function %s called with no active CAM session\n", name);
        return CAM_ERR_no_session;
    }
    if (!SETUP_ask_current_setup()) {
        print_failure("Function %s called with no setup in part\n", name);
        return CAM_ERR_no_setup;
    }
    if (zy::at_level(zy::Level::Current) && !TRX::Cam::InspectionApplication::CanEnterCam()) {
        print_failure("Function %s called with Inspection setup in part\n", name);
        return CAM_ERR_inspection_setup;
    }
    return 0;
}

TRX::MOM* mom_of(void* mom, TRX::OM::ClassId cls, const char* class_word) {
    if (!mom) ERROR_internal("zy_cam", __LINE__, "Tag is NULL TAG");
    TRX::MOM* m = MOM_ask_live(mom);
    if (!m || !TRX::OM::IsSubClass(m->GetClassId(), cls))
        ERROR_raise("zy_cam", __LINE__, CAM_ERR_wrong_class, "Desired class %s", word_of(class_word));
    return m;
}

}  // namespace cam
}  // namespace zy
