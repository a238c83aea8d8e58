/*
 * Draws one player's slot in the hero pick. setIdentity puts a player in and returns the slot to
 * its empty look; setHero and setProficiency then fill in the hero, in that order, because the
 * badge is looked up by the stored hero key and the stars are placed after the hero's name.
 * setStatus chooses masks, highlight and slide. The chat bubble runs beside this on chatTimer_,
 * which hides a line after ten seconds.
 */
#include "UI/HeroPick/CWWidgetHeroPlayerProfile.h"

#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"
#include "UI/HeroPick/CWWidgetBubbleMsg.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

// The object name is set before the style sheet, since a sheet may select by it, as avatarLabel's
// does. With an empty style no sheet is set and the label keeps what labelFormat gave it.
QLabel* heroPlayerProfileLabel(QWidget* parent, const char* name, int x, int y, int w, int h,
                               const QString& style = QString())
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(x, y, w, h);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

// Measures the text, not the label, whose width is fixed. The praise badge and the stars use it to
// sit right behind a name of any length.
int textWidth(const QLabel* l)
{
    return QFontMetrics(l->font()).horizontalAdvance(l->text());
}

} // namespace

CWWidgetHeroPlayerProfile::CWWidgetHeroPlayerProfile(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // The slide moves the container inside this widget. The container is 580 wide and starts at x
    // = 30, so it reaches 610 and stays within the 630 fixed here.
    setFixedSize(630, 77);
    slide_ = new QPropertyAnimation(ui_.container, "pos", this);
    ui_.medal->hide();
    chatTimer_.stop();
    // No line yet: the bubble starts hidden, not shrinking away for the first 150 ms.
    ui_.msgWidget->collapse();
    ui_.msgWidget->hide();
    connect(&chatTimer_, SIGNAL(timeout()), this, SLOT(hideChatRecords()));
}

CWWidgetHeroPlayerProfile::~CWWidgetHeroPlayerProfile() = default;

void CWWidgetHeroPlayerProfile::buildForm()
{
    Form& f = ui_;
    setObjectName("WidgetHeroPlayerProfile");
    resize(600, 77);
    setWindowTitle("Form");
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(20, 0, 580, 77);
    f.player = new CWFlickeringBackground(f.container);
    f.player->setObjectName("player");
    f.player->setGeometry(0, 0, 348, 77);
    f.player->setStyleSheet("");
    f.msgWidget = new CWWidgetBubbleMsg(f.container);
    f.msgWidget->setObjectName("msgWidget");
    f.msgWidget->setGeometry(366, 5, 214, 66);
    f.msgWidget->setStyleSheet("#msgWidget{border-image:url();}");
    f.lblTopMask = heroPlayerProfileLabel(f.container, "lblTopMask", 0, 0, 348, 77,
                                          "background-color:rgba(0, 0, 0, 51);");
    f.backgroundLabel = heroPlayerProfileLabel(f.container, "backgroundLabel", 0, 0, 348, 77);
    f.medal = heroPlayerProfileLabel(f.container, "medal", 76, 30, 20, 20);
    f.medal->setContextMenuPolicy(Qt::NoContextMenu);
    f.medal->setScaledContents(true);
    f.medal->setAlignment(Qt::AlignCenter);
    f.medal->setIndent(0);
    f.medal->setTextInteractionFlags(Qt::NoTextInteraction);
    f.nameLabel = heroPlayerProfileLabel(f.container, "nameLabel", 135, 10, 150, 22,
                        QString::fromUtf8("color: #1d0100; font: 16px \"微软雅黑\";"));
    f.nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.lblBottomMask = heroPlayerProfileLabel(f.container, "lblBottomMask", 0, 0, 348, 77,
                                             "background-color:rgba(0, 0, 0, 102);");
    f.like = new CWWidgetPraisedIcon(f.container);
    f.like->setObjectName("like");
    f.like->setGeometry(250, 8, 24, 24);
    f.like->setContextMenuPolicy(Qt::NoContextMenu);
    f.like->setScaledContents(true);
    f.like->setAlignment(Qt::AlignCenter);
    f.like->setIndent(0);
    f.like->setTextInteractionFlags(Qt::NoTextInteraction);
    f.tarot = new QWidget(f.container);
    f.tarot->setObjectName("tarot");
    f.tarot->setGeometry(190, 10, 41, 41);
    f.proficiency = new CWWidgetHeroProficiencyStar(f.container);
    f.proficiency->setObjectName("proficiency");
    f.proficiency->setGeometry(191, 33, 110, 20);
    f.avatarLabel = heroPlayerProfileLabel(f.container, "avatarLabel", 0, 0, 123, 77, "#avatarLabel{}");
    f.lblHeroName = heroPlayerProfileLabel(f.container, "lblHeroName", 135, 33, 121, 16,
                          QString::fromUtf8("color:#502c12; font: 14px \"微软雅黑\";"));
    f.lblHeroName->setText(QString::fromUtf8("恐乱女神"));
    // Stacking from bottom to top. The bottom mask lies beneath the whole plate, the top mask dims
    // all but the praise badge, which is raised after it.
    for (QWidget* w : {static_cast<QWidget*>(f.lblBottomMask), static_cast<QWidget*>(f.player),
                       static_cast<QWidget*>(f.msgWidget), static_cast<QWidget*>(f.backgroundLabel),
                       static_cast<QWidget*>(f.medal), f.tarot, static_cast<QWidget*>(f.proficiency),
                       static_cast<QWidget*>(f.avatarLabel), static_cast<QWidget*>(f.lblHeroName),
                       static_cast<QWidget*>(f.nameLabel), static_cast<QWidget*>(f.lblTopMask),
                       static_cast<QWidget*>(f.like)})
        w->raise();
    f.msgWidget->setMsg(QString::fromUtf8("英雄英雄"));
}

// Does not compare with the old status, so setting SelfSelected or OtherSelected again plays the
// slide again.
void CWWidgetHeroPlayerProfile::setStatus(Status status)
{
    status_ = status;
    updateStatusView();
}

void CWWidgetHeroPlayerProfile::updateStatusView()
{
    // Both masks go first, so a case has to show just the ones it wants and none is left over from
    // the previous status.
    ui_.lblTopMask->hide();
    ui_.lblBottomMask->hide();
    switch (status_) {
    case SelfSelecting:
        setHighlighted(true);
        break;
    case SelfSelected:
        // The highlight is not touched on a pick: the slot keeps the colours that the selecting
        // status before it has set.
        slideIn();
        break;
    case OtherSelecting:
    case OtherNotSelect:
        ui_.lblTopMask->show();
        ui_.lblBottomMask->show();
        setHighlighted(false);
        break;
    case OtherSelected:
        ui_.lblBottomMask->show();
        slideIn();
        break;
    default:
        break;
    }
}

void CWWidgetHeroPlayerProfile::setHighlighted(bool on)
{
    highlighted_ = on;
    if (on) {
        ui_.player->show();
        ui_.player->start();
        ui_.lblHeroName->setStyleSheet(QString::fromUtf8("color:#502c12; font: 14px \"微软雅黑\";"));
        ui_.nameLabel->setStyleSheet(QString::fromUtf8("color: #1d0100; font: 16px \"微软雅黑\";"));
    } else {
        ui_.player->hide();
        ui_.player->stop(true);
        ui_.lblHeroName->setStyleSheet(QString::fromUtf8("color:#82634a; font: 14px \"微软雅黑\";"));
        ui_.nameLabel->setStyleSheet(QString::fromUtf8("color: #b9916b; font: 16px \"微软雅黑\";"));
    }
}

// Goes from x = 30 to x = 0 in 200 ms. resetSlot parks the container at x = 20, so a picked slot
// ends 20 pixels left of one still choosing.
void CWWidgetHeroPlayerProfile::slideIn()
{
    slide_->stop();
    slide_->setDuration(200);
    slide_->setStartValue(QPoint(30, 0));
    slide_->setEndValue(QPoint(0, 0));
    slide_->start();
}

void CWWidgetHeroPlayerProfile::setPlayerName(const char* nickname)
{
    if (!nickname)
        ui_.nameLabel->clear();
    else
        ui_.nameLabel->setText(QString::fromUtf8(nickname));
}

void CWWidgetHeroPlayerProfile::setIdentity(const UserIdentifierInfo& identity)
{
    setPlayerName(identity.nickname);
    ui_.like->setPraiseCount(identity.praiseCount);
    // Must follow setPlayerName, since the place depends on the new text: the label starts at 135,
    // so a name 60 pixels wide puts the badge at 135 + 60 + 5 = 200.
    ui_.like->move(ui_.nameLabel->x() + textWidth(ui_.nameLabel) + 5, 8);
    // Stops the countdown of the previous player's line, whose bubble resetSlot collapses. status_
    // and heroKey_ are left as they are.
    chatTimer_.stop();
    resetSlot();
    ui_.proficiency->hide();
}

void CWWidgetHeroPlayerProfile::resetSlot()
{
    ui_.container->move(20, 0);
    ui_.msgWidget->collapse();
    ui_.avatarLabel->setStyleSheet("border-image: url(:/newLauncher/heroPicking/default_icon.png)");
    ui_.proficiency->setStars(0, false);
    ui_.lblHeroName->clear();
    ui_.medal->hide();
}

// The key is stored even when no hero product is found; the name shown then stays as it was.
void CWWidgetHeroPlayerProfile::setHero(const std::string& heroKey)
{
    heroKey_ = heroKey;
    if (IProduct* hero = StoreDataService::getInstance()->findProductByKind(heroKey, 1))
        ui_.lblHeroName->setText(QString::fromWCharArray(hero->displayName()));
}

// The hero name must already be on its label, because the stars are placed behind its text: a name
// 56 pixels wide puts them at 135 + 56 + 5 = 196.
void CWWidgetHeroPlayerProfile::setProficiency(const std::string& value)
{
    const int level = asciiToInt(value);
    auto* hero = static_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind(heroKey_, 1));
    const std::string badge = hero ? hero->getProficiencyIcon(level, true) : std::string();
    // A hero without a badge (or with one that leaves the pack) keeps the picture the slot shows:
    // an empty url would blank it.
    const QString picture = gameDataPicture(badge);
    if (!picture.isEmpty())
        ui_.avatarLabel->setStyleSheet("border-image: " + styleSheetUrl(picture));
    ui_.proficiency->show();
    ui_.proficiency->setStars(level, false);
    ui_.proficiency->move(ui_.lblHeroName->x() + textWidth(ui_.lblHeroName) + 5, ui_.lblHeroName->y());
}

// A new line restarts the full ten seconds: with one line at 0 s and another at 7 s, the bubble
// goes at 17 s.
void CWWidgetHeroPlayerProfile::showChatMessage(QString message)
{
    chatTimer_.stop();
    ui_.msgWidget->showBubble();
    ui_.msgWidget->setMsg(message);
    chatTimer_.start(10000);
}

void CWWidgetHeroPlayerProfile::hideChatRecords()
{
    // The timer repeats by default, so it has to be stopped here or it would fire again every ten
    // seconds.
    chatTimer_.stop();
    ui_.msgWidget->hideBubble();
}

// Starts no countdown: a bubble shown this way stays until it is hidden or a running chatTimer_
// ends.
void CWWidgetHeroPlayerProfile::setMsgShown(bool shown)
{
    if (shown)
        ui_.msgWidget->showBubble();
    else
        ui_.msgWidget->hideBubble();
}

bool CWWidgetHeroPlayerProfile::isMsgShown() const
{
    // isHidden() tells whether the bubble itself was hidden, so the answer does not change when a
    // parent is off screen, as it would with isVisible().
    return !ui_.msgWidget->isHidden();
}

void CWWidgetHeroPlayerProfile::onHeroLinkClicked(QString link)
{
    emit selectRecommandHero(link.toStdString());
}
