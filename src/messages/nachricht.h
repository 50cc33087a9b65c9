#pragma once

#include "messages/message_display.h"
#include "messages/message_layout.h"
#include "shared/module_state.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// One of the five pictures of the message window, drawn to fill its box.
class MessageSymbol : public QWidget {
public:
    MessageSymbol(int picture, QWidget* parent);
    int picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int picture_;
};

// The rectangle outline just inside the window's edge.
class FrameLine : public QWidget {
public:
    explicit FrameLine(QWidget* parent);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

// The message window: laid out anew for each message by messein, shown modally, closed only by one of
// its answer buttons, whose bit it leaves in msg_answer.
class nachricht : public QDialog {
    Q_OBJECT
public:
    explicit nachricht(x_Modul_VL& state, QWidget* parent = nullptr);

    void messein(QString& t, Value& typ, QString& u, Value& X, Value& Y, Value& pic, QString& col);
    void Command1_Click(int Index);

    // Controls and control arrays, indexed from 1 as in the window design.
    QLabel* Label6 = nullptr;
    std::array<QPushButton*, 6> Command1{};
    std::array<MessageSymbol*, 6> Image1{};
    FrameLine* Shape1 = nullptr;

public slots:
    // Escape does not answer the message.
    void reject() override {}

protected:
    // Nor does the platform's close command: a message always ends with a pressed button, so that
    // its caller never acts on the answer to an earlier one.
    void closeEvent(QCloseEvent* event) override;

private:
    x_Modul_VL& s;
    bool answered_ = false;
};

// The message window as the core's message display: a fresh window for every message, laid out by
// messein and shown modally through the platform layer.
class NachrichtDisplay : public MessageDisplay {
public:
    explicit NachrichtDisplay(x_Modul_VL& state, QWidget* parent = nullptr)
        : state_(state), parent_(parent) {}
    void show(MessageRequest& request) override;

private:
    x_Modul_VL& state_;
    QWidget* parent_;
};
