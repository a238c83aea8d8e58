#pragma once
// The notification card beside the chat panel: icon, title, description and time. It fades out
// three seconds after it appeared unless the mouse rests on it.
#include <QDialog>

#include <boost/shared_ptr.hpp>
#include <memory>

#include "Data/Notification.h"
#include "Data/NotificationView.h"

class QGraphicsOpacityEffect;
class QLabel;
class QTimer;
class CWSimpleButton;

// GUI thread.
class CWDialogNotification : public QDialog, public Data::NotificationView
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        QLabel* descLabel = nullptr;
        QLabel* iconLabel = nullptr;
        QLabel* timeLabel = nullptr;
        QLabel* titleLabel = nullptr;
        CWSimpleButton* closeBtn = nullptr;
    };

    explicit CWDialogNotification(QWidget* parent = nullptr);
    ~CWDialogNotification() override;

    // Fills the card from the notification and shows it; the count-down starts anew.
    void setNotification(const boost::shared_ptr<Data::Notification>& notification);
    const boost::shared_ptr<Data::Notification>& notification() const { return notification_; }
    const Form& form() const { return *ui_; }
    bool fading() const { return fading_; }
    double opacity() const { return opacity_; }
    const QTimer* fadeTimer() const { return fadeTimer_; }
    const QTimer* autoCloseTimer() const { return autoCloseTimer_; }

    void setIcon(const std::string& iconId) override;
    void setTitle(const std::string& title) override;
    void setDescriptionIndex(int index) override;
    void setDescription(const std::string& text) override;
    void setTime(const std::string& text) override;

public slots:
    void accept() override;
    void reject() override;
    void changeOpacity();
    void onTimeout();

signals:
    void accepted(const boost::shared_ptr<Data::Notification>& notification);
    void rejected(const boost::shared_ptr<Data::Notification>& notification);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyOpacity(double opacity);

    std::unique_ptr<Form> ui_;
    int fadeDirection_ = 0; // 0 none, 2 fading out
    bool fading_ = false;
    double opacity_ = 0.99;
    QGraphicsOpacityEffect* opacityEffect_ = nullptr;
    QTimer* fadeTimer_ = nullptr;
    QTimer* autoCloseTimer_ = nullptr;
    boost::shared_ptr<Data::Notification> notification_;
};
