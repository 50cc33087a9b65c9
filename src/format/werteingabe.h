#pragma once
// The number texts of the program: display formatting (decimal comma, no grouping, halves away from
// zero on the decimal digits) and the parsing of typed texts. Uses the shared layer only; a run-time
// error inside a procedure is reported through the error window interface and the procedure returns.

#include "shared/error_report.h"
#include "shared/value.h"

#include <QString>

// Check results of wertpruef and Werteingabe; number_ok is the empty result.
constexpr int number_ok = 0;
constexpr int number_empty = 1;
constexpr int number_invalid = 2;
constexpr int number_out_of_range = 3;
constexpr int number_below_limit = 9;
constexpr int allow_below_limit = 9;

class Werteingabe {
public:
    explicit Werteingabe(ErrorReport& errors) : errors_(errors) {}

    // z = display text of pq in mode st; pq = the value as shown, unless st is negative.
    void formz(Value& pq, QString& z, int st);
    // z, a number text with a decimal point, reformatted for display.
    void wertformat(QString& z, int stz);
    // Checks a typed text (f = 9 on entry admits a leading "<"); z is normalised to the decimal comma.
    void wertpruef(QString& z, int& f);
    // Checks a typed text and its range; z is normalised to the decimal point.
    void werteingabe(QString& z, const QString& g1, QString& g2, int& f);
    // pq = the number that z denotes, or empty; z is restored except for a scientific text.
    void strzahl(QString& z, Value& pq);
    // z, a validated number text, with exactly st decimals (0: cut before the comma).
    void formstr(QString& z, int st);

    // Shorthands of formz: the text of v in mode st, and v replaced by the number shown.
    QString text(double v, int st);
    QString text(Fixed v, int st) { return text(v.toDouble(), st); }
    QString textRounding(double& v, int st);

    // The unguarded steps, which raise a run-time error to the caller.
    static void formzRaw(Value& pq, QString& z, int st);
    static void werteingabeRaw(QString& z, const QString& g1, QString& g2, int& f);
    static void strzahlRaw(QString& z, Value& pq);
    static void formstrRaw(QString& z, int st);

private:
    template <typename F> void guarded(const char* location, F&& step);
    ErrorReport& errors_;
};
