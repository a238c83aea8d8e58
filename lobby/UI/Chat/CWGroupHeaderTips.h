#pragma once
// The hover tip of the friends panel's tab buttons.
#include "UI/Toolkit/CWBaseTips.h"

class QLabel;

// GUI thread.
class CWGroupHeaderTips : public CWBaseTips
{
    Q_OBJECT
public:
    explicit CWGroupHeaderTips(QWidget* parent);
    ~CWGroupHeaderTips() override;

    void setText(const QString& text);
    QString text() const;

private:
    QLabel* lblContent_;
};
