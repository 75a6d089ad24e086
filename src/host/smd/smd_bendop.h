// Bend operations of the older sheet-metal application (smd.h): a sheet
// bent along a straight edge that lies inside a flat of the sheet (between
// two faces of one plane), the side of one of the edge's two faces turned.
//   - "SMD_BENDOP": KN::bend_along_lines on the edge's line, the chosen
//     face's side turned by the angle (the value text) about an inner
//     radius (the second text); the legs keep their lengths, as the
//     bends' do.
#pragma once
#include <string>

#include "host/feat/feat.h"
#include <vector>
#include "host/smd/smd.h"

// The parameters of a bend operation, made for a creation or reached from
// a feature.  The face is the edge's first or second face (the side).
class SMD_BEND_pdata {
public:
    virtual ~SMD_BEND_pdata() = default;
    virtual void SetOperation(int operation) { operation_ = operation; }
    virtual int AskOperation() const { return operation_; }
    virtual void SetEdge(tag_t edge) { edge_ = edge; }
    virtual tag_t AskEdge() const { return edge_; }
    // The face on the chosen side (0 when the edge has no such face).
    virtual tag_t AskFace() const;
    virtual void SwitchSide() { second_ = !second_; }
    virtual bool AskSecond() const { return second_; }
    virtual void SetValueText(const std::string& text) { value_ = text; }
    virtual void AskValueText(char* out, size_t size) const;
    virtual void SetSecondText(const std::string& text) { second_text_ = text; }
    // A new copy of the second text (host allocation; the caller frees it).
    virtual char* AskSecondText() const;
    virtual void SetOption(bool option) { option_ = option; }
    virtual bool AskOption() const { return option_; }
    FEAT_record* parent = nullptr;
    tag_t given_face = 0;  // the face a feature's side was given as (its edge gone since)

private:
    int operation_ = 0;
    tag_t edge_ = 0;
    bool second_ = false;
    std::string value_ = "90", second_text_ = "1";
    bool option_ = false;
};

struct SMD_BEND_data_access_flags_c {
    bool any = true;
    bool operation = true, edge = true, face = true, second_face = true, parent = true, value_text = true,
         second_text = true, option = true;
};
void SMD_BEND_ask_data_access_flags(const SMD_BEND_pdata* pdata, const FEAT_record* frec,
                                    SMD_BEND_data_access_flags_c* flags);
// A parameter object for a creation (the caller deletes it).
SMD_BEND_pdata* SMD_BEND_create_pdata();
// Takes the parent bend operation's data (its operation, edge, side, texts
// and option).
void SMD_BEND_set_data_from_parent(SMD_BEND_pdata* pdata, FEAT_record* parent);
// The features whose forming the operation relies on (none here).
std::vector<FEAT_record*> SMD_BEND_ask_self_forming_parents(const SMD_BEND_pdata* pdata);
void SMD_BEND_subdivide_region_faces(SMD_BEND_pdata* pdata);
int SMD_BEND_create_smd_bend(FEAT_record* parent, SMD_BEND_pdata* pdata, FEAT_record** frec);
int SMD_BEND_edit_smd_bend(FEAT_record* frec, SMD_BEND_pdata* pdata);
bool SMD_BEND_is_a_smd_bend_frec(const FEAT_record* frec);
// The feature's parameter object (made on first use, kept with the feature
// in this session), filled from its data.
SMD_BEND_pdata* SMD_BEND_ask_pdata(FEAT_record* frec);
// The edge's two faces (0 for a missing one).
void SMD_BEND_ask_bend_faces_of_edge(tag_t edge, int operation, tag_t* first, tag_t* second);
FEAT_record* SMD_BEND_ask_parent_frec(const FEAT_record* frec);
// Marks features locked formed (none are here).
void SMDUTL_set_locked_formed(int count, FEAT_record** features, bool locked);
