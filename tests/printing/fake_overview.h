#pragma once

#include "printing/page_body.h"
#include "shared/fields.h"
#include "support/overview_rows.h"

#include <map>
#include <set>

// The overview window as its printout reads it: eight header labels over a grid of 25 rows and 10
// columns. The names and units stand in grid columns 0 and 1 ("name<r>" and "unit<r>" until they are
// taken from the main window), overview column k in grid column k + 1.
class FakeOverview : public OverviewView {
public:
    FakeOverview() {
        for (int r = 0; r <= 24; ++r) {
            cells[{r, 0}] = QStringLiteral("name%1").arg(r);
            cells[{r, 1}] = QStringLiteral("unit%1").arg(r);
        }
    }
    bool columnLoaded(int k) const override { return loaded.count(k) > 0; }
    QString columnTitle(int k) const override { return titles.count(k) ? titles.at(k) : QString(); }
    QString cellText(int r, int c) const override {
        const auto it = cells.find({r, c});
        return it == cells.end() ? QString() : it->second;
    }

    // The names and units as the overview takes them from the main window: the unit button, where a
    // field has none the unit label.
    void takeNamesAndUnits(const AnalysisSource& main) {
        for (int r = 0; r <= 24; ++r) {
            cells[{r, 0}].clear();
            cells[{r, 1}].clear();
        }
        cells[{0, 0}] = QStringLiteral("Probe-Datum");
        for (const auto& [f, r] : kOverviewRows) {
            cells[{r, 0}] = main.text(MainControl::Label5, f);
            const bool button = f <= field::kb82 || f == field::se || f >= field::ca;
            cells[{r, 1}] = main.text(button ? MainControl::Command1 : MainControl::Label3, f);
        }
    }
    // Column k loaded with the texts of an analysis file, as the overview writes them: the last column
    // puts a blank after each text.
    template <typename Texts> void load(int k, const QString& title, const QString& date, Texts texts) {
        loaded.insert(k);
        titles[k] = title;
        const QString suffix = k == 8 ? QStringLiteral(" ") : QString();
        cells[{0, k + 1}] = date;
        for (const auto& [f, r] : kOverviewRows)
            cells[{r, k + 1}] = texts[f] + suffix;
    }

    std::set<int> loaded;
    std::map<int, QString> titles;
    std::map<std::pair<int, int>, QString> cells;
};
