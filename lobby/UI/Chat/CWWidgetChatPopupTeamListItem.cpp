/*
 * Builds a fixed 193 by 45 row of child labels at set coordinates. Only the nickname label is kept
 * in a member, so it is the part callers fill through nickname(); the status light and avatar
 * frame keep the images given here.
 */
#include "UI/Chat/CWWidgetChatPopupTeamListItem.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

CWWidgetChatPopupTeamListItem::CWWidgetChatPopupTeamListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetChatPopupTeamListItem");
    resize(193, 45);
    // The selector names this object, so the transparent background does not spread to the child
    // labels.
    setStyleSheet("#WidgetChatPopupTeamListItem {background: transparent;}");
    QLabel* indicator = new QLabel(this);
    indicator->setObjectName("lblStatusIndicator");
    indicator->setGeometry(10, 14, 15, 15);
    indicator->setStyleSheet("background-image: url(:/newRes/lobby_ui/static_icon/status_indicator_online.png);");
    QLabel* avatar = new QLabel(this);
    avatar->setObjectName("lblAvartar");
    avatar->setGeometry(30, 4, 32, 32);
    avatar->setStyleSheet("border-image: url(:/newRes/lobby_ui/border_image/bordersmall.png);");
    lblNickname_ = labelFormat(new QLabel(this));
    lblNickname_->setObjectName("lblNickname");
    lblNickname_->setGeometry(70, 14, 100, 16);
    lblNickname_->setStyleSheet(QString::fromUtf8("font: 12pt \"微软雅黑\";\ncolor: rgb(201, 201, 201);"));
}
