#pragma once
// The layout of the message window nachricht for one message, worked out without any widget: every
// size and place in twips, the text as shown, the colours and the font size. The window only applies it.

#include "messages/message_display.h"

#include <QString>
#include <optional>
#include <vector>

struct TwipsSize {
    int width;
    int height;
    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

struct Rgb {
    int red;
    int green;
    int blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The window as designed: its client area and the controls that the layout places.
namespace nachricht_design {
constexpr TwipsSize client{4965, 2970};
constexpr int label_left = 1095;
constexpr int label_top = 495;
constexpr int symbol_left = 300;
constexpr int symbol_top = 650;
constexpr TwipsSize symbol_box{615, 495};
constexpr TwipsSize button{1200, 340};
constexpr int frame_left = 80;
constexpr int frame_top = 60;
// The text size of the window when the style names none.
constexpr double font_points = 9;

// The two hidden palette labels: the colours the digits 1 to 4 of a style text stand for.
constexpr Rgb blue{0, 0, 255};
constexpr Rgb green{0, 192, 0};
constexpr Rgb cyan{0, 255, 255};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb frame_colour = yellow;
constexpr Rgb frame_colour_plain{128, 128, 128};
} // namespace nachricht_design

struct MessageButtonPlace {
    int index; // 1 to 5, the control of Command1 and 2^(index-1) its answer bit
    int left;
    int top;
    friend bool operator==(const MessageButtonPlace&, const MessageButtonPlace&) = default;
};

struct MessageLayout {
    int count = 0;   // lines counted for the height
    int largest = 0; // largest line measure, for the width
    QString text;    // the text as the label shows it, long texts cut
    QString caption; // six blanks and the title
    int width = 0;   // the window's outer size, frame and title bar included
    int height = 0;
    // The inside of the window: the frame line stands as far from its right and bottom edge as from
    // its left and top one.
    TwipsSize client{0, 0};
    int left = 0; // window position on the screen
    int top = 0;
    int labelLeft = 0;
    int labelTop = 0;
    int labelHeight = 0;
    int symbol = 0; // the picture shown, sym_none for none
    int symbolLeft = 0;
    int symbolTop = 0;
    int frameLeft = 0;
    int frameTop = 0;
    TwipsSize frame{0, 0};
    std::vector<MessageButtonPlace> buttons; // the shown buttons in the order of their index
    double fontPoints = nachricht_design::font_points;
    // Empty where the window keeps the platform's standard colours (an empty style).
    std::optional<Rgb> background;
    std::optional<Rgb> textColour;
    std::optional<Rgb> buttonBackground;
    Rgb frameColour = nachricht_design::frame_colour;
};

// nachricht.messein worked out for one message on a fresh window of the given design size.
MessageLayout messageLayout(const MessageRequest& request, TwipsSize design = nachricht_design::client);
