#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

// A window that deletes itself when it closes is gone once the deferred deletes have run.
inline void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows of a kind that are open on the screen.
template <class Window> QList<Window*> openWindows() {
    QList<Window*> found;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Window*>(t); w && w->isVisible()) found.append(w);
    return found;
}
