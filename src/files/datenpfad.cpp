/*
 * Lets the user choose the folder in which analyses are stored and writes the choice to the
 * settings file. Form_Load shows the preset folder and opens the lists at the current folder;
 * clicks in the drive or folder list go through openFolder, which puts the candidate into
 * Label3[2] and enables the OK button. confirm takes the folder from that label, checks it, asks
 * the user and stores it in the shared settings before the file is written. The window deletes
 * itself on closing.
 */
#include "files/datenpfad.h"

#include "files/record_syntax.h"
#include "files/settings_file.h"
#include "messages/message_tables.h"
#include "platform/folder_lists.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

namespace {
using platform::arial;
using platform::makeButton;
using platform::setColours;
using platform::twipsRect;
using platform::twipsToPixels;

const QString kCaption = QStringLiteral("    Vorgabe des Speicherpfads für Analysen-Daten");
const QString kLabel1 =
    QStringLiteral("Geben Sie hier den Pfad vor, in dem Ihre Analysen abgespeichert werden sollen :");
const QString kLabel2 = QStringLiteral("voreingestellter Pfad :");
const QString kSave = QStringLiteral("OK/speichern");
const QString kCancel = QStringLiteral("abbrechen");

const QColor kFormBackground(212, 224, 236);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// The preset of a data folder shorter than this is not taken: a drive root such as C:\ is no data folder.
constexpr int shortest_preset = 4;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(arial(9, true));
    setColours(l, colour);
    return l;
}

// The picture of the window: a folder tree, a folder with two subfolders below it.
void drawFolderTree(QPainter& p, const QRectF& box) {
    const QRectF r = platform::decorationArea(p, box);
    // The drawing unit is a tenth of the shorter side. The lowest folder starts at 3u, 6u and
    // reaches 3u + 4u = 7u across and 6u + 3.5u = 9.5u down, so the tree fits the square.
    const double u = std::min(r.width(), r.height()) / 10;
    const auto folder = [&](double x, double y) {
        QPainterPath path;
        path.moveTo(x, y + u);
        path.lineTo(x + 1.5 * u, y + u);
        path.lineTo(x + 2 * u, y + 1.5 * u);
        path.lineTo(x + 4 * u, y + 1.5 * u);
        path.lineTo(x + 4 * u, y + 3.5 * u);
        path.lineTo(x, y + 3.5 * u);
        path.closeSubpath();
        p.drawPath(path);
    };
    p.setPen(QPen(kNavy, 1.5));
    // The trunk starts at 4u, just below the top folder, which ends at 3.5u. The branches at 5.5u
    // and 8.5u stop at 3u, the left edge of the two subfolders.
    p.drawLine(QPointF(r.left() + u, r.top() + 4 * u), QPointF(r.left() + u, r.top() + 8.5 * u));
    p.drawLine(QPointF(r.left() + u, r.top() + 5.5 * u), QPointF(r.left() + 3 * u, r.top() + 5.5 * u));
    p.drawLine(QPointF(r.left() + u, r.top() + 8.5 * u), QPointF(r.left() + 3 * u, r.top() + 8.5 * u));
    p.setBrush(QColor(255, 210, 90));
    folder(r.left(), r.top());
    folder(r.left() + 3 * u, r.top() + 3 * u);
    folder(r.left() + 3 * u, r.top() + 6 * u);
}
} // namespace

// Refuses a folder holding a double quote or a character without a Windows-1252 code: "C:\Prüfung"
// passes, "C:\Łódź" does not. An empty text passes too, so confirm tests for that beforehand.
bool storableDataPath(const QString& folder) {
    return std::all_of(folder.begin(), folder.end(),
                       [](QChar c) { return c != u'"' && windows1252Code(c).has_value(); });
}

// Because of WA_DeleteOnClose the window has to be created with new, and its pointer must not be
// used after closing. Qt::Window keeps it a separate window even with a parent.
datenpfad::datenpfad(x_Modul_VL& state, MessageDisplay& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), s(state), messages_(messages) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Left open, it must not keep the program running once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kCaption);
    setFixedSize(twipsToPixels(7800), twipsToPixels(6150));
    platform::setBackground(this, kFormBackground);
    buildControls();

    // activated fires for a choice made by the user, not for a change made in code, so
    // selectDriveOf in openFolder does not lead back here.
    connect(Drive1, &QComboBox::activated, this, &datenpfad::Drive1_Change);
    connect(Dir1, &platform::FolderList::entryClicked, this, &datenpfad::Dir1_Click);
    for (int i : {1, 2})
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    Form_Load();
}

void datenpfad::buildControls() {
    Label1 = makeLabel(this, kLabel1, twipsRect(240, 180, 7300, 500), kNavy);
    Label1->setWordWrap(true);
    Label2 = makeLabel(this, kLabel2, twipsRect(240, 780, 2200, 300), kNavy);
    Label3[1] = makeLabel(this, QString(), twipsRect(2460, 780, 5100, 300), kBlue);

    auto* frame = new QFrame(this);
    frame->setGeometry(twipsRect(240, 1200, 5100, 4080));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(frame, kNavy);
    Drive1 = new platform::DriveList(this);
    Drive1->setGeometry(twipsRect(360, 1320, 4860, 330));
    Drive1->setFont(arial(9.75));
    Dir1 = new platform::FolderList(this);
    Dir1->setGeometry(twipsRect(360, 1770, 4860, 3390));
    Dir1->setFont(arial(9.75));

    auto* picture = new platform::Picture(drawFolderTree, this);
    picture->setGeometry(twipsRect(5880, 1320, 1200, 1200));
    Command1[1] = makeButton(this, kSave, twipsRect(5580, 4020, 1980, 450), arial(9, true));
    Command1[2] = makeButton(this, kCancel, twipsRect(5580, 4710, 1980, 450), arial(9, true));

    Label3[2] = makeLabel(this, QString(), twipsRect(240, 5460, 7300, 300), kBlue);

    QWidget::setTabOrder(Drive1, Dir1);
    QWidget::setTabOrder(Dir1, Command1[1]);
    QWidget::setTabOrder(Command1[1], Command1[2]);
}

// The Value goes in as the message number and comes back as the button pressed, which is returned.
int datenpfad::message(int number, const QString& tz) {
    Value res = qint32(number);
    showNumberedMessage(MessageTable::file, s, messages_, res, tz);
    return static_cast<int>(valueToDouble(res));
}

void datenpfad::Form_Load() {
    const QString& stored = s.settings[skey::data_path];
    // "C:\" has 3 characters and gives way to the default path; "C:\D" has 4 and is taken.
    const QString preset = stored.size() >= shortest_preset ? stored : SettingsFile::defaultDataPath(s);
    Label3[1]->setText(preset);
    // Any other reason why the preset cannot become the current folder is passed over.
    if (!QDir::setCurrent(preset) && !QFileInfo(preset).isDir()) message(msg_data_path_missing, QString());
    // Read back instead of using the preset: if the change failed, the lists open at the folder
    // that is still current, while Label3[1] shows the preset.
    const QString current = QDir::currentPath();
    Drive1->selectDriveOf(current);
    Dir1->setPath(current);
    Label3[2]->clear();
    // Nothing is chosen yet; openFolder enables the button together with filling Label3[2].
    Command1[1]->setEnabled(false);
}

// Shared by both lists. If the folder cannot be opened, the candidate and the button stay as they
// were.
void datenpfad::openFolder(const QString& folder) {
    if (Dir1->setPath(folder)) {
        Label3[2]->setText(Dir1->path());
        Command1[1]->setEnabled(true);
    }
    // Runs after a failure as well, so the drive list matches the folder list again, for example
    // after picking a drive that cannot be read.
    Drive1->selectDriveOf(Dir1->path());
}

void datenpfad::Drive1_Change() {
    openFolder(Drive1->drive());
}

void datenpfad::Dir1_Click(int row) {
    const QString entry = Dir1->entryPath(row);
    // A row without a path is ignored.
    if (!entry.isEmpty()) openFolder(entry);
}

void datenpfad::Command1_Click(int Index) {
    if (Index == 2) {
        close();
        return;
    }
    try {
        confirm();
    } catch (const RuntimeError&) {
        // A failure inside the confirmation leaves the window as it is.
    }
}

// The tests run before the question, so the user is not asked about a folder that would be
// refused. Each early return leaves the window open for another choice.
void datenpfad::confirm() {
    const QString folder = trimBlanks(Label3[2]->text());
    if (folder.isEmpty()) return;
    if (!storableDataPath(folder)) {
        message(msg_data_path_unstorable, folder);
        return;
    }
    // Only the cancel button stops here; any other answer goes on to store the folder.
    if (message(msg_confirm_data_path, folder) == btn_cancel) return;
    Label3[1]->setText(folder);
    // Set before the write because inispeichern gets its data through the state. If the write
    // fails, the new folder stays in the settings in memory and the window stays open.
    s.settings[skey::data_path] = folder;
    if (!SettingsFile::inispeichern(s, SettingsFile::companyLinesToKeep(s))) {
        message(msg_settings_not_saved, QDir::toNativeSeparators(SettingsFile::filePath(s)));
        return;
    }
    message(msg_data_path_saved, QString());
    close();
}
