/*
 * Drives the whole program with random keys, clicks, pastes, drops and window changes until a
 * budget of actions is spent or something fails. The main loop runs one action, lets posted events
 * run and then checks the program's state. Modal windows, input boxes, file dialogs and the print
 * setup come back through responders, so an action can nest further actions inside itself, while a
 * queued tick serves popups whose loop blocks the main one. Choices are drawn from one seeded
 * generator, and the last actions are kept as a trail that a failure prints along with the seed.
 */
#include "robustness/monkey.h"

#include "messages/bb_msg.h"
#include "platform/platform.h"
#include "support/file_dialog_script.h"
#include "support/gui_state.h"
#include "support/input_script.h"
#include "support/modal_script.h"
#include "support/print_setup_script.h"
#include "support/windows.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"
#include "ui/tools/dimum.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTest>
#include <algorithm>
#include <exception>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// A modal window is answered at random this many times before every answer is tried in turn.
constexpr int random_rounds = 25;
// Modal windows opened from modal windows; the program's own chains are far shorter.
constexpr int deepest_nesting = 24;
// note drops the oldest entry beyond this number, so a failure lists at most the last 60 steps.
constexpr std::size_t trail_length = 60;

// Holds "actions,seed", for instance "5000,42"; fromEnvironment reads it.
const char* const kEnvironment = "VELTRONA_MONKEY";

// The literals hold umlauts and other characters beyond ASCII, so they are read as UTF-8.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Values as they are typed into the boxes of an analysis, and the texts a number reader meets at its
// edges.
const char* const kTypedValues[] = {"450", "7,5",   "12",  "2",  "0,3", "60",  "10",  "20",    "0,1", "1200",
                                    "8,9", "0,005", "3,5", "18", "1,5", "8,4", "25",  "7.25",  "350", "12,5",
                                    "0",   "0,0",   "14",  "90", "100", "4,3", "9,6", "0,001", "1",   "5000"};
// Several stand just past a limit: 2147483648 is one more than a signed 32-bit number holds,
// 9223372036854775808 one more than a signed 64-bit number, and 1,8E308 is beyond the largest
// double.
const char* const kNumberEdges[] = {"1E9223372036854775807",
                                    "-1E9223372036854775807",
                                    "1E-9223372036854775808",
                                    "1e308",
                                    "1,8E308",
                                    "1,7976931348623157E+308",
                                    "4,9E-324",
                                    "-0",
                                    ",",
                                    ".",
                                    "<",
                                    "<0,5",
                                    "<<1",
                                    "5-3",
                                    "5.",
                                    ",5",
                                    "0,00005",
                                    "99999999",
                                    "2147483648",
                                    "-2147483649",
                                    "9223372036854775808",
                                    "12,5.3",
                                    "1.000,5",
                                    "NaN",
                                    "inf",
                                    "-inf",
                                    "1E",
                                    "E5",
                                    "1e+",
                                    "0x1F",
                                    "1 000",
                                    "  7,5  ",
                                    "+3",
                                    "--1",
                                    "1E-400"};
// Quotes, commas and line breaks inside a text, characters outside Windows-1252, and blanks that
// are not the plain blank.
const char* const kWords[] = {"Probe \"A\"",
                              "\"",
                              "\"\"",
                              "a\"b,c\"d",
                              "Zeile 1\r\nZeile 2",
                              "\r\n",
                              "12\r\n",
                              "a\rb\nc",
                              "\t7,5\t",
                              "Ω",
                              "αβγ",
                              "中文",
                              "😀",
                              "\u2028",
                              "\u00A0",
                              "Kühlkreis Süd",
                              "ÄÖÜäöüß",
                              "€ µ ° ² ½",
                              "Heizkreis 2|B",
                              "C:\\Daten\\Probe 1.vla",
                              "../x",
                              "/etc/passwd",
                              "~!@#$%^&*()_+{}|:<>?",
                              "ende",
                              "999,0,0",
                              "enddat",
                              "endread"};
// "Ordner" is a folder that seedFiles creates, and "fehlt/Probe" lies in one that it does not
// create, so both are paths that cannot be opened as a file.
const char* const kFileNames[] = {"Probe 1",
                                  "Probe 1.vla",
                                  "Kessel 12.05.2023",
                                  "Kühlkreis Süd",
                                  "analysis.vla",
                                  "project.vlk",
                                  "Vergleich",
                                  "Vergleich.vlk",
                                  "Ω-Probe",
                                  "  Blank  ",
                                  "Zitat \"A\"",
                                  "Ordner",
                                  "fehlt/Probe",
                                  "Probe.txt",
                                  ".vla",
                                  "Kessel\\Süd",
                                  "€uro",
                                  "x",
                                  "",
                                  "druck.pdf"};

// The alphabet of random texts: printable ASCII, umlauts, characters of Windows-1252 beyond Latin-1,
// characters it cannot hold, and control characters.
const QString kAlphabet =
    u("0123456789,.<-+eE abcxyzABCXYZ\"'|;:_/\\ÄÖÜäöüß€‰–—„“”µ°²ΩαЖ中😀\t\r\n\x01\x1b\x7f");

// The menu's "Einfügen", by the text the toolkit gives it.
bool isPasteAction(const QAction* a) {
    // The text of a menu item may carry its shortcut behind a tab, which is cut off. The
    // comparison goes through the toolkit's own translation, so it holds in whatever language is
    // loaded.
    return a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
}

// The offscreen platform says what a window system would do for a window, and the test library what
// no control took; at a monkey's speed that is noise. Everything else is passed on.
QtMessageHandler& passedOn() {
    // The handler that was installed before; run stores it through the reference and puts it back
    // at the end.
    static QtMessageHandler h = nullptr;
    return h;
}
// A plain function, because the toolkit takes a function pointer as its message handler; the
// handler to pass on to therefore lives in a static. Both texts are dropped only as warnings.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support")) ||
                                 message.endsWith(QLatin1String("not accepted by receiving widget"))))
        return;
    if (passedOn()) passedOn()(type, context, message);
}

std::string text(const QString& s) {
    return s.toStdString();
}

// Names a widget for the trail by its class and, for buttons and labels, its text. Null is
// allowed, since a target can be gone by the time it is described.
QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        d += QStringLiteral(" \"") + b->text() + u'"';
    else if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        d += QStringLiteral(" \"") + l->text().left(20) + u'"';
    return d;
}

// Line breaks are written as \r and \n so that an action stays on one line of the trail. The cut
// is made before the escaping: a text of 41 characters shows its first 40 and then three dots.
QString shown(const QString& s) {
    QString v = s.left(40);
    v.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + v + (s.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}
} // namespace

// One key press: the code and modifiers of the event, the text the event carries, and a name that
// serves the trail alone.
struct Monkey::Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QString name;
};

// "5000,42" sets both numbers, "5000" keeps the default seed and ",42" keeps the default number of
// actions. A part that is no number, or a number of actions that is not above zero, leaves its
// default in place.
Monkey::Run Monkey::fromEnvironment(Run defaults) {
    const QString value = qEnvironmentVariable(kEnvironment);
    if (value.isEmpty()) return defaults;
    const QStringList parts = value.split(u',');
    Run r = defaults;
    bool ok = false;
    const long actions = parts.value(0).trimmed().toLong(&ok);
    if (ok && actions > 0) r.actions = actions;
    const unsigned long long seed = parts.value(1).trimmed().toULongLong(&ok);
    if (ok) r.seed = seed;
    return r;
}

// The seed is kept beside the generator because fail and summary print it for repeating the run.
Monkey::Monkey(unsigned long long seed) : rng_(seed), seed_(seed) {}

Monkey::~Monkey() = default;

// A number from 0 to n - 1. With n of 1 or less it gives 0 and draws nothing from the generator,
// so for an empty list it still returns 0, and a caller has to check for emptiness before using it
// as an index.
int Monkey::below(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

// below(100) gives 0 to 99, so chance(30) holds for the 30 values 0 to 29. Successive calls are
// separate draws, not shares of one roll.
bool Monkey::chance(int percent) {
    return below(100) < percent;
}

// The length counts draws, not UTF-16 units, so the result can be longer. Looking up the second
// half by the position of the first works while the alphabet holds one character with that first
// half.
QString Monkey::randomCharacters(int length) {
    QString s;
    for (int i = 0; i < length; ++i) {
        const QChar c = kAlphabet[below(static_cast<int>(kAlphabet.size()))];
        s += c;
        // A character beyond the basic plane comes whole.
        if (c.isHighSurrogate()) s += kAlphabet[kAlphabet.indexOf(c) + 1];
    }
    return s;
}

// Ten of the eleven rolls give a text directly and the last joins two more random texts. As a call
// leads to 2/11 further calls on average, the recursion ends.
QString Monkey::randomText() {
    switch (below(11)) {
    case 0:
    case 1:
        return u(kTypedValues[below(std::size(kTypedValues))]);
    case 2: {
        // A number of one to seven digits, perhaps with a sign, a comma or point, and up to six
        // more digits, such as "-48,305". The parts are drawn separately, so "12," with nothing
        // behind the comma comes up too.
        QString v = chance(20) ? QStringLiteral("-") : QString();
        for (int i = below(7) + 1; i > 0; --i)
            v += QChar(u'0' + below(10));
        if (chance(70)) v += chance(60) ? u',' : u'.';
        for (int i = below(7); i > 0; --i)
            v += QChar(u'0' + below(10));
        return v;
    }
    case 3: {
        // Between 15 and 414 digits, more than a double can hold exactly and, at the upper end,
        // more than its range. The comma can land before the first digit but not behind the last.
        QString digits;
        for (int i = 15 + below(400); i > 0; --i)
            digits += QChar(u'0' + below(10));
        if (chance(30)) digits.insert(below(static_cast<int>(digits.size())), u',');
        return digits;
    }
    case 4:
        return u(kNumberEdges[below(std::size(kNumberEdges))]);
    case 5:
        return u(kWords[below(std::size(kWords))]);
    case 6:
        return randomCharacters(below(40));
    case 7:
        return randomCharacters(100 + below(3000));
    case 8:
        // Zero to five blanks, so this may be the empty text as well.
        return QString(below(6), u' ');
    case 9:
        // A lone half of a surrogate pair, as a broken clipboard may hand over.
        return u("12") + QChar(0xD800) + u(",5");
    default:
        return randomText() + randomText();
    }
}

QString Monkey::randomFileName() {
    QString name = chance(70) ? u(kFileNames[below(std::size(kFileNames))]) : randomCharacters(1 + below(30));
    // A slash would lead into another folder, so "a/b" becomes "a_b"; names under "fehlt/" keep
    // theirs to reach a folder that is missing.
    if (!name.startsWith(QStringLiteral("fehlt/"))) name.replace(u'/', u'_');
    // The dialog hands back a file of the folder, never the folder or the one above it.
    if (name.isEmpty()) name = QStringLiteral(" ");
    // As a path these two would mean the folder itself and its parent.
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) name = QStringLiteral("punkt");
    return name;
}

Monkey::Key Monkey::randomKey() {
    using M = Qt::KeyboardModifier;
    // The toolkit's key codes for Latin-1 characters equal the code of the capital letter, so "a"
    // is sent as Key_A. A character such as "€" lies beyond 0xFF and goes as an unknown key; the
    // control then has just the text of the event to go by.
    const auto character = [](QChar c, Qt::KeyboardModifiers mods = {}) {
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() <= 0xFF ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        return Key{key, mods, QString(c), QString(c)};
    };
    // Digits take three of the twelve rolls, editing keys and control keys two each, and the other
    // kinds one each.
    switch (below(12)) {
    case 0:
    case 1:
    case 2:
        return character(QChar(u'0' + below(10)));
    case 3: {
        const QString separators = QStringLiteral(",.<-+eE ;");
        return character(separators[below(static_cast<int>(separators.size()))]);
    }
    case 4: {
        const QChar c(u'a' + below(26));
        // A capital comes with the shift modifier, as a keyboard would send it.
        return chance(30) ? character(c.toUpper(), M::ShiftModifier) : character(c);
    }
    case 5: {
        const QString special = u("äöüÄÖÜß€µ°²\"Ω中");
        return character(special[below(static_cast<int>(special.size()))]);
    }
    case 6: {
        // Shift+Tab arrives as a key code of its own, Backtab, and brings no text.
        const Key keys[] = {{Qt::Key_Return, {}, QStringLiteral("\r"), QStringLiteral("Return")},
                            {Qt::Key_Enter, M::KeypadModifier, QStringLiteral("\r"), QStringLiteral("Enter")},
                            {Qt::Key_Tab, {}, QStringLiteral("\t"), QStringLiteral("Tab")},
                            {Qt::Key_Backtab, M::ShiftModifier, QString(), QStringLiteral("Shift+Tab")}};
        return keys[below(std::size(keys))];
    }
    case 7: {
        const Key keys[] = {{Qt::Key_Up, {}, {}, QStringLiteral("Up")},
                            {Qt::Key_Down, {}, {}, QStringLiteral("Down")},
                            {Qt::Key_Left, {}, {}, QStringLiteral("Left")},
                            {Qt::Key_Right, {}, {}, QStringLiteral("Right")},
                            {Qt::Key_Home, {}, {}, QStringLiteral("Home")},
                            {Qt::Key_End, {}, {}, QStringLiteral("End")},
                            {Qt::Key_PageDown, {}, {}, QStringLiteral("PageDown")},
                            {Qt::Key_Left, M::ShiftModifier, {}, QStringLiteral("Shift+Left")}};
        return keys[below(std::size(keys))];
    }
    case 8:
    case 9: {
        const Key keys[] = {{Qt::Key_Space, {}, QStringLiteral(" "), QStringLiteral("Space")},
                            {Qt::Key_Backspace, {}, QStringLiteral("\b"), QStringLiteral("Backspace")},
                            {Qt::Key_Delete, {}, QStringLiteral("\x7f"), QStringLiteral("Delete")},
                            {Qt::Key_Escape, {}, QStringLiteral("\x1b"), QStringLiteral("Escape")},
                            {Qt::Key_Insert, {}, {}, QStringLiteral("Insert")}};
        return keys[below(std::size(keys))];
    }
    // The chances are tried one after another, so the letters at the end are reached in 0.85 * 0.9
    // * 0.9 * 0.9 * 0.9, about 56 of 100 cases.
    default: {
        // Control keys, with the control character the keyboard brings along.
        if (chance(15)) return {Qt::Key_Insert, M::ShiftModifier, {}, QStringLiteral("Shift+Insert")};
        if (chance(10))
            return {Qt::Key_Backspace, M::ControlModifier, QStringLiteral("\x7f"), "Ctrl+Backspace"};
        if (chance(10))
            return {Qt::Key_Z, M::ControlModifier | M::ShiftModifier, QString(QChar(26)), "Ctrl+Shift+Z"};
        if (chance(10)) return {Qt::Key(Qt::Key_F1 + below(12)), {}, {}, QStringLiteral("F-key")};
        if (chance(10))
            return {Qt::Key(Qt::Key_A + below(26)), M::AltModifier, {}, QStringLiteral("Alt+letter")};
        // sizeof counts the closing zero of the string as well, hence the minus one.
        const char letters[] = "ACVXZYBDHIJMU";
        const char c = letters[below(static_cast<int>(sizeof letters) - 1)];
        // Ctrl with a letter brings the control character with the letter's place in the alphabet:
        // C gives 3 and V gives 22.
        return {Qt::Key(c), M::ControlModifier, QString(QChar(c - 'A' + 1)),
                QStringLiteral("Ctrl+") + QChar(c)};
    }
    }
}

// The visible top-level windows, without popups, which openPopup finds, and without tooltips. With
// enabledOnly false the result also holds windows that are disabled while they wait for another
// one.
QList<QWidget*> Monkey::programWindows(bool enabledOnly) const {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        if (w->isVisible() && (w->isEnabled() || !enabledOnly)) windows.append(w);
    }
    // The toolkit keeps its windows in no particular order; the same seed picks the same window.
    std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        const int byClass = qstrcmp(a->metaObject()->className(), b->metaObject()->className());
        return byClass != 0 ? byClass < 0 : a->windowTitle() < b->windowTitle();
    });
    return windows;
}

// The popup that currently takes the input, or null; one that is still registered but no longer
// visible counts as none.
QWidget* Monkey::openPopup() const {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() ? popup : nullptr;
}

// The keyboard types into the focus of the active window.
QWidget* Monkey::keyTarget(QWidget* window) const {
    // The application's focus counts only if it lies in this window. Otherwise the key goes to the
    // widget the window remembers as its focus, and failing that to the window itself, so the
    // result is not null.
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == window) return f;
    if (QWidget* f = window->focusWidget()) return f;
    return window;
}

// Picks from the window and its visible, enabled children. The window is in the list from the
// start, whatever its focus policy, so the list cannot be empty. Children that belong to a window
// of their own are left out, because findChildren reaches into those too.
QWidget* Monkey::randomWidget(QWidget* window, bool focusable) {
    QList<QWidget*> found{window};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        if (focusable && w->focusPolicy() == Qt::NoFocus) continue;
        found.append(w);
    }
    return found[below(static_cast<int>(found.size()))];
}

// Writes one step to the trail, in the form "#12 depth 1 [QDialog] key Tab -> QLineEdit". Callers
// note a step before they carry it out, since the step may destroy the widget it names and a crash
// or exception should find it in the trail.
void Monkey::note(QWidget* where, const QString& what) {
    const QString window = where ? describe(where->window()) : QStringLiteral("-");
    trail_.push_back(text(QStringLiteral("#%1 depth %2 [%3] ").arg(done_).arg(depth_).arg(window) + what));
    if (trail_.size() > trail_length) trail_.pop_front();
}

// Reports the first failure only; later ones mostly follow from it. The report does not leave the
// calling function: failed_ is what the loops and the answers to dialogs look at in order to wind
// down.
void Monkey::fail(const QString& why) {
    if (failed_) return;
    failed_ = true;
    std::ostringstream trail;
    for (const std::string& t : trail_)
        trail << "  " << t << '\n';
    ADD_FAILURE() << text(why) << "\nseed " << seed_ << ", action " << done_ << " of " << budget_
                  << "; the last actions:\n"
                  << trail.str();
}

// Runs one action; an exception that comes out of it has left an event handler of the program.
bool Monkey::guarded(const char* what, const std::function<void()>& action) {
    // deliveries_ tells inNestedLoop that an action is still running further up the stack. The
    // scope guard lowers it on the way out of an exception too; a count left too high would make
    // ticks act with no loop waiting.
    ++deliveries_;
    const auto delivered = qScopeGuard([this] { --deliveries_; });
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        fail(QStringLiteral("an exception left an event handler (%1): %2").arg(what, e.what()));
    } catch (...) {
        fail(QStringLiteral("an exception left an event handler (%1)").arg(what));
    }
    return false;
}

// Carries out one random action. It counts even when no window is there to act on, so the main
// loop reaches its budget in any case. The modal window is null at the top level.
void Monkey::act(QDialog* modal) {
    ++done_;
    guarded("action", [&] {
        // An open popup takes the input before other windows do, so it comes first; after it a
        // modal window shuts out the rest of the program.
        if (QWidget* popup = openPopup()) return actInPopup(popup);
        if (modal) return actIn(modal, modal);
        // The desktop closes, minimises and maximises a window that waits disabled as well.
        if (chance(2)) {
            const QList<QWidget*> all = programWindows(false);
            if (!all.isEmpty()) return windowManager(all[below(static_cast<int>(all.size()))]);
        }
        const QList<QWidget*> windows = programWindows();
        if (windows.isEmpty()) return;
        actIn(windows[below(static_cast<int>(windows.size()))], nullptr);
    });
}

void Monkey::actIn(QWidget* window, QDialog* modal) {
    // One roll is shared by the whole chain, so the differences are the shares: 38 keys, 8 bursts,
    // 10 pastes, 12 buttons, 8 other clicks, 5 menu items, 9 focus moves, 7 pointer events and 3
    // for the desktop. In a modal window the 5 for menu items go to focus moves.
    const int roll = below(100);
    // Half the typing goes into a box clicked into first, the rest wherever the focus is.
    if (roll < 56 && chance(50)) {
        // Moving the focus runs the handlers of the box that loses it, and these may close the
        // window, delete it or open a popup. The pointer turns null if the window is gone.
        const QPointer<QWidget> w = window;
        focusTextBox(window);
        if (!w || !w->isVisible() || openPopup()) return;
    }
    if (roll < 38) return pressKey(window, randomKey());
    if (roll < 46) return typeBurst(window);
    if (roll < 56) return paste(window);
    if (roll < 68) return clickButton(window);
    if (roll < 76) return clickSomething(window);
    if (roll < 81 && !modal) return triggerMenuItem(window);
    if (roll < 90) return moveFocus(window, modal);
    if (roll < 97) return pointerEvent(window);
    windowManager(window);
}

// A popup takes every key and click until it closes: a menu, the list of a drop-down box, the calendar
// of the date picker.
void Monkey::actInPopup(QWidget* popup) {
    // A fifth of the rolls close the popup, so a chain of popups comes to an end. In a menu the
    // next 40 choose an enabled item; a menu without one falls through to the clicks and keys
    // below.
    const int roll = below(100);
    if (roll < 20) {
        note(popup, QStringLiteral("popup closed"));
        popup->close();
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(popup); menu && roll < 60) {
        QList<QAction*> actions;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled()) actions.append(a);
        if (!actions.isEmpty()) {
            QAction* a = actions[below(static_cast<int>(actions.size()))];
            note(popup, QStringLiteral("menu item ") + shown(a->text()));
            // The click goes to the item's place in the menu, so the menu closes and triggers the
            // item as it does under a mouse.
            return click(menu, Qt::LeftButton, menu->actionGeometry(a).center());
        }
    }
    if (roll < 75) return clickSomething(popup);
    const Key keys[] = {{Qt::Key_Down, {}, {}, QStringLiteral("Down")},
                        {Qt::Key_Up, {}, {}, QStringLiteral("Up")},
                        {Qt::Key_Return, {}, QStringLiteral("\r"), QStringLiteral("Return")},
                        {Qt::Key_Escape, {}, QStringLiteral("\x1b"), QStringLiteral("Escape")},
                        {Qt::Key_Right, {}, {}, QStringLiteral("Right")},
                        {Qt::Key_PageUp, {}, {}, QStringLiteral("PageUp")}};
    // Mostly keys that move through a list or leave it, so that entries get chosen by keyboard
    // too.
    pressKey(popup, chance(70) ? keys[below(std::size(keys))] : randomKey());
}

void Monkey::pressKey(QWidget* window, const Key& key) {
    // The press can destroy its target, for instance when Return closes a dialog; the release is
    // then left out.
    QPointer<QWidget> target = keyTarget(window);
    note(target, QStringLiteral("key ") + key.name + QStringLiteral(" -> ") + describe(target));
    QTest::sendKeyEvent(QTest::Press, target, key.key, key.text, key.modifiers);
    if (target) QTest::sendKeyEvent(QTest::Release, target, key.key, key.text, key.modifiers);
}

// Typing fast: a value, a word or a run of keys without a pause.
void Monkey::typeBurst(QWidget* window) {
    // One third each: a plausible value, a random text cut to 60 characters, or up to twelve
    // random characters.
    const int roll = below(3);
    const QString typed = roll == 0   ? u(kTypedValues[below(std::size(kTypedValues))])
                          : roll == 1 ? randomText().left(60)
                                      : randomCharacters(1 + below(12));
    note(window, QStringLiteral("types ") + shown(typed));
    QPointer<QWidget> w = window;
    for (const QChar c : typed) {
        // Looked at again for each character, because the one before may have closed the window or
        // opened a popup that now takes the keyboard.
        if (!w || !w->isVisible() || openPopup()) return;
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() <= 0xFF ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        // The target is found afresh each time: a tab or line break within the text can move the
        // focus, and the rest is then typed into the next box, as with a real keyboard.
        QWidget* target = keyTarget(w);
        QPointer<QWidget> guard = target;
        QTest::sendKeyEvent(QTest::Press, target, key, QString(c), {});
        if (guard) QTest::sendKeyEvent(QTest::Release, target, key, QString(c), {});
    }
}

void Monkey::paste(QWidget* window) {
    // The text goes to the clipboard and, where the platform has one, to the mouse selection, from
    // which the middle button pastes. One of five ways of getting it into the program follows.
    const QString clip = randomText();
    QGuiApplication::clipboard()->setText(clip);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(clip, QClipboard::Selection);
    QPointer<QWidget> target = keyTarget(window);
    switch (below(5)) {
    case 0:
        note(target, QStringLiteral("Ctrl+V of ") + shown(clip));
        return pressKey(window,
                        {Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), QStringLiteral("Ctrl+V")});
    case 1:
        note(target, QStringLiteral("Shift+Insert of ") + shown(clip));
        return pressKey(window, {Qt::Key_Insert, Qt::ShiftModifier, {}, QStringLiteral("Shift+Insert")});
    case 2: {
        // The context menu's "Einfügen".
        QWidget* box = randomWidget(window, true);
        QWidget* receiver = box;
        // A scrolling control takes mouse and context menu events on its viewport, not on its
        // outer frame.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) receiver = area->viewport();
        note(box, QStringLiteral("context menu Einfügen of ") + shown(clip) + QStringLiteral(" in ") +
                      describe(box));
        box->setFocus(Qt::MouseFocusReason);
        const QPoint at = receiver->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QCoreApplication::sendEvent(receiver, &menuEvent);
        // A menu that was opened without waiting is still on the screen here. If it offers no
        // enabled paste item it is closed, so that it does not swallow the next action.
        if (auto* menu = qobject_cast<QMenu*>(openPopup())) {
            for (QAction* a : menu->actions())
                if (isPasteAction(a) && a->isEnabled())
                    return click(menu, Qt::LeftButton, menu->actionGeometry(a).center());
            menu->close();
        }
        return;
    }
    case 3:
        note(target, QStringLiteral("middle button pastes ") + shown(clip));
        if (target) click(target, Qt::MiddleButton, target->rect().center());
        return;
    default:
        drop(randomWidget(window), clip);
    }
}

// Another program's text dropped onto a control.
void Monkey::drop(QWidget* target, const QString& dropped) {
    // Sends the three events of a drag in their order: enter, move, drop. The data lives on the
    // stack until the last one is delivered, as the events hold just a pointer to it.
    QWidget* receiver = target;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
    note(target, QStringLiteral("drops ") + shown(dropped) + QStringLiteral(" on ") + describe(target));
    QMimeData mime;
    mime.setText(dropped);
    const QPointF at = QRectF(receiver->rect()).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QPointer<QWidget> guard = receiver;
    QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(receiver, &enter);
    // A control that does not accept the entering drag gets no move and no drop, as in a real
    // drag.
    if (!guard || !enter.isAccepted()) return;
    QDragMoveEvent move(at.toPoint(), actions, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(receiver, &move);
    if (!guard) return;
    QDropEvent dropEvent(at, actions, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(receiver, &dropEvent);
}

void Monkey::click(QWidget* target, Qt::MouseButton button, QPoint at, bool twice) {
    // Handlers run within the press and the release, so the target is checked after each of them
    // before it is used again. A double click follows a complete single one.
    QPointer<QWidget> guard = target;
    QTest::mousePress(target, button, {}, at);
    if (!guard) return;
    QTest::mouseRelease(target, button, {}, at);
    if (!twice || !guard) return;
    QTest::mouseDClick(target, button, {}, at);
}

void Monkey::clickSomething(QWidget* window) {
    QWidget* target = randomWidget(window);
    // A point from the corner 0,0 to width - 1, height - 1, in the target's own coordinates. The
    // lower bound of 1 covers widgets without any extent.
    const QPoint at(below(std::max(1, target->width())), below(std::max(1, target->height())));
    const int roll = below(100);
    const Qt::MouseButton button = roll < 88   ? Qt::LeftButton
                                   : roll < 94 ? Qt::RightButton
                                               : Qt::MiddleButton;
    const bool twice = chance(12);
    note(target, QStringLiteral("%1 click at %2,%3 on ")
                         .arg(twice ? QStringLiteral("double") : QStringLiteral("single"))
                         .arg(at.x())
                         .arg(at.y()) +
                     describe(target));
    click(target, button, at, twice);
}

// Whatever offers itself to be clicked: a button, a control with a clicked signal (a picture, a column
// header), or one under the pointing hand (the "löschen" of the header dialog).
void Monkey::clickButton(QWidget* window) {
    // Clickable controls are recognised by their signals in the meta-object, so new kinds of
    // buttons are found without being listed here.
    QList<QWidget*> buttons;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        const bool clickable =
            w->metaObject()->indexOfSignal("clicked()") >= 0 ||
            w->metaObject()->indexOfSignal("clicked(bool)") >= 0 ||
            (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
        if (clickable) buttons.append(w);
    }
    // A window without any such control still gets a click, so the roll is not lost.
    if (buttons.isEmpty()) return clickSomething(window);
    QWidget* b = buttons[below(static_cast<int>(buttons.size()))];
    note(b, QStringLiteral("clicks ") + describe(b));
    click(b, Qt::LeftButton, b->rect().center());
}

// A menu item of the window's menu bar, chosen as a click or a key would choose it.
void Monkey::triggerMenuItem(QWidget* window) {
    // Goes one level deep: the entries of each top menu are candidates, and so are top entries
    // without a menu. An entry that opens a submenu counts as an item itself; what lies below it
    // is not collected.
    QList<QAction*> items;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            if (QMenu* menu = a->menu()) {
                for (QAction* item : menu->actions())
                    if (!item->isSeparator() && item->isVisible() && item->isEnabled()) items.append(item);
            } else if (a->isVisible() && a->isEnabled()) {
                items.append(a);
            }
        }
        if (chance(25)) {
            // The menu opened with the mouse; the next actions go to it.
            QList<QAction*> top = bar->actions();
            if (top.isEmpty()) continue;
            QAction* a = top[below(static_cast<int>(top.size()))];
            note(bar, QStringLiteral("opens menu ") + shown(a->text()));
            return click(bar, Qt::LeftButton, bar->actionGeometry(a).center());
        }
    }
    if (items.isEmpty()) return clickSomething(window);
    QAction* a = items[below(static_cast<int>(items.size()))];
    note(window, QStringLiteral("menu item ") + shown(a->text()));
    // Triggered directly, without opening the menu. The item's handler runs before this returns,
    // including any dialog it opens.
    a->trigger();
}

void Monkey::focusTextBox(QWidget* window) {
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            boxes.append(w);
    }
    // A window without text boxes is left as it is; the caller then types into whatever has the
    // focus.
    if (boxes.isEmpty()) return;
    QWidget* box = boxes[below(static_cast<int>(boxes.size()))];
    note(box, QStringLiteral("clicks into ") + describe(box));
    // The window is activated first, because a widget receives the keyboard focus only in the
    // active window.
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    box->setFocus(Qt::MouseFocusReason);
}

void Monkey::moveFocus(QWidget* window, QDialog* modal) {
    // At the top level 25 activate a window, 10 leave the program, 7 clear the focus and 58 set
    // it. In a modal window no other window may be activated, so the first 25 go to leaving the
    // program, which makes 35.
    const int roll = below(100);
    if (roll < 25 && !modal) {
        const QList<QWidget*> windows = programWindows();
        QWidget* other = windows[below(static_cast<int>(windows.size()))];
        note(other, QStringLiteral("activates the window"));
        QApplication::setActiveWindow(other);
        return;
    }
    if (roll < 35) {
        // To another program and back.
        note(window, QStringLiteral("leaves for another program"));
        QApplication::setActiveWindow(nullptr);
        // In the other cases the program stays inactive until a later step activates one of its
        // windows, so keys also meet a window that has lost its focus.
        if (chance(70)) QApplication::setActiveWindow(window);
        return;
    }
    if (roll < 42) {
        if (QWidget* f = QApplication::focusWidget()) {
            // Clearing the focus makes a box run what it does on losing it, with no other box
            // gaining it.
            note(f, QStringLiteral("focus cleared from ") + describe(f));
            f->clearFocus();
        }
        return;
    }
    QWidget* target = randomWidget(window, true);
    // The reason is passed to the control's focus handler, which may treat a tab differently from
    // a click.
    const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason,
                                       Qt::OtherFocusReason, Qt::ShortcutFocusReason};
    note(target, QStringLiteral("focus to ") + describe(target));
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    target->setFocus(reasons[below(std::size(reasons))]);
}

void Monkey::pointerEvent(QWidget* window) {
    QWidget* target = randomWidget(window);
    QWidget* receiver = target;
    // The events are sent straight to the receiver, without the toolkit's search for the widget
    // under the pointer, so the viewport has to be chosen here.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
    const QPointF at(below(std::max(1, receiver->width())), below(std::max(1, receiver->height())));
    const QPointF global = receiver->mapToGlobal(at);
    switch (below(3)) {
    case 0: {
        note(target, QStringLiteral("mouse moves over ") + describe(target));
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(receiver, &move);
        return;
    }
    case 1: {
        note(target, QStringLiteral("wheel over ") + describe(target));
        // A turn of 120 is one notch of an ordinary wheel, forwards or backwards.
        const QPoint turn(0, chance(50) ? 120 : -120);
        QWheelEvent wheel(at, global, QPoint(), turn, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(receiver, &wheel);
        return;
    }
    default: {
        note(target, QStringLiteral("context menu on ") + describe(target));
        // A menu asked for by keyboard and one asked for by mouse reach the same handler with a
        // different reason.
        QContextMenuEvent menu(chance(50) ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard,
                               at.toPoint(), global.toPoint());
        QCoreApplication::sendEvent(receiver, &menu);
    }
    }
}

// What the desktop does to a window: its close box, or minimising and maximising it.
void Monkey::windowManager(QWidget* window) {
    if (chance(60)) {
        note(window, QStringLiteral("close box"));
        // Goes through the window's close event, so the program can refuse or ask first, as it can
        // for a real close box.
        window->close();
        return;
    }
    const Qt::WindowState states[] = {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen};
    note(window, QStringLiteral("window state changed"));
    window->setWindowState(states[below(std::size(states))]);
}

void Monkey::closePopups() {
    // Closing a popup can bring up the one that opened it, so this goes on until none is left. The
    // limit of ten keeps a popup that does not close from holding the run here.
    for (int i = 0; i < 10; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        popup->close();
    }
}

void Monkey::answerModal(QDialog& dialog) {
    // Works a modal window until it is no longer visible. An action in it may open another modal
    // window, which comes back here, so depth_ and answering_ form a stack; the scope guard takes
    // this window off on each way out. answering_ also tells inNestedLoop which modal windows are
    // being looked after.
    ++modals_;
    ++depth_;
    answering_.append(&dialog);
    const auto leave = qScopeGuard([this] {
        --depth_;
        answering_.removeLast();
    });
    note(&dialog, QStringLiteral("modal window opens"));
    // The failure sets failed_, so the first round below hides this window, and the windows
    // beneath it follow as their loops see the same flag.
    if (depth_ > deepest_nesting) {
        fail(QStringLiteral("modal windows nest more than %1 deep").arg(deepest_nesting));
    }
    QApplication::setActiveWindow(&dialog);
    // Rounds 0 to 24 do up to five random actions and then give one random answer. Round 25 tries
    // the answers one after another, and a window that is still open after that counts as a
    // failure.
    for (int round = 0; dialog.isVisible(); ++round) {
        if (failed_) {
            dialog.hide();
            return;
        }
        if (round == random_rounds) {
            if (!closesWithSomeAnswer(dialog)) {
                fail(QStringLiteral("no answer closes the modal window ") + shown(dialog.windowTitle()));
                dialog.hide();
            }
            return;
        }
        // With the budget spent there are no more random actions, but the answers go on, since the
        // window still has to close before the action that opened it can return.
        for (int i = overBudget() ? 0 : below(6); i > 0 && dialog.isVisible() && !failed_; --i) {
            act(&dialog);
            settle(false);
        }
        if (!dialog.isVisible() || failed_) continue;
        // A popup left open by the actions would take the answer in place of the dialog.
        closePopups();
        guarded("answer", [&] { answerOnce(dialog); });
        settle(false);
    }
}

// A button, Escape, the close box, or a click on the window.
void Monkey::answerOnce(QDialog& dialog) {
    // An answer counts as an action. Of 100 rolls 70 press a button, 15 press Escape, 10 use the
    // close box and 5 click anywhere.
    ++done_;
    const int roll = below(100);
    if (roll < 70) return clickButton(&dialog);
    if (roll < 85) {
        note(&dialog, QStringLiteral("answers with Escape"));
        return pressKey(&dialog, {Qt::Key_Escape, {}, QStringLiteral("\x1b"), QStringLiteral("Escape")});
    }
    if (roll < 95) {
        note(&dialog, QStringLiteral("answers with the close box"));
        dialog.close();
        return;
    }
    clickSomething(&dialog);
}

// Every answer in turn: each button, Escape, the close box, a click on the window.
bool Monkey::closesWithSomeAnswer(QDialog& dialog) {
    // The buttons are collected before the first click, and a click may delete some of them; the
    // guarded pointers then turn null and are skipped.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        buttons.append(b);
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!dialog.isVisible()) return true;
        // Checked at its turn, not when collected, because an earlier button may have enabled or
        // hidden this one.
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        note(b, QStringLiteral("tries ") + describe(b));
        guarded("answer", [&] { click(b, Qt::LeftButton, b->rect().center()); });
        settle(false);
    }
    if (!dialog.isVisible()) return true;
    guarded("answer", [&] {
        note(&dialog, QStringLiteral("tries Escape, the close box and a click"));
        pressKey(&dialog, {Qt::Key_Escape, {}, QStringLiteral("\x1b"), QStringLiteral("Escape")});
        // Each further attempt is made only while the window is still open, so a window that gave
        // way to Escape is not closed a second time.
        if (dialog.isVisible()) dialog.close();
        if (dialog.isVisible()) click(&dialog, Qt::LeftButton, dialog.rect().center());
    });
    settle(false);
    return !dialog.isVisible();
}

// An empty optional stands for cancelling. After a failure or with the budget spent it is the only
// answer, so that nested windows unwind quickly.
std::optional<QString> Monkey::answerInput(QInputDialog& box) {
    ++done_;
    if (failed_ || overBudget() || chance(30)) {
        note(&box, QStringLiteral("input box cancelled"));
        return std::nullopt;
    }
    const QString typed = randomText();
    note(&box, QStringLiteral("input box answered ") + shown(typed));
    return typed;
}

// A file of the monkey's folder, never one outside it.
QString Monkey::insideFiles(const QString& name) const {
    // Not QDir::filePath: a name that begins with ":" would come back as a resource path of its own.
    const QString path = files_.path() + u'/' + name;
    // The cleaned path has each ".." resolved, so "../x" no longer begins with the folder and is
    // caught. The slash in the comparison keeps out a neighbouring folder whose name merely starts
    // the same way. The path handed back is the uncleaned one, so odd spellings still reach the
    // program.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(files_.path() + u'/')) {
        ADD_FAILURE() << "the monkey would leave its folder: " << text(path);
        return QDir(files_.path()).filePath(QStringLiteral("x"));
    }
    return path;
}

std::optional<QString> Monkey::answerFileDialog(const platform::FileDialogCall& call) {
    ++done_;
    if (failed_ || overBudget() || chance(25)) {
        note(nullptr, QStringLiteral("file dialog cancelled"));
        return std::nullopt;
    }
    QString path;
    // Opening takes something that exists in 85 of 100 cases; the rest, and dialogs of another
    // kind, get a made-up name, which may or may not exist.
    if (call.kind == platform::FileDialogKind::open && chance(85)) {
        // The folder is listed at the time of the call, so files the program has saved during the
        // run are offered too, and so are subfolders.
        QStringList files;
        for (const QString& f :
             QDir(files_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files.append(f);
        path = files.isEmpty() ? insideFiles(QStringLiteral("fehlt.vla"))
                               : insideFiles(files[below(static_cast<int>(files.size()))]);
    } else {
        path = insideFiles(randomFileName());
    }
    // The trail shows the path from the folder on, as the folder's own name differs from run to
    // run.
    note(nullptr, QStringLiteral("file dialog answered ") + shown(path.mid(files_.path().size())));
    return path;
}

// A printout goes to a PDF file of the monkey's folder; the printer stays one of those.
bool Monkey::answerPrintSetup(QPrinter& printer) {
    // Returns false for a cancelled setup and true once the printer is set to a file.
    ++done_;
    if (failed_ || overBudget() || chance(40)) {
        note(nullptr, QStringLiteral("print setup cancelled"));
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The names go round from druck-0.pdf to druck-3.pdf, so the fifth printout writes over the
    // first and the folder does not fill up.
    printer.setOutputFileName(insideFiles(QStringLiteral("druck-%1.pdf").arg(printouts_++ % 4)));
    // In the other cases the printer keeps the orientation it has.
    if (chance(30)) printer.setPageOrientation(chance(50) ? QPageLayout::Landscape : QPageLayout::Portrait);
    note(nullptr, QStringLiteral("print setup to ") + printer.outputFileName().mid(files_.path().size()));
    return true;
}

void Monkey::tick() {
    // The chain of ticks ends here once run has cleared the flag.
    if (!ticking_) return;
    // The next tick is queued before the work of this one. inNestedLoop can itself end up in a
    // waiting event loop, for example when a menu item opens another menu, and that loop needs a
    // tick in its queue to be served.
    QMetaObject::invokeMethod(
        &ticks_, [this] { tick(); }, Qt::QueuedConnection);
    inNestedLoop();
}

void Monkey::inNestedLoop() {
    // Nothing of the program is running further up, so the event loop that delivered this tick is
    // not one that an action waits in.
    if (deliveries_ == 0) return;
    if (QWidget* popup = openPopup()) {
        // The idle count starts again whenever there is a popup to work on.
        idleTicks_ = 0;
        // Work on popups counts towards the budget too; once that is spent they are just closed,
        // which lets the waiting loop return.
        ++done_;
        if (failed_ || overBudget()) {
            popup->close();
            return;
        }
        guarded("popup", [&] { actInPopup(popup); });
        return;
    }
    // Modal windows shown through the platform layer are in answering_ while they are open. One
    // that is missing there would wait for an answer that does not come, so it is reported and
    // closed.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !answering_.contains(modal)) {
        fail(QStringLiteral("a modal window was shown past the platform layer: ") + describe(modal));
        modal->close();
        return;
    }
    // A loop that waits with nothing on the screen to answer.
    if (++idleTicks_ > 100000) fail(QStringLiteral("an event loop waits with nothing to answer"));
}

// Posted events run as the event loop would run them, in a modal window's loop as well; windows that
// closed for good go only at the top.
void Monkey::settle(bool topLevel) {
    guarded("posted events", [&] {
        // guarded has just raised the count. It is set to 0 while the events run, so that a tick
        // among them does not take this call for a loop the program waits in; the old value comes
        // back afterwards.
        const QScopedValueRollback<int> loop(deliveries_, 0);
        QCoreApplication::processEvents();
        // Inside a modal window the code that opened or closed a window may still be on the stack
        // and use it, so deletion waits for the top level.
        if (topLevel) deleteClosedWindows();
    });
}

void Monkey::afterTopLevelAction() {
    // Checks what should hold between two top-level actions, counts error reports, and replaces
    // the program when it has ended. The window pointers may be null and are tested before use.
    MainWindow* main = program_->main.get();
    // A report shows the error window, or changes its text while it is open.
    bb_msg* errorWindow = program_->errors.window();
    const QString report =
        errorWindow && errorWindow->isVisible() ? errorWindow->Label1[2]->text() : QString();
    // A report that stays on the screen over several actions counts once. When the window is
    // hidden the remembered text becomes empty, so the same error counts again the next time it
    // shows up.
    if (!report.isEmpty() && report != lastError_) {
        ++errorReports_[report];
        note(errorWindow, QStringLiteral("error window reports ") + shown(report));
    }
    lastError_ = report;
    // A disabled main window has to have the intro or the unit window open; with neither there
    // would be nothing the user could close to get it back.
    if (main && main->isVisible() && !main->isEnabled()) {
        const bool introOpen = main->intro() && main->intro()->isVisible();
        const bool unitOpen = main->unitWindow() && main->unitWindow()->isVisible();
        if (!introOpen && !unitOpen)
            fail(QStringLiteral("the main window waits for a window that is not open"));
    }
    // Without a visible main window there is nothing left to work with.
    bool restart = !main || main->isHidden();
    if (GuiState::endProgramCalls != endingsSeen_) {
        // The counter in GuiState keeps growing, so the endings since the last look are the
        // difference: from 3 to 5 adds two.
        endings_ += GuiState::endProgramCalls - endingsSeen_;
        endingsSeen_ = GuiState::endProgramCalls;
        note(nullptr, QStringLiteral("the program ends"));
        // An ending restarts the program half of the time; otherwise the run goes on with what the
        // ending has left, unless the main window is gone.
        restart = restart || chance(50);
    }
    // After a failure no new program is started; the loop in run stops and ends the present one.
    if (restart && !failed_) {
        ++restarts_;
        endProgram();
        startProgram();
    }
}

void Monkey::startProgram() {
    // The old program has to be gone by now, which is why endProgram comes first: the assignment
    // would build the new one while the old one still exists.
    program_ = std::make_unique<Program>();
    program_->start();
    // The temperature correction is not offered in the menu; its item is shown, as its tests show it.
    program_->main->mnu2_tk->setVisible(true);
    note(nullptr, QStringLiteral("the program starts"));
}

// What the ending does: every window closes, and then the program is gone.
void Monkey::endProgram() {
    guarded("ending", [&] {
        // The windows are closed while the program object still exists, because their close
        // handlers may use it. Windows that are due for deletion go last.
        closePopups();
        platform::closeEveryWindow();
        program_.reset();
        deleteClosedWindows();
    });
}

// Fills the folder with good sample files and damaged ones: a file cut in half, an empty one, one
// with a number beyond the range of a double, random bytes, and a single line of 200000 digits.
void Monkey::seedFiles() {
    const QDir folder(files_.path());
    for (const char* name : {"analysis.vla", "project.vlk", "vlrn.ini", "records.txt"})
        QFile::copy(QStringLiteral(VELTRONA_TEST_DATA "/") + QLatin1String(name),
                    folder.filePath(QLatin1String(name)));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    QFile sample(QStringLiteral(VELTRONA_TEST_DATA "/analysis.vla"));
    // Without the sample the text is empty, and the files derived from it come out empty or nearly
    // so.
    const QByteArray analysis = sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
    put(QStringLiteral("halb.vla"), analysis.left(analysis.size() / 2));
    put(QStringLiteral("leer.vla"), QByteArray());
    put(QStringLiteral("riesig.vla"), QByteArray(analysis).replace("350,\"350,0000\"", "1e999,\"1e999\""));
    // The first line is exchanged for a name that points two folders up; the rest of the analysis
    // stays as it was.
    put(QStringLiteral("name.vla"), "\"../../weg\"\r\n" + analysis.mid(analysis.indexOf('\n') + 1));
    QByteArray junk;
    // The bytes come from the seeded generator, so the same seed writes the same file, and the
    // loop moves the generator on before the first action.
    for (int i = 0; i < 2048; ++i)
        junk += static_cast<char>(below(256));
    put(QStringLiteral("binaer.vlk"), junk);
    put(QStringLiteral("zeile.vla"), QByteArray(200000, '7'));
    // answerFileDialog lists folders as well, so this one is at times chosen as if it were a file.
    folder.mkdir(QStringLiteral("Ordner"));
    // The program folder of the test process: the settings of an installation, and a manual to open.
    const QDir program(GuiState::programFolder);
    // QFile::copy does not replace an existing file, so settings already in the program folder
    // stay, while the manual below is written anew.
    QFile::copy(QStringLiteral(VELTRONA_TEST_DATA "/vlrn.ini"), program.filePath(QStringLiteral("vlrn.ini")));
    QFile manual(program.filePath(QStringLiteral("hb_vlrn.pdf")));
    if (manual.open(QIODevice::WriteOnly)) manual.write("%PDF-1.4\n");
}

void Monkey::run(long actions) {
    // Set before the first possible failure, since fail prints it.
    budget_ = actions;
    if (!files_.isValid()) return fail(QStringLiteral("no folder for the files"));
    seedFiles();
    const QString workingFolder = QDir::currentPath();
    // A file the program writes under a relative name lands in the monkey's folder; the old
    // working folder is restored at the end.
    QDir::setCurrent(files_.path());
    // A fixed day keeps the date from changing what the same seed does.
    platform::setToday(QDate(2024, 3, 5));
    // The responders hold a pointer to this object, so they must not outlive the run; the scope
    // guard below puts the scripted ones in their place.
    platform::setModalResponder([this](QDialog& d) { answerModal(d); });
    platform::setInputResponder([this](QInputDialog& box) { return answerInput(box); });
    platform::setFileDialogResponder(
        [this](const platform::FileDialogCall& call) { return answerFileDialog(call); });
    platform::setPrintSetupResponder([this](QPrinter& printer) { return answerPrintSetup(printer); });
    passedOn() = qInstallMessageHandler(quietPlatform);
    // Runs when the function is left, thus after endProgram, so windows that open while the
    // program ends are still answered by the monkey.
    const auto restore = qScopeGuard([&] {
        qInstallMessageHandler(passedOn());
        ModalScript::install();
        InputScript::install();
        FileDialogScript::install();
        PrintSetupScript::install();
        QDir::setCurrent(workingFolder);
        ticking_ = false;
    });
    // The counter belongs to the whole test process, so endings from before this run are not
    // counted.
    endingsSeen_ = GuiState::endProgramCalls;
    // The flag has to be set before the first tick, which would otherwise return without queueing
    // the next one.
    ticking_ = true;
    tick();

    startProgram();
    while (!overBudget() && !failed_) {
        act(nullptr);
        // Posted events run before the state is checked, so what the action left in the queue has
        // taken effect by then.
        settle(true);
        afterTopLevelAction();
    }
    // Also reached after a failure, so the program is taken down while the responders are still in
    // place.
    endProgram();
}

std::string Monkey::summary() const {
    // One line for the log: the numbers of the run, then each different error text with how often
    // it was reported.
    std::ostringstream s;
    s << done_ << " actions (seed " << seed_ << "), " << modals_ << " modal windows, " << endings_
      << " endings, " << restarts_ << " fresh programs";
    for (const auto& [report, count] : errorReports_)
        s << "; error window " << count << "x:" << text(report);
    return s.str();
}
