/* The demo: an external program that opens the interface, prints the texts
 * of a few codes, allocates and frees memory, computes with vectors and
 * matrices, reads a ZYAPI_ variable through a numbered routine, creates, saves
 * and reopens a part in a temporary folder, names, colours and attributes an
 * object and reads it back after save and reopen, hears of part events,
 * finds a part by its handle, uses the listing window, saves curves and
 * measures them after reopening, writes and reads a structured storage file,
 * walks the folder for part files, builds a block with a hole driven by an
 * expression, facets a block with a hole and re-facets it after an edit,
 * writes the block with its hole as binary STL and reads it back,
 * reads a block as a B-rep tree and makes it into a body again,
 * keeps a user-defined object across save and reopen, runs the
 * model-quality checker in a batch command and reads its results, runs a
 * clearance analysis of two blocks and a component across them, tests the
 * components of an assembly against a zone and a filter and asks the matrix
 * of a cylinder face, creates,
 * saves and reopens a managed part by number and revision in a PDM session,
 * and closes the interface.
 *
 * Its files are kept: the folder named on the command line (made when
 * missing), or a new folder /tmp/zy_demo_XXXXXX, whose path is the first
 * line printed.  It holds the sheet's plot (demo_plot.pdf, demo_plot.svg),
 * the shaded block (demo_block.png) and, unless ZYHOST_LOG names another
 * file, the host's log (host.log). */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_part.h"

int demo_check(const char *what, int status) {
    if (status != 0) {
        char message[133];
        ZY_get_fail_message(status, message);
        fprintf(stderr, "%s failed: %d %s\n", what, status, message);
    }
    return status;
}

int main(int argc, char **argv) {
    static const int codes[] = {1105000, 1105004, 1105012, 1105016, 1105048, -1};
    char message[133];
    size_t i;
    int status;
    char *block;
    char dir[160] = "/tmp/zy_demo_XXXXXX";
    char file[ZY_PART_MAX_NAME + 1];
    char log[ZY_PART_MAX_NAME + 1];
    int part_status;

    if (argc > 1) {
        if (strlen(argv[1]) >= sizeof dir) {
            fprintf(stderr, "the demo's folder name is longer than %zu bytes\n", sizeof dir - 1);
            return 1;
        }
        strcpy(dir, argv[1]);
        if (mkdir(dir, 0755) != 0 && errno != EEXIST) {
            perror(dir);
            return 1;
        }
    } else if (!mkdtemp(dir)) {
        perror("mkdtemp");
        return 1;
    }
    printf("the demo's files are kept in %s\n", dir);
    /* The host writes its log to standard error unless told otherwise: the
     * demo keeps it in its folder, out of its own text. */
    snprintf(log, sizeof log, "%s/host.log", dir);
    setenv("ZYHOST_LOG", log, 0);

    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;
    printf("interface initialised: %d\n", ZY_is_initialized());

    printf("\nerror texts:\n");
    for (i = 0; i < sizeof codes / sizeof codes[0]; ++i) {
        int found = ZY_get_fail_message(codes[i], message);
        printf("  %8d -> %s%s\n", codes[i], message, found == 0 ? "" : "  (no text)");
    }

    printf("\nmemory:\n");
    block = ZY_allocate_memory(32, &status);
    if (demo_check("ZY_allocate_memory", status) != 0) return 1;
    strcpy(block, "held by the caller");
    block = ZY_reallocate_memory(block, 64, &status);
    if (demo_check("ZY_reallocate_memory", status) != 0) return 1;
    printf("  a 64-byte block from the host allocator: \"%s\"\n", block);
    ZY_free(block);

    demo_math();
    demo_legacy();
    demo_legacy_transform();

    part_status = demo_part(dir);
    if (part_status == 0) part_status = demo_objects(dir);
    if (part_status == 0) part_status = demo_csys(dir);
    if (part_status == 0) part_status = demo_disp(dir);
    if (part_status == 0) part_status = demo_events(dir);
    snprintf(file, sizeof file, "%s/demo_part.prt", dir);
    remove(file);
    if (part_status == 0) part_status = demo_assem(dir);
    if (part_status == 0) part_status = demo_struct(dir);
    if (part_status == 0) part_status = demo_curve(dir);
    if (part_status == 0) part_status = demo_sket(dir);
    if (part_status == 0) part_status = demo_route(dir);
    if (part_status == 0) part_status = demo_stock(dir);
    if (part_status == 0) part_status = demo_route_views(dir);
    if (part_status == 0) part_status = demo_route_ports(dir);
    if (part_status == 0) part_status = demo_route_bend(dir);
    if (part_status == 0) part_status = demo_rule(dir);
    if (part_status == 0) part_status = demo_files(dir);
    if (part_status == 0) part_status = demo_modl(dir);
    if (part_status == 0) part_status = demo_datum(dir);
    if (part_status == 0) part_status = demo_facet(dir);
    if (part_status == 0) part_status = demo_stl(dir);
    if (part_status == 0) part_status = demo_brep(dir);
    if (part_status == 0) part_status = demo_draw(dir);
    if (part_status == 0) part_status = demo_tabnot(dir);
    if (part_status == 0) part_status = demo_plist(dir);
    if (part_status == 0) part_status = demo_section(dir);
    if (part_status == 0) part_status = demo_break(dir);
    if (part_status == 0) part_status = demo_plot(dir);
    if (part_status == 0) part_status = demo_exchange(dir);
    if (part_status == 0) part_status = demo_udobj(dir);
    if (part_status == 0) part_status = demo_sf(dir);
    if (part_status == 0) part_status = demo_sf_mesh(dir);
    if (part_status == 0) part_status = demo_sf_mat(dir);
    if (part_status == 0) part_status = demo_sf_solution(dir);
    if (part_status == 0) part_status = demo_sf_contact(dir);
    if (part_status == 0) part_status = demo_sf_opt(dir);
    if (part_status == 0) part_status = demo_sf_results(dir);
    if (part_status == 0) part_status = demo_sf_idealize(dir);
    if (part_status == 0) part_status = demo_motion(dir);
    if (part_status == 0) part_status = demo_lx(dir);
    if (part_status == 0) part_status = demo_lx_extern(dir);
    if (part_status == 0) part_status = demo_clear(dir);
    if (part_status == 0) part_status = demo_asmcut(dir);
    if (part_status == 0) part_status = demo_prom(dir);
    if (part_status == 0) part_status = demo_deform(dir);
    if (part_status == 0) part_status = demo_zones(dir);
    if (part_status == 0) part_status = demo_part_data(dir);
    if (part_status == 0) part_status = demo_pdm(dir);
    if (part_status == 0) part_status = demo_measure(dir);
    if (part_status == 0) part_status = demo_forms(dir);
    if (part_status == 0) part_status = demo_placement(dir);
    if (part_status == 0) part_status = demo_sweeps(dir);
    if (part_status == 0) part_status = demo_blend(dir);
    if (part_status == 0) part_status = demo_chamfer(dir);
    if (part_status == 0) part_status = demo_dfo(dir);
    if (part_status == 0) part_status = demo_sc(dir);
    if (part_status == 0) part_status = demo_shadow(dir);
    if (part_status == 0) part_status = demo_so(dir);
    if (part_status == 0) part_status = demo_so_xform(dir);
    if (part_status == 0) part_status = demo_faceval(dir);
    if (part_status == 0) part_status = demo_view(dir);
    if (part_status == 0) part_status = demo_weight(dir);
    if (part_status == 0) part_status = demo_post(dir);
    if (part_status == 0) part_status = demo_process_aid(dir);
    if (part_status == 0) part_status = demo_weld(dir);
    if (part_status == 0) part_status = demo_freeform(dir);
    if (part_status == 0) part_status = demo_bsurf(dir);
    if (part_status == 0) part_status = demo_skin(dir);
    if (part_status == 0) part_status = demo_bead(dir);
    if (part_status == 0) part_status = demo_extrude(dir);
    if (part_status == 0) part_status = demo_pd(dir);
    if (part_status == 0) part_status = demo_vemo(dir);
    if (part_status == 0) part_status = demo_parms(dir);
    if (part_status == 0) part_status = demo_legacy_split(dir);
    if (part_status == 0) part_status = demo_legacy_reader(dir);
    if (part_status == 0) part_status = demo_legacy_surface(dir);
    if (part_status == 0) part_status = demo_boolean(dir);
    if (part_status == 0) part_status = demo_suppress(dir);
    if (part_status == 0) part_status = demo_paste(dir);
    if (part_status == 0) part_status = demo_redef(dir);
    if (part_status == 0) part_status = demo_sweep_edit(dir);
    if (part_status == 0) part_status = demo_position(dir);
    if (part_status == 0) part_status = demo_law(dir);
    if (part_status == 0) part_status = demo_face_blend(dir);
    if (part_status == 0) part_status = demo_special2(dir);
    if (part_status == 0) part_status = demo_spf3(dir);
    if (part_status == 0) part_status = demo_pktpad(dir);
    if (part_status == 0) part_status = demo_sheet_metal(dir);
    if (part_status == 0) part_status = demo_smd(dir);
    if (part_status == 0) part_status = demo_smd_app(dir);
    if (part_status == 0) part_status = demo_flange(dir);
    if (part_status == 0) part_status = demo_udf(dir);
    if (part_status == 0) part_status = demo_udf_part(dir);
    if (part_status == 0) part_status = demo_note(dir);
    if (part_status == 0) part_status = demo_dimension(dir);
    if (part_status == 0) part_status = demo_dimension_set(dir);
    if (part_status == 0) part_status = demo_tolerance(dir);
    if (part_status == 0) part_status = demo_tolerance_pull(dir);
    if (part_status == 0) part_status = demo_drafting_prefs(dir);
    if (part_status == 0) part_status = demo_centerline(dir);
    if (part_status == 0) part_status = demo_hatch(dir);
    if (part_status == 0) part_status = demo_image(dir);
    if (part_status == 0) part_status = demo_spf1(dir);
    if (part_status == 0) part_status = demo_midsrf(dir);
    if (part_status == 0) part_status = demo_bk(dir);
    if (part_status != 0) return 1;
    printf("\nthe sheet's plot is %s/demo_plot.pdf (and .svg), the shaded block %s/demo_block.png\n", dir, dir);

    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    printf("\ninterface closed: initialised = %d\n", ZY_is_initialized());
    return 0;
}
