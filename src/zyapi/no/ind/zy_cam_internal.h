// The manufacturing services the interface's manufacturing families share:
// the call prologue, the object-class checks and creation from a template.
#pragma once
#include "host/om/om.h"

namespace TRX {
class MOM;
}

namespace zy {
namespace cam {

// The prologue of a manufacturing export, after its argument-pointer check:
// the interface initialised, a work part, a manufacturing session, a set-up
// in the work part and (current level) not an inspection set-up.  Returns 0,
// or the first failing check's code after the two log lines naming `name`.
int prologue(const char* name);

// The post-processor object check: a null object raises the internal error
// "Tag is NULL TAG"; an address that is not a live manager of class `cls`
// (or derived) raises 1345005 "Desired class <word>".
TRX::MOM* mom_of(void* mom, TRX::OM::ClassId cls, const char* class_word);

}  // namespace cam
}  // namespace zy

// The object-class check from a tag to an object of class `cls` (or
// derived): 1345006 for a number that is not a live tagged object's tag,
// 1345007 "Tag %d not desired type <word>" for another class.  Raises.
extern "C" TRX::OM::Object* ZY_CAM__ask_object_of_tag(tag_t tag, TRX::OM::ClassId cls, const char* class_word);
// The way back: the object's tag, or 1345008 for an object without one.
extern "C" tag_t ZY_CAM__ask_tag_of_object(TRX::OM::Object* object);
// A new manufacturing geometry object from the session's template of that
// type and subtype, under `parent` (NULL_TAG: none).  Raises.
extern "C" tag_t ZY_CAM__create_from_template(const char* type, const char* subtype, tag_t parent);
