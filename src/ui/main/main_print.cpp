#include "ui/main/main_print.h"

#include "shared/runtime_error.h"
#include "ui/main/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
template <typename W, std::size_t N> const W& control(const std::array<W*, N>& array, int f) {
    if (f < 0 || f >= static_cast<int>(N) || !array[static_cast<std::size_t>(f)])
        throw RuntimeError(rt::subscript_out_of_range);
    return *array[static_cast<std::size_t>(f)];
}
} // namespace

QString MainWindowPrintout::text(MainControl c, int f) const {
    switch (c) {
    case MainControl::Text1:
        return control(w_.Text1, f).text();
    case MainControl::Label2:
        return control(w_.Label2, f).text();
    case MainControl::Label3:
        return control(w_.Label3, f).text();
    case MainControl::Label5:
        return control(w_.Label5, f).text();
    case MainControl::Label6:
        return control(w_.Label6, f).text();
    case MainControl::Command1:
        return control(w_.Command1, f).text();
    }
    throw RuntimeError(rt::subscript_out_of_range);
}
