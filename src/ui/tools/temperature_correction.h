#pragma once

#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class Werteingabe;

// A volume measured out at the temperature of the medium, corrected to 20 C, and the factor between
// the two.
struct VolumeCorrection {
    double volume;
    double factor;
};

// The correction of volume v for entry n (0 to 8: 20 to 100 C) of the temperature list; nothing
// without a volume above 0 or without one of the entries.
std::optional<VolumeCorrection> correctVolume(double v, int n);

// The window varios: a volume and the temperature of the medium picked from two lists give the volume
// at 20 C and the correction factor. It uses nothing of the analysis and changes nothing; only a
// selection in a list computes, typing alone does not.
class varios : public QWidget {
    Q_OBJECT
public:
    varios(Werteingabe& format, QWidget* parent = nullptr);

    void Form_Load();
    // The corrected volume and the factor from the two selections; nothing until the load has
    // preselected the volume.
    void tempkorr();
    void Combo1_Click();
    void Combo2_Click();
    // "<< zurück"
    void Command1_Click();

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 5> Label2{};
    std::array<QLabel*, 3> Label3{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    double volume() const;
    int temperatureEntry() const;

    Werteingabe& wf_;
    bool ready_ = false;
    // Typing into the temperature box leaves no entry of its list selected.
    bool temperatureTyped_ = false;
};
