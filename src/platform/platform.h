#pragma once
// The facilities the windows expect of their platform, built on Qt: the program's folder, version and
// file date, modal display that a test can answer, ending the program, opening a document with its
// program, the twips of the window designs converted to pixels, the file dialogs, the input box and
// today's date, and what the window designs expect of every window: solid button colours, Enter on a
// button, fixed frames without minimise and maximise, windows kept above their opener, and the
// toolkit's own texts in German.

#include "files/file_dialogs.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QColor;
class QDialog;
class QFont;
class QInputDialog;
class QPrinter;
class QPushButton;
class QRect;
class QWidget;

namespace platform {

struct VersionNumbers {
    int major;
    int minor;
    int revision;
};

// The folder of the program file, without a trailing separator. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString& folder);
VersionNumbers version();
// The date of the last change of the program file.
QDateTime programFileDate();

// Shows a dialog modally, above the window that opened it (the active one), and returns its result.
// With a responder installed (tests) the dialog is shown without a nested event loop and the responder
// answers it, for example by pressing a named button.
using ModalResponder = std::function<void(QDialog&)>;
int showModal(QDialog& dialog);
void setModalResponder(ModalResponder responder);
// Presses the push button of the dialog whose text is `text`; false when there is none.
bool pressButton(QWidget& window, const QString& text);

// Ends the program at once, without any question: every window of the program closes and the event
// loop ends. Tests replace what it does.
void endProgram();
void setEndProgramHandler(std::function<void()> handler);
// Closes every top-level window of the program, whichever are open. While it runs programEnding() is
// true, so that a window closed by the ending closes without asking anything.
void closeEveryWindow();
bool programEnding();

// Opens a document with the program the desktop associates with its kind (a PDF file with the PDF
// viewer); false when none could be started. Tests replace what it does.
bool openDocument(const QString& path);
void setOpenDocumentHandler(std::function<bool(const QString&)> handler);

// 1440 twips are one inch: 15 twips one pixel at 96 dpi, scaled by the screen's logical dpi.
int twipsToPixels(int twips);
// A control's place of the window design, given in twips.
QRect twipsRect(int left, int top, int width, int height);

// The font face of every window design, in a size and weight (Debian's metric twin stands in for it).
QFont arial(double points, bool bold = false);
// A control filled with its own background colour.
void setBackground(QWidget* w, const QColor& colour);

// An input box: a prompt, a title, a default text and where its upper left corner stands on the screen,
// in twips.
struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
    int left = 0;
    int top = 0;
};
// Asks the user for a line of text, modally; the text confirmed with "OK", or the empty text when the
// box is cancelled. With a responder installed (tests) the box is shown without a nested event loop and
// the responder answers it: the text the user types, or nothing for a cancel.
QString inputBox(const InputBoxRequest& request, QWidget* parent = nullptr);
using InputResponder = std::function<std::optional<QString>(QInputDialog&)>;
void setInputResponder(InputResponder responder);

// A push button of a window design at its place, in its font and, when a background is given, painted
// flat in that colour with a black caption. Enter in one of the window's boxes does not press it; Enter
// on the button itself does, as on Windows.
QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                        const QColor& background = QColor());

// The text colour and, when given, the background colour of a control, held in every state of the
// control (a disabled window keeps its look).
void setColours(QWidget* w, const QColor& text, const QColor& background = QColor());

// Today's date. Tests set a day of their own; an invalid date gives the clock back.
QDate today();
void setToday(const QDate& date);

// The open and save dialogs of the common dialog: Qt's own file dialog, the same on every desktop. A
// name chosen without an extension gets the default one; the full path comes back with the file title.
// An initial folder that does not exist gives way to the current folder.
// The print-setup dialog: the user chooses the printer (or printing to a PDF file), its paper and
// orientation for the printouts that follow. Cancelling it is run-time error 32755.
class CommonDialog : public FileDialogs {
public:
    explicit CommonDialog(QWidget* owner = nullptr) : owner_(owner) {}
    ChosenFile showOpen(const FileDialogRequest& request) override;
    ChosenFile showSave(const FileDialogRequest& request) override;
    void showPrinter(QPrinter& printer);

private:
    QWidget* owner_;
};

enum class FileDialogKind { open, save };
// One file dialog as it would be shown, with the folder it would open in.
struct FileDialogCall {
    FileDialogKind kind;
    FileDialogRequest request;
    QString folder;
};
// With a responder installed (tests) no file dialog is shown: the responder answers with the path the
// user picks or types, or with nothing for a cancel.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogCall&)>;
void setFileDialogResponder(FileDialogResponder responder);
// With a responder installed (tests) no print setup is shown: the responder answers in its place, true
// for accepting.
using PrintSetupResponder = std::function<bool(QPrinter&)>;
void setPrintSetupResponder(PrintSetupResponder responder);

// A button painted in its design colours, flat and without the shading of the style. Switched off
// itself it draws its text grey; a button that only waits in a disabled window keeps its look.
void setButtonColours(QAbstractButton& button, const QColor& background, const QColor& text);

// The Windows key codes that the windows' key-down handlers take: Enter 13, Space 32, Up 38, Down 40;
// 0 for every other key.
namespace vk {
constexpr qint16 enter = 13;
constexpr qint16 space = 32;
constexpr qint16 up = 38;
constexpr qint16 down = 40;
} // namespace vk
qint16 keyDownCode(const QKeyEvent& key);

// Enter and Return on the focused button press it, as Space does.
void pressWithEnter(QAbstractButton& button);

// A window of fixed size with a title bar and neither a minimise nor a maximise button, with or
// without a close box. Where the window manager offers them all the same, the window does not stay
// minimised or maximised.
enum class CloseBox { none, shown };
void setFixedFrame(QWidget& window, CloseBox closeBox);

// Keeps a window above the window that opened it while it is open, for the window manager too.
void keepAbove(QWidget& window, QWidget& opener);

// Loads the toolkit's own German texts (context menus, standard dialogs) for the whole program.
void loadToolkitTranslations();

} // namespace platform
