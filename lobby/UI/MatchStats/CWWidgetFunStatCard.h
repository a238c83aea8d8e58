#pragma once
// The small icon of one fun statistic on a reward card, which reports the mouse entering (1),
// moving over (2) and leaving (3) it; and the tip with the statistic's title and description.
#include <QWidget>

#include <string>

#include "UI/Toolkit/ITooltip.h"

class QClickableLabel;
class QLabel;

// GUI thread.
class CWWidgetFunStatCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetFunStatCard(QWidget* parent = nullptr);
    ~CWWidgetFunStatCard() override;

    // Null or a path that gives no picture: an empty icon.
    void setIcon(const char* path);
    QClickableLabel* icon() const { return icon_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void message(int kind, void* card);

private:
    QClickableLabel* icon_;
};

// GUI thread. Moved, shown and hidden by its owner only.
class CWWidgetFunStatTips : public ITooltip
{
public:
    CWWidgetFunStatTips();
    ~CWWidgetFunStatTips() override;

    void setContent(const std::string& title, const std::string& content);
    QLabel* title() const { return title_; }
    QLabel* content() const { return content_; }

private:
    QWidget* background_;
    QLabel* title_;
    QLabel* content_;
};
