#pragma once
// The invitation card at the bottom-right of the main window (friend, team and game-room
// invitations): the inviter's portrait, name, medal, membership and praise badges, a banner of the
// invitation's kind, and accept and ignore buttons.
#include <QDialog>

#include <boost/shared_ptr.hpp>
#include <memory>

#include "Data/Notification.h"
#include "Data/NotificationView.h"

class QLabel;
class CWSimpleButton;
class CWGeneralButton;
class CWWidgetZuIdentifier;
class CWWidgetPraisedIcon;

// GUI thread.
class CWDialogInviteNotification : public QDialog, public Data::NotificationView
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        QLabel* portrait = nullptr;
        QLabel* nickname = nullptr;
        QLabel* title = nullptr;
        QLabel* medal = nullptr;
        QLabel* level = nullptr;
        CWSimpleButton* close = nullptr;
        CWGeneralButton* reject = nullptr;
        CWGeneralButton* accept = nullptr;
        CWWidgetZuIdentifier* zu = nullptr;
        CWWidgetPraisedIcon* liked = nullptr;
    };

    explicit CWDialogInviteNotification(QWidget* parent = nullptr);
    ~CWDialogInviteNotification() override;

    // Shows an invitation that can be accepted; one that cannot is only posted to this view.
    void setNotification(const boost::shared_ptr<Data::Notification>& notification);
    const boost::shared_ptr<Data::Notification>& notification() const { return notification_; }
    const Form& form() const { return *ui_; }

    void setIcon(const std::string& iconId) override;

public slots:
    void accept() override;
    void reject() override;

signals:
    void accepted(const boost::shared_ptr<Data::Notification>& notification);
    void rejected(const boost::shared_ptr<Data::Notification>& notification);

private:
    std::unique_ptr<Form> ui_;
    boost::shared_ptr<Data::Notification> notification_;
};
