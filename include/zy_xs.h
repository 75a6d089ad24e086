/* Spreadsheets of the work part: copy one out to a file, or read a file
 * into one.
 *
 * A spreadsheet holds either the text of an XESS spreadsheet (kept as given,
 * never interpreted) or a workbook of sheets of typed cells, exchanged as
 * Office Open XML files (.xlsx, .xlsm, .xltx).  OLE2 storage files (.xls)
 * are not read as workbooks (1105005).  Workbook files that are read are
 * bounded: 16 MiB of file, 32 MiB for one part unpacked, 64 MiB in all,
 * 256 sheets and 1,000,000 cells; beyond them the file is refused
 * (1105005), and so is a file that is not well-formed (text that is not
 * UTF-8) or a number cell that is not a finite decimal.  Files written
 * replace the target whole (a temporary file beside it, then renamed); a
 * workbook never holds text that is not UTF-8 (1105005), and a number that
 * is not finite is written as its text. */
#ifndef ZY_XS_H
#define ZY_XS_H

#include "zy_types.h"

ZY_BEGIN_C

/* Writes the work part's spreadsheet `sheet` to `file`: its XESS text
 * exactly, or its workbook.  "PART_FAMILY_SHEET" is the table of the work
 * part's first family (a row of attribute names, then one row per member),
 * made afresh at each call; a value is a number only when the number
 * written shows the very text the family holds ("20", "25.5"), others
 * ("00123", "0123.50", "4.0E2", a part number of 20 digits) are text.  A part file is never replaced: a name of a type that holds
 * a part (.prt, .tpl, .prtx), by itself or by the file its links lead to,
 * gives 1105005 and nothing is written; a workbook goes only to a name of
 * a workbook's type.  1105004: no sheet name, or no spreadsheet of that
 * name (no family); 1105005: no file name, a name refused as above, or the
 * file could not be written; 1105012: no work part. */
int ZY_XS_extract_spreadsheet(const char *sheet, const char *file);
/* Reads `file` into the work part's spreadsheet `sheet`, which must be
 * "DEFAULT_SHEET" or "MODELING_SHEET" (else 1105004), made when missing.
 * Files of type .xlsx, .xlsm or .xltx are read as workbooks, every other
 * file as XESS text (its fourth byte "X", no NUL byte).  Only a regular
 * file is read (a FIFO or a device: 1105005 at once).  A workbook keeps
 * values only: a formula is its last value (an empty cell when its writer
 * left none), a date cell its day number, a boolean 1 or 0.  A file that cannot
 * be read or is refused gives 1105005 and changes nothing. */
int ZY_XS_store_spreadsheet(const char *sheet, const char *file);

ZY_END_C

#endif
