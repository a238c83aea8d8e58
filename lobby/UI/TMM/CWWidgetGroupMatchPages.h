#pragma once
// The page stack of the team page, made once by the main pages; page 0 holds the group page.
#include <QWidget>

class QStackedWidget;
class CWWidgetGroupMatch;

// GUI thread.
class CWWidgetGroupMatchPages : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetGroupMatchPages(QWidget* parent = nullptr);

    // Index 0 also empties the group page for the refresh that follows.
    void setPage(int index);
    CWWidgetGroupMatch* groupMatch() const { return group_; }

private:
    QStackedWidget* pages_ = nullptr;
    QWidget* p0_ = nullptr;
    CWWidgetGroupMatch* group_ = nullptr;
};
