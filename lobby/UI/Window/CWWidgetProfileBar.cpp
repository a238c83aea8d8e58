/*
 * Shows the player's own data and keeps it current from UiMsg notifications, each of which updates
 * just the part it concerns, except a level change, which rereads the whole card.
 * refreshSelfInfo() collects the values from the personal info service and passes them to
 * showSelfInfo() and setAvatar(). Collapsing hides the texts at once and shrinks the avatar;
 * expanding grows it first and shows the texts when the animation ends. The expanded_ flag ties
 * these together: it decides what the end of an animation means and whether new data may reveal
 * the level badge.
 */
#include "UI/Window/CWWidgetProfileBar.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UiMsg.h"

#include <QLabel>
#include <QPropertyAnimation>

CWWidgetProfileBar::CWWidgetProfileBar(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    Form& f = *ui_;
    setObjectName("WidgetProfileBar");
    resize(523, 132);
    setWindowTitle("Form");
    f.barWidget = new QWidget(this);
    f.barWidget->setObjectName("barWidget");
    f.barWidget->setGeometry(0, 0, 391, 121);
    f.identifier = new CWWidgetUserIdentifier(this);
    f.identifier->setObjectName("identifier");
    f.identifier->setGeometry(90, 43, 286, 24);
    f.status = new CWWidgetCurrentStatus(this);
    f.status->setObjectName("status");
    f.status->setGeometry(90, 70, 111, 51);
    f.status->setContextMenuPolicy(Qt::NoContextMenu);
    f.nickname = new QClickableLabel2(this);
    f.nickname->setObjectName("nickname");
    f.nickname->setGeometry(90, 12, 121, 24);
    f.nickname->setCursor(Qt::PointingHandCursor);
    f.nickname->setContextMenuPolicy(Qt::NoContextMenu);
    f.nickname->setStyleSheet("color: #a67541;\nfont: 15px \"Microsoft YaHei\";");
    f.nickname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.nickname->setIndent(0);
    f.nickname->setTextInteractionFlags(Qt::NoTextInteraction);
    f.levelLabel = new QLabel(this);
    f.levelLabel->setObjectName("levelLabel");
    f.levelLabel->setGeometry(11, 70, 20, 20);
    f.levelLabel->setMinimumSize(20, 20);
    f.levelLabel->setStyleSheet("font: bold 10pt \"Arial\";\ncolor: #a3733b;\nbackground-color: rgba(0, 0, 0, 205);\n"
                                "background-repeat: no-repeat;");
    f.levelLabel->setAlignment(Qt::AlignCenter);
    f.levelLabel->setIndent(0);
    f.levelLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    f.avatarLabel = new QClickableLabel2(this);
    f.avatarLabel->setObjectName("avatarLabel");
    f.avatarLabel->setGeometry(11, 21, 68, 68);
    // The picture is stretched to the label, so it scales along while sizeAnimation_ resizes the
    // label.
    f.avatarLabel->setScaledContents(true);
    f.avatarLabel->setAlignment(Qt::AlignCenter);
    f.avatarLabel->setIndent(0);
    f.avatarLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // Sets the stacking order. The badge comes last because it overlaps the avatar's lower left
    // corner: the avatar covers y 21 to 89 and the badge starts at y 70.
    f.identifier->raise();
    f.status->raise();
    f.nickname->raise();
    f.avatarLabel->raise();
    f.levelLabel->raise();
    QMetaObject::connectSlotsByName(this);

    posAnimation_.reset(new QPropertyAnimation(f.avatarLabel, "pos"));
    sizeAnimation_.reset(new QPropertyAnimation(f.avatarLabel, "size"));
    // There is no level to show yet; showSelfInfo() reveals the badge with the first data.
    f.levelLabel->hide();
    connect(UISignals::instance(), SIGNAL(levelChanged()), this, SLOT(updateLevel()));
    // The lambdas capture this, so the connections are kept as scoped ones that disconnect when
    // the widget is destroyed.
    connections_.emplace_back(
        UiMsg::AccountRank_Changed_Notify.connect([this](int oldRank, int newRank) { updateMedal(oldRank, newRank); }));
    connections_.emplace_back(UiMsg::UserIdentifier_Ready_Notify.connect(
        [this](const Data::ZuIdentifier& identifier) { onUserIdentifier(identifier); }));
    connections_.emplace_back(UiMsg::SelfLevel_Changed_Notify.connect([this] { refreshSelfInfo(); }));
    connections_.emplace_back(UiMsg::SelfIcon_Changed_Notify.connect([this] { refreshAvatar(); }));
    connections_.emplace_back(
        UiMsg::SelfPraise_Changed_Notify.connect([this](unsigned int count) { onPraiseCountChanged(count); }));
    connect(f.avatarLabel, SIGNAL(clicked()), this, SLOT(onSelfDataRequired()));
    connect(f.nickname, SIGNAL(clicked()), this, SLOT(onSelfDataRequired()));
    // Both animations run for the same 120 ms, so the end of one is enough to mark the end of
    // both.
    connect(posAnimation_.get(), SIGNAL(finished()), this, SLOT(onExpandAnimationFinished()));
}

// The animations act on the avatar label, so they are halted before the members and then the child
// widgets are destroyed.
CWWidgetProfileBar::~CWWidgetProfileBar()
{
    posAnimation_->stop();
    sizeAnimation_->stop();
}

void CWWidgetProfileBar::updateLevel()
{
    // The atomic load takes a reference of its own, which keeps the state alive here even if it is
    // replaced meanwhile.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chat)
        ui_->levelLabel->setText(QString::number(chat->getLevel()));
}

void CWWidgetProfileBar::updateMedal(int oldRank, int newRank)
{
    if (newRank != oldRank)
        ui_->identifier->setMedalLevel(newRank);
}

void CWWidgetProfileBar::updateStatus()
{
    ui_->status->update();
}

void CWWidgetProfileBar::onSelfDataRequired()
{
    UISignals::instance()->showSelfData();
}

void CWWidgetProfileBar::refreshSelfInfo()
{
    boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    // Without the service the card keeps what it showed before.
    if (!info)
        return;
    boost::shared_ptr<UISvcZuPrivilege> privilege = findUISvc<UISvcZuPrivilege>(SvcZuPrivilege);
    // Named locals, because the record is filled from their c_str() pointers, which must stay
    // valid until showSelfInfo() has returned.
    const std::string nickname = info->getSelfNickname();
    const std::string iconId = info->getSelfIconId();
    UserIdentifierInfo record;
    record.setNickname(nickname.c_str())
        .setIconId(iconId.c_str())
        .setMedalLevel(info->getSelfNumber())
        .setPraiseCount(info->getSelfPraiseCount())
        .setFlag1(info->isSelfStatus4or5());
    // The privilege service is optional; without it the record simply carries no identifier.
    if (privilege)
        record.setZuIdentifier(*privilege->getData());
    showSelfInfo(QString::number(info->getSelfLevel()), record);
    setAvatar(iconId);
}

void CWWidgetProfileBar::showSelfInfo(const QString& level, const UserIdentifierInfo& info)
{
    ui_->nickname->setText(QString::fromUtf8(info.nickname ? info.nickname : ""));
    ui_->identifier->setIdentifierInfo(info, 0, 0, 0);
    ui_->levelLabel->setText(level);
    // While collapsed the badge must stay hidden even though new data arrives;
    // onExpandAnimationFinished() shows it later.
    if (ui_->levelLabel->isHidden() && expanded_)
        ui_->levelLabel->show();
    // The badge grows with its text but never falls below its minimum of 20: a text 9 pixels wide
    // gives 20, one of 31 pixels gives 31.
    const int width = qMax(ui_->levelLabel->minimumWidth(), ui_->levelLabel->fontMetrics().width(level));
    ui_->levelLabel->resize(width, ui_->levelLabel->height());
    ui_->status->update();
}

// If no picture can be loaded from the path, the pixmap is null and the label shows no image.
void CWWidgetProfileBar::setAvatar(const std::string& iconId)
{
    ui_->avatarLabel->setPixmap(QPixmap(QString::fromStdString(getAccountIconPath(iconId))));
}

void CWWidgetProfileBar::refreshAvatar()
{
    if (boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        setAvatar(info->getSelfIconId());
}

void CWWidgetProfileBar::onUserIdentifier(const Data::ZuIdentifier& identifier)
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // The notification can carry another account's identifier. Only the player's own is taken, and
    // without chat state there is no id to compare with, so it is dropped.
    if (!chat || identifier.accountId != chat->getSelfId())
        return;
    ui_->identifier->setZuIdentifier(identifier, false);
}

void CWWidgetProfileBar::onPraiseCountChanged(unsigned int count)
{
    ui_->identifier->setPraiseCount(count);
}

// The avatar goes from 68 pixels square at (11, 21) to 42 pixels at (169, 3). Stopping a running
// animation midway does not emit finished(), so an interrupted expansion cannot bring the texts
// back.
void CWWidgetProfileBar::collapse()
{
    ui_->identifier->hide();
    ui_->levelLabel->hide();
    ui_->nickname->hide();
    ui_->status->hide();
    posAnimation_->stop();
    posAnimation_->setStartValue(QPoint(11, 21));
    posAnimation_->setEndValue(QPoint(169, 3));
    posAnimation_->setDuration(120);
    sizeAnimation_->stop();
    sizeAnimation_->setStartValue(QSize(68, 68));
    sizeAnimation_->setEndValue(QSize(42, 42));
    sizeAnimation_->setDuration(120);
    posAnimation_->start();
    sizeAnimation_->start();
    expanded_ = false;
}

// Mirrors collapse() with the end points swapped, so the two sets of numbers must be changed
// together. The texts are left hidden here, as they would overlap the moving avatar.
void CWWidgetProfileBar::expand()
{
    posAnimation_->stop();
    posAnimation_->setStartValue(QPoint(169, 3));
    posAnimation_->setEndValue(QPoint(11, 21));
    posAnimation_->setDuration(120);
    sizeAnimation_->stop();
    sizeAnimation_->setStartValue(QSize(42, 42));
    sizeAnimation_->setEndValue(QSize(68, 68));
    sizeAnimation_->setDuration(120);
    posAnimation_->start();
    sizeAnimation_->start();
    // Set after the start, yet in time: the animation needs 120 ms, so finished() comes later from
    // the event loop.
    expanded_ = true;
}

void CWWidgetProfileBar::onExpandAnimationFinished()
{
    // The end of a collapse arrives here too and must leave the texts hidden.
    if (!expanded_)
        return;
    ui_->identifier->show();
    ui_->levelLabel->show();
    ui_->nickname->show();
    ui_->status->show();
}
