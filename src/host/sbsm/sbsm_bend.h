// The bends and jogs of the host's newer sheet-metal library (sbsm.h), and
// the bend options they carry.  The features are kinds of the feature model
// (feat/sbsm_bend_kinds.cpp), built by the kernel's bends along lines
// (kernel/sheet_metal.h):
//   - "SB_BEND": a sheet bent along a line lying on one of its flat sides;
//   - "SB_JOG": a jog along such a line: two opposite 90-degree bends that
//     lift the moving side by the jog's length.
// Both change the sheet-metal body in place.  Every operation returns 0 or
// a host code.  See docs/host/sbsm.md, "Newer sheet metal".
#pragma once
#include <memory>
#include <string>

#include "host/feat/feat.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"

// The bend options of a bend or jog: four expression texts, each taken
// from a preference expression while its use-preference flag is set,
// three switches and two option values.  Made by the factory, owned by the
// feature it is given to (saved with it); released with
// SBSM_BEND_OPTIONS_release while no feature holds it.
class SBSM_BEND_OPTIONS {
public:
    // The texts: 0 the bend radius (preference SM_bend_radius), 1 the relief
    // width (SM_relief_width), 2 the relief depth (SM_relief_depth), 3 the
    // neutral factor (SM_neutral_factor).
    enum Text { bend_radius = 0, relief_width = 1, relief_depth = 2, neutral_factor = 3 };
    // Makes a system expression of the text in the part; 0 or its code.
    int SetText(Text which, const TRX::UString& text, tag_t part);
    // The expression set, 0 when none was.
    tag_t AskText(Text which) const { return exps_[which]; }
    void SetUsePreference(Text which, bool use) { use_pref_[which] = use; }
    bool AskUsePreference(Text which) const { return use_pref_[which]; }
    void SetSwitch(int which, bool on) { switches_[which] = on; }  // 0 to 2
    bool AskSwitch(int which) const { return switches_[which]; }
    void SetOption(int which, int value) { options_[which] = value; }  // 0 option_1, 1 option_2
    int AskOption(int which) const { return options_[which]; }
    // The text the feature's size of `which` takes: the preference's name
    // while the flag is set or no text was given, else the expression's.
    std::string SizeText(Text which) const;

    // Storage (with the feature).
    void Write(PART_STORE::Writer& out) const;
    void Read(PART_STORE::Reader& in);
    void Resolve(const PART_STORE::PidMap& pids);

private:
    tag_t exps_[4] = {0, 0, 0, 0};
    uint64_t exp_pids_[4] = {0, 0, 0, 0};  // while loading
    bool use_pref_[4] = {true, true, true, true};
    bool switches_[3] = {false, false, false};
    int options_[2] = {51, 56};
};

struct SBSM_BEND_OPTIONSFactory {
    // A new bend-options object of the part (context 0).
    static SBSM_BEND_OPTIONS* bend_options_creator(tag_t part, int context);
};
void SBSM_BEND_OPTIONS_release(SBSM_BEND_OPTIONS* options);

// A system expression of the text in the part; `unit` the measure type (7
// an angle, 0 a length), kept for the caller: expressions here are
// unitless.  0 or the expression's code.
int EXP_create_sys_exp_with_units(tag_t part, const TRX::UString& text, int unit, tag_t* exp);

// Whether a feature is a bend ("SB_BEND") or a jog ("SB_JOG").
bool SBSM_is_bend(const FEAT_record* f);
bool SBSM_is_jog(const FEAT_record* f);

// --- Bend -----------------------------------------------------------------------
// `object`: a straight curve lying on a flat side of a sheet-metal body;
// `angle`: its angle expression (made by the caller); options 1 to 4 as
// docs/host/sbsm.md says; `options`: becomes the feature's on success.
int SBSM_BEND_create_feature(tag_t* feature, int context, tag_t object, tag_t angle, int option_1, int option_2,
                             int option_3, int option_4, SBSM_BEND_OPTIONS* options, void* reserved_1,
                             void* reserved_2);
// Gives the bend another line, angle expression and options; `options`
// must be the feature's own (a bend keeps the options it was made with).
int SBSM_BEND_edit_feature(tag_t feature, tag_t object, tag_t angle, int option_1, int option_2, int option_3,
                           int option_4, SBSM_BEND_OPTIONS* options);
int SBSM_BEND_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* angle, int* option_1, int* option_2,
                          int* option_3, int* option_4, SBSM_BEND_OPTIONS** options, tag_t* feature_a,
                          tag_t* feature_b);

// --- Jog ------------------------------------------------------------------------
int SBSM_JOG_create_feature(tag_t* feature, int context, tag_t object, tag_t length, int option_1, int option_2,
                            int option_3, int option_4, int option_5, SBSM_BEND_OPTIONS* options, void* reserved_1,
                            void* reserved_2);
int SBSM_JOG_edit_feature(tag_t feature, tag_t object, tag_t length, int option_1, int option_2, int option_3,
                          int option_4, int option_5, SBSM_BEND_OPTIONS* options);
int SBSM_JOG_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* length, int* option_1, int* option_2,
                         int* option_3, int* option_4, int* option_5, SBSM_BEND_OPTIONS** options, tag_t* feature_a,
                         tag_t* feature_b);
