/*
 * Builds a notification row and connects its buttons to two answers. setNotification() keeps the
 * notification and lets it post itself into the row, which comes back through the setters for
 * icon, title, description, time and buttons. The close button exists from the start, while the
 * confirm and ignore buttons are made on demand by setButtons(). Clicks end in accept() or
 * reject(), which emit the held notification and leave the removal of the row to others.
 */
#include "UI/Chat/CWWidgetNotificationItem.h"

#include "Controllers/UISignals.h"
#include "Data/Notification.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// The length is passed along, so the text need not end at the first zero byte.
QString notificationItemUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

QLabel* notificationItemLabel(QWidget* parent, const char* name, QRect at, const char* style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(at);
    l->setStyleSheet(style);
    return l;
}

} // namespace

CWWidgetNotificationItem::CWWidgetNotificationItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetNotificationItem");
    resize(331, 114);
    QWidget* container = new QWidget(this);
    container->setObjectName("itemContainer");
    container->setGeometry(0, 0, 331, 114);
    container->setStyleSheet("#itemContainer {background-image: url(:/newLauncher/chat/notification_item_bg.png);}");
    descLabel_ = notificationItemLabel(container, "descLabel", QRect(78, 32, 210, 31),
                                       "font: 12px \"Microsoft YaHei\";\ncolor: #b0b6c4;");
    descLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descLabel_->setWordWrap(true);
    // This text and those of the time and title labels are placeholders that stay until the
    // matching setter replaces them.
    descLabel_->setText(QCoreApplication::translate("WidgetNotificationItem", "邀请你加入游戏邀请你加入游戏邀请你加入游戏"));
    iconLabel_ = notificationItemLabel(container, "iconLabel", QRect(10, 18, 58, 58), "");
    timeLabel_ = notificationItemLabel(container, "timeLabel", QRect(78, 70, 150, 16),
                                       "font: 12px \"Microsoft YaHei\";\ncolor: #818693;");
    timeLabel_->setText(QCoreApplication::translate("WidgetNotificationItem", "邀请你加入游戏"));
    titleLabel_ = notificationItemLabel(container, "titleLabel", QRect(78, 12, 280, 16),
                                        "font: 14px \"Microsoft YaHei\";\ncolor: #b9916b;");
    titleLabel_->setWordWrap(false);
    titleLabel_->setText(QCoreApplication::translate("WidgetNotificationItem", "带你到山顶"));
    closeBtn_ = new CWSimpleButton(container);
    closeBtn_->setObjectName("closeBtn");
    closeBtn_->setGeometry(302, 6, 24, 24);
    closeBtn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    closeBtn_->setCursor(Qt::PointingHandCursor);
    closeBtn_->setContextMenuPolicy(Qt::NoContextMenu);
    closeBtn_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    closeBtn_->applyPreset(0, 1);
    closeBtn_->setScales(0.8, 1.0, 0.95, 0.8);
    closeBtn_->setAlphas(0.5, 1.0, 1.0, 0.2);
    // Closing counts as a refusal: it takes the same path as the ignore button.
    connect(closeBtn_, SIGNAL(clicked()), this, SLOT(reject()));
}

CWWidgetNotificationItem::~CWWidgetNotificationItem() = default;

// The member is set before post(), so notificationId() and the answer signals already refer to the
// new notification while it fills the row. A null pointer clears the member but leaves the shown
// texts and buttons as they are.
void CWWidgetNotificationItem::setNotification(boost::shared_ptr<Data::Notification> notification)
{
    notification_ = notification;
    if (notification_)
        notification_->post(this);
}

std::string CWWidgetNotificationItem::notificationId() const
{
    return notification_ ? notification_->id() : std::string();
}

void CWWidgetNotificationItem::setIcon(const std::string& iconId)
{
    // 58 is the side of the square icon label.
    const QImage image = loadImageFile(QString::fromStdString(getAccountIconPath(iconId)), false, 58);
    iconLabel_->setPixmap(QPixmap::fromImage(image));
    iconLabel_->setAlignment(Qt::AlignCenter);
}

void CWWidgetNotificationItem::setTitle(const std::string& title)
{
    // One title is a key and is shown as its translation; others are shown as received.
    titleLabel_->setText(title == "notification_system_message" ? tr("system message") : notificationItemUtf8(title));
}

void CWWidgetNotificationItem::setDescIndex(Data::NFDescIndex index)
{
    // The table answers an index outside it with an empty text: no description.
    descLabel_->setText(UITranslation::invitationText(static_cast<int>(index)));
}

void CWWidgetNotificationItem::setDescText(const std::string& text)
{
    descLabel_->setText(notificationItemUtf8(text));
}

void CWWidgetNotificationItem::setTime(const std::string& text)
{
    timeLabel_->setText(notificationItemUtf8(text));
}

// The slot is the text made by SLOT(), as the string form of connect needs. The button is a child
// of the row, made after the container, so it is stacked above it. A child added to a visible
// parent stays hidden until shown, hence show().
CWSimpleButton* CWWidgetNotificationItem::makeButton(const char* image, const char* slot)
{
    CWSimpleButton* button = new CWSimpleButton(this);
    button->resize(70, 23);
    button->setStyleSheet(QString("border-image: url(:/newLauncher/chat/%1.png)").arg(image));
    button->applyPreset(0, 1);
    button->show();
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

// Adds buttons and never removes any: a zero mask changes nothing, and a button already made is
// kept. Asking for accept and later for ignore therefore ends with both.
void CWWidgetNotificationItem::setButtons(int mask)
{
    if (mask == 0)
        return;
    if ((mask & AcceptButton) && !confirm_)
        confirm_ = makeButton("btn_ok", SLOT(accept()));
    if ((mask & IgnoreButton) && !ignore_)
        ignore_ = makeButton("btn_ignore", SLOT(reject()));
    // The places follow from the buttons that exist, not from the mask. Each is 70 wide, so the
    // pair spans 165 to 319 with its middle at 242, and a single button at 207 has the same
    // middle.
    if (confirm_ && ignore_) {
        confirm_->move(165, 77);
        ignore_->move(249, 77);
    } else if (CWSimpleButton* only = confirm_ ? confirm_ : ignore_) {
        only->move(207, 77);
    }
}

void CWWidgetNotificationItem::accept()
{
    emit accepted(notification_);
}

void CWWidgetNotificationItem::reject()
{
    emit rejected(notification_);
}

void CWWidgetNotificationItem::onShowUserData()
{
    // The name sent is the text now on the title label, not a field of the notification.
    UISignals::instance()->showUserInfo(titleLabel_->text().toUtf8().toStdString());
}
