#pragma once
// The overview window analysen: up to eight stored analyses side by side in one grid, one row per
// quantity, with the names and units of the main window in front. GUI layer: uses the core's file
// procedures, the header dialog, the platform layer and Qt Widgets.

#include "files/header_fields.h"
#include "files/project_file.h"
#include "messages/message_display.h"
#include "shared/error_report.h"
#include "shared/module_state.h"
#include "shared/runtime_error.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QPushButton;
class QTableWidget;

// A column header of the overview: its tag is "1" while the column holds an analysis; a click on it is
// reported.
class ColumnHeader : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString Tag;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Where the analyses of the grid come from is kept nowhere else: closing the window discards them. The
// window is a window of its own, shown without blocking, and stays usable while the main window waits
// disabled. Every activation copies the names and units of the main window's rows anew.
//
// Column k (1 to 8) is read through OverviewView: loaded when Label1[k]->Tag is "1", its title the
// caption of Label1[k], its cells MSFlexGrid1 column k + 1.
class analysen : public QWidget, public OverviewColumns, public ProjectWriter {
    Q_OBJECT
public:
    analysen(x_Modul_VL& state, const MainRowCaptions& main, MessageDisplay& messages, ErrorReport& errors,
             QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    // A click on header Index (1 to 8): loads an empty column, asks before a loaded one is removed.
    void Label1_Click(int Index);
    void Command1_Click(int Index);

    // The analysis read last for the overview into grid column X (2 to 9), and its name and the loaded
    // colour into header X - 1; the header's tag is the caller's.
    void flex_ein(const Value& X);
    // The number of loaded columns; buttons 2 to 4 are enabled exactly when there is one.
    void countdat(Value& xn);
    // The overview messages: res carries the message number in and the pressed button bit out.
    void message(Value& res, const QString& tz);

    bool columnLoaded(int k) const override;
    QString columnTitle(int k) const override;
    QString cellText(int row, int column) const override;
    void setColumnTitle(int k, const QString& title) override;
    void setCellText(int row, int column, const QString& text) override;
    void markColumnLoaded(int k) override;
    bool projektspeichern(const QString& pfad, const QString& dname) override;

    // What "ausdrucken " does: the print dialog of the overview, which the program holds.
    std::function<void()> printOverview;

    QTableWidget* MSFlexGrid1 = nullptr;
    QFrame* Frame2 = nullptr;
    std::array<ColumnHeader*, overview::columns + 1> Label1{}; // 1 to 8
    std::array<QPushButton*, 6> Command1{};                    // 1 to 5
    QLabel* Label4 = nullptr;
    QWidget* Image1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void placeHeaders();
    ColumnHeader* header(int k) const;
    void setHeaderLoaded(int k, bool loaded);
    void emptyColumn(int k);
    void loadColumn(int k);
    // Clearing the overview; false when the user cancelled the question.
    bool clearAll();
    void saveProject();
    void loadProject();
    void report(const RuntimeError& e, const QString& location);

    x_Modul_VL& s;
    const MainRowCaptions& main_;
    MessageDisplay& messages_;
    ErrorReport& errors_;
};
