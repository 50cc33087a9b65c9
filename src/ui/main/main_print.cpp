/*
 * Runs the print command of the main window and gives the printout the texts its controls show.
 * The command takes in a value still being typed, stops with a message if there is no data, and
 * otherwise opens the print dialog with a reader on this window. Run-time errors raised on the way
 * end the command.
 */
#include "ui/main/main_print.h"

#include "messages/message_tables.h"
#include "printing/drucker.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "ui/main/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kPrintLocation = QStringLiteral(" main_mnu_drucken");

// A null entry means the row has no such control and raises the same error as a bad index:
// field::si has a Label2 but no Text1.
template <typename W, std::size_t N> const W& control(const std::array<W*, N>& array, int f) {
    if (f < 0 || f >= static_cast<int>(N) || !array[static_cast<std::size_t>(f)])
        throw RuntimeError(rt::subscript_out_of_range);
    return *array[static_cast<std::size_t>(f)];
}
} // namespace

QString MainWindowPrintout::text(MainControl c, int f) const {
    switch (c) {
    case MainControl::Text1:
        return control(w_.Text1, f).text();
    case MainControl::Label2:
        return control(w_.Label2, f).text();
    case MainControl::Label3:
        return control(w_.Label3, f).text();
    case MainControl::Label5:
        return control(w_.Label5, f).text();
    case MainControl::Label6:
        return control(w_.Label6, f).text();
    case MainControl::Command1:
        return control(w_.Command1, f).text();
    }
    throw RuntimeError(rt::subscript_out_of_range);
}

// Reads the stored texts, not the boxes, so a pending edit must be taken in first. The first range
// includes ph_kskb, a result row, so that pH alone counts as data.
bool MainWindow::eincheck() const {
    for (int f = field::lf; f <= field::ph_kskb; ++f)
        if (!s.value_texts[f].isEmpty()) return true;
    for (int f = field::se; f <= field::fe; ++f)
        if (!s.value_texts[f].isEmpty()) return true;
    return false;
}

void MainWindow::mnu_drucken_Click() {
    try {
        // A value typed and not yet left would be printed untested, beside the results of the old one.
        leaveFocusedBox();
        if (!eincheck()) {
            Value res = qint32(msg_no_data_to_print);
            if (messages_) showNumberedMessage(MessageTable::file, s, *messages_, res, QString());
            return;
        }
        if (!printOutput_ || !errors_) return;
        const MainWindowPrintout texts(*this);
        showPrintDialog({s, *printOutput_, *errors_, &texts, nullptr}, print_analysis, this);
    } catch (const RuntimeError& e) {
        if (errors_) errors_->message(error_report, errorReportText(e.number(), kPrintLocation));
    }
}
