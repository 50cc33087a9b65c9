#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>

// The darkest pixel inside a button's bevel, as the largest of its three channels: near 0 for a black
// caption, about 128 for the grey one of a button that is switched off. The colour of the face does not
// count, however saturated it is.
inline int captionInk(const QImage& button) {
    int ink = 255;
    for (int y = 4; y < button.height() - 4; ++y)
        for (int x = 4; x < button.width() - 4; ++x) {
            const QColor c = button.pixelColor(x, y);
            ink = std::min(ink, std::max({c.red(), c.green(), c.blue()}));
        }
    return ink;
}
