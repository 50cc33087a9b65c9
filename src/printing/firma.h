#pragma once
// The company-line editor firma: the four lines of the company header that heads every printout.
// GUI layer: uses the settings file, the key filter, the message tables, the platform layer and Qt
// Widgets.

#include "messages/message_display.h"
#include "printing/company_line.h"
#include "shared/module_state.h"

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// editor_state: only a key pressed in one of the boxes since the window was loaded lets "OK/speichern"
// store; an edit with the mouse alone enables the button but does not store.
constexpr qint16 editor_idle = 0;
constexpr qint16 editor_loading = 6;
constexpr qint16 editor_keyed = 99;

// A window of its own, shown without blocking. The user types up to four lines; the window joins them
// into the preview with the number of characters still available, and "OK/speichern" stores the four
// lines in the settings file and the joined line as company_line. "abbrechen" and the close box close
// it without storing. The window is discarded when it closes; each opening starts from the
// company_line and company_parts of that moment.
class firma : public QWidget {
    Q_OBJECT
public:
    firma(x_Modul_VL& state, MessageDisplay& messages, QWidget* parent = nullptr);

    void Form_Load();
    // Index 0 to 3 the line boxes, 4 the preview.
    void Text1_Change(int Index);
    // KeyAscii is set to 0 to refuse the key.
    void Text1_KeyPress(int Index, qint16& KeyAscii);
    // Enter and Down move to the next line box, Up to the previous one, round the four boxes.
    void Text1_KeyDown(int Index, qint16 KeyCode, qint16 Shift);
    // 1 "OK/speichern", 2 "abbrechen".
    void Command1_Click(int Index);

    std::array<QLabel*, 5> Label1{}; // 1 to 4, the captions of the line boxes
    std::array<QLabel*, 2> Label2{}; // 0 the heading, 1 the caption of the preview
    std::array<QLabel*, 2> Label3{}; // 0 the caption of the count, 1 the count
    std::array<QLineEdit*, 5> Text1{};
    std::array<QPushButton*, 3> Command1{};
    QFrame* Frame1 = nullptr;
    QWidget* Image1 = nullptr;
    QWidget* Image2 = nullptr;

    qint16 editor_state = editor_loading;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    CompanyLines lines() const;
    void store();
    void message(int number, const QString& tz = QString());

    x_Modul_VL& s;
    MessageDisplay& messages_;
};
