// The manufacturing session, the work part's set-up and the parameter
// objects of the manufacturing application.
//
// Entering the manufacturing application starts the session (process-wide:
// one at a time).  The session holds the parameter map, the template
// catalogue (the "cam opt object") and the default names it gives new
// objects.  A part is set up for manufacturing by a set-up object of the
// part, of one of two kinds: machining, or inspection (in which the
// manufacturing application cannot be entered).  A new set-up brings the
// starting templates with it (below); the catalogue finds a template of a
// type and subtype among the templates of the work part's set-up.
//
// Parameter objects ("PARAM") carry a type and a subtype name, the template
// they were made from, their parent and the parameters they copied from the
// template (names and value texts).  The geometry groups (NCGEOM) and the
// feature-based machining geometry (FBM_geom) derive from them.  Set-ups and
// parameter objects are objects of their part: saved and opened with it,
// undone like any other object.
//
// The starting templates (type, subtype, class):
//   mill_planar  MCS                  NCGEOM
//   mill_planar  WORKPIECE            NCGEOM
//   hole_making  FEATURE_GEOMETRY     FBM_geom
//   hole_making  HOLE_BOSS_GEOM       FBM_hole_geom (derived from FBM_geom)
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes of the host's manufacturing range.
constexpr int CAM_ERR_bad_argument = 1345000;
constexpr int CAM_ERR_no_opt_object = 1345001;
constexpr int CAM_ERR_no_template = 1345003;
constexpr int CAM_ERR_no_session = 1345004;
constexpr int CAM_ERR_wrong_class = 1345005;
constexpr int CAM_ERR_invalid_tag = 1345006;
constexpr int CAM_ERR_wrong_type = 1345007;
constexpr int CAM_ERR_not_tagged = 1345008;
constexpr int CAM_ERR_no_setup = 1345023;
constexpr int CAM_ERR_inspection_setup = 1345070;
constexpr int CAM_ERR_no_variable = 1345080;  // a post-processor variable or element that does not exist

namespace TRX {

// A parameter object: type, subtype, template, parent, parameters.
class PARAM : public OM::Object {
    TRX_OM_CLASS(PARAM, OM::Object)
public:
    std::string type;
    std::string subtype;
    tag_t template_tag = 0;
    tag_t parent = 0;
    bool is_template = false;
    std::map<std::string, std::string> parameters;
};

// A geometry group of the manufacturing object tree.
class NCGEOM : public PARAM {
    TRX_OM_CLASS(NCGEOM, PARAM)
};

// Feature-based machining geometry, and one kind derived from it.  It
// holds the name of the kind of machining feature it looks for, the
// machining features recognised for it and its representative features (one
// per group of equal kind and criteria), the criteria it classifies by, and
// its data: lists of 32-bit entries by data kind and feature (kind 3: the
// accessibility vectors).  host/fbm/fbm_geom.h works on it.
class FBM_geom : public NCGEOM {
    TRX_OM_CLASS(FBM_geom, NCGEOM)
public:
    std::string feature_name;
    std::vector<tag_t> features;
    std::vector<tag_t> representatives;
    std::vector<std::string> classification;
    std::map<std::pair<int, tag_t>, std::vector<int32_t>> data;
};
class FBM_hole_geom : public FBM_geom {
    TRX_OM_CLASS(FBM_hole_geom, FBM_geom)
};

// The manufacturing set-up of a part.
class SETUP : public OM::Object {
    TRX_OM_CLASS(SETUP, OM::Object)
public:
    enum Kind { machining = 0, inspection = 1 };
    int kind = machining;
    std::vector<tag_t> templates;  // the starting templates, made with the set-up
};

namespace Cam {

class ParamMap {
public:
    void SetAllowMapping(bool allow) { allow_ = allow; }
    bool AskAllowMapping() const { return allow_; }

private:
    bool allow_ = false;
};

class InspectionApplication {
public:
    // False when the work part's set-up is an inspection set-up.
    static bool CanEnterCam();
};

}  // namespace Cam

class CAM_session;

}  // namespace TRX

// Registers the manufacturing range (1345000) with the host's decoder
// registry, for the interface's start-up.
void CAM_JA_register_zy_cam_decoder_fn();

// --- The session -----------------------------------------------------------
// Enters the manufacturing application: starts the session (once; a second
// entry keeps the one there is).
void CAM_session_enter();
// Leaves it: the session ends.
void CAM_session_exit();
TRX::CAM_session* CAM_session_ask_current();
// The session's parameter map; null without a session.
TRX::Cam::ParamMap* CAM_session_ask_ParamMap();
// The session's template catalogue object, null when the session has none.
void* CAM_session_ask_opt_object(TRX::CAM_session* session);
// The tag of the catalogue's template of that type and subtype in class
// `cls` (or derived from it); 0 when it has none.
tag_t CAM_opt_ask_template(void* opt, const char* type, const char* subtype, TRX::OM::ClassId cls);
// The session's default name for a new object of the subtype in class `cls`
// in the work part: the subtype, then the subtype with "_1", "_2", ... while
// the name is taken.
std::string CAM_ask_default_name(TRX::CAM_session* session, TRX::OM::ClassId cls, const char* subtype);

// --- Set-ups -----------------------------------------------------------------
// Sets a part up for manufacturing (one set-up per part; raises
// CAM_ERR_bad_argument when it has one) with the starting templates.
tag_t SETUP_create(tag_t part, int kind);
// The work part's set-up, or null.
TRX::SETUP* SETUP_ask_current_setup();

// --- Parameter objects -------------------------------------------------------
// A new object of the template's class in the work part, under `name`,
// with the type, subtype and template given.
TRX::PARAM* PARAM_create_from_template(TRX::PARAM* templ, const char* name, const char* type, const char* subtype);
// Links an object to its parent (noted for undo).
void PARAM_set_parent(TRX::PARAM* object, tag_t parent);
// Copies the template's parameters into the object (noted for undo).
void PARAM_complete_from_template(TRX::PARAM* object);

// --- Test controls -----------------------------------------------------------
// Replaces what the catalogue answers for a type and subtype by `tag`
// (a broken template: a dead tag, an object that is not a parameter object
// or not of the class asked for); 0 forgets the replacement.
void CAM_TEST_set_template(const char* type, const char* subtype, tag_t tag);
// Takes the session's catalogue away (on: the session has none).
void CAM_TEST_drop_opt_object(int on);
