/*
 * Drives the data folder window with clicks and keys over a temporary folder tree and checks what
 * it shows, which messages it raises and what reaches the settings and the settings file. The
 * window and SettingsFile share the module state s, and the path of the settings file depends on
 * s. The stored folder has to be set before the window opens, because the preset is taken from it
 * then. A click in Dir1 opens a folder, puts it in Label3[2] and enables Command1[1]; that button
 * leads through a confirmation to the write, and a successful write closes the window. The last
 * test takes the same path from the main window's menu.
 */
#include "files/dateien.h"
#include "files/datenpfad.h"
#include "files/settings_file.h"
#include "messages/message_tables.h"
#include "messages/nachricht.h"
#include "platform/folder_lists.h"
#include "shared/fields.h"
#include "support/fakes.h"
#include "support/file_bytes.h"
#include "support/file_dialog_script.h"
#include "support/modal_script.h"
#include "support/sample_files.h"
#include "support/shown_messages.h"
#include "support/windows.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

#if defined(Q_OS_UNIX)
#include "support/file_size_limit.h"
#endif

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// A folder tree of its own: the program folder "prog" and a data folder "analysen" with two
// subfolders. The program's current folder is put back after each test.
class DataFolderChooser : public ::testing::Test {
protected:
    // The base path is made canonical because the temporary folder may lie behind a symbolic link,
    // while the current folder is reported resolved. The tests compare both as text.
    DataFolderChooser() {
        base_ = QFileInfo(tree_.path()).canonicalFilePath();
        // mkpath also creates the parents, so "analysen" comes into being with "analysen/2023".
        // There is no "prog/daten" yet; a test that needs that folder makes it itself.
        for (const char* folder : {"prog", "analysen/2023", "analysen/kunden"})
            QDir(base_).mkpath(QLatin1String(folder));
        s.app_path = path("prog");
    }
    // The body of the destructor runs before the members are destroyed, so the program has left
    // the tree by the time QTemporaryDir removes it.
    ~DataFolderChooser() override { QDir::setCurrent(previousFolder_); }

    // Labels, settings and messages are compared with these paths as text, so the separators have
    // to be those of the platform.
    QString path(const QString& inTree) const { return QDir::toNativeSeparators(base_ + u'/' + inTree); }
    QString path(const char* inTree) const { return path(QString::fromUtf8(inTree)); }
    QString iniPath() const { return SettingsFile::filePath(s); }

    void writeIni(const QByteArray& bytes) const { writeBytes(iniPath(), bytes); }
    QByteArray iniBytes() const { return fileBytes(iniPath()); }

    // The sample settings file with the data folder "analysen", read; its bytes.
    QByteArray loadSample() {
        // The exchange is made on bytes, since the file holds the umlaut as the single byte FC.
        // The path goes in as Latin-1, so the temporary folder must have a path without letters
        // outside that set.
        const QByteArray sample =
            sampleFile("vlrn.ini")
                .replace("C:\\Veltrona\\Daten f\xFCr Analysen", path("analysen").toLatin1());
        writeIni(sample);
        // Reading comes after writing, so s holds the folder "analysen" when the window opens. The
        // returned bytes let a test compare the file byte for byte later.
        SettingsFile::iniladen(s);
        return sample;
    }

    // The window as the menu opens it.
    QPointer<datenpfad> open() {
        // The window is deleted on its own some time after it closes, and the QPointer then turns
        // null, which is how the tests see it. A test that leaves the window open deletes it
        // itself.
        QPointer<datenpfad> w = new datenpfad(s, messages);
        w->show();
        return w;
    }

    // A click with the mouse on the entry of the folder list that shows name.
    static void clickEntry(datenpfad& w, const QString& name) {
        // The first entry with the name is taken, counted from the top, where the parent folders
        // stand.
        for (int row = 0; row < w.Dir1->count(); ++row) {
            QListWidgetItem* entry = w.Dir1->item(row);
            if (entry->text() != name) continue;
            // The click goes to a point in the visible part of the list, so an entry further down
            // has to be scrolled into view first. After the click the list may have been filled
            // anew, so entry is not used again.
            w.Dir1->scrollToItem(entry);
            QTest::mouseClick(w.Dir1->viewport(), Qt::LeftButton, {}, w.Dir1->visualItemRect(entry).center());
            return;
        }
        // A missing name marks the test as failed but does not end it.
        ADD_FAILURE() << "no entry " << name.toStdString();
    }

    static QStringList entries(const datenpfad& w) {
        QStringList names;
        for (int row = 0; row < w.Dir1->count(); ++row)
            names.append(w.Dir1->item(row)->text());
        return names;
    }

    // i counts the recorded messages from 0 since the last clear, and tz is the text the message
    // carries, such as a path.
    void expectShown(size_t i, int number, const QString& tz = QString()) const {
        expectFileMessage(messages, i, number, tz);
    }

    // The folder chosen in the lists and confirmed.
    void chooseAndConfirm(datenpfad& w, const QString& parent, const QString& name) {
        // ASSERT leaves only this function when it fails; the calling test goes on. The parent has
        // to be open first, because clickEntry finds only names that are in the list.
        ASSERT_TRUE(w.Dir1->setPath(parent));
        clickEntry(w, name);
        w.Command1[1]->click();
    }

    // Declared before messages, which is built from it; members are initialised in the order of
    // their declaration.
    x_Modul_VL s;
    RecordingMessageDisplay messages{s};

private:
    // Read while the members are initialised, before a test can move the current folder.
    QString previousFolder_ = QDir::currentPath();
    QTemporaryDir tree_;
    QString base_;
};
} // namespace

TEST_F(DataFolderChooser, ThePresetIsTheStoredFolderOrDatenInTheProgramFolder) {
    QDir(path("prog")).mkdir(QStringLiteral("daten"));
    writeBytes(path("analysen/notiz.txt"), "Notiz");
    const struct {
        const char* what;
        QString stored;
        QString preset;
        // The preset names no existing folder: it is still shown, one message tells of it, and the
        // current folder stays where it was.
        bool missing;
    } cases[] = {
        {"a stored folder", path("analysen/kunden"), path("analysen/kunden"), false},
        {"no settings file", QString(), path("prog/daten"), false},
        {"a drive root of three characters", QStringLiteral("C:\\"), path("prog/daten"), false},
        {"a stored folder that is gone", path("analysen/alt"), path("analysen/alt"), true},
        {"a file in place of the folder", path("analysen/notiz.txt"), path("analysen/notiz.txt"), true},
    };
    for (const auto& c : cases) {
        // Opening the window on an existing preset moves the current folder. Without this line the
        // round "a stored folder that is gone" would start in prog/daten, left by the round
        // before, and not in analysen/2023.
        ASSERT_TRUE(QDir::setCurrent(path("analysen/2023")));
        messages.shown.clear();
        s.settings[skey::data_path] = c.stored;
        QPointer<datenpfad> w = open();

        EXPECT_EQ(w->Label3[1]->text(), c.preset) << c.what;
        // The lists open on the program's current folder: the preset, or where it was before.
        const QString current = c.missing ? path("analysen/2023") : c.preset;
        EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()), current) << c.what;
        EXPECT_EQ(w->Dir1->path(), current) << c.what;
        EXPECT_EQ(w->Drive1->drive(), QDir::toNativeSeparators(QDir::rootPath())) << c.what;
        // The preset is not yet a choice: the label for the chosen folder is empty and the button
        // stays disabled until an entry is opened.
        EXPECT_EQ(w->Label3[2]->text(), QString()) << c.what;
        EXPECT_FALSE(w->Command1[1]->isEnabled()) << c.what;
        ASSERT_EQ(messages.shown.size(), c.missing ? 1u : 0u) << c.what;
        if (c.missing) expectShown(0, msg_data_path_missing);
        delete w;
    }
}

TEST_F(DataFolderChooser, WithoutADatenFolderTheDefaultPresetIsMissing) {
    // No settings file was written and prog has no subfolder "daten", so reading yields no folder
    // and the default preset points to nothing.
    SettingsFile::iniladen(s);
    QPointer<datenpfad> w = open();
    EXPECT_EQ(w->Label3[1]->text(), path("prog/daten"));
    ASSERT_EQ(messages.shown.size(), 1u);
    expectShown(0, msg_data_path_missing);
    EXPECT_TRUE(w->isVisible());
    delete w;
}

TEST_F(DataFolderChooser, ASingleClickOpensAParentOrASubfolderAndEnablesTheButton) {
    s.settings[skey::data_path] = path("analysen");
    QPointer<datenpfad> w = open();
    // The list runs from the root down through the parents to the open folder and then its
    // subfolders. How many parents there are depends on where the temporary folder lies, so only
    // the last three entries are compared.
    ASSERT_EQ(entries(*w).mid(entries(*w).size() - 3), (QStringList{"analysen", "2023", "kunden"}));
    EXPECT_EQ(w->Dir1->currentItem()->text(), QStringLiteral("analysen"));

    clickEntry(*w, QStringLiteral("kunden"));
    EXPECT_EQ(w->Dir1->path(), path("analysen/kunden"));
    EXPECT_EQ(entries(*w).last(), QStringLiteral("kunden"));
    EXPECT_EQ(w->Label3[2]->text(), path("analysen/kunden"));
    EXPECT_TRUE(w->Command1[1]->isEnabled());

    // This is the name of the folder holding both "prog" and "analysen", so the click goes one
    // level up. Its two subfolders then end the list.
    clickEntry(*w, QFileInfo(path("prog")).dir().dirName());
    EXPECT_EQ(w->Label3[2]->text(), QFileInfo(path("prog")).absolutePath());
    EXPECT_EQ(entries(*w).mid(entries(*w).size() - 2), (QStringList{"analysen", "prog"}));

    // A click on the folder's own entry chooses it as it is; Enter opens the current entry.
    clickEntry(*w, QStringLiteral("analysen"));
    clickEntry(*w, QStringLiteral("analysen"));
    EXPECT_EQ(w->Label3[2]->text(), path("analysen"));
    // The names are in row order, so the index of a name is its row. Enter then acts on that
    // current row.
    w->Dir1->setCurrentRow(static_cast<int>(entries(*w).indexOf(QStringLiteral("2023"))));
    QTest::keyClick(w->Dir1, Qt::Key_Return);
    EXPECT_EQ(w->Label3[2]->text(), path("analysen/2023"));
    delete w;
}

TEST_F(DataFolderChooser, ChoosingTheDriveOpensItsRoot) {
    s.settings[skey::data_path] = path("analysen");
    QPointer<datenpfad> w = open();
    ASSERT_GE(w->Drive1->count(), 1);
    // There may be only one drive, so no other could be picked. The signal is sent for the current
    // entry, as when the user picks the same one again.
    emit w->Drive1->activated(w->Drive1->currentIndex());
    EXPECT_EQ(w->Dir1->path(), w->Drive1->drive());
    EXPECT_EQ(w->Label3[2]->text(), w->Drive1->drive());
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    delete w;
}

TEST_F(DataFolderChooser, AFolderThatCannotBeReadLeavesTheListsAsTheyWere) {
    s.settings[skey::data_path] = path("analysen");
    QPointer<datenpfad> w = open();
    // The folder vanishes after the list was filled, so its entry is still there to be clicked.
    ASSERT_TRUE(QDir(path("analysen/kunden")).removeRecursively());
    clickEntry(*w, QStringLiteral("kunden"));
    EXPECT_EQ(w->Dir1->path(), path("analysen"));
    EXPECT_EQ(entries(*w).last(), QStringLiteral("kunden"));
    EXPECT_EQ(w->Label3[2]->text(), QString());
    EXPECT_FALSE(w->Command1[1]->isEnabled());

    // Second half: now a choice exists before the opening fails. The earlier choice,
    // analysen/2023, has to stay in the label with the button enabled, although the folder itself
    // is gone too.
    clickEntry(*w, QStringLiteral("2023"));
    ASSERT_TRUE(QDir(path("analysen")).removeRecursively());
    clickEntry(*w, QStringLiteral("analysen"));
    EXPECT_EQ(w->Label3[2]->text(), path("analysen/2023"));
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    delete w;
}

TEST_F(DataFolderChooser, TheConfirmationCancelledKeepsTheWindowOpenAndStoresNothing) {
    const QByteArray sample = loadSample();
    const x_Modul_VL before = s;
    QPointer<datenpfad> w = open();

    // The queued answer meets the confirmation. Tests that queue none have the confirmation
    // accepted.
    messages.answers = {btn_cancel};
    chooseAndConfirm(*w, path("analysen"), QStringLiteral("kunden"));
    ASSERT_EQ(messages.shown.size(), 1u);
    expectShown(0, msg_confirm_data_path, path("analysen/kunden"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Label3[1]->text(), before.settings[skey::data_path]);
    for (int key = 0; key <= 20; ++key)
        EXPECT_EQ(s.settings[key], before.settings[key]) << key;
    EXPECT_EQ(iniBytes(), sample);
    delete w;
}

TEST_F(DataFolderChooser, TheConfirmedFolderIsStoredWithTheFileOtherwiseUnchanged) {
    QByteArray sample = loadSample();
    const x_Modul_VL before = s;
    QPointer<datenpfad> w = open();

    chooseAndConfirm(*w, path("analysen"), QStringLiteral("kunden"));
    ASSERT_EQ(messages.shown.size(), 2u);
    expectShown(0, msg_confirm_data_path, path("analysen/kunden"));
    expectShown(1, msg_data_path_saved);
    // Closing does not delete the window at once; the pending deletion has to run before the
    // pointer can be null.
    deleteClosedWindows();
    EXPECT_TRUE(w.isNull());

    EXPECT_EQ(s.settings[skey::data_path], path("analysen/kunden"));
    for (int key = 0; key <= 20; ++key)
        if (key != skey::data_path) EXPECT_EQ(s.settings[key], before.settings[key]) << key;
    // replace changes sample itself, which is not needed afterwards. The expected file is the
    // sample with the new folder in place of the old one and no other byte changed.
    EXPECT_EQ(iniBytes(), sample.replace(path("analysen").toLatin1(), path("analysen/kunden").toLatin1()));

    // After a restart the save dialog starts in the folder, and the company line is the same.
    x_Modul_VL restarted;
    // The path of the settings file is derived from app_path, so it has to be set before the
    // settings are read.
    restarted.app_path = s.app_path;
    SettingsFile::iniladen(restarted);
    EXPECT_EQ(restarted.settings[skey::company_line], before.settings[skey::company_line]);
    EXPECT_EQ(restarted.settings[skey::company_parts], before.settings[skey::company_parts]);
    RecordingErrorReport errors;
    Dateien header(restarted, messages, errors);
    header.selectMode(Dateien::Mode::save_analysis);
    // Cancelling is enough here, because the start folder is already recorded when the save dialog
    // is called.
    FileDialogScript::expectSaveCancelled();
    header.Command1->click();
    EXPECT_EQ(FileDialogScript::lastCall().folder, path("analysen/kunden"));
}

// The company records are written back as the file holds them, also where company_parts does not hold
// them as the four lines of the joined form.
TEST_F(DataFolderChooser, TheCompanyRecordsOfTheFileStayAsTheyWere) {
    // A record is a number, a comma and a quoted text ended by CR LF. Blanks before the closing
    // quote belong to the text and have to survive the write.
    const QByteArray reserved = "1,\"\"\r\n2,\"\"\r\n3,\"a\"\r\n4,\"\"\r\n";
    const QByteArray company = "6,\"Zeile 2\"\r\n7,\"Zeile 3  \"\r\n8,\"Zeile 4\"\r\n";
    const struct {
        const char* what;
        QByteArray records;
        QByteArray after;
    } cases[] = {
        {"a company line holding a |", reserved + "5,\"Labor | Technik  \"\r\n" + company, ""},
        // A key that is no number ends the reading.
        {"settings read only in part", reserved + "5,\"Labor Technik  \"\r\n" + company, "x,\"\"\r\n"},
    };
    for (const auto& c : cases) {
        x_Modul_VL fresh;
        fresh.app_path = s.app_path;
        // Each round starts from an empty state, so nothing read in the round before can hide a
        // record that was not read. Only app_path is carried over, for the path of the settings
        // file.
        s = fresh;
        messages.shown.clear();
        writeIni(c.records + c.after);
        SettingsFile::iniladen(s);
        // The records above hold no data folder. Without this line the preset would be the missing
        // prog/daten, its message would come first, and the message at index 1 would be the
        // confirmation instead of the success.
        s.settings[skey::data_path] = path("analysen");
        const QString line = s.settings[skey::company_line];
        const QString parts = s.settings[skey::company_parts];
        QPointer<datenpfad> w = open();

        chooseAndConfirm(*w, path("analysen"), QStringLiteral("2023"));
        expectShown(1, msg_data_path_saved);
        // Records 9 to 12 are absent from the input and are added by the write, with the folder in
        // record 10 and the others empty. The record with the key x is not carried over.
        EXPECT_EQ(iniBytes(), c.records + "9,\"\"\r\n10,\"" + path("analysen/2023").toLatin1() +
                                  "\"\r\n11,\"\"\r\n12,\"\"\r\n")
            << c.what;
        EXPECT_EQ(s.settings[skey::company_line], line) << c.what;
        EXPECT_EQ(s.settings[skey::company_parts], parts) << c.what;
        deleteClosedWindows();
    }
}

TEST_F(DataFolderChooser, AFolderNameTheSettingsFileCannotHoldIsRefused) {
    const QByteArray sample = loadSample();
    const QString before = s.settings[skey::data_path];
    // A quotation mark would end the quoted text in the file too early, and the other two names
    // hold characters that Windows-1252 lacks.
    for (const char* name : {"Labor \"Nord\"", "Analysen Ω", "水"}) {
        messages.shown.clear();
        ASSERT_TRUE(QDir(path("analysen")).mkdir(q(name)));
        QPointer<datenpfad> w = open();
        chooseAndConfirm(*w, path("analysen"), q(name));

        // The single message is the refusal, so the name is checked before any confirmation is
        // asked.
        ASSERT_EQ(messages.shown.size(), 1u) << name;
        expectShown(0, msg_data_path_unstorable, path("analysen/") + q(name));
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(s.settings[skey::data_path], before) << name;
        EXPECT_EQ(w->Label3[1]->text(), before) << name;
        EXPECT_EQ(iniBytes(), sample) << name;
        delete w;
    }
    // Umlauts and the other letters of Windows-1252 are stored.
    EXPECT_TRUE(storableDataPath(q("C:\\Daten für Analysen\\Öl & Gas €")));
}

#if defined(Q_OS_UNIX)
TEST_F(DataFolderChooser, AFailedWriteIsToldAndTheFolderHoldsForThisRunOnly) {
    const QByteArray sample = loadSample();
    const x_Modul_VL before = s;
    QPointer<datenpfad> w = open();
    ASSERT_TRUE(w->Dir1->setPath(path("analysen")));
    clickEntry(*w, QStringLiteral("kunden"));
    {
        // The limit stands only for this block and is shorter than the settings file, so the write
        // behind the click breaks off.
        const FileSizeLimit limit(20);
        w->Command1[1]->click();
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    expectShown(1, msg_settings_not_saved, QDir::toNativeSeparators(iniPath()));
    EXPECT_TRUE(w->isVisible());
    // The file keeps its old bytes, while the settings and the preset label already hold the new
    // folder. The choice thus counts until the program ends.
    EXPECT_EQ(iniBytes(), sample);
    EXPECT_EQ(s.settings[skey::data_path], path("analysen/kunden"));
    EXPECT_EQ(w->Label3[1]->text(), path("analysen/kunden"));
    EXPECT_EQ(s.settings[skey::company_line], before.settings[skey::company_line]);
    EXPECT_EQ(s.settings[skey::company_parts], before.settings[skey::company_parts]);

    // Once the file can be written again, the same choice is stored.
    w->Command1[1]->click();
    // The messages were not cleared: 0 and 1 belong to the failed attempt, 2 is the confirmation
    // asked again and 3 the success.
    expectShown(3, msg_data_path_saved);
    deleteClosedWindows();
    EXPECT_TRUE(w.isNull());
    EXPECT_NE(iniBytes(), sample);
}
#endif

TEST_F(DataFolderChooser, TheMenuOpensOneWindowThatStaysUsableAndAbbrechenStoresNothing) {
    s.last_field = 0;
    NachrichtDisplay display{s};
    MainWindow main{s};
    main.attachMessages(display);
    main.show();
    // The main window has read the settings of the program folder.
    s.app_path = path("prog");
    s.settings[skey::data_path] = path("analysen");

    main.mnu2_pfad->trigger();
    ASSERT_EQ(openWindows<datenpfad>().size(), 1);
    datenpfad* first = openWindows<datenpfad>().front();
    EXPECT_EQ(first->windowTitle(), q("    Vorgabe des Speicherpfads für Analysen-Daten"));
    clickEntry(*first, QStringLiteral("kunden"));
    main.mnu2_pfad->trigger();
    // The second call of the menu finds the open window and keeps it, with the choice made before;
    // a new window would have an empty label.
    EXPECT_EQ(openWindows<datenpfad>(), QList<datenpfad*>{first});
    EXPECT_EQ(first->Label3[2]->text(), path("analysen/kunden"));

    // Qt passes the disabled state on to child widgets; this window must stay usable while the
    // main window is locked.
    main.setEnabled(false);
    EXPECT_TRUE(first->isEnabled());
    main.setEnabled(true);

    // The message window answers "abbrechen" to the confirmation.
    ModalScript::expectButton(QStringLiteral("abbrechen"));
    // The answer has to be prepared before this click, which returns only after the message window
    // has been closed.
    first->Command1[1]->click();
    EXPECT_TRUE(first->isVisible());

    // first must not be used once the window is deleted; the QPointer can still be asked.
    const QPointer<datenpfad> closed = first;
    first->Command1[2]->click();
    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(s.settings[skey::data_path], path("analysen"));
    EXPECT_FALSE(QFile::exists(iniPath()));

    // After closing, the menu builds a new window that knows nothing of the abandoned choice.
    main.mnu2_pfad->trigger();
    ASSERT_EQ(openWindows<datenpfad>().size(), 1);
    EXPECT_EQ(openWindows<datenpfad>().front()->Label3[2]->text(), QString());
    main.hide();
}
