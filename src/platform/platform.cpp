#include "platform/platform.h"

#include "platform/version.h"
#include "shared/runtime_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QInputDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {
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
InputResponder& inputResponder() {
    static InputResponder r;
    return r;
}
const QString kInputOk = QStringLiteral("OK");
const QString kInputCancel = QStringLiteral("Abbrechen");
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

int showModal(QDialog& dialog) {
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

bool pressButton(QWidget& window, const QString& text) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->text() == text && b->isVisible()) {
            b->click();
            return true;
        }
    }
    return false;
}

void showPrinterSetup(QPrinter& printer, QWidget* parent) {
    bool accepted = false;
    if (printSetupResponder()) {
        accepted = printSetupResponder()(printer);
    } else {
        // The setup form: printer, paper and orientation, no page range or selection. Printing to a
        // file stays offered, since it is the only printer of many machines.
        QPrintDialog dialog(&printer, parent);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        accepted = showModal(dialog) == QDialog::Accepted;
    }
    if (!accepted) throw RuntimeError(rt::dialog_cancelled);
}

void setPrintSetupResponder(PrintSetupResponder r) {
    printSetupResponder() = std::move(r);
}

void endProgram() {
    if (endHandler()) {
        endHandler()();
        return;
    }
    QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

int twipsToPixels(int twips) {
    double dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInch();
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) corner += screen->geometry().topLeft();
    box.move(corner);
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
    return box.result() == QDialog::Accepted ? box.textValue() : QString();
}

void setInputResponder(InputResponder r) {
    inputResponder() = std::move(r);
}

} // namespace platform
