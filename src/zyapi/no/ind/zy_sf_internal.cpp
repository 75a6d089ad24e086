// The simulation frame: the code table of the 1765000 range and its
// registration, the work-part check and the finite-element module's
// start-up step.
#include "zy_sf_internal.h"

#include "host/error/error.h"
#include "host/part/part_kind.h"
#include "host/sf/sf_codes.h"
#include "zy_frame.h"
#include "zy_linkage.h"

namespace {

// The earliest level's table: a subset, some texts worded differently.
const ERROR_code_text_s sf_table_earliest[] = {
    {1765000, "Scenario is not initialized"},
    {1765002, "Unknown mesh dimension returned."},
    {1765003, "Unknown element type returned."},
    {1765004, "Unknown section type returned."},
    {1765005, "Section not on mesh geometry."},
    {1765006, "Unknown geometry obj type returned."},
    {1765007, "Mesh recipe not found."},
    {1765008, "No geometry found to mesh."},
    {1765009, "Geometry is already meshed."},
    {1765010, "Update failure."},
    {1765011, "Invalid input."},
    {1765012, "Bad mesh data"},
    {1765020, "Failed to create section orientation"},
    {1765021, "Not a solid face"},
    {1765022, "Invalid section name"},
    {1765023, "Blank section name "},
    {1765024, "Invalid section dimensions"},
    {1765025, "Section failed to create"},
    {1765026, "Invalid section name lenght"},
    {1765027, "Invalid duplicate name"},
    {1765028, "Section failed to update"},
    {1765029, "Asked name not found"},
    {1765030, "Invalid material name"},
    {1765031, "Blank name of material"},
    {1765032, "Invalid material values"},
    {1765033, "Material failed to create"},
    {1765034, "Invalid name length"},
    {1765035, "Failed to update"},
    {1765036, "Failed to delete section"},
    {1765037, "Invalid material type"},
    {1765038, "Job Submittal not successful"},
    {1765039, "NASTRAN Environment variable not set"},
    {1765040, "MSC_AUTHFILE variable not set"},
    {1765041, "Boundary Condition conflicts"},
    {1765042, "Format Completed"},
    {1765043, "Null tag is not allowed."},
    {1765044, "No section property found "},
    {1765045, "Section failed to link"},
    {1765046, "Failed to create offset"},
    {1765047, "Material failed to link"},
    {1765048, "Material failed to delete"},
    {1765049, "No material found"},
    {1765051, "No Load case found"},
    {1765052, "Invalid Tag"},
    {1765053, "Asked property not found"},
    {1765054, "Not a Scenario part"},
    {1765055, "Insufficient info to create csys"},
    {1765056, "Invalid part tag"},
    {1765061, "Invalid parameter"},
    {1765062, "Unable to create Combined Load Case"},
    {1765063, "Unable to delete Combined Load Case"},
    {1765064, "Analysis model exists. Cannot remove the scenario part identifier"},
    {1765065, "Material Failed to unlink"},
    {1765066, "Section Failed to unlink"},
    {1765067, "Language not initialized"},
    {1765068, "Language already defined"},
    {1765069, "Language not defined"},
    {1765070, "Language is current"},
    {1765071, "Tolerance value exceeds element size divided by 3"},
    {1765073, "Edge match tolerance should be less than Element Size"},
    {1765074, "Requested Object not found"},
    {1765075, "Smoothing tolerance, should be less than Element Size"},
    {1765076, "On surface tolerance, should be less than one-third Element Size"},
    {1765077, "Transition rows number should lie between 3 and 8"},
    {1765078, "Invalid mesh mating condition Name"},
    {1765079, "Invalid assembling region Tag"},
    {1765080, "Invalid target region Tag"},
    {1765081, "Duplicated mesh mating condition"},
    {1765082, "Glue mesh merge tolerance should large than 0."},
    {1765083, "Glue mesh match tolerance should latge than 1.0"},
    {1765084, "Invalid mesh mating condition type"},
    {1765085, "Unable to create mesh mating condition"},
    {1765086, "Invalid mesh mating condition tag"},
    {1765087, "Unable to delete mesh mating condition"},
    {1765088, "Unable to locate mesh mating condition"},
    {1765089, "Asked mesh mating condition not found"},
    {1765090, "Failed to create auto face subdivision"},
    {1765099, "Unable to create the midsurface"},
    {1765100, "Unable to edit the midsurface"},
    // The solver runs' codes.
    {1765113, "The scratch directory is not a directory"},
    {1765114, "Invalid solve option"},
    {1765115, "The number of modes is not set"},
    {1765116, "The ABAQUS input file could not be written"},
    {1765117, "The ABAQUS job could not be submitted"},
    {1765118, "The ABAQUS solver program was not found"},
    {1765119, "The ABAQUS analysis failed"},
    {0, nullptr},
};

}  // namespace

void ZY_SF__register_error_table() {
    // The previous level stores no table of this range: the host decodes it.
    if (zy::at_level(zy::Level::Previous)) return;
    // The current level's table is the host's texts of the range.
    ERROR_register_decoder_fn(1765000, 5000, ERROR_decode_in_table,
                              zy::at_level(zy::Level::Earliest) ? sf_table_earliest : SF_error_texts);
}

// The current level exports these two under their C++ names, the earlier
// levels under plain names (see the export-list generator).
ZY_API(cpe) ZY_CXX_LINKAGE int ZY_SF__is_work_part_scenario() ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF__is_work_part_scenario");
    try {
        if (zy::at_level(zy::Level::Earliest)) return SFOM_exist_master() ? 0 : SF_ERR_not_scenario;
        return PART_is_cae_part(CONTEXT_ask_work_part()) ? 0 : SF_ERR_not_scenario;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sf_internal", __LINE__, 3);
    }
}
ZY_PLAIN_ALIAS(int, ZY_SF__is_work_part_scenario, zy_sf_plain_is_work_part_scenario, (), ())

ZY_API(cp) ZY_CXX_LINKAGE void ZY_SF__init_sfem_module() ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF__init_sfem_module");
    try {
        SFEM_init_app_specific_cbs(true);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_sf_internal", __LINE__, 3);
    }
}
ZY_PLAIN_ALIAS(void, ZY_SF__init_sfem_module, zy_sf_plain_init_sfem_module, (), ())

// The module list's step: the earliest level has no such module step.
void ZY_SF__init_module_step() {
    if (!zy::at_level(zy::Level::Earliest)) ZY_SF__init_sfem_module();
}
