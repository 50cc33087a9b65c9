#pragma once

#include "shared/value.h"

#include <QDate>
#include <QString>
#include <optional>

// The header dialog and its neighbours as the file procedures reach them, so that the readers and
// writers run without a widget: the GUI implements these with the window Dateien and the main window,
// tests with recording fakes.

// The boxes of the header dialog that the readers fill, by their number (Text1 to Text4, Text6, Text7).
class HeaderFields {
public:
    virtual ~HeaderFields() = default;
    virtual void setText(int box, const QString& text) = 0;
    virtual void setSamplingDate(const QDate& date) = 0;
    virtual void setSamplingDateVisible(bool visible) = 0;
    // Label8, the toggle that switches the sampling date on and off.
    virtual void setDateToggleVisible(bool visible) = 0;
};

// The main window as the analysis reader sees it: main.datenkill clears the analysis; hx > 0 leaves the
// window showing the old texts.
class MainAnalysis {
public:
    virtual ~MainAnalysis() = default;
    virtual void datenkill(const Value& hx) = 0;
};

// The captions of the main window's rows as the overview copies them, by field number: the quantity
// name (Label5), the unit button (Command1) and the unit label (Label3). A row without such a control
// is run-time error 9; unitButtonCaption is nothing where the row has a unit label in place of a button.
class MainRowCaptions {
public:
    virtual ~MainRowCaptions() = default;
    virtual QString quantityCaption(int f) const = 0;
    virtual std::optional<QString> unitButtonCaption(int f) const = 0;
    virtual QString unitLabelCaption(int f) const = 0;
};

// Dateien.projektspeichern, the writer of the overview's project file: the overview provides it to the
// header dialog's project-save mode. False when the file could not be written.
class ProjectWriter {
public:
    virtual ~ProjectWriter() = default;
    virtual bool projektspeichern(const QString& pfad, const QString& dname) = 0;
};

// The sampling date of a header read from a file into the header dialog for viewing: shown in the
// picker, or the picker hidden when the date is blank. A date that the picker cannot show is taken out of
// the header (or every later save would stop at it), the picker hidden, and the result is false.
bool showSamplingDate(HeaderFields& fields, QString& samplingDate);

// The dates the header dialog's date picker takes: a text dd.mm.yyyy of a day from 1 January 1601 on,
// the first day the picker can show.
std::optional<QDate> pickerDate(const QString& text);
QDate earliestPickerDate();
