// The host's listing window and its legacy listing device.
//
// The window keeps its text for the session: opening shows it, clearing
// empties it, closing and leaving hide it (the text stays), printing adds
// to it, saving writes it to a file.  When the host has no display (an
// external program, or any session on this machine unless a test gives it
// one) whatever is printed is echoed to standard output as well.  The
// interface keeps its own flag, "the interface's window is open", here.
//
// The legacy listing device: 0 no device (print to the window), 4 a listing
// file, 8 a listing file with the window in use as well; g520 sets it (9
// closes the file), g521 reports it, g512 writes a line to the file.
#pragma once
#include <string>

#include "host/fs/fspec.h"

// The base listing device under the window.
bool BASE_LISTWIN_is_listdev_closed();
void BASE_LISTWIN_open_device_no_header();

void LISTUI_open(void* title, void* options, void* reserved);
void LISTUI_close();
void LISTUI_exit();
bool LISTUI_is_open();
void listUIclear();
// Adds the formatted text to the window.
void listUIprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the window's text to the file (written beside it under a temporary
// name, then renamed over it).  0, or 1020004 for a name that cannot be a
// file name, 1020010 for a directory that does not exist, 1020002 when it
// cannot be written, 1020007 when writing fails.
int listUIsaveListing(const char* file);

bool LISTUI_ask_zy_lwin_open();
void LISTUI_set_zy_lwin_open(bool open);

// Legacy device.
int g521();
// Asks whether a listing may be opened: sets the status (1: open the window).
void g510(int* status);
// Closes the base listing device.
void g511();
// Writes `length` characters of the buffer to the device's file.
void g512(const char* buffer, int* length, int* status);
// Sets the device (0, 4, 8; 9 closes the file and returns to 0).  The file
// of devices 4 and 8 is the counted name; a status above 0 reports a device
// the host does not have, below 0 a file-layer failure.
void g520(int* device, FSPEC* name, int* option, int* status);
int BASE_LISTWIN_ask_listdev();
FSPEC BASE_LISTWIN_ask_filespec();

// Selection service: adds a user-defined object class to the selection
// filter; false while the class is not known to the host.
bool SEL_add_to_udo_filter_list(int class_id);
