#pragma once

#include "platform/platform.h"
#include "printing/drucker.h"
#include "printing/program_printer.h"
#include "shared/fields.h"
#include "support/main_window_chemistry.h"
#include "support/modal_script.h"
#include "support/recording_printer.h"
#include "support/typing.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The print dialog's printer with every call recorded; its print setup is answered by PrintSetupScript.
class RecordingOutput : public PrintOutput {
public:
    Printer& printer() override { return recorder; }
    QPrinter& device() override { return printerDevice; }
    RecordingPrinter recorder;
    QPrinter printerDevice;
};

// The main window of the program with its chemistry, shown and active, printing on `output`; today is
// a fixed day.
template <typename Output> class PrintingMainWindow : public ::testing::Test {
protected:
    PrintingMainWindow() {
        m.s.last_field = 0;
        m.w.attachMessages(m.messages);
        m.w.attachPrinter(output);
        m.w.show();
        activate();
        platform::setToday(QDate(2024, 3, 5));
    }
    ~PrintingMainWindow() override { m.w.hide(); }

    void activate() { QApplication::setActiveWindow(&m.w); }
    // Types into box ix and leaves it with Enter.
    void enter(int ix, const QString& typed) {
        activate();
        m.w.Text1[ix]->setFocus();
        m.w.Text1[ix]->selectAll();
        typeText(m.w.Text1[ix], typed);
        QTest::keyClick(m.w.Text1[ix], Qt::Key_Return);
    }
    // A heating water with every block filled; its conductivity has nine characters ("1234,0000").
    void typeAnalysis() {
        const struct {
            int ix;
            const char* typed;
        } inputs[] = {{1, "1234"}, {2, "7,5"}, {3, "12"},  {5, "2"},   {6, "0,3"},
                      {23, "60"},  {20, "10"}, {25, "20"}, {26, "0,1"}};
        for (const auto& in : inputs)
            enter(in.ix, QString::fromUtf8(in.typed));
        ASSERT_EQ(m.s.value_texts[field::fe], QStringLiteral("0,1000"));
    }
    void fillHeader() {
        BoundedArray<QString, 0, 10>& h = m.s.analysis_header;
        h[header::file_name] = QStringLiteral("vorlauf.vla");
        h[header::project] = QStringLiteral("Heizkreis West");
        h[header::sample_name] = QStringLiteral("Vorlauf Kessel 2");
        h[header::sampling_date] = QStringLiteral("01.03.2024");
        h[header::remark] = QStringLiteral("nach der Spuelung\r\nAnlage in Betrieb");
        m.s.settings[skey::company_line] = QStringLiteral("Wasserlabor Nord       Hafenstrasse 4    Kiel");
    }
    // The next modal window is the print dialog, active; the action works in it.
    static void expectDialog(std::function<void(Drucker&)> action) {
        ModalScript::expect([action](QDialog& d) {
            auto* p = qobject_cast<Drucker*>(&d);
            ASSERT_NE(p, nullptr) << d.windowTitle().toStdString();
            QApplication::setActiveWindow(p);
            action(*p);
        });
    }
    static void pressPrint() {
        expectDialog([](Drucker& d) { EXPECT_TRUE(platform::pressButton(d, QStringLiteral("drucken"))); });
    }

    MainWindowWithChemistry m;
    Output output;
};
