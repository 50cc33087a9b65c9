#pragma once
// Quits a program once every window it names has been painted for the first time; the quit is queued,
// so the frame being painted is finished and flushed first. What the start-up benchmark times ends here.

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>

class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<QList<QWidget*>()> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) painted_.insert(w);
            const QList<QWidget*> windows = shown_();
            bool all = !windows.isEmpty();
            for (QWidget* window : windows)
                all = all && window && painted_.contains(window);
            if (all) {
                done_ = true;
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    std::function<QList<QWidget*>()> shown_;
    QSet<QWidget*> painted_;
    bool done_ = false;
};
