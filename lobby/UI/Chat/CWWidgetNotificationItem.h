/*
 * Joins a Qt widget and the Data::NotificationView interface in one class, so the same object can
 * sit in a list and be written to by its notification. The row shares ownership of that
 * notification, and the answer signals pass the shared pointer on, so a receiver can still use it
 * after the row is gone.
 */
#pragma once
// One notification row: the notification fills it through the view operations (icon, title,
// description, time, buttons) and the row hands the player's answer back as accepted or rejected.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <string>

#include "Data/NotificationView.h"

namespace Data {
class Notification;
}

class QLabel;
class CWSimpleButton;

// GUI thread.
class CWWidgetNotificationItem : public QWidget, public Data::NotificationView
{
    Q_OBJECT
public:
    explicit CWWidgetNotificationItem(QWidget* parent = nullptr);
    ~CWWidgetNotificationItem() override;

    void setNotification(boost::shared_ptr<Data::Notification> notification);
    std::string notificationId() const;

    void setIcon(const std::string& iconId) override;
    void setTitle(const std::string& title) override;
    void setDescIndex(Data::NFDescIndex index) override;
    void setDescText(const std::string& text) override;
    void setTime(const std::string& text) override;
    void setButtons(int mask) override;

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* descLabel() const { return descLabel_; }
    QLabel* timeLabel() const { return timeLabel_; }
    QLabel* iconLabel() const { return iconLabel_; }
    CWSimpleButton* closeButton() const { return closeBtn_; }
    // Null until setButtons() has asked for this button; the same holds for ignoreButton().
    CWSimpleButton* confirmButton() const { return confirm_; }
    CWSimpleButton* ignoreButton() const { return ignore_; }

signals:
    // String-based connections match the parameter type as it is spelled here, so keep the full
    // boost::shared_ptr<Data::Notification> in both signals.
    void accepted(boost::shared_ptr<Data::Notification> notification);
    void rejected(boost::shared_ptr<Data::Notification> notification);

public slots:
    void accept();
    void reject();
    void onShowUserData();

private:
    CWSimpleButton* makeButton(const char* image, const char* slot);

    boost::shared_ptr<Data::Notification> notification_;
    QLabel* descLabel_;
    QLabel* iconLabel_;
    QLabel* timeLabel_;
    QLabel* titleLabel_;
    CWSimpleButton* closeBtn_;
    CWSimpleButton* confirm_ = nullptr;
    CWSimpleButton* ignore_ = nullptr;
};
