#pragma once
// One player row of the social panel: avatar, identity badge, membership row, status light and
// text, a live-broadcast button and a context menu. It reports the player's actions as signals;
// the tree's owner connects them to the chat window's slots.
#include <QWidget>

#include <memory>
#include <string>

#include "UI/Chat/IndicatorColor.h"
#include "UI/Toolkit/UserIdentifierInfo.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
class QClickableLabel;
class CWWidgetUserIdentifier;
class CWWidgetZuIdentifier;

namespace Data {
struct UserBasicInfo;
}

// GUI thread.
class CWChatUserListItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname)
    Q_PROPERTY(QString signature READ signature WRITE setSignature)
    Q_PROPERTY(int indicatorColor READ indicatorColor)
public:
    explicit CWChatUserListItem(QWidget* parent = nullptr);
    ~CWChatUserListItem() override;

    void setUserInfo(const Data::UserBasicInfo& user);
    void setStatus(bool online, bool inGame);
    void setIdentity(bool useDefaultIcon, const UserIdentifierInfo& info);
    void setAvatar(bool useDefaultIcon, const std::string& iconId);
    void setIndicatorColor(int color);
    bool isSelf() const;
    // Replaces the menu's last entry by "add friend" or "remove friend" as the player is now.
    void updateFriendAction();

    QString nickname() const;
    void setNickname(const QString& name);
    QString signature() const;
    void setSignature(const QString& text);
    int indicatorColor() const { return indicatorColor_; }

    // Rows of the live list open no menu and ignore double clicks.
    bool interactionLocked = false;

    void setTreeItem(QTreeWidgetItem* item) { treeItem_ = item; }
    QTreeWidgetItem* treeItem() const { return treeItem_; }
    const std::string& liveUrl() const { return liveUrl_; }
    QMenu* contextMenu() const { return menu_.get(); }
    QAction* friendAction() const { return friendAction_; }
    const QString& avatarPath() const { return avatarPath_; }

    struct Form
    {
        QWidget* widget;
        QLabel* lblStatusIndicator;
        QLabel* lblSignature;
        QClickableLabel* lblAvatar;
        CWWidgetUserIdentifier* identifierWgt;
        QPushButton* btnLive;
        CWWidgetZuIdentifier* zu;
    };
    const Form& form() const { return ui_; }

signals:
    void mouseDown();
    void mouseDoubleClick();
    void rightClicked();
    void deleteFriend(QString nickname);
    void selectFriendToChat(QString nickname);
    void inviteFriendToGame(QString nickname);
    void addFriend(QString nickname);

public slots:
    void ShowContextMenu(const QPoint& pos);
    void contextMesuSlot(QAction* action);
    void onShowUserData();
    void onLiveURLClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Form ui_;
    int indicatorColor_ = GREEN;
    std::unique_ptr<QMenu> menu_;
    QAction* friendAction_ = nullptr;
    QTreeWidgetItem* treeItem_ = nullptr;
    std::string liveUrl_;
    QString avatarPath_;
};
