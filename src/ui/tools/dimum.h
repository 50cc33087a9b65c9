#pragma once
// The tool windows of the main window: the unit conversion of one input quantity. GUI layer: uses the
// core, the platform layer and Qt Widgets.

#include "shared/module_state.h"
#include "ui/tools/unit_conversion.h"

#include <QMainWindow>
#include <array>

class ErrorReport;
class MainWindow;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class Werteingabe;
class subcalc;

// The window dimum: one input quantity of the analysis in every unit of its kind, its own unit marked.
// A click on a unit row asks for a value in that unit and converts it into all the others; "Eingabe
// übernehmen" hands the value in the field's own unit to the input check of the main window's field.
// The main window waits disabled while it is open; every opening makes a fresh window, which is
// deleted when it closes.
class dimum : public QMainWindow, public UnitRows {
    Q_OBJECT
public:
    dimum(MainWindow& main, x_Modul_VL& state, subcalc& chemistry, Werteingabe& format, ErrorReport& errors);

    // Fills the window for the field last_field.
    void Form_Load();
    void Label1_Click(int Index);
    void Label3_Click(int Index);
    // The entry of a value in row Index, asked again after a refused reply.
    void labclick(int Index);
    void Label1_MouseMove(int Index);
    // "Eingabe übernehmen", "abbrechen", "?".
    void Command1_Click();
    void Command2_Click();
    void mnuhelp_Click();

    void setUnitCaption(int row, const QString& caption) override;
    void disableRow(int row, bool greyed) override;
    void setValueText(int row, const QString& text) override;
    QString valueText(int row) const override;

    QLabel* Label2 = nullptr;
    // Control arrays by unit row 1 to 14: the unit bars and the value texts on them.
    std::array<QLabel*, unit_rows + 1> Label1{};
    std::array<QLabel*, unit_rows + 1> Label3{};
    // Hidden: the main-unit row and the row last highlighted by the mouse, as text.
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QAction* mnuhelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename F> void guarded(const QString& location, F&& step);
    int rowOf(const QObject* watched, const std::array<QLabel*, unit_rows + 1>& controls) const;
    int mainRow() const;
    QString prompt(int row) const;
    // One reply of the input box for row r: whether it is to be asked again.
    bool takeReply(int r, QString reply);
    void showMessage(int number, const QString& tz);

    MainWindow& main_;
    x_Modul_VL& s;
    subcalc& calc_;
    ErrorReport& errors_;
    UnitConversion conv_;
    // An empty field shows 0 in every row, which is no value to hand back until one is entered.
    bool fieldWasEmpty_ = false;
    bool converted_ = false;
};
