#pragma once
// The facilities the windows expect of their platform, built on Qt: the program's folder, version and
// file date, modal display that a test can answer, ending the program, the twips of the window
// designs converted to pixels, and what the window designs expect of every window: solid button
// colours, Enter on a button, fixed frames without minimise and maximise, windows kept above their
// opener, and the toolkit's own texts in German.

#include <QDateTime>
#include <QString>
#include <functional>

class QAbstractButton;
class QColor;
class QDialog;
class QFont;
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

// Ends the program at once, without any question. Tests replace what it does.
void endProgram();
void setEndProgramHandler(std::function<void()> handler);

// 1440 twips are one inch: 15 twips one pixel at 96 dpi, scaled by the screen's logical dpi.
int twipsToPixels(int twips);
// A control's place of the window design, given in twips.
QRect twipsRect(int left, int top, int width, int height);

// The font face of every window design, in a size and weight (Debian's metric twin stands in for it).
QFont arial(double points, bool bold = false);

// A button painted in its design colours, flat and without the shading of the style. Switched off
// itself it draws its text grey; a button that only waits in a disabled window keeps its look.
void setButtonColours(QAbstractButton& button, const QColor& background, const QColor& text);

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
