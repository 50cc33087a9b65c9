/*
 * Pins down which parts of the shared state each erase call clears and which it leaves alone. A
 * state is filled with recognisable values, an erase call runs, and fields are read back, so that
 * one wrongly cleared or wrongly kept shows up. The array bounds are tested too: an index outside
 * them has to raise an error.
 */
#include "shared/module_state.h"

#include "support/run_time_error.h"

#include <gtest/gtest.h>

namespace {
// Gives the fields values that differ from the empty state; without that, a check that something
// was erased would pass on an untouched object.
void fill(x_Modul_VL& s) {
    for (int i = 0; i <= 40; ++i) {
        // Counts from 1, so that element 0 is non-zero too and its erasure can be seen.
        s.values[i] = Fixed::fromInt(i + 1);
        s.value_texts[i] = QStringLiteral("x");
        s.overview_texts[i] = QStringLiteral("o");
    }
    for (int i = 0; i <= 10; ++i) {
        s.file_state[i] = QStringLiteral("f");
        s.analysis_header[i] = QStringLiteral("h");
        s.print_settings[i] = QStringLiteral("p");
    }
    s.unit_table(30, 2) = 1.5;
    s.settings[10] = QStringLiteral("daten");
    s.pk_values[1] = 8.481;
    s.edit_flag = s.has_data = true;
    s.last_field = 23;
    s.msg_answer = btn_no;
    s.app_path = QStringLiteral("/prog");
}
} // namespace

TEST(ModuleState, StartsEmpty) {
    x_Modul_VL s;
    for (int i = 0; i <= 40; ++i) {
        EXPECT_TRUE(s.values[i].isZero());
        EXPECT_TRUE(s.value_texts[i].isEmpty());
    }
    EXPECT_TRUE(isEmpty(s.unit_table(0, 0)));
    EXPECT_EQ(s.last_field, 0);
    EXPECT_FALSE(s.edit_flag);
}

TEST(ModuleState, IndexOutsideTheBoundsIsRunTimeError9) {
    x_Modul_VL s;
    EXPECT_EQ(runTimeErrorOf([&] { s.values[41]; }), rt::subscript_out_of_range);
    EXPECT_EQ(runTimeErrorOf([&] { s.value_texts[-1]; }), rt::subscript_out_of_range);
    EXPECT_EQ(runTimeErrorOf([&] { s.settings[21]; }), rt::subscript_out_of_range);
    EXPECT_EQ(runTimeErrorOf([&] { s.pk_values[6]; }), rt::subscript_out_of_range);
    EXPECT_EQ(runTimeErrorOf([&] { s.unit_table(31, 0); }), rt::subscript_out_of_range);
    EXPECT_EQ(runTimeErrorOf([&] { s.unit_table(0, 3); }), rt::subscript_out_of_range);
    // The upper bound itself is usable: index 10 takes an assignment, and the result 0 stands for
    // no error.
    EXPECT_EQ(runTimeErrorOf([&] { s.file_state[10] = QStringLiteral("ok"); }), 0);
}

TEST(ModuleState, ClearingTheAnalysisKeepsHeaderAndProgramState) {
    x_Modul_VL s;
    fill(s);
    s.eraseAnalysis();
    for (int i = 0; i <= 40; ++i) {
        EXPECT_TRUE(s.values[i].isZero());
        EXPECT_TRUE(s.value_texts[i].isEmpty());
        EXPECT_EQ(s.overview_texts[i], QStringLiteral("o"));
    }
    for (int i = 0; i <= 10; ++i) {
        EXPECT_TRUE(s.file_state[i].isEmpty());
        EXPECT_EQ(s.analysis_header[i], QStringLiteral("h"));
    }
    EXPECT_FALSE(s.edit_flag);
    EXPECT_FALSE(s.has_data);
    // The last field and the unit table survive this call, whereas eraseForRestart() resets both.
    EXPECT_EQ(s.last_field, 23);
    EXPECT_EQ(std::get<double>(s.unit_table(30, 2)), 1.5);
}

TEST(ModuleState, RestartAlsoErasesHeaderAndUnitTableButNotTheOverviewOrThePkValues) {
    x_Modul_VL s;
    fill(s);
    s.eraseForRestart();
    EXPECT_TRUE(s.values[40].isZero());
    EXPECT_TRUE(s.analysis_header[7].isEmpty());
    EXPECT_TRUE(s.file_state[1].isEmpty());
    EXPECT_TRUE(isEmpty(s.unit_table(30, 2)));
    EXPECT_EQ(s.last_field, 0);
    EXPECT_FALSE(s.edit_flag || s.has_data);
    EXPECT_EQ(s.pk_values[1], 8.481);
    EXPECT_EQ(s.overview_texts[40], QStringLiteral("o"));
    EXPECT_EQ(s.print_settings[6], QStringLiteral("p"));
    EXPECT_EQ(s.settings[10], QStringLiteral("daten"));
    EXPECT_EQ(s.msg_answer, btn_no);
    EXPECT_EQ(s.app_path, QStringLiteral("/prog"));
    // The overview texts were still there after the restart erase; it takes this separate call to
    // clear them.
    s.eraseOverviewTexts();
    EXPECT_TRUE(s.overview_texts[0].isEmpty());
}
