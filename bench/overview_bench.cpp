// Loading eight analysis files into the overview and redrawing it, against a baseline that reads the
// same eight files with the record reader alone and sets the same cell texts into a bare QTableWidget
// before redrawing that; all offscreen. overview_load is the overview's own work (the analysis reader
// into the transfer texts, each column written through the row layout, the window redrawn);
// overview_clicks goes through the headers as the user does, where each click also builds and shows the
// header dialog of its file. The program prints the ratio of the medians of overview_load and the
// baseline, which is to stay at or below 3, in every mode it runs in, and that of the clicks beside it.
#include "median_ratio.h"

#include "files/analysen.h"
#include "files/analysis_file.h"
#include "files/record_syntax.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {
// An analysis with a text in every row of the overview.
const std::pair<int, const char*> kAnalysis[] = {
    {field::lf, "450,0000"},   {field::ph, "7,5000"},      {field::temp, "12,0000"}, {field::ks82, "0,0500"},
    {field::ks43, "2,0000"},   {field::kb82, "0,3000"},    {field::ph_kskb, "7,47"}, {field::ph_ks82, "7,62"},
    {field::ph25, "7,41"},     {field::ph_lf, "n.b."},     {field::hco3, "122"},     {field::co3, "<0,01"},
    {field::co2_free, "13,2"}, {field::co2_excess, "9,8"}, {field::si, "-0,31"},     {field::se, "10,0000"},
    {field::kh, "5,6"},        {field::nkh, "4,4"},        {field::ca, "60,0000"},   {field::mg, "6,9000"},
    {field::cl, "20,0000"},    {field::fe, "0,1000"},
};
// The rows of the overview by field number, as the baseline sets them.
const std::pair<int, int> kRows[] = {
    {1, 1},   {2, 2},   {3, 3},  {4, 4},  {5, 5},  {6, 6},   {20, 8},  {21, 9},  {22, 10}, {23, 11}, {24, 12},
    {25, 13}, {26, 14}, {7, 16}, {8, 17}, {9, 18}, {11, 20}, {12, 21}, {13, 22}, {14, 23}, {15, 24},
};

class AnswerOk : public MessageDisplay {
public:
    explicit AnswerOk(x_Modul_VL& state) : state_(state) {}
    void show(MessageRequest&) override { state_.msg_answer = btn_ok; }

private:
    x_Modul_VL& state_;
};

class NoReport : public ErrorReport {
public:
    void message(int, const QString&) override {}
};

// Eight analysis files in a folder of their own, saved as the header dialog saves them.
struct SampleFiles {
    SampleFiles() {
        for (int i = 1; i <= 8; ++i) {
            x_Modul_VL a;
            a.analysis_header[header::project] = QStringLiteral("Heizkreis %1").arg(i);
            a.analysis_header[header::creation_date] =
                QStringLiteral("%1.05.2023").arg(i, 2, 10, QChar(u'0'));
            for (const auto& [f, text] : kAnalysis)
                a.value_texts[f] = QString::fromUtf8(text);
            const QString title = QStringLiteral("Probe %1.vla").arg(i);
            const QString file = QDir(dir.path()).filePath(title);
            dateispeichern(a, file, title);
            paths.push_back(file);
        }
    }
    QTemporaryDir dir;
    std::vector<QString> paths;
};

SampleFiles& files() {
    static SampleFiles f;
    return f;
}

// The header dialog's boxes and the open dialog without windows.
class NoFields : public HeaderFields {
public:
    void setText(int, const QString&) override {}
    void setSamplingDate(const QDate&) override {}
    void setSamplingDateVisible(bool) override {}
    void setDateToggleVisible(bool) override {}
};

class SampleDialogs : public FileDialogs {
public:
    ChosenFile showOpen(const FileDialogRequest&) override { return {nextFile(), QString()}; }
    ChosenFile showSave(const FileDialogRequest&) override { return {}; }
    QString nextFile() { return files().paths[next_++ % files().paths.size()]; }

private:
    std::size_t next_ = 0;
};

// The overview over a main window, shown offscreen; eight columns loaded per iteration by `load`,
// then the window redrawn. Clearing between iterations is not measured.
template <typename Load> void runOverview(benchmark::State& state, Load load) {
    x_Modul_VL s;
    MainWindow main(s);
    s.settings[skey::data_path] = files().dir.path();
    AnswerOk messages(s);
    NoReport errors;
    QPointer<analysen> w = new analysen(s, main, messages, errors);
    w->show();
    w->Form_Activate();
    for (auto _ : state) {
        for (int k = 1; k <= overview::columns; ++k)
            load(s, messages, *w, k);
        w->repaint();
        state.PauseTiming();
        if (!w->columnLoaded(overview::columns)) state.SkipWithError("a column was not loaded");
        w->Command1_Click(2);
        state.ResumeTiming();
    }
    delete w;
}

// The overview's own work: the analysis reader into the overview's transfer texts, then the column
// written through the row layout.
void overview_load(benchmark::State& state) {
    NoFields fields;
    SampleDialogs dialogs;
    runOverview(state, [&](x_Modul_VL& s, MessageDisplay& messages, analysen& w, int k) {
        s.eraseOverviewTexts();
        Value f = qint32(load_overview);
        dateiladen(f, {s, dialogs, fields, messages});
        w.markColumnLoaded(k);
        w.flex_ein(qint32(overview::gridColumnOf(k)));
    });
}

// The same through the headers, as the user clicks them: each click also creates and shows the header
// dialog of the file, which the user closes.
void overview_clicks(benchmark::State& state) {
    SampleDialogs dialogs;
    platform::setFileDialogResponder(
        [&](const platform::FileDialogCall&) -> std::optional<QString> { return dialogs.nextFile(); });
    platform::setModalResponder(
        [](QDialog& d) { platform::pressButton(d, QStringLiteral("zur Eingabemaske")); });
    runOverview(state, [](x_Modul_VL&, MessageDisplay&, analysen& w, int k) { w.Label1_Click(k); });
    platform::setFileDialogResponder({});
    platform::setModalResponder({});
}

void baseline(benchmark::State& state) {
    QTableWidget table(overview::last_row + 1, overview::grid_columns);
    table.resize(platform::twipsToPixels(11920), platform::twipsToPixels(7540));
    for (int row = 0; row <= overview::last_row; ++row) {
        for (int column = 0; column < overview::grid_columns; ++column)
            table.setItem(row, column, new QTableWidgetItem);
        table.item(row, 0)->setText(QStringLiteral("Name"));
        table.item(row, 1)->setText(QStringLiteral("mg/l"));
    }
    table.show();

    for (auto _ : state) {
        int column = 2;
        for (const QString& path : files().paths) {
            std::vector<QString> texts(41);
            const auto bytes = readRecordFile(path);
            RecordReader reader(bytes.value_or(QByteArray()));
            QString date;
            for (int line = 1; line <= 9; ++line)
                if (const auto text = reader.readText(); text && line == 7) date = *text;
            while (!reader.atEnd()) {
                const auto n = reader.readNumber();
                reader.readNumber();
                const auto text = reader.readText();
                if (!n || !text || *n == 999) break;
                if (*n >= 0 && *n <= 40) texts[static_cast<std::size_t>(std::lround(*n))] = *text;
            }
            for (const auto& [f, row] : kRows)
                table.item(row, column)->setText(texts[f]);
            table.item(0, column)->setText(date);
            ++column;
        }
        table.repaint();
        state.PauseTiming();
        for (int c = 2; c < overview::grid_columns; ++c)
            for (int row = 0; row <= overview::last_row; ++row)
                table.item(row, c)->setText(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(overview_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(overview_clicks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter(MedianReporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto baseline = reporter.median("baseline/real_time");
    printRatio("eight analyses through the headers against the baseline",
               reporter.median("overview_clicks/real_time"), baseline, std::nullopt);
    return printRatio("eight analyses loaded into the overview against the baseline",
                      reporter.median("overview_load/real_time"), baseline, 3.0)
               ? 0
               : 1;
}
