#pragma once
// The numbered messages of the program: three tables, each held by the window whose domain it serves,
// and the calling protocol that shows one of them and returns the pressed button. Core only; the
// window is reached through MessageDisplay.

#include "messages/message_display.h"
#include "shared/module_state.h"

#include <QString>

enum class MessageTable {
    input,    // subcalc.message
    file,     // datenpfad.message
    overview, // analysen.message
};

// Input messages (subcalc.message).
constexpr int msg_lf_ph_mismatch = 1;
constexpr int msg_not_positive = 2;
constexpr int msg_out_of_range = 3;
constexpr int msg_ks82_over_half_ks43 = 4;
constexpr int msg_ks43_too_small = 5;
constexpr int msg_ks_out_of_range = 6;
constexpr int msg_hardness_below_calcium = 7;
constexpr int msg_hardness_below_magnesium = 8;
constexpr int msg_calcium_above_hardness = 9;
constexpr int msg_magnesium_above_hardness = 10;
constexpr int msg_ph_too_high_for_ks82 = 11;
constexpr int msg_ks82_too_small_for_ph = 12;
constexpr int msg_ks82_with_kb82 = 13;

// File messages (datenpfad.message).
constexpr int msg_data_path_missing = 1;
constexpr int msg_confirm_data_path = 2;
constexpr int msg_data_path_saved = 3;
constexpr int msg_print_line_saved = 6;
constexpr int msg_save_first = 7;
constexpr int msg_print_line_too_long = 10;
constexpr int msg_no_data_to_save = 11;
constexpr int msg_no_data_to_print = 12;
// A save that failed, a file read only up to a fault, a file about to be replaced under another name
// than the one confirmed in the save dialog; tz is the file's path.
constexpr int msg_save_failed = 13;
constexpr int msg_file_incomplete = 14;
constexpr int msg_confirm_replace = 15;
// The settings file could not be written, so a new data folder or company header holds for this run
// only; a data folder whose name the settings file cannot hold. tz is the file's or the folder's path.
constexpr int msg_settings_not_saved = 16;
constexpr int msg_data_path_unstorable = 17;

// Overview messages (analysen.message).
constexpr int msg_confirm_clear_all = 1;
constexpr int msg_confirm_remove_column = 2;
constexpr int msg_project_saved = 3;

// The request for message `number` of a table with tz inserted: the joined text without trailing
// empty lines, title, buttons, symbol, and the table's position and style. A number without a row
// gives the empty message (no text, no title, "OK", no symbol).
MessageRequest numberedMessage(MessageTable table, int number, const QString& tz);

// The calling protocol: res carries the message number in and the pressed button bit out.
void showNumberedMessage(MessageTable table, x_Modul_VL& state, MessageDisplay& display, Value& res,
                         const QString& tz);
