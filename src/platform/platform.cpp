/*
 * Puts windows, dialogs and desktop services behind free functions that tests can steer.
 * Function-local statics in the unnamed namespace hold the replaceable handlers, the folder and
 * date overrides and the ending flag; the public functions consult them on each call and go to Qt
 * when nothing is set. File dialogs, print setup and the input box run through showModal when no
 * responder of their own answers, so the modal responder reaches them as well. A cancelled file
 * dialog or print setup leaves as a RuntimeError, a cancelled input box as an empty text.
 */
#include "platform/platform.h"

#include "platform/version.h"
#include "shared/runtime_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QRect>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace platform {
namespace {
// The accessors here return a reference to a static built on first use, so that reading and
// replacing go through the same object and no initialisation order between units matters. An empty
// folder means that none was set.
QString& folderOverride() {
    static QString folder;
    return folder;
}
ModalResponder& responder() {
    static ModalResponder r;
    return r;
}
PrintSetupResponder& printSetupResponder() {
    static PrintSetupResponder r;
    return r;
}
std::function<void()>& endHandler() {
    static std::function<void()> h;
    return h;
}
// True only while closeEveryWindow runs.
bool& ending() {
    static bool e = false;
    return e;
}
std::function<bool(const QString&)>& openHandler() {
    static std::function<bool(const QString&)> h;
    return h;
}
InputResponder& inputResponder() {
    static InputResponder r;
    return r;
}
const QString kInputOk = QStringLiteral("OK");
const QString kInputCancel = QStringLiteral("Abbrechen");
FileDialogResponder& fileResponder() {
    static FileDialogResponder r;
    return r;
}
// A default QDate is invalid, which today() reads as "no day set".
QDate& todayOverride() {
    static QDate d;
    return d;
}

// The common dialog's filter "description|pattern|description|pattern" as Qt's "description (pattern)"
// lines; several patterns of one description are separated by ";".
QString qtFilter(const QString& filter) {
    // "Text|*.txt;*.csv|All|*" splits into four parts and gives "Text (*.txt *.csv);;All (*)". A
    // last description without a pattern is dropped, and an empty filter gives an empty result,
    // since its single empty part makes no pair.
    const QStringList parts = filter.split(u'|');
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        lines << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return lines.join(QStringLiteral(";;"));
}

// A path that names a file instead of a folder falls back to the current folder too.
QString dialogFolder(const QString& initialFolder) {
    if (!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir()) return initialFolder;
    return QDir::currentPath();
}

// What the user picked, from Qt's own file dialog: the name as typed, without any extension added.
std::optional<QString> askUser(QWidget* owner, const FileDialogCall& call) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(call.kind == FileDialogKind::save ? QFileDialog::AcceptSave
                                                           : QFileDialog::AcceptOpen);
    // The open dialog takes any name as well: the readers tell a missing file themselves.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, hence the inverted flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !call.request.overwritePrompt);
    // The dialog adds the extension before it asks about replacing, so that it asks about the file
    // that will be written.
    dialog.setDefaultSuffix(call.request.defaultExtension);
    dialog.setNameFilter(qtFilter(call.request.filter));
    dialog.setDirectory(call.folder);
    if (!call.request.fileName.isEmpty()) dialog.selectFile(call.request.fileName);
    if (showModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

// Open and save share this path. The responder receives the folder already resolved, so a test
// sees what the dialog would have opened in, and its empty answer raises the same error as a
// cancel by the user.
ChosenFile showFileDialog(QWidget* owner, FileDialogKind kind, const FileDialogRequest& request) {
    const FileDialogCall call{kind, request, dialogFolder(request.initialFolder)};
    const std::optional<QString> picked = fileResponder() ? fileResponder()(call) : askUser(owner, call);
    if (!picked) throw RuntimeError(rt::dialog_cancelled);
    // Needed for the responder's answer as well, which has passed through no dialog that could add
    // a suffix.
    const QString path = QDir::toNativeSeparators(withDefaultExtension(*picked, request.defaultExtension));
    return {path, fileTitleOf(path)};
}

// The classic style paints a button's face in its palette colour, without the gradient of the
// program's style. A button that is disabled only because its window waits (the main window behind
// the intro) is drawn as it stands; one switched off itself gets the grey text of the palette.
class SolidButtonStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the base style it is given.
    SolidButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // Qt sets WA_ForceDisabled on a widget that was disabled by its own setEnabled(false); a
        // child that is disabled only through its window lacks it. That is how the two cases are
        // told apart.
        if (element == CE_PushButton && button && widget && !widget->isEnabled() &&
            !widget->testAttribute(Qt::WA_ForceDisabled)) {
            // The option is const, so a copy is changed. Both the state flag and the colour group
            // have to say enabled, or the caption would still come out grey.
            QStyleOptionButton shown(*button);
            shown.state |= State_Enabled;
            shown.palette.setCurrentColorGroup(QPalette::Active);
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// One style serves all these buttons, because QWidget::setStyle takes no ownership. The
// application owns it and deletes it at its end; the QPointer then turns null, and a later
// application object gets a new style instead of a dangling pointer.
QStyle* solidButtonStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new SolidButtonStyle;
        style->setParent(qApp);
    }
    return style;
}

// Keeps no state of its own, so a single instance can watch any number of buttons.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Enter on the number pad carries KeypadModifier and is let through here; Ctrl+Enter or
        // Shift+Enter is left to the usual handling.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        button->click();
        // The key is used up. Passed on, it could reach the dialog, which answers Enter by
        // pressing its default button.
        return true;
    }
};

// Lives and is renewed like the style above: owned by the application, null after its end.
QObject* enterPressesButton() {
    static QPointer<QObject> filter;
    if (!filter) filter = new EnterPressesButton(qApp);
    return filter;
}

// Some window managers offer minimise and maximise whatever the window asks for; minimising a dialog
// there takes the whole program off the screen while it waits for an answer. Such a change of state is
// taken back at once.
class FixedState : public QObject {
public:
    // The window is the parent and deletes this filter with itself, so setFixedFrame can create it
    // without keeping a pointer.
    explicit FixedState(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        constexpr Qt::WindowStates refused = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        // The call is queued so that showNormal runs after the present change has been delivered.
        // It causes a state change of its own, but that one carries none of the refused bits, so
        // the exchange ends there.
        if (event->type() == QEvent::WindowStateChange && (window_.windowState() & refused))
            QMetaObject::invokeMethod(&window_, &QWidget::showNormal, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget& window_;
};
} // namespace

QString programFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder) {
    folderOverride() = folder;
}

VersionNumbers version() {
    return {VELTRONA_VERSION_MAJOR, VELTRONA_VERSION_MINOR, VELTRONA_VERSION_PATCH};
}

QDateTime programFileDate() {
    return QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}

// The opener is looked up before the dialog is shown, since afterwards the dialog itself may be
// the active window. Without an active window the parent takes its place; with neither, the dialog
// gets no opener. keepAbove must also come before show, because changing window flags hides a
// visible window.
int showModal(QDialog& dialog) {
    if (QWidget* opener = QApplication::activeWindow(); opener && opener != &dialog)
        keepAbove(dialog, *opener);
    else if (dialog.parentWidget())
        keepAbove(dialog, *dialog.parentWidget());
    // show() returns at once, so the responder has to accept or reject the dialog itself. One that
    // it leaves open is hidden, and result() is then still Rejected for a fresh dialog.
    if (responder()) {
        dialog.setModal(true);
        dialog.show();
        responder()(dialog);
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }
    return dialog.exec();
}

void setModalResponder(ModalResponder r) {
    responder() = std::move(r);
}

// The whole caption has to match, including any "&" of a shortcut. isVisible() also requires a
// shown window, so nothing is found before the dialog is up. The search stops at the first hit, as
// the click may delete buttons still in the list.
bool pressButton(QWidget& window, const QString& text) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->text() == text && b->isVisible()) {
            b->click();
            return true;
        }
    }
    return false;
}

// An installed handler replaces everything, the closing of the windows included.
void endProgram() {
    if (endHandler()) {
        endHandler()();
        return;
    }
    closeEveryWindow();
    QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

void closeEveryWindow() {
    // The rollback restores the former value on every way out, an exception included, and a nested
    // call leaves the flag true for the outer one.
    const QScopedValueRollback<bool> closing(ending(), true);
    // Closing one window may delete another (a window and the tool windows it owns).
    QList<QPointer<QWidget>> windows;
    // The list is a snapshot: a window opened by a close handler is not in it.
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w && !w->isHidden()) w->close();
}

bool programEnding() {
    return ending();
}

bool openDocument(const QString& path) {
    if (openHandler()) return openHandler()(path);
    // fromLocalFile escapes the path, so that a "#" in a file name is not taken for the start of a
    // URL fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpenDocumentHandler(std::function<bool(const QString&)> handler) {
    openHandler() = std::move(handler);
}

// At 96 dpi 240 twips give 16 pixels, at 120 dpi 20. Results are rounded, not cut: 100 twips at 96
// dpi are 6.67 and give 7. Without a screen 96 dpi is assumed.
int twipsToPixels(int twips) {
    double dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInch();
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

// Each number is rounded by itself, so edges can differ by a pixel from a converted sum: at 96 dpi
// left 100 and width 100 end at 7 + 7 = 14, while 200 twips alone give 13.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont arial(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without this a child widget does not paint its Window colour.
    w->setAutoFillBackground(true);
}

QString inputBox(const InputBoxRequest& request, QWidget* parent) {
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(request.title);
    box.setLabelText(request.prompt);
    box.setTextValue(request.defaultText);
    box.setOkButtonText(kInputOk);
    box.setCancelButtonText(kInputCancel);
    QPoint corner(twipsToPixels(request.left), twipsToPixels(request.top));
    // Positions count from the primary screen, while move() takes coordinates of the whole
    // desktop. At 96 dpi a left of 1440 twips is 96; with the primary screen starting at x 1920
    // the box stands at 2016.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) corner += screen->geometry().topLeft();
    box.move(corner);
    // This responder goes first; the modal one is asked only when it is missing.
    if (inputResponder()) {
        box.setModal(true);
        box.show();
        const std::optional<QString> typed = inputResponder()(box);
        if (typed) {
            box.setTextValue(*typed);
            box.accept();
        } else {
            box.reject();
        }
    } else {
        showModal(box);
    }
    // A caller cannot tell a cancel from an empty text confirmed with OK.
    return box.result() == QDialog::Accepted ? box.textValue() : QString();
}

void setInputResponder(InputResponder r) {
    inputResponder() = std::move(r);
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                        const QColor& background) {
    auto* b = new QPushButton(text, parent);
    // Push buttons in a QDialog start out as auto-default, and Enter in a text box would then
    // press one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(rect);
    // A font of its own costs start-up time; a button in the font it inherits keeps it.
    if (font != b->font()) b->setFont(font);
    // The default argument is an invalid colour, which leaves the button in the inherited style
    // and palette.
    if (background.isValid()) setButtonColours(*b, background, Qt::black);
    pressWithEnter(*b);
    return b;
}

// Controls differ in the palette role they draw with, so text and background are each set for
// labels, buttons and edit boxes alike. setColor without a group covers the active, inactive and
// disabled state.
void setColours(QWidget* w, const QColor& text, const QColor& background) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Text, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Button, background);
        pal.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    // Each palette of its own costs start-up time; a control that shows the colours it inherits keeps them.
    if (pal != w->palette()) w->setPalette(pal);
}

QDate today() {
    // The clock is read on each call, so a program left running past midnight gets the new day.
    return todayOverride().isValid() ? todayOverride() : QDate::currentDate();
}

void setToday(const QDate& date) {
    todayOverride() = date;
}

ChosenFile CommonDialog::showOpen(const FileDialogRequest& request) {
    return showFileDialog(owner_, FileDialogKind::open, request);
}

ChosenFile CommonDialog::showSave(const FileDialogRequest& request) {
    return showFileDialog(owner_, FileDialogKind::save, request);
}

// Works on the caller's printer in place. Both routes end in one flag, so a responder's refusal
// raises the same error as the dialog's cancel.
void CommonDialog::showPrinter(QPrinter& printer) {
    bool accepted = false;
    if (printSetupResponder()) {
        accepted = printSetupResponder()(printer);
    } else {
        // The setup form: printer, paper and orientation, no page range or selection. Printing to a
        // file stays offered, since it is the only printer of many machines.
        QPrintDialog dialog(&printer, owner_);
        // setOptions replaces the whole set, which is what switches page range and selection off.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        accepted = showModal(dialog) == QDialog::Accepted;
    }
    if (!accepted) throw RuntimeError(rt::dialog_cancelled);
}

void setFileDialogResponder(FileDialogResponder responder) {
    fileResponder() = std::move(responder);
}

void setPrintSetupResponder(PrintSetupResponder r) {
    printSetupResponder() = std::move(r);
}

void setButtonColours(QAbstractButton& button, const QColor& background, const QColor& text) {
    // Windows' grey text of a control that is switched off.
    const QColor switchedOff(128, 128, 128);
    QPalette pal = button.palette();
    // The disabled group gets grey text for a button switched off itself; for one that only waits,
    // SolidButtonStyle draws with the active group instead.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Button, background);
        pal.setColor(group, QPalette::ButtonText, group == QPalette::Disabled ? switchedOff : text);
    }
    button.setPalette(pal);
    button.setStyle(solidButtonStyle());
}

// Return is the main key, Enter the one on the number pad. Modifiers are not looked at.
qint16 keyDownCode(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::enter;
    case Qt::Key_Space:
        return vk::space;
    case Qt::Key_Up:
        return vk::up;
    case Qt::Key_Down:
        return vk::down;
    default:
        return 0;
    }
}

// Calling this twice for a button does no harm: Qt keeps a filter object once per watched object,
// so Enter still clicks once.
void pressWithEnter(QAbstractButton& button) {
    button.installEventFilter(enterPressesButton());
}

// Only the window type survives from the old flags. CustomizeWindowHint switches off the default
// decorations, so just the hints named here count. Call it before the window is shown, as
// setWindowFlags hides it. The size itself is for the caller to fix.
void setFixedFrame(QWidget& window, CloseBox closeBox) {
    Qt::WindowFlags flags = (window.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox == CloseBox::shown) flags |= Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    new FixedState(window);
}

void keepAbove(QWidget& window, QWidget& opener) {
    QWidget* top = opener.window();
    // An opener inside the window itself would make the window its own parent.
    if (top == &window) return;
    // Window managers keep a dialog above its opener, not a window of the ordinary kind.
    if (window.windowType() == Qt::Window)
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // windowHandle() is null until a native window exists, and winId() creates it. This has to
    // follow the change of flags, which can replace the native window.
    window.winId();
    top->winId();
    window.windowHandle()->setTransientParent(top->windowHandle());
}

void loadToolkitTranslations() {
    // installTranslator takes no ownership, so the translator belongs to the application and lives
    // as long as it. If the file cannot be loaded, the toolkit's texts stay as they are.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace platform
