/*
 * Shows one invitation at a time as a frameless card and reports the answer. The constructor
 * builds the widgets once; setNotification stores a notification, then either fills and shows the
 * card or, when the notification is not acceptable, hands it to its own post. The buttons lead to
 * accept or reject, which hide the card and emit a signal with the stored notification, so an
 * answer goes to the one set last.
 */
#include "UI/Window/CWDialogInviteNotification.h"

#include "Data/ChatClientInfo.h"
#include "Data/ZuIdentifier.h"
#include "Sound/SoundManager.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Window/NotificationCardParts.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QLabel>
#include <QPixmap>

namespace {

using namespace notificationcard;

// What the invitation card shows of the inviter, read from the chat record the notification
// carries: its VIP level doubles as the medal level, as in the team panels.
struct Inviter
{
    std::string nickname;
    std::string iconId;
    int medalLevel = 0;
    int praiseCount = 0;
    Data::ZuIdentifier identity;
};

// Without a chat record only the icon id is filled and the other fields keep their defaults.
Inviter inviterOf(const Data::Notification& notification)
{
    Inviter inviter;
    inviter.iconId = notification.iconId();
    const boost::shared_ptr<const Data::Protocol::ChatClientInfo> client = notification.client();
    if (!client)
        return inviter;
    inviter.nickname = client->name;
    // The notification's own icon wins; the chat record's text3 is used only when it has none.
    if (inviter.iconId.empty())
        inviter.iconId = client->text3;
    inviter.identity.accountId = std::to_string(client->accountId);
    inviter.identity.vipLevel = client->buddyEntry.flags[0];
    inviter.identity.netcafeLevel = client->buddyEntry.flags[1];
    inviter.identity.blueLevel = client->buddyEntry.flags[2];
    inviter.medalLevel = client->buddyEntry.flags[0];
    // Clamped because a larger value could turn negative as an int: 0x80000000 gives 2147483647
    // here, not -2147483648.
    inviter.praiseCount = int(client->value1 > 0x7fffffffu ? 0x7fffffffu : client->value1);
    return inviter;
}

} // namespace

CWDialogInviteNotification::CWDialogInviteNotification(QWidget* parent) : QDialog(parent), ui_(new Form())
{
    // This replaces the flags QDialog set, Qt::Dialog included, so with a parent the card is a
    // child widget drawn inside it and not a window of its own. That is also why showing it
    // includes a raise above its siblings.
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName("DialogInviteNotification");
    setWindowTitle("Form");
    resize(380, 179);
    Form& f = *ui_;
    // Created first because the portrait, labels and buttons are its siblings, not its children,
    // and later siblings are drawn above earlier ones.
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 380, 179);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    f.container->setStyleSheet("#container { background-image: url(:/newLauncher/invitePopup/invite_bg.png); "
                               "background-color: transparent; background-repeat: no-repeat; }");
    f.portrait = makeLabel(this, "portrait", QRect(18, 56, 68, 68));
    f.portrait->setScaledContents(true);
    f.nickname = makeLabel(this, "nickname", QRect(106, 60, 180, 20), "color: #b9916b; font: 14px \"Microsoft YaHei\";");
    f.nickname->setIndent(5);
    f.title = makeLabel(this, "title", QRect(10, 10, 210, 24));
    f.medal = makeLabel(this, "medal", QRect(106, 80, 20, 20));
    f.level = makeLabel(this, "level", QRect(18, 104, 20, 20), "color: white; font: bold 14px;");
    f.close = new CWSimpleButton(this);
    f.close->setObjectName("close");
    f.close->setGeometry(350, 2, 24, 24);
    f.close->setStyleSheet("border-image: " + styleSheetUrl(kCloseImage) + ";");
    f.reject = new CWGeneralButton(this);
    f.reject->setObjectName("reject");
    f.reject->setGeometry(272, 137, 102, 35);
    f.accept = new CWGeneralButton(this);
    f.accept->setObjectName("accept");
    f.accept->setGeometry(165, 137, 102, 35);
    f.zu = new CWWidgetZuIdentifier(this);
    f.zu->setObjectName("zu");
    f.zu->setGeometry(106, 100, 155, 20);
    f.liked = new CWWidgetPraisedIcon(this);
    f.liked->setObjectName("liked");
    f.liked->setGeometry(133, 81, 20, 20);

    f.close->applyPreset(0, CWSimpleButton::Centre);
    f.close->setScales(0.9, 1.0, 0.95, 0.8);
    f.close->setAlphas(0.9, 1.0, 1.0, 0.3);
    f.accept->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    f.reject->setupButton(":/newLauncher/buttons/ignore.png", QString(), true);
    // accept and reject are virtual slots of QDialog, so the overrides below run. Escape also ends
    // in reject, like the ignore and close buttons.
    connect(f.accept, SIGNAL(clicked()), this, SLOT(accept()));
    connect(f.reject, SIGNAL(clicked()), this, SLOT(reject()));
    connect(f.close, SIGNAL(clicked()), this, SLOT(reject()));
    f.level->hide();
}

CWDialogInviteNotification::~CWDialogInviteNotification() = default;

void CWDialogInviteNotification::setNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    notification_ = notification;
    // Null only clears the stored notification; the card's contents and visibility stay as they
    // were.
    if (!notification)
        return;
    if (!notification->acceptable()) {
        notification->post(this);
        return;
    }
    Form& f = *ui_;
    // Types 2 and 3 share the game title; another type leaves the title's sheet unchanged.
    switch (notification->type()) {
    case 1:
        f.title->setStyleSheet("border-image: " + styleSheetUrl(":/newLauncher/invitePopup/invite_friend.png") + ";");
        break;
    case 2:
    case 3:
        f.title->setStyleSheet("border-image: " + styleSheetUrl(":/newLauncher/invitePopup/invite_game.png") + ";");
        break;
    default:
        break;
    }
    const Inviter inviter = inviterOf(*notification);
    setIcon(inviter.iconId);
    f.nickname->setText(QString::fromUtf8(inviter.nickname.c_str()));
    f.liked->setPraiseCount(inviter.praiseCount);
    f.zu->updateIcons(inviter.identity, false);
    setRankMedal(inviter.medalLevel, f.medal);
    show();
    raise();
    SoundManager::instance()->playSoundByKey("notification");
}

void CWDialogInviteNotification::setIcon(const std::string& iconId)
{
    showIcon(ui_->portrait, iconId, 70);
}

void CWDialogInviteNotification::accept()
{
    // The card is hidden before the signal goes out, so a directly connected receiver can call
    // setNotification at once to show the next invitation. In the other order, QDialog::accept
    // would hide that new card.
    QDialog::accept();
    emit accepted(notification_);
    SoundManager::instance()->playSoundByKey("notification_close");
}

void CWDialogInviteNotification::reject()
{
    // Hidden before the signal for the same reason as in accept.
    QDialog::reject();
    emit rejected(notification_);
    SoundManager::instance()->playSoundByKey("notification_close");
}

