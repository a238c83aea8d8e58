#pragma once
// A page its host brings up to date from outside; a page overrides the operation its host calls
// and inherits the empty body of the other.
#include <QWidget>

// GUI thread.
class CWWidgetUpdateBase : public QWidget
{
public:
    explicit CWWidgetUpdateBase(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    // The menu pages call it each time they make the page current, right before showing it.
    virtual void refreshBeforeShow() {}
    // The hero-pick window and the purchase dialog (after a purchase) call it on the pick page.
    virtual void refreshContent() {}
};
