#pragma once
// Keeps a widget's mask equal to the area of its visible descendants that take the mouse or paint
// their own surface, so a full-window host lets presses on its empty parts reach the widgets
// stacked below it, while its own controls keep their clicks. A press on a painted but passive
// part (a background picture) still goes up the parent chain to the window, which drags.
//
// The keeper watches the host and every descendant (added, removed, shown, hidden, moved,
// resized, restyled) and recomputes at most once per event-loop turn.
#include <QObject>
#include <QRegion>

class QWidget;

// GUI thread. Owned by its host.
class MouseMaskKeeper : public QObject
{
    Q_OBJECT
public:
    // Dynamic property that overrides the keeper's judgement of one widget: true, the widget's
    // whole rectangle counts; false, the widget itself does not (its children may).
    static const char* const kMouseTarget;

    explicit MouseMaskKeeper(QWidget* host);

    // Recomputes and applies the mask at once.
    void refreshNow();
    // Whether w, by itself, takes presses or paints its surface.
    static bool counts(const QWidget* w);
    // The area of host (in its coordinates) that should catch the mouse.
    static QRegion targetRegion(const QWidget* host);
    // How often the mask was computed (tests read it).
    int refreshCount() const { return refreshCount_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    void schedule();

    QWidget* host_;
    bool pending_ = false;
    int refreshCount_ = 0;
};
