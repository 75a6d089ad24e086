// Callouts, the annotation template and inherited annotation of the
// annotation layer (annot_data.cpp).
//
// Callouts: a callout (TRX::ANNOT::Callout, a part
// object) groups annotations in rows, rows and members counted from 0, one
// of its members the controlling one.  A member deleted leaves its row (an
// empty row stays, so the rows keep their numbers); the controlling member
// deleted leaves the callout without one.  Stored with the part
// ("Callout", payload version 1: the controlling member, the row count and
// each row's members, all as lasting references); noted for undo.  No
// export makes callouts: the host does (and the tests through testing.h).
// The annotation template and inherited annotation.
//
// The current template name is kept with the part (in its drawings' root:
// one TRX::ANNOT::AnnotationTemplate object, "AnnotationTemplate", payload
// version 1: the name), noted for undo.  A name is a leaf: 1 to 255 bytes,
// no '/', no control characters, not "." or "..".
//
// An inherited annotation carries a link (TRX::ANNOT::InheritedLink, one
// part object per annotation, "InheritedLink", payload version 1: the
// annotation, its parent feature, the expression it shows and whether it is
// a display instance of the parent's product manufacturing information, as
// lasting references and a flag).  An annotation without a link is neither
// inherited nor a display instance; a link whose annotation is deleted goes
// with it.
#pragma once
#include <string>
#include <vector>

#include "host/annot/annot.h"

constexpr int CALLOUT_ERR_bad_row = 1175155;  // "Invalid row number for callout, row=%d"

namespace TRX {
namespace ANNOT {
class Callout : public OM::Object {
    TRX_OM_CLASS(Callout, OM::Object)
public:
    int EntityType() const override { return 25; }
    int EntitySubtype() const override { return 50; }
    ANN_object_ref controlling;
    std::vector<std::vector<ANN_object_ref>> rows;
    int AskNumberOfRows() const { return static_cast<int>(rows.size()); }
    // The row's members as they resolve now; raises CALLOUT_ERR_bad_row
    // for a row below 0 or not below the row count.
    std::vector<tag_t> AskRowMembers(int row) const;
    tag_t AskControllingMember() const;
};
}  // namespace ANNOT
}  // namespace TRX

// Makes a callout of `part` from rows of annotations of that part (each at
// most ANN_max_associations members, at most ANN_max_associations rows)
// and its controlling member (0, or one of the members).  Raises
// ERROR_bad_argument_code for anything else.
tag_t CALLOUT_create(tag_t part, const std::vector<std::vector<tag_t>>& rows, tag_t controlling);
// The callout an annotation is a member of (null for none).
TRX::ANNOT::Callout* CALLOUT_ask_callout_of_annotation(tag_t annotation);


constexpr int ANN_INH_name_max = 255;
constexpr int ANN_INH_ERR_no_template = 1175169;  // "The annotation template name was not found."

namespace TRX {
namespace ANNOT {
class AnnotationTemplate : public OM::Object {
    TRX_OM_CLASS(AnnotationTemplate, OM::Object)
public:
    std::string name;
};
class InheritedLink : public OM::Object {
    TRX_OM_CLASS(InheritedLink, OM::Object)
public:
    ANN_object_ref annotation, parent, expression;
    bool display_instance = false;
};
}  // namespace ANNOT
}  // namespace TRX

// Whether a name is a leaf name as above.
bool ANN_INH_is_leaf_name(const std::string& name);
// The work part's current template name ("" for none).
std::string ANN_INH_ask_current_template_name();
// Sets it (raises ERROR_bad_argument_code for a name that is no leaf name;
// PART_ERR codes without a work part).
void ANN_INH_set_current_template_name_in_drawings_root(const std::string& name);

// Links an annotation to its parent feature and expression (each 0 for
// none); raises ANN_ERR_not_an_annotation for another object.
void ANN_INH_link(tag_t annotation, tag_t parent, tag_t expression, bool display_instance);
// The link's parts as they resolve now (0 for none).
bool ANN_INH_is_inherited(tag_t annotation);
bool ANN_INH_is_display_instance(tag_t annotation);
tag_t ANN_INH_ask_parent(tag_t annotation);
tag_t ANN_INH_ask_exp_tag_of_dim(tag_t dimension);
