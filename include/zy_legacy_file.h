/* Numbered file routines: opening, block transfers, lines and records,
 * positions, file specifications, file operations, file types and
 * date-times, the command line, directory walks and file headers.
 *
 * Results.  Every routine returns an int: a result (an identifier, a
 * length, a position, a flag) when it is not negative, a file code when it
 * is negative (-1 to -188; zq4599 gives its text).  Host codes 1020001 to
 * 1020188 reach the caller as -1 to -188 where a routine maps them; the
 * routines marked "raw" return the host code itself.  Before ZY_initialize
 * the routines that check it return 1105000; the opening routines (zq4500,
 * zq4504, zq4506, zq4507, zq4508, zq4650) return -1105000.
 *
 * Buffers.  Output buffers are the caller's, of the size their declaration
 * states; nothing is written past it.  A text that does not fit leaves the
 * empty string and gives -17.  No routine hands out memory.
 *
 * Files.  Identifiers are non-negative; an unknown or closed one gives -9.
 * Access modes: zq4500 reads an existing file, zq4504 writes a new one (an
 * existing one is emptied), zq4506 reads and writes (created when missing).
 * The value of the opening routines: 0 any file, 1 the file must not exist
 * yet (-3 when it does).  zq4507 opens a record file: value is the access
 * mode (1 read, 2 write, 3 both), value2 the record length in bytes.
 * Reading past the end gives -5 and keeps the position; a read from a file
 * opened only for writing gives -11, a write to one opened for reading -12.
 *
 * File types: 0 to 128, each with a four-character code; 2 is the part file
 * ("QV  ", extension ".prt"). */
#ifndef ZY_LEGACY_FILE_H
#define ZY_LEGACY_FILE_H

#include "zy_types.h"

ZY_BEGIN_C

/* --- Opening: the identifier, or a negative code ---------------------- */
int zq4500(const char *spec, int type, int value);
int zq4504(const char *spec, int type, int value);
int zq4506(const char *spec, int type, int value);
int zq4507(const char *spec, int type, int value, int value2);

/* --- Blocks: count elements (none for a count below 1); 0 or a code ---- */
int zq4510(int id, int count, char *buffer);
int zq4511(int id, int count, int *buffer);
int zq4512(int id, int count, double *buffer);
int zq4513(int id, int count, char *buffer);
int zq4520(int id, int count, const char *buffer);
int zq4521(int id, int count, const int *buffer);
int zq4522(int id, int count, const double *buffer);
int zq4523(int id, int count, const char *buffer);
/* Skips |count| characters, integers, doubles, characters (a negative
 * count moves backwards); outside the file: -184, position kept. */
int zq4530(int id, int count);
int zq4531(int id, int count);
int zq4532(int id, int count);
int zq4533(int id, int count);

/* --- Lines, records, positions ------------------------------------------ */
/* The next line, without its newline, into 261 characters; its length, or
 * -5 at the end, -17 (empty string) for a line of more than 260. */
int zq4514(int id, char line[261]);
/* Writes the text and a newline. */
int zq4524(int id, const char *text);
/* Record file: value2 integers of record `value` (from 1) read into, or
 * written from, the array (at most the record length / 4; the rest of a
 * written record is zeros). */
int zq4516(int id, int value, int value2, int *array);
int zq4526(int id, int value, int value2, const int *array);
/* The next line's characters into `buffer` of *count characters (no
 * terminator); *count and the result become the number stored; the rest of
 * a longer line stays for the next call. */
int zq4517(int id, int *count, char *buffer);
/* Writes `value` characters of the text as a line (value < 0: all). */
int zq4527(int id, int value, const char *text);
/* Writes the file's data to disk. */
int zq4525(int id);
/* The byte position (-184 past 2^31 - 1). */
int zq4534(int id);
/* Moves to a byte position (at most the file's size). */
int zq4535(int id, int position);
/* Back to the start. */
int zq4536(int id);
/* Closes: disposition 0 keeps the file, 1 deletes it. */
int zq4540(int id, int disposition);
/* Item 1 access mode, 2 size in bytes, 3 record length, 4 position, 5 file
 * type, 6 number of records; another item: *value 0 and -123. */
int zq4544(int id, int item, int *value);
/* Option 1: *value 1 when the position is at the end of the file. */
int zq4547(int id, int option, int *value);

/* --- Specifications and names (buffers of 261) --------------------------- */
int zq4570(const char *spec, int type);          /* a file's name (mapped) */
int zq4571(const char *spec, int type);          /* an existing directory (mapped) */
int zq4572(const char *spec, int type);          /* a name pattern (mapped) */
/* value 0: the full specification; 1: its full directory. */
int zq4573(const char *spec, int value, char buffer[261]);
int zq4574(const char *spec, int type, char buffer[261]);  /* simple name (raw) */
/* `spec2` in the directory `spec`, with the type's extension (raw). */
int zq4575(const char *spec, int type, const char *spec2, char buffer[261]);
/* Directory into buffer, simple name into buffer2 (raw). */
int zq4576(const char *spec, int type, char buffer[261], char buffer2[261]);
int zq4577(char buffer[261]);                    /* an unused file name (raw) */
int zq4578(const char *spec, int type, char buffer[261]);  /* without extension (raw) */
int zq4579(const char *spec, int type, char buffer[261]);  /* full, with extension (raw) */
/* Access of a file: value 0 exists, 1 readable, 2 writable; 0, -1 or -2. */
int zq4560(const char *name, int value);

/* --- File operations ------------------------------------------------------- */
int zq4561(const char *spec, int type);          /* delete (mapped) */
/* Rename (raw); an existing target is refused (1020003). */
int zq4562(const char *spec, int type, const char *new_name);
int zq4563(const char *spec);                    /* create a directory (raw) */
/* Default directories: 1 part files, 2 other files, 3 temporary files (raw). */
int zq4565(int which, char buffer[261]);
int zq4566(int which, const char *spec);
/* Copies source to target (the type's extension added to it): value 0
 * refuses an existing target (-3), 1 replaces it; value2 1 keeps the
 * source's times.  A copy onto itself gives -18, the file intact. */
int zq4567(const char *source, const char *target, int value, int value2, int type);

/* --- File types and date-times ------------------------------------------- */
/* The type's code into 5 characters; 1 for the part-file code, else 0;
 * -38 (empty code) for a type outside 0 to 128. */
int zq4580(int type, char code[5]);
/* The type of a four-character code, or -38. */
int zq4581(const char *code);
/* Date-time (word 0 days since 1 January 1970, word 1 the second of the day,
 * UTC) as texts: format 1 "13-Dec-2026" "18:04", format 2 "2026-12-13"
 * "18:04:05"; buffers of 21. */
int zq4582(const int date_time[2], int format, char date[21], char time[21]);
/* Texts (either date form, "HH:MM" or "HH:MM:SS") to a date-time: 0, or 1
 * when refused. */
int zq4583(const char *date, const char *time, int date_time[2]);
/* Option 1: the work directory; -17 (empty string) when its name is longer
 * than 260, the file code (empty string) when it cannot be named. */
int zq4595(int option, char buffer[261]);
/* Option 2: the mask of file-header items given (1 owner, 4 item 4, 32 and
 * 64 the texts); option 3: the most files open at once. */
int zq4596(int option, int *value);

/* --- The command line ------------------------------------------------------ */
/* Hands the program's command line to the host: strings[0] is the program's
 * name, the others switches ("-name", "-name=value") and arguments. */
int zq4624(int ignored, int count, char **strings);
/* A switch: the capitals of `name` before its first lower-case letter are
 * the shortest abbreviation ("OUTput": -out, -outp, ... -output).  3 with
 * its value in `value`, 1 for a switch given without a value (value
 * untouched), 0 when not given; -17 (empty) for a value longer than 260. */
int zq4620(const char *name, char value[261]);
/* The next argument (switches skipped): 1 with it in `argument`, 0 and the
 * empty string when none is left (and on every later call). */
int zq4621(char argument[261]);
/* One line of the host's system services (its release and machine). */
int zq4901(char line[133]);

/* --- Directory walk ----------------------------------------------------------
 * One walk per process, up to nine levels deep.  Entries come in name order
 * (hidden names left out): subdirectories, and the files whose names match
 * the pattern (null or empty: all) and whose type is `type` (0: any).  The
 * walking routines give -14 when no directory is open. */
/* Opens the directory (ending a walk already open): its identifier, or a
 * negative code (a host code c as -c). */
int zq4508(const char *spec, int type, int ignored, const char *pattern);
/* Enters the current entry, a subdirectory; -16 at a tenth level. */
int zq4509(void);
/* Moves to the next entry and reads its header: 0 (also at the end, where
 * zq4600 then gives 1135000), or a code (-15 for a part-type file that is no
 * part file: the walk goes on past it). */
int zq4518(void);
/* Full specification of the current entry. */
int zq4519(char spec[261]);
int zq4548(void);  /* ends the walk */
int zq4549(void);  /* leaves the current level */

/* --- File headers ---------------------------------------------------------------
 * The header of the current entry (zq4518) or of a named file (zq4564).
 * Part files keep header items, read without loading the part: owner (item
 * 1), an integer (item 4) and two texts (items 32 and 64).  zq4596 option 2
 * gives the mask of the items the reading routines give. */
/* Reads a file's header: items is a mask of header items (at least 1); type
 * 0 is taken from the extension.  Part files (type 2): raw; others mapped.
 * 1105004 null spec, 1105005 negative type, 1105006 items below 1. */
int zq4564(const char *spec, int type, int items);
/* The file's simple name; 1135000 when the header holds none (no entry),
 * 1135001 for a null buffer. */
int zq4600(char name[261]);
int zq4601(void);  /* the file's type (by extension) */
int zq4605(void);  /* its size in bytes (2^31 - 1 for larger files) */
int zq4609(void);  /* its kind: 0 file, 1 directory, 2 other */
/* Modified, accessed, status-changed (the two-word date-time of zq4582). */
int zq4606(int date_time1[2], int date_time2[2], int date_time3[2]);
/* The item-4 value (written only when the mask gives item 4); 0. */
int zq4602(int *value);
/* The owner: the part file's item, else the file's owner (asked once and
 * kept), at most 15 characters, "<UNKNOWN>" when it has none. */
int zq4603(char owner[16]);
int zq4607(char text[133]);  /* item 32 (buffer untouched when not given) */
int zq4608(char text[129]);  /* item 64 */
/* Writing items to part files (types 2, 97 and 98; -123 for others): raw
 * host codes; -17 for a text too long (owner 15, item 32 132, item 64 128). */
int zq4612(const char *spec, int type, int value);
int zq4613(const char *spec, int type, const char *owner);
int zq4617(const char *spec, int type, const char *text);
int zq4618(const char *spec, int type, const char *text);
/* The release of the host that last saved the part file (raw). */
int zq4623(const char *spec, char release[261]);

/* --- Selection listing --------------------------------------------------------
 * Lists to the listing window the files of `directory` that one criterion
 * selects, one line each, then their number.  criterion 1 all files; 2 the
 * name matches the pattern `text` (at most 256); 3 and 4 the modification
 * (3) or status-change (4) date against the date `text`, values[0] 1 on it,
 * 2 on or after, 3 before (another value is set to 1); 5 the owner is
 * `text` (at most 16); 6 the type code begins with `text` (at most 16); 7
 * the types of the classes k (values[k-1] not 0, k 1 to 12); 8 at least
 * values[0] bytes.  mode: 1 names, 2 with sizes, 3 with dates, 4 all, 5 the
 * count only.  flags[0..12]: flag 1 subdirectories too (a symbolic link to
 * a folder is not followed), flag 2 hidden files too.  -121 for a criterion
 * outside 1 to 8, an unreadable date, no class or a text too long. */
int zq4650(const char *directory, int criterion, int mode, const int flags[13], int values[12],
           const char *text);

ZY_END_C

#endif
