#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

class Program;
class QDialog;
class QInputDialog;
class QPrinter;
class QWidget;
namespace platform {
struct FileDialogCall;
}

// A user who does anything at all, fast: random keys (digits, separators, letters, umlauts, Enter, Tab,
// the arrows, Space, Backspace, Escape, control keys), pastes of every kind of text, clicks on whatever
// is on the screen, menu items, focus moves and window closes, in every window of the program. Every
// modal window, input box, file dialog and print setup gets a random answer. Files go to a folder of
// its own, printouts to PDF files there.
//
// A fault fails the running test and stops the run: an exception that leaves an event handler, a modal
// window that no answer closes, or the main window left waiting for a window that is no longer open.
// A crash ends the test program. Every ending of the program is recorded; the monkey goes on with the
// same program or starts a fresh one.
class Monkey {
public:
    struct Run {
        long actions;
        unsigned long long seed;
    };
    // VELTRONA_MONKEY="actions" or "actions,seed" in place of the defaults.
    static Run fromEnvironment(Run defaults);

    explicit Monkey(unsigned long long seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void run(long actions);
    // One line: what the run did, and every report of the error window by its text.
    std::string summary() const;

private:
    struct Key;

    // Random choices.
    int below(int n);
    bool chance(int percent);
    QString randomText();
    QString randomCharacters(int length);
    QString randomFileName();
    Key randomKey();

    // The windows and widgets there are to act on.
    QList<QWidget*> programWindows(bool enabledOnly = true) const;
    QWidget* openPopup() const;
    QWidget* keyTarget(QWidget* window) const;
    QWidget* randomWidget(QWidget* window, bool focusable = false);

    // One action in a window (the top level: any window of the program; in a modal window: that one).
    void act(QDialog* modal);
    void actIn(QWidget* window, QDialog* modal);
    void actInPopup(QWidget* popup);
    void pressKey(QWidget* window, const Key& key);
    void typeBurst(QWidget* window);
    void paste(QWidget* window);
    void click(QWidget* target, Qt::MouseButton button, QPoint at, bool twice = false);
    void clickSomething(QWidget* window);
    void clickButton(QWidget* window);
    void triggerMenuItem(QWidget* window);
    void focusTextBox(QWidget* window);
    void moveFocus(QWidget* window, QDialog* modal);
    void pointerEvent(QWidget* window);
    void drop(QWidget* target, const QString& text);
    void windowManager(QWidget* window);
    void closePopups();

    // The answers.
    void answerModal(QDialog& dialog);
    void answerOnce(QDialog& dialog);
    bool closesWithSomeAnswer(QDialog& dialog);
    std::optional<QString> answerInput(QInputDialog& box);
    std::optional<QString> answerFileDialog(const platform::FileDialogCall& call);
    bool answerPrintSetup(QPrinter& printer);

    void tick();
    void inNestedLoop();
    void settle(bool topLevel);
    void afterTopLevelAction();
    void startProgram();
    void endProgram();
    void seedFiles();
    QString insideFiles(const QString& name) const;

    bool overBudget() const { return done_ >= budget_; }
    void note(QWidget* where, const QString& what);
    void fail(const QString& why);
    bool guarded(const char* what, const std::function<void()>& action);

    std::mt19937_64 rng_;
    unsigned long long seed_;
    QTemporaryDir files_;
    std::unique_ptr<Program> program_;
    long budget_ = 0;
    long done_ = 0;
    int depth_ = 0;
    // Events being delivered: a tick in this time comes from an event loop that a control started
    // itself (the context menu of the date picker runs one), which waits for the user. A tick is a
    // queued call that queues the next one first, so that every loop, one started by a tick's own
    // action as well, gets ticks (a timer would not fire again while its handler runs).
    int deliveries_ = 0;
    long idleTicks_ = 0;
    bool ticking_ = false;
    QObject ticks_;
    // The modal windows being answered, innermost last.
    QList<QDialog*> answering_;
    bool failed_ = false;
    int endingsSeen_ = 0;
    int printouts_ = 0;
    std::deque<std::string> trail_;

    long modals_ = 0;
    long endings_ = 0;
    long restarts_ = 0;
    QString lastError_;
    std::map<QString, int> errorReports_;
};
