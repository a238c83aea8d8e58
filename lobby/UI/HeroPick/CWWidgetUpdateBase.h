#pragma once
// A page that its host refreshes each time it shows it.
#include <QWidget>

// GUI thread.
class CWWidgetUpdateBase : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetUpdateBase(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    virtual void updatePage() {}
    virtual void updatePage(int) {}
};
