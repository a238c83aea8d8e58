#pragma once
// A team member row of the chat pop-up's team page: status light, small avatar frame, nickname.
// No screen shows that page.
#include <QWidget>

class QLabel;

// GUI thread.
class CWWidgetChatPopupTeamListItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatPopupTeamListItem(QWidget* parent = nullptr);
    QLabel* nickname() const { return lblNickname_; }

private:
    QLabel* lblNickname_;
};
