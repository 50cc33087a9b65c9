#pragma once

#include "printing/printer.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QStringList>

// Records every call of a printout, one line each, as the golden transcripts list them:
//   name Arial / size 10 / title off / heading on / orientation 2
//   print tab 13 "Projekt:" tab 43 date 05.03.2024     (a trailing ";" keeps the print position)
//   end document / cancel document
// Call number failAt (counting from 1) raises run-time error 482 instead, as a failing printer would.
class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(int orientation = orientation_portrait) : orientation_(orientation) {}

    void setFontName(const QString& name) override { record(QStringLiteral("name ") + name); }
    void setFontSize(double points) override { record(QStringLiteral("size %1").arg(points)); }
    void setTitleStyle(bool on) override { record(QStringLiteral("title ") + onOff(on)); }
    void setHeadingStyle(bool on) override { record(QStringLiteral("heading ") + onOff(on)); }
    void setOrientation(int orientation) override {
        record(QStringLiteral("orientation %1").arg(orientation));
        orientation_ = orientation;
    }
    int orientation() const override { return orientation_; }
    void print(const PrintItems& items, LineEnd end = LineEnd::ends) override {
        QString line = QStringLiteral("print");
        for (const PrintItem& i : items) {
            switch (i.kind) {
            case PrintItem::Kind::tab:
                line += QStringLiteral(" tab %1").arg(i.column);
                break;
            case PrintItem::Kind::text:
                line += QStringLiteral(" \"%1\"").arg(i.content);
                break;
            case PrintItem::Kind::date:
                line += QStringLiteral(" date ") + dateText(i.day);
                break;
            }
        }
        if (end == LineEnd::keeps) line += QStringLiteral(" ;");
        record(line);
    }
    void endDoc() override { record(QStringLiteral("end document")); }
    void killDoc() override { record(QStringLiteral("cancel document")); }

    // The transcript as one text, a line per call.
    QString text() const { return calls.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

    QStringList calls;
    int failAt = 0;

private:
    static QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }
    void record(const QString& call) {
        if (++count_ == failAt) throw RuntimeError(rt::printer_error);
        calls.append(call);
    }
    int orientation_;
    int count_ = 0;
};
