/* Plotter data and plot queues at the earliest level: a drawing's plotter
 * data set and read back, the plot server's queues listed, and the drawing
 * plotted into the demo's spool folder (the printer group of the host
 * setting ZYHOST_PLOT_GROUP: a printer "PLOTTER" and a PDF profile). */
#define _POSIX_C_SOURCE 200809L
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zy_core.h"
#include "zy_draw.h"
#include "zy_part.h"
#include "zy_plot_queue.h"

static int write_text(const char *path, const char *text) {
    FILE *f = fopen(path, "w");
    if (!f) return 1;
    fputs(text, f);
    return fclose(f) != 0;
}

/* Lists the spool's files and removes them. */
static void empty_spool(const char *spool) {
    char path[512];
    DIR *d = opendir(spool);
    struct dirent *e;
    if (!d) return;
    while ((e = readdir(d)) != NULL) {
        if (e->d_name[0] == '.') continue;
        printf("    spool: %s\n", e->d_name);
        snprintf(path, sizeof path, "%s/%s", spool, e->d_name);
        unlink(path);
    }
    closedir(d);
}

int early_plot_demo(const char *dir, const char *file) {
    char defs[256], profiles[256], spool[256], group[800], path[300];
    ZY_DRAW_info_t info;
    ZY_DRAW_plotter_data_t data;
    ZY_PLOT_request_t request;
    ZY_PLOT_queue_t **queues = NULL;
    zy_tag_t part = NULL_TAG, drawing = NULL_TAG;
    int i, n = 0, job = 0, status;

    printf("plotter data and plot queues (earliest level):\n");
    snprintf(defs, sizeof defs, "%s/printers", dir);
    snprintf(profiles, sizeof profiles, "%s/profiles", dir);
    snprintf(spool, sizeof spool, "%s/spool", dir);
    mkdir(defs, 0755);
    mkdir(profiles, 0755);
    mkdir(spool, 0755);
    snprintf(path, sizeof path, "%s/PLOTTER.printer", defs);
    if (write_text(path, "")) return 1;
    snprintf(path, sizeof path, "%s/a3.profile", profiles);
    if (write_text(path, "PROFILE 1\nformat pdf\n")) return 1;
    snprintf(group, sizeof group, "%s:%s:%s", defs, profiles, spool);
    if (setenv("ZYHOST_PLOT_GROUP", group, 1) != 0) return 1;

    memset(&info, 0, sizeof info);
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    memset(&data, 0, sizeof data);
    strcpy(data.name, "DEMO PLOT");
    data.copies = 2;
    data.pen_option = 1;
    data.pens[0] = 1, data.pens[1] = 2, data.pens[2] = 7;
    if ((status = ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        (status = ZY_DRAW_create_drawing((char *)"SHEET1", &info, &drawing)) != 0 ||
        (status = ZY_DRAW_set_plotter_data(drawing, &data)) != 0 ||
        (status = ZY_DRAW_ask_plotter_data(NULL_TAG, &data)) != 0) {
        printf("  failed: %d\n", status);
        return 1;
    }
    printf("  SHEET1's plotter data: \"%s\", scale %g, %d copies, pens %d %d %d\n", data.name, data.scale,
           data.copies, data.pens[0], data.pens[1], data.pens[2]);
    if ((status = ZY_PLOT_ask_queues("the host setting ZYHOST_PLOT_GROUP", &n, &queues)) != 0) {
        printf("  ZY_PLOT_ask_queues: %d\n", status);
        return 1;
    }
    for (i = 0; i < n; ++i) {
        printf("  queue %s, type %d\n", queues[i]->queue_name, queues[i]->queue_type);
        ZY_free(queues[i]->queue_name);
        ZY_free(queues[i]);
    }
    ZY_free(queues);
    memset(&request, 0, sizeof request);
    strcpy(request.queue, "PLOTTER");
    strcpy(request.job_name, "sheet1");
    /* copies and scale 0: the drawing's plotter data */
    if ((status = ZY_PLOT_drawing("sheet1", &request, &job)) != 0) {
        printf("  ZY_PLOT_drawing: %d\n", status);
        return 1;
    }
    printf("  SHEET1 plotted into the queue PLOTTER as job %d:\n", job);
    empty_spool(spool);
    rmdir(spool);
    snprintf(path, sizeof path, "%s/PLOTTER.printer", defs);
    unlink(path);
    rmdir(defs);
    snprintf(path, sizeof path, "%s/a3.profile", profiles);
    unlink(path);
    rmdir(profiles);
    return 0;
}
