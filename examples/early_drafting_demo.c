/* Legacy drafting at the earliest level: a parallel dimension between two
 * lines made through zy5530_ with blank-padded text lines, its text read
 * through zq5574, and read again after one line moves (the dimension is
 * measured again at the update). */
#include <stdio.h>
#include <string.h>

#include "zy_curve.h"
#include "zy_legacy_drf.h"
#include "zy_modl.h"
#include "zy_part.h"

/* The earliest level's name of zy5530 (zy_legacy_drf.h). */
void zy5530_(const int *kind, const zy_tag_t *object1, const int *assoc_type1, const int *assoc_parm1,
             const zy_tag_t *object2, const int *assoc_type2, const int *assoc_parm2, const char *main_text,
             const int *num_appended, const char *appended, const double origin[3], zy_tag_t *dimension,
             zy_hidden_len_t main_len, zy_hidden_len_t appended_len);

static int print_dimension(const char *when, zy_tag_t dimension) {
    int record[9] = {0};
    char text[ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE];
    int value = 0, length = 0;
    record[0] = (int)dimension;
    if (zq5574(1, record, text, &value, &length) != 0) return 1;
    printf("  %s: the dimension reads \"%s\"\n", when, text);
    return 0;
}

int early_drafting_demo(const char *file) {
    ZY_CURVE_line_t a = {{0, 0, 0}, {30, 40, 0}}, b = {{50, 0, 0}, {80, 0, 0}};
    zy_tag_t part = NULL_TAG, first = NULL_TAG, second = NULL_TAG, dimension = NULL_TAG;
    /* Fixed-length text as a Fortran caller passes it: blank-padded, no
     * terminator, its declared length behind the last argument. */
    char main_text[20], appended[2][16];
    const int kind = 3, end = 1, start = 1, last = 2, n = 0;
    const double origin[3] = {40, 60, 0};

    printf("legacy drafting (earliest level):\n");
    memset(main_text, ' ', sizeof main_text);
    memset(appended, ' ', sizeof appended);
    if (ZY_PART_new(file, ZY_PART_METRIC, &part) != 0 || ZY_CURVE_create_line(&a, &first) != 0 ||
        ZY_CURVE_create_line(&b, &second) != 0)
        return 1;
    zy5530_(&kind, &first, &end, &start, &second, &end, &last, main_text, &n, &appended[0][0], origin, &dimension,
            (zy_hidden_len_t)sizeof main_text, (zy_hidden_len_t)sizeof appended[0]);
    if (dimension == NULL_TAG) {
        printf("  zy5530_: no dimension\n");
        return 1;
    }
    printf("  zy5530_: a parallel dimension from the start of one line to the end of the other\n");
    if (print_dimension("made", dimension) != 0) return 1;
    a.start_point[0] = 20;
    if (ZY_CURVE_edit_line_data(first, &a) != 0 || ZY_MODL_update() != 0) return 1;
    return print_dimension("the first line starts at (20, 0)", dimension);
}
