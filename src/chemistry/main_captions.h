#pragma once

#include <QString>

// The two captions of the main window that the chemistry writes: Label2(20) the calculated
// conductivity, Label2(21) the polynomial pH. The main window implements it; core tests record it.
class MainCaptions {
public:
    virtual ~MainCaptions() = default;
    virtual void setLabel2Caption(int index, const QString& caption) = 0;
};
