/*
 * Fills, empties, saves and reloads a grid of stored analyses, one per column. Clicks enter
 * through Label1_Click and Command1_Click, which catch the RuntimeErrors of everything they call
 * and report them. A single analysis travels through the shared module state: the file procedure
 * leaves its name, date and texts there, and flex_ein copies them into a grid column. A project
 * reaches the columns directly, through the OverviewColumns interface. The Tag of a header decides
 * whether its column counts as loaded; colour, caption and button states have to be brought into
 * line with it separately.
 */
#include "files/analysen.h"

#include "files/analysis_file.h"
#include "files/dateien.h"
#include "messages/message_tables.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "shared/text.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

namespace {
using platform::arial;
using platform::setColours;
using platform::twipsRect;
using platform::twipsToPixels;

const QString kCaption = QStringLiteral("      Analysen-Übersicht     ");
const QString kTitle = QStringLiteral("Analysen-Übersicht");
const QString kDateRowTitle = QStringLiteral("Probe-Datum");
const QString kHeaderToolTip = QStringLiteral(" click -  für Analysen-Datei öffnen  ");
// The captions of the headers before anything is loaded, and of a header the program empties.
const QString kHeader1Caption = QStringLiteral("   Analyse laden ");
const QString kHeader2Caption = QStringLiteral("   Analyse laden");
const QString kHeaderCaption = QStringLiteral("  Analyse  laden");
const QString kEmptiedCaption = QStringLiteral("   Analyse   laden");
const QString kLoaded = QStringLiteral("1");
const QString kErrorLocationHeader = QStringLiteral(" analysen\\label1_click");
const QString kErrorLocationButton = QStringLiteral(" analysen\\command1_click");

// These numbers index Command1, kButtonCaptions and kButtonLefts alike, so a new button needs an
// entry in each; element 0 is a filler.
constexpr int close_button = 1;
constexpr int clear_button = 2;
constexpr int print_button = 3;
constexpr int save_project_button = 4;
constexpr int load_project_button = 5;
const QString kButtonCaptions[] = {QString(),
                                   QStringLiteral(" << schliessen"),
                                   QStringLiteral("alle Einträge  löschen"),
                                   QStringLiteral("ausdrucken "),
                                   QStringLiteral("speichern als Projekt"),
                                   QStringLiteral("Projekt laden")};
constexpr int kButtonLefts[] = {0, 450, 2837, 5224, 7611, 10000};

// The one place of the row layout of the analysis columns: entries of a two-digit field number, "-",
// a two-digit grid row and a comma. The pH from conductivity (field 10) has no row.
const QString kRowMap = QStringLiteral("01-01,02-02,03-03,04-04,05-05,06-06,20-08,21-09,22-10,23-11,24-12,"
                                       "25-13,26-14,07-16,08-17,09-18,11-20,12-21,13-22,14-23,15-24,");
// Five characters and the comma make one step, so the seventh entry, "20-08", starts at position
// 37. The rows in the map have to agree with those Form_Activate counts out from kRowGroups (1 to
// 6, 8 to 14, 16 to 18, 20 to 24), or values would stand beside the wrong names.
constexpr int row_map_step = 6;
constexpr int row_map_entry = 5;

// The groups of the names and units in the order of their rows; an empty row stands between two groups.
const std::vector<std::vector<int>> kRowGroups = {
    {field::lf, field::ph, field::temp, field::ks82, field::ks43, field::kb82},
    {field::se, field::kh, field::nkh, field::ca, field::mg, field::cl, field::fe},
    {field::ph_kskb, field::ph_ks82, field::ph25},
    {field::hco3, field::co3, field::co2_free, field::co2_excess, field::si},
};

const QColor kBlue(0, 0, 255);
const QColor kHeaderGrey(224, 224, 224);
const QColor kHeaderGreen(128, 255, 128);
const QColor kFrameGreen(192, 255, 192);
const QColor kFixedCells(192, 192, 192);
const QColor kFormBackground(0, 64, 128);
const QColor kWhite(255, 255, 255);

// Twips of the window design.
constexpr int grid_left = 400;
constexpr int grid_top = 1700;
constexpr int grid_width = 11920;
constexpr int grid_height = 7540;
constexpr int header_width = 980;
constexpr int header_height = 435;
constexpr int header_gap = 30;
constexpr int button_top = 9360;
constexpr int button_width = 2300;
constexpr int button_height = 360;
constexpr int name_width = 2900;
constexpr int unit_width = 900;
constexpr int analysis_width = 1000;
constexpr int quantity_row_height = 300;
constexpr int blank_row_height = 240;
constexpr int line_top = 1180;

// The picture of the window: a sheet of columns.
void drawGrid(QPainter& p, const QRectF& box) {
    const QRectF r = platform::decorationArea(p, box);
    p.setPen(QPen(kWhite, 1.5));
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(r);
    p.setBrush(kHeaderGreen);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / 5));
    p.setPen(QPen(kBlue, 1));
    for (int i = 1; i <= 3; ++i) {
        const double x = r.left() + r.width() * i / 4;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    // Starts at 2 because the edge at one fifth of the height is already drawn as the outline of
    // the header band.
    for (int i = 2; i <= 4; ++i) {
        const double y = r.top() + r.height() * i / 5;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

int wholeNumber(const QString& text) {
    return static_cast<int>(leadingNumber(text));
}
} // namespace

// Qt sends the release to the label that took the press even when the pointer has left it, so the
// rectangle test lets the user drag off the header to call the click off.
void ColumnHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

analysen::analysen(x_Modul_VL& state, const MainRowCaptions& main, MessageDisplay& messages,
                   ErrorReport& errors, QWidget* parent)
    : QWidget(parent, Qt::Window), s(state), main_(main), messages_(messages), errors_(errors) {
    // Qt deletes the window once it has closed, so it has to be created with new, and no pointer
    // to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setFixedSize(twipsToPixels(12720), twipsToPixels(10120));
    platform::setBackground(this, kFormBackground);
    buildControls();

    // Both loops start at 1: element 0 of Label1 and of Command1 stays null.
    for (int k = 1; k <= overview::columns; ++k)
        connect(Label1[k], &ColumnHeader::clicked, this, [this, k] { Label1_Click(k); });
    for (int i = close_button; i <= load_project_button; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Needs the widgets from buildControls, whose columns it sizes before the headers are placed.
    Form_Load();
}

void analysen::buildControls() {
    Image1 = new platform::Picture(drawGrid, this);
    Image1->setGeometry(twipsRect(400, 200, 1000, 850));

    Label4 = new QLabel(kTitle, this);
    Label4->setFont(arial(36));
    setColours(Label4, kWhite);
    Label4->move(twipsToPixels(1650), twipsToPixels(150));
    Label4->adjustSize();

    // One row more than last_row, because row 0 holds the sampling dates.
    MSFlexGrid1 = new QTableWidget(overview::last_row + 1, overview::grid_columns, this);
    MSFlexGrid1->setGeometry(twipsRect(grid_left, grid_top, grid_width, grid_height));
    MSFlexGrid1->setFont(arial(8));
    // The grid lines follow the grid's own background, not the window's.
    platform::setBackground(MSFlexGrid1, kFixedCells);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    // Without this Qt would raise the low blank rows to the minimum height of the style.
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(twipsToPixels(blank_row_height));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    // Each cell gets its item here, since cellText and setCellText treat a missing item as a
    // subscript error.
    for (int row = 0; row <= overview::last_row; ++row) {
        for (int column = 0; column < overview::grid_columns; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled);
            // Row 0 and the columns of names and units are the fixed cells of the grid.
            if (row == 0 || column <= 1) cell->setBackground(kFixedCells);
            MSFlexGrid1->setItem(row, column, cell);
        }
    }

    Frame2 = new QFrame(this);
    Frame2->setFrameStyle(QFrame::NoFrame);
    setColours(Frame2, Qt::black, kFrameGreen);
    const QString captions[] = {kHeader1Caption, kHeader2Caption};
    for (int k = 1; k <= overview::columns; ++k) {
        auto* label = new ColumnHeader(k <= 2 ? captions[k - 1] : kHeaderCaption, Frame2);
        label->setFont(arial(8));
        label->setWordWrap(true);
        label->setToolTip(kHeaderToolTip);
        Label1[k] = label;
        // Has to follow the assignment to Label1[k], because the colour is set through header(k),
        // which reads that array.
        setHeaderLoaded(k, false);
    }

    for (int i = close_button; i <= load_project_button; ++i) {
        Command1[i] = new QPushButton(kButtonCaptions[i], this);
        Command1[i]->setGeometry(twipsRect(kButtonLefts[i], button_top, button_width, button_height));
        Command1[i]->setFont(arial(9));
    }
    Command1[print_button]->setEnabled(false);
    Command1[save_project_button]->setEnabled(false);
}

// The headers stand directly above grid columns 2 to 9, wherever the grid's pixels put them.
void analysen::placeHeaders() {
    // Column positions count from the viewport, which lies inside the grid's frame, so the frame
    // width is added to get window coordinates.
    const int x0 = MSFlexGrid1->x() + MSFlexGrid1->frameWidth();
    const int gap = twipsToPixels(header_gap);
    const int height = twipsToPixels(header_height);
    const int left = x0 + MSFlexGrid1->columnViewportPosition(overview::gridColumnOf(1));
    const int last = overview::gridColumnOf(overview::columns);
    const int right = x0 + MSFlexGrid1->columnViewportPosition(last) + MSFlexGrid1->columnWidth(last);
    // The frame ends where the grid begins. In twips it is 435 + 2 x 30 = 495 high and so starts
    // at 1700 - 495 = 1205, just below the white line at 1180; a higher header would run into that
    // line.
    Frame2->setGeometry(left, MSFlexGrid1->y() - height - 2 * gap, right - left, height + 2 * gap);
    // 1000 - 980 = 20 twips stay free between neighbouring headers.
    const int narrower = twipsToPixels(analysis_width - header_width);
    for (int k = 1; k <= overview::columns; ++k) {
        const int column = overview::gridColumnOf(k);
        // The labels are children of Frame2, so its left edge is taken off the window coordinate.
        Label1[k]->setGeometry(x0 + MSFlexGrid1->columnViewportPosition(column) - left, gap,
                               MSFlexGrid1->columnWidth(column) - narrower, height);
    }
}

void analysen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(kWhite, 2));
    const int y = twipsToPixels(line_top);
    // Runs from 400 to 400 + 11920 = 12320 twips, which leaves the same margin of 400 on both
    // sides of the 12720 wide window.
    p.drawLine(twipsToPixels(grid_left), y, twipsToPixels(grid_left + grid_width), y);
}

void analysen::Form_Load() {
    QTableWidget* g = MSFlexGrid1;
    // The widths add up to 2900 + 900 + 8 x 1000 = 11800 twips and fit the 11920 of the grid;
    // wider columns would need a wider grid.
    g->setColumnWidth(0, twipsToPixels(name_width));
    g->setColumnWidth(1, twipsToPixels(unit_width));
    for (int column = 2; column < overview::grid_columns; ++column)
        g->setColumnWidth(column, twipsToPixels(analysis_width));
    QFont dateFont = g->font();
    dateFont.setPointSizeF(7);
    for (int column = 2; column < overview::grid_columns; ++column) {
        for (int row = 1; row <= overview::last_row; ++row)
            g->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QTableWidgetItem* date = g->item(0, column);
        date->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        date->setFont(dateFont);
        date->setForeground(kBlue);
    }
    for (int row = 0; row <= overview::last_row; ++row)
        g->item(row, 1)->setTextAlignment(Qt::AlignCenter);
    g->item(0, 0)->setForeground(kBlue);
    // Comes after the widths, because the headers take their positions and widths from the
    // finished columns.
    placeHeaders();
}

// The rows take the names and units of the main window as it shows them now. A failure while reading
// a caption ends the copying; the rows not reached keep their texts.
void analysen::Form_Activate() {
    QTableWidget* g = MSFlexGrid1;
    const int height = twipsToPixels(quantity_row_height);
    try {
        int row = 0;
        for (std::size_t group = 0; group < kRowGroups.size(); ++group) {
            // Steps over the empty row between two groups: the first group ends at row 6, so the
            // second begins at row 8.
            if (group > 0) ++row;
            for (int f : kRowGroups[group]) {
                ++row;
                g->item(row, 0)->setText(main_.quantityCaption(f));
                // A quantity without a unit button shows the text of its unit label instead.
                const auto button = main_.unitButtonCaption(f);
                g->item(row, 1)->setText(button ? *button : main_.unitLabelCaption(f));
                g->setRowHeight(row, height);
            }
        }
    } catch (const RuntimeError&) {
        return;
    }
    g->setRowHeight(0, height);
    g->setRowHeight(1, height);
    g->item(0, 0)->setText(kDateRowTitle);
}

bool analysen::event(QEvent* event) {
    // Closing a dialog opened from here activates the window again, so this runs often; it
    // rewrites names, units and row heights and leaves the analysis columns alone.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void analysen::report(const RuntimeError& e, const QString& location) {
    errors_.message(error_report, errorReportText(e.number(), location));
}

// Index 0 is a valid array element but a null pointer, so it is refused together with everything
// above 8. The exception ends in the report of the click handlers.
ColumnHeader* analysen::header(int k) const {
    if (k < 1 || k > overview::columns) throw RuntimeError(rt::subscript_out_of_range);
    return Label1[k];
}

// Changes the colour alone; the tag has to be set or cleared by the caller.
void analysen::setHeaderLoaded(int k, bool loaded) {
    setColours(header(k), kBlue, loaded ? kHeaderGreen : kHeaderGrey);
}

bool analysen::columnLoaded(int k) const {
    return header(k)->Tag == kLoaded;
}

QString analysen::columnTitle(int k) const {
    return header(k)->text();
}

QString analysen::cellText(int row, int column) const {
    const QTableWidgetItem* cell = MSFlexGrid1->item(row, column);
    // The item is also null for a row or column outside the grid, so this one test covers the
    // range check.
    if (!cell) throw RuntimeError(rt::subscript_out_of_range);
    return cell->text();
}

void analysen::setColumnTitle(int k, const QString& title) {
    header(k)->setText(title);
}

void analysen::setCellText(int row, int column, const QString& text) {
    QTableWidgetItem* cell = MSFlexGrid1->item(row, column);
    if (!cell) throw RuntimeError(rt::subscript_out_of_range);
    cell->setText(text);
}

void analysen::markColumnLoaded(int k) {
    // The colour stays as it was; loadProject repaints the headers after the whole project is
    // read.
    header(k)->Tag = kLoaded;
}

bool analysen::projektspeichern(const QString& pfad, const QString& dname) {
    // The leading :: selects the free function; without it the name would find this member again,
    // whose parameters do not fit.
    return ::projektspeichern(s, *this, pfad, dname);
}

void analysen::message(Value& res, const QString& tz) {
    showNumberedMessage(MessageTable::overview, s, messages_, res, tz);
}

// Counts by tag, so it has to run after a tag has changed. When the only loaded column has been
// removed it finds 0 and disables clearing, printing and saving.
void analysen::countdat(Value& xn) {
    int loaded = 0;
    for (int k = 1; k <= overview::columns; ++k)
        if (columnLoaded(k)) ++loaded;
    xn = qint32(loaded);
    for (int i : {clear_button, print_button, save_project_button})
        Command1[i]->setEnabled(loaded > 0);
}

void analysen::flex_ein(const Value& X) {
    const int column = static_cast<int>(valueToDouble(X));
    // The last column ends every value cell with a blank, an empty one included.
    const QString suffix = column == overview::grid_columns - 1 ? QStringLiteral(" ") : QString();
    for (int pos = 1; pos <= kRowMap.size(); pos += row_map_step) {
        // Position 37 yields "20-08": the text of field 20 goes into row 8. A field the file did
        // not hold has an empty text, which overwrites what the cell showed before.
        const QString entry = midFrom1(kRowMap, pos, row_map_entry);
        const int f = wholeNumber(entry.left(2));
        const int row = wholeNumber(entry.right(2));
        setCellText(row, column, s.overview_texts[f] + suffix);
    }
    // Grid column 4 belongs to header 3, as the two fixed columns count from 0 and the headers
    // from 1.
    setColumnTitle(column - 1, s.file_state[fstate::overview_name]);
    setHeaderLoaded(column - 1, true);
    setCellText(0, column, s.file_state[fstate::overview_date]);
}

// Leaves the buttons alone, so a caller that may have emptied the last loaded column has to update
// them itself.
void analysen::emptyColumn(int k) {
    ColumnHeader* h = header(k);
    h->setText(kEmptiedCaption);
    setHeaderLoaded(k, false);
    h->Tag.clear();
    // Starts at row 0, so the sampling date goes with the values.
    for (int row = 0; row <= overview::last_row; ++row)
        setCellText(row, overview::gridColumnOf(k), QString());
}

void analysen::Label1_Click(int Index) {
    // Qt does not support exceptions that leave a slot, so errors from loading or removing a
    // column are caught here.
    try {
        if (columnLoaded(Index)) {
            // The variable takes the message number in and holds the pressed button after the
            // call.
            Value res = qint32(msg_confirm_remove_column);
            message(res, u' ' + QString::number(Index));
            const double answer = valueToDouble(res);
            Value xn;
            // Nothing has changed after a refusal; the call merely sets the buttons by the current
            // count, and xn is not used.
            if (answer == btn_no) return countdat(xn);
            if (answer == btn_yes) {
                emptyColumn(Index);
                return countdat(xn);
            }
            // A message window closed without its buttons: the header loads, over the old cells.
        }
        loadColumn(Index);
    } catch (const RuntimeError& e) {
        report(e, kErrorLocationHeader);
    }
}

void analysen::loadColumn(int k) {
    // The file reading stores texts for the records it finds and no others, so values of the
    // analysis loaded before would otherwise turn up in this column.
    s.eraseOverviewTexts();
    s.file_state[fstate::overview_name].clear();
    s.file_state[fstate::overview_date].clear();
    Dateien d(s, messages_, errors_, this);
    // Carries the target in and the outcome out. Above 0 the load ends before the header or its
    // cells are touched, so a column that was shown keeps its content.
    Value f = qint32(load_overview);
    d.dateiladen(f);
    if (valueToDouble(f) > 0) return;
    d.selectMode(Dateien::Mode::view_analysis);
    d.Label5->hide();
    d.Label8->hide();
    // The answer of the dialog is not asked for: however it is closed, the column is filled
    // afterwards.
    platform::showModal(d);
    // Enabled directly, as countdat would not yet count this column, whose tag is set below.
    for (int i : {clear_button, print_button, save_project_button})
        Command1[i]->setEnabled(true);
    header(k)->Tag = kLoaded;
    flex_ein(qint32(overview::gridColumnOf(k)));
}

bool analysen::clearAll() {
    Value xn;
    // With no column loaded there is nothing to lose, so the question is left out.
    countdat(xn);
    if (valueToDouble(xn) > 0) {
        Value res = qint32(msg_confirm_clear_all);
        message(res, QString());
        if (valueToDouble(res) == btn_cancel) return false;
    }
    s.file_state[fstate::overview_name].clear();
    s.file_state[fstate::overview_date].clear();
    s.eraseOverviewTexts();
    Command1[print_button]->setEnabled(false);
    Command1[save_project_button]->setEnabled(false);
    for (int k = 1; k <= overview::columns; ++k)
        emptyColumn(k);
    return true;
}

// The project save leaves save_state as it found it: a typed change of the main analysis that was
// pending before still asks to be saved.
void analysen::saveProject() {
    const QString before = s.file_state[fstate::save_state];
    // The guard works on every way out, including the early return and an exception.
    const auto restore = qScopeGuard([this, before] { s.file_state[fstate::save_state] = before; });
    Dateien d(s, messages_, errors_, this);
    d.selectMode(Dateien::Mode::save_project);
    // The dialog does the writing by calling back projektspeichern, which passes this window on as
    // the source of the columns.
    d.setProjectWriter(this);
    // Closed by "speichern" only once the project is written; a failed write keeps the window open.
    if (platform::showModal(d) != QDialog::Accepted) return;
    Value res = qint32(msg_project_saved);
    message(res, QString());
}

void analysen::loadProject() {
    // Clears before the project is read, so a load that stops at the check below does not bring
    // the earlier columns back.
    if (!clearAll()) return;
    Dateien d(s, messages_, errors_, this);
    Value f;
    d.projektladen(f, *this);
    if (valueToDouble(f) > 0) return;
    d.selectMode(Dateien::Mode::view_project);
    platform::showModal(d);
    for (int i : {clear_button, print_button, save_project_button})
        Command1[i]->setEnabled(true);
    // Reading marks the columns by tag; this gives the marked ones their loaded colour.
    for (int k = 1; k <= overview::columns; ++k)
        if (columnLoaded(k)) setHeaderLoaded(k, true);
}

void analysen::Command1_Click(int Index) {
    try {
        switch (Index) {
        case close_button:
            // The texts live in the shared state and would outlast the window.
            s.eraseOverviewTexts();
            // The deletion is deferred to the event loop, so the window is still valid while this
            // handler returns.
            close();
            break;
        case clear_button:
            clearAll();
            break;
        case save_project_button:
            saveProject();
            break;
        case load_project_button:
            loadProject();
            break;
        case print_button:
            // Calling an empty std::function throws, so the button does nothing until the program
            // has supplied one.
            if (printOverview) printOverview();
            break;
        default:
            break;
        }
    } catch (const RuntimeError& e) {
        report(e, kErrorLocationButton);
    }
}
