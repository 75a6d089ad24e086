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

// --- The template part and the inheritance of feature dimensions ----------------
//
// The template part is the file of the current template name in the one
// folder the host variable VRAX_ANNOTATION_TEMPLATE_DIR names (an absolute
// folder): a regular file inside that folder (links resolved first) of at
// most ANN_INH_template_max_bytes, opened as a part file through the part
// store (which checks it again), not displayed, and unloaded again with
// the parts its load brought in.
constexpr const char* ANN_INH_template_dir_variable = "VRAX_ANNOTATION_TEMPLATE_DIR";
constexpr long long ANN_INH_template_max_bytes = 64LL << 20;
// Load statuses.
constexpr int ANN_INH_template_loaded = 0;
constexpr int ANN_INH_template_no_dir = 1;             // the variable is unset or empty
constexpr int ANN_INH_template_no_name = 2;            // the work part has no template name
constexpr int ANN_INH_template_not_found = 3;          // no regular file of that name within the bound
constexpr int ANN_INH_template_not_read = 4;           // the part store refused the file
constexpr int ANN_INH_template_already_loaded = 5;     // a part of that file is loaded (left as it is)
// Loads the template part: a status above and, for 0, the part; `name`
// receives the template name ("" when there is none).
int ANN_INH_ask_current_template_part(tag_t* part, std::string* name);
// Closes a template part that ANN_INH_ask_current_template_part loaded,
// and the parts its load brought in; nothing for another part.
void ANN_INH_unload_template_part(tag_t part);

// Inherits the dimensions of features and of sketches of the old kind
// (type 134, subtype 0) into member views: per feature and view, one
// dimension for each size expression the view shows at its true size on
// the view's drafting curves of the feature's edges (a block's X, Y and Z
// lengths on a straight edge of each that lies in the view's plane; a
// cylinder's diameter on a circular edge seen as a circle), a parallel or
// a diameter dimension held by the view and
// key of its curve; per sketch and view, each of the sketch's dimensions
// measured again in the view, kept where it shows the sketch's value.
// Each takes the template part's drafting settings as its own and is
// linked (ANN_INH_link) to its feature or sketch and its expression.  A
// size already inherited into a view is not made again.  Of several
// curves the visible one first, then the least source name.  The values
// beside features and sketches are handed in as the host takes them; this
// host reads nothing from them.  Raises DIM_ERR_view for a view that is no
// member view of the current drawing (nothing made), a factory's code for
// a dimension it refuses.
// Returns the number of dimensions made.
int ANN_INH_inherit_feature_data(tag_t template_part, int num_views, const tag_t* views, int num_frecs,
                                 const tag_t* frecs, const tag_t* frec_values, int num_sketches, const tag_t* sketches,
                                 const tag_t* sketch_values, bool flag);
