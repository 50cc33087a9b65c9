#pragma once

#include <QWidget>
#include <array>

class MainWindow;
namespace platform {
class Picture;
}
class QLabel;
class QPushButton;

// The intro window: greets the user once per run, beside the main window, which waits disabled until
// "Weiter". It has no border and no title bar, so its two buttons are the only way out.
class start : public QWidget {
    Q_OBJECT
public:
    explicit start(MainWindow& main);

    void Form_Load();
    // 1 "beenden" ends the program, 2 "Weiter" returns to the main window.
    void Command1_Click(int Index);

    std::array<QLabel*, 3> Label1{};
    std::array<QLabel*, 4> Label2{};
    std::array<QLabel*, 6> Label3{};
    QLabel* Label4 = nullptr;
    platform::Picture* Image1 = nullptr;
    std::array<platform::Picture*, 2> Image2{};
    platform::Picture* Image3 = nullptr;
    platform::Picture* Image4 = nullptr;
    std::array<QPushButton*, 3> Command1{};

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindow& main_;
};
