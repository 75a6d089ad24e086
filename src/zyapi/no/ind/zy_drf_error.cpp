// The drafting code table: the texts of the codes 1175001 to 1175401.
//
// One table of all pairs, each marked with the levels that store it: the
// current level stores all 188, the previous level 186 (not 1175245 and
// 1175401), the earliest 178 (also not 1175188 to 1175192, 1175213,
// 1175219 and 1175220).  Each level's table is built once from it, in the
// same order, ended by {0, null}.  Every level registers its table in the
// module-initialisation list (base 1175000, a span of 5000, the host's
// table decoder), so each code the drafting exports give has its text.
#include <vector>

#include "host/error/error.h"
#include "zy_level.h"

namespace {

// Levels that store a pair: bit 0 earliest, bit 1 previous, bit 2 current.
constexpr int kDrfErrAll = 7;
constexpr int kDrfErrPrevious = 6;  // previous and current
constexpr int kDrfErrCurrent = 4;   // current only

struct DrfErrorPair {
    int code;
    const char* text;
    int levels;
};

const DrfErrorPair drf_error_pairs[] = {
    {1175001, "There is an invalid input parameter.", kDrfErrAll},
    {1175002, "The input object structure is null.", kDrfErrAll},
    {1175003, "The first input object structure is null.", kDrfErrAll},
    {1175004, "The second input object structure is null.", kDrfErrAll},
    {1175005, "The input object is a null entity.", kDrfErrAll},
    {1175006, "The first input object is a null entity.", kDrfErrAll},
    {1175007, "The second input object is a null entity.", kDrfErrAll},
    {1175008, "The input object is invalid.", kDrfErrAll},
    {1175009, "The first input object is invalid.", kDrfErrAll},
    {1175010, "The second input object is invalid.", kDrfErrAll},
    {1175011, "The object associativity type is invalid.", kDrfErrAll},
    {1175012, "The first object associativity type is invalid.", kDrfErrAll},
    {1175013, "The second object associativity type is invalid.", kDrfErrAll},
    {1175014, "The object associativity modifier is invalid.", kDrfErrAll},
    {1175015, "The first object associativity modifier is invalid.", kDrfErrAll},
    {1175016, "The second object associativity modifier is invalid.", kDrfErrAll},
    {1175017, "The input object view tag is invalid.", kDrfErrAll},
    {1175018, "Crosshatching cannot be created.", kDrfErrAll},
    {1175019, "The linear dimension form is invalid.", kDrfErrAll},
    {1175020, "The angular dimension form is invalid.", kDrfErrAll},
    {1175021, "The circular dimension form is invalid.", kDrfErrAll},
    {1175022, "The centerline dimension form is invalid.", kDrfErrAll},
    {1175023, "The cylindrical dimension cannot have two margins.", kDrfErrAll},
    {1175024, "There is an invalid number of bounds.", kDrfErrAll},
    {1175025, "There is an invalid number of objects.", kDrfErrAll},
    {1175026, "The objects are not in the same view.", kDrfErrAll},
    {1175027, "The first object cannot be a point.", kDrfErrAll},
    {1175028, "Two consecutive points are not allowed.", kDrfErrAll},
    {1175029, "The maximum boundary limit is exceeded.", kDrfErrAll},
    {1175030, "A fold location is not specified.", kDrfErrAll},
    {1175031, "An origin is not specified.", kDrfErrAll},
    {1175032, "There is no text.", kDrfErrAll},
    {1175033, "There are too many characters in the line.", kDrfErrAll},
    {1175034, "There are too many characters in the text.", kDrfErrAll},
    {1175035, "The leader mode is invalid.", kDrfErrAll},
    {1175036, "The leader type is invalid.", kDrfErrAll},
    {1175037, "The leader attachment type is invalid.", kDrfErrAll},
    {1175038, "The frame corner is invalid.", kDrfErrAll},
    {1175039, "The id symbol type is invalid.", kDrfErrAll},
    {1175040, "There are no objects.", kDrfErrAll},
    {1175041, "There are too many objects.", kDrfErrAll},
    {1175042, "The centerline form requires 1 object.", kDrfErrAll},
    {1175043, "The centerline form requires 2 objects.", kDrfErrAll},
    {1175044, "The centerline form requires 3 or more objects.", kDrfErrAll},
    {1175045, "The points are coincident.", kDrfErrAll},
    {1175046, "The point is not on the centerline.", kDrfErrAll},
    {1175047, "The point is coincident with the center.", kDrfErrAll},
    {1175048, "The points are collinear.", kDrfErrAll},
    {1175049, "The centerline requires an arc or a point.", kDrfErrAll},
    {1175050, "The center point requires an arc or a point.", kDrfErrAll},
    {1175051, "The offset center point requires an arc or a point.", kDrfErrAll},
    {1175052, "The offset center point requires an arc.", kDrfErrAll},
    {1175053, "The drawing is active.", kDrfErrAll},
    {1175054, "Model objects are on the drawing.", kDrfErrAll},
    {1175055, "The dimension is not a drawing object.", kDrfErrAll},
    {1175056, "The crosshatch definition file is not found.", kDrfErrAll},
    {1175057, "Unable to close the crosshatch definition file.", kDrfErrAll},
    {1175058, "The material definition is not found.", kDrfErrAll},
    {1175059, "An unknown error has occurred.", kDrfErrAll},
    {1175060, "An unrecoverable error has occurred.", kDrfErrAll},
    {1175061, "Input is not a valid parameter.", kDrfErrAll},
    {1175062, "View does not exist.", kDrfErrAll},
    {1175063, "Input tag is null.", kDrfErrAll},
    {1175064, "There are no boundaries.", kDrfErrAll},
    {1175065, "There are no boundary members.", kDrfErrAll},
    {1175066, "The text is not found.", kDrfErrAll},
    {1175067, "The symbol data is not found.", kDrfErrAll},
    {1175068, "Input tag is not a label.", kDrfErrAll},
    {1175069, "Input tag is not an ID symbol.", kDrfErrAll},
    {1175070, "Input tag is not a GD&T symbol.", kDrfErrAll},
    {1175071, "Input tag is not a dimension.", kDrfErrAll},
    {1175072, "Input tag is not a centerline.", kDrfErrAll},
    {1175073, "Input tag is not a folded radius dimension.", kDrfErrAll},
    {1175074, "Input tag is not an ordinate origin.", kDrfErrAll},
    {1175075, "Input tag is not an ordinate margin.", kDrfErrAll},
    {1175076, "The line associativity type is invalid.", kDrfErrAll},
    {1175077, "The input object is not linear.", kDrfErrAll},
    {1175078, "There are no margins to be converted.", kDrfErrAll},
    {1175079, "The arc is not in the same view.", kDrfErrAll},
    {1175080, "zy_drf_set_preferences - Error in k25h7pa.", kDrfErrAll},
    {1175081, "The object is not a cylindrical dimension.", kDrfErrAll},
    {1175082, "The symbol name is illegal.", kDrfErrAll},
    {1175083, "The symbol name already exists.", kDrfErrAll},
    {1175084, "The symbol name does not exist.", kDrfErrAll},
    {1175085, "Cannot open the current .sbf file.", kDrfErrAll},
    {1175086, "There is no current .sbf file name.", kDrfErrAll},
    {1175087, "The object is not a valid anchor point.", kDrfErrAll},
    {1175088, "The anchor point and orientation point are coincident.", kDrfErrAll},
    {1175089, "Cannot process the symbol font parameters.", kDrfErrAll},
    {1175090, "The objects in the symbol font are invalid.", kDrfErrAll},
    {1175091, "The object is not a drafting object.", kDrfErrAll},
    {1175092, "The symbol has no valid components.", kDrfErrAll},
    {1175093, "One of the objects specified for the assorted part is invalid.", kDrfErrAll},
    {1175094, "The format of the crosshatch definition file is invalid.", kDrfErrAll},
    {1175095, "Invalid tolerance type.", kDrfErrAll},
    {1175096, "The text arrow placment is invalid.", kDrfErrAll},
    {1175097, "Invalid extension line display.", kDrfErrAll},
    {1175098, "Invalid arrow display.", kDrfErrAll},
    {1175099, "Invalid dimension orientation.", kDrfErrAll},
    {1175100, "Invalid number of decimal places.", kDrfErrAll},
    {1175101, "Invalid fraction denominator.", kDrfErrAll},
    {1175102, "Invalid arrow type.", kDrfErrAll},
    {1175103, "Invalid leader location.", kDrfErrAll},
    {1175104, "Invalid color.", kDrfErrAll},
    {1175105, "Invalid font.", kDrfErrAll},
    {1175106, "Invalid width.", kDrfErrAll},
    {1175107, "Invalid text alignment", kDrfErrAll},
    {1175108, "Invalid linear units", kDrfErrAll},
    {1175109, "Invalid linear fraction type", kDrfErrAll},
    {1175110, "Invalid decimal point character", kDrfErrAll},
    {1175111, "Invalid dimension tolerance placement", kDrfErrAll},
    {1175112, "Invalid angular dimension nominal format", kDrfErrAll},
    {1175113, "Invalid dual dimension format", kDrfErrAll},
    {1175114, "Invalid dual dimension units", kDrfErrAll},
    {1175115, "Invalid dual fraction type", kDrfErrAll},
    {1175116, "Invalid diameter symbol type", kDrfErrAll},
    {1175117, "Invalid radius symbol type", kDrfErrAll},
    {1175118, "Invalid diameter/radius placement", kDrfErrAll},
    {1175119, "Invalid text above leader placement", kDrfErrAll},
    {1175120, "Invalid area fill material", kDrfErrAll},
    {1175121, "Fill status must be the same for both arrow types", kDrfErrAll},
    {1175122, "Arrowhead length must be greater than zero.", kDrfErrAll},
    {1175123, "Dot symbol diameter must be greater than zero.", kDrfErrAll},
    {1175124, "Stub length must be greater than or equal to zero.", kDrfErrAll},
    {1175125, "Text to line distance must be greater than or equal to zero.", kDrfErrAll},
    {1175126, "Extension line distance past arrow must be greater than or equal to zero.", kDrfErrAll},
    {1175127, "First position to extension line distance must be greater than or equal to zero.", kDrfErrAll},
    {1175128, "Second position to extension line distance must be greater than or equal to zero.", kDrfErrAll},
    {1175129, "Distance from diameter/radius symbol to dimension text must be greater than or equal to zero", kDrfErrAll},
    {1175130, "Hatch distance must be greater than zero.", kDrfErrAll},
    {1175131, "Area fill scale must be greater than zero.", kDrfErrAll},
    {1175132, "Hatch tolerance must be greater than zero.", kDrfErrAll},
    {1175133, "The dimension text size must be greater than zero.", kDrfErrAll},
    {1175134, "The dimension text character space factor must be greater than zero.", kDrfErrAll},
    {1175135, "The dimension text aspect ratio must be greater than zero.", kDrfErrAll},
    {1175136, "The dimension text line space factor must be greater than zero.", kDrfErrAll},
    {1175137, "The appended text size must be greater than zero.", kDrfErrAll},
    {1175138, "The appended text character space factor must be greater than zero.", kDrfErrAll},
    {1175139, "The appended text aspect ratio must be greater than zero.", kDrfErrAll},
    {1175140, "The appended text line space factor must be greater than zero.", kDrfErrAll},
    {1175141, "The tolerance text size must be greater than zero.", kDrfErrAll},
    {1175142, "The tolerance text character space factor must be greater than zero.", kDrfErrAll},
    {1175143, "The tolerance text aspect ratio must be greater than zero.", kDrfErrAll},
    {1175144, "The tolerance text line space factor must be greater than zero.", kDrfErrAll},
    {1175145, "The general text size must be greater than zero.", kDrfErrAll},
    {1175146, "The general text character space factor must be greater than zero.", kDrfErrAll},
    {1175147, "The general text aspect ratio must be greater than zero.", kDrfErrAll},
    {1175148, "The general text line space factor must be greater than zero.", kDrfErrAll},
    {1175149, "ID symbol size must be greater than zero.", kDrfErrAll},
    {1175150, "Invalid horizontal text justification.", kDrfErrAll},
    {1175151, "GD&T frame height factor must be greater than zero.", kDrfErrAll},
    {1175152, "Invalid angular dimension tolerance format.", kDrfErrAll},
    {1175153, "Invalid suppress zero option for angular dimension.", kDrfErrAll},
    {1175154, "The user defined symbol for this operation is not of the correct type.", kDrfErrAll},
    {1175161, "Objects of this type are not supported for use with custom symbols.", kDrfErrAll},
    {1175162, "This custom symbol text object contains invalid data.", kDrfErrAll},
    {1175163, "The default text is outside the bounds defined by the custom symbol.", kDrfErrAll},
    {1175164, "The custom symbol specifies a leader, but has no leader connectsion.", kDrfErrAll},
    {1175165, "Invalid narrow dimension display type.", kDrfErrAll},
    {1175166, "Invalid narrow dimension leader angle.", kDrfErrAll},
    {1175167, "Invalid narrow dimension text orientation.", kDrfErrAll},
    {1175168, "Object is not a Custom Symbol", kDrfErrAll},
    {1175172, "The appended text spacing factor for dimensions must be equal to or greater than zero", kDrfErrAll},
    {1175173, "The tolerance text spacing factor for dimensions must be equal to or greater than zero", kDrfErrAll},
    {1175174, "The dimension line text spacing factor must be equal to or greater than zero", kDrfErrAll},
    {1175175, "The dimension type for the specified operation is invalid.", kDrfErrAll},
    {1175176, "The dimension is not a valid Chamfer dimension.", kDrfErrAll},
    {1175177, "The form is not a valid Chamfer dimension form.", kDrfErrAll},
    {1175178, "The stub type is not a valid Chamfer dimension stub type.", kDrfErrAll},
    {1175179, "The leader type is not a valid Chamfer dimension leader type.", kDrfErrAll},
    {1175180, "The symbol type is not a valid Chamfer dimension symbol type.", kDrfErrAll},
    {1175181, "The symbol name is not a valid Chamfer dimension symbol name.", kDrfErrAll},
    {1175182, "The space factor is not a valid Chamfer dimension space factor.", kDrfErrAll},
    {1175183, "The orientation of input face object is not correct.", kDrfErrAll},
    {1175184, "The baseline drawing plot file is invalid.", kDrfErrAll},
    {1175185, "The compare drawing plot options file is invalid.", kDrfErrAll},
    {1175186, "Some drawing compares for this part wer not performed.", kDrfErrAll},
    {1175187, "Some drawing compares for this part resulted in detectable differences.", kDrfErrAll},
    {1175188, "Multiple parts lists not allowed when VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST variable is turned on.", kDrfErrPrevious},
    {1175189, "The given reference symbol type is invalid.", kDrfErrPrevious},
    {1175190, "The given inspection type is invalid.", kDrfErrPrevious},
    {1175191, "Cannot set both inspection dimension display and basic tolerance at same time.", kDrfErrPrevious},
    {1175192, "Cannot set both reference tolerance and reference dimension display at the same time.", kDrfErrPrevious},
    {1175213, "The refile_part program did not succeed.", kDrfErrPrevious},
    {1175219, "The trim dimension line style is invalid.", kDrfErrPrevious},
    {1175220, "The thickness cannot be measured at the selected position for the two offset curves.", kDrfErrPrevious},
    {1175245, "Sketch with external constraints is not supported in symbol.", kDrfErrCurrent},
    {1175401, "Weld line gap must be greater than or equal to zero", kDrfErrCurrent},
};

int drf_error_level_bit() {
    switch (zy::level()) {
        case zy::Level::Earliest: return 1;
        case zy::Level::Previous: return 2;
        default: return 4;
    }
}

}  // namespace

// The table this level stores, ended by {0, null}.
const ERROR_code_text_s* ZY_DRF__error_table() {
    static const std::vector<ERROR_code_text_s> table = [] {
        std::vector<ERROR_code_text_s> t;
        for (const DrfErrorPair& p : drf_error_pairs)
            if (p.levels & drf_error_level_bit()) t.push_back({p.code, p.text});
        t.push_back({0, nullptr});
        return t;
    }();
    return table.data();
}

void ZY_DRF__register_error_table() {
    ERROR_register_decoder_fn(1175000, 5000, ERROR_decode_in_table, ZY_DRF__error_table());
}
