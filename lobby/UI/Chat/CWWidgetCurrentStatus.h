#pragma once
// The player's status and privilege icon row; repainted when the status changes.
#include <QWidget>

// GUI thread.
class CWWidgetCurrentStatus : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCurrentStatus(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
};
