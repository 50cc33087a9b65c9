#pragma once

// Field numbers: one number names one quantity of an analysis and indexes values, value_texts, the
// main window's control arrays, the file records, the overview rows and the printed rows.
namespace field {
constexpr int lf = 1;            // conductivity, uS/cm referred to 25 C
constexpr int ph = 2;            // measured pH
constexpr int temp = 3;          // water temperature, C
constexpr int ks82 = 4;          // acid capacity to pH 8.2, mmol/l
constexpr int ks43 = 5;          // acid capacity to pH 4.3, mmol/l
constexpr int kb82 = 6;          // base capacity to pH 8.2, mmol/l
constexpr int ph_kskb = 7;       // pH from the capacities
constexpr int ph_ks82 = 8;       // pH from Ks8,2 alone
constexpr int ph25 = 9;          // measured pH referred to 25 C
constexpr int ph_lf = 10;        // pH from conductivity
constexpr int hco3 = 11;         // hydrogen carbonate, mg/l
constexpr int co3 = 12;          // carbonate, mg/l
constexpr int co2_free = 13;     // free carbon dioxide, mg/l
constexpr int co2_excess = 14;   // excess carbon dioxide, mg/l
constexpr int si = 15;           // calcite saturation index
constexpr int se = 20;           // total hardness, German degrees
constexpr int kh = 21;           // carbonate hardness
constexpr int nkh = 22;          // non-carbonate hardness
constexpr int ca = 23;           // calcium, mg/l
constexpr int mg = 24;           // magnesium, mg/l
constexpr int cl = 25;           // chloride, mg/l
constexpr int fe = 26;           // iron, mg/l
constexpr int ion_strength = 31; // mmol/l, internal
constexpr int na = 32;           // sodium, mg/l, internal
constexpr int ph_poly = 35;      // pH by polynomial, internal

constexpr int first = 0;
constexpr int last = 40;
} // namespace field

// last_field from loading the main window until its first activation.
constexpr int startup_pending = 99;

// Elements of analysis_header.
namespace header {
constexpr int file_name = 0;
constexpr int project = 1;
constexpr int project_no = 2;
constexpr int sample_name = 3;
constexpr int client = 4;
constexpr int sampling_date = 5;
constexpr int creation_date = 6;
constexpr int remark = 7;
} // namespace header

// Elements of file_state.
namespace fstate {
constexpr int saved_name = 0;
constexpr int save_state = 1;
constexpr int overview_name = 4;
constexpr int overview_date = 5;
} // namespace fstate

// Keys of the settings record.
namespace skey {
constexpr int company_line = 5;  // in memory; company_part1 in the file
constexpr int company_parts = 6; // in memory; company_part2 in the file
constexpr int company_part3 = 7;
constexpr int company_part4 = 8;
constexpr int data_path = 10;
} // namespace skey

// Element of print_settings.
constexpr int print_font = 6;

// Button bits of the message window, as msg_answer receives them.
constexpr int btn_ok = 1;
constexpr int btn_yes = 2;
constexpr int btn_no = 4;
constexpr int btn_cancel = 8;
constexpr int btn_retry = 16;

// Symbols of the message window.
constexpr int sym_none = 0;
constexpr int sym_warning = 1;
constexpr int sym_error = 2;
constexpr int sym_sad_face = 3;
constexpr int sym_chip = 4;
constexpr int sym_match = 5;

// Results of the file readers and of the input check.
constexpr int load_main = 0;
constexpr int load_ok = 0;
constexpr int load_cancelled = 1;
constexpr int load_not_found = 53;
constexpr int input_rejected = 1;
constexpr int input_invalid = 2;

// print_kind
constexpr int print_analysis = 2;
constexpr int print_overview = 3;
