/*
 * Draws one match as a row of texts and pictures and animates it on hover. setMatchData stores the
 * whole match and must come before setData, which reads the map from it while taking the other
 * texts from one player's entry. Selection and hover work on the same veil, hero picture and
 * result picture, so selecting stops the animations, and the enter and leave events start none
 * until the card is deselected. A click on the detail label passes the stored match on to
 * UISignals.
 */
#include "UI/Profile/CWWidgetMatchRecordCard.h"

#include "Controllers/UISignals.h"
#include "Data/MatchStatStructure.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/Dialogs/CWDialogProficiencyTips.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

#include <QCursor>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

#include <type_traits>

namespace {

// Rest and hover frames of the three animated widgets, in the container's coordinates. The veil
// goes from y 4 to 81 at rest to the card's full 0 to 85.
const QRect kMaskRest(0, 4, 1166, 77);
const QRect kMaskHover(0, 0, 1166, 85);
// The hero picture keeps its left edge and nearly its proportions: 123 by 77 and 136 by 85 are
// both about 1.6 to 1.
const QRect kHeroRest(0, 4, 123, 77);
const QRect kHeroHover(0, 0, 136, 85);
// The result picture grows around its centre: 323 + 147 / 2 and 316 + 161 / 2 are both 396.5, and
// vertically both frames centre on 43.
const QRect kResultRest(323, 12, 147, 62);
const QRect kResultHover(316, 9, 161, 68);

// The object name set here is what stylesheet selectors such as #prop match. Siblings stack in the
// order they are created, so the order of the make calls in setupForm is also the drawing order.
template <class W>
W* make(QWidget* parent, const char* name, QRect geometry)
{
    W* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    // The record's texts (level, date) come from the server: a label shows them as text.
    if constexpr (std::is_base_of<QLabel, W>::value)
        labelFormat(w);
    return w;
}

// The animation is a child of the widget it moves and is reused for each hover: start() keeps it
// after it ends by default.
QPropertyAnimation* geometryAnimation(QWidget* target)
{
    QPropertyAnimation* animation = new QPropertyAnimation(target, "geometry");
    animation->setDuration(100);
    return animation;
}

// The movement begins at the given frame, not at the widget's present one: a leave halfway through
// the growth starts from the full hover frame and shrinks from there.
void run(QPropertyAnimation* animation, QRect from, QRect to)
{
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

} // namespace

CWWidgetMatchRecordCard::CWWidgetMatchRecordCard(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    tip_ = new CWDialogProficiencyTips(this);
    tip_->hide();
    ui_->labelBar->hide();
    ui_->labelDownload->hide();
    ui_->labelHero->setCursor(Qt::ArrowCursor);
    maskAnimation_ = geometryAnimation(ui_->lblMask);
    pictureAnimation_ = geometryAnimation(ui_->labelHero);
    resultAnimation_ = geometryAnimation(ui_->winLose);
    setSelected(false);
    connect(ui_->labelDetail, SIGNAL(clicked()), this, SLOT(onLabelDetailClick()));
}

CWWidgetMatchRecordCard::~CWWidgetMatchRecordCard()
{
    // Deleting a QObject takes it out of its parent's list, so the animations are not freed again
    // when the base destructor destroys the widgets they belong to. ui_ holds only pointers, not
    // the widgets.
    delete tip_;
    delete maskAnimation_;
    delete pictureAnimation_;
    delete resultAnimation_;
    matchData_.reset();
    matchId_.clear();
    delete ui_;
}

void CWWidgetMatchRecordCard::setupForm()
{
    setObjectName("CWWidgetMatchRecordCard");
    resize(1166, 85);
    ui_ = new Form();
    Form& f = *ui_;
    f.container = make<QWidget>(this, "container", QRect(0, 0, 1166, 85));
    // Bottom to top: the selected background, then the veil, the texts and pictures over it.
    f.wgtBg = make<CWFlickeringBackground>(f.container, "wgtBg", QRect(0, 4, 1166, 77));
    f.lblMask = make<QLabel>(f.container, "lblMask", kMaskRest);
    f.lblMask->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    f.hero = make<QWidget>(f.container, "hero", QRect(0, 4, 123, 77));
    f.heroName = make<QLabel>(f.container, "heroName", QRect(129, 10, 141, 21));
    f.labelLevel = make<QLabel>(f.container, "labelLevel", QRect(129, 32, 71, 21));
    f.winLose = make<QWidget>(f.container, "winLose", kResultRest);
    f.winLose->setAttribute(Qt::WA_StyledBackground);
    f.prop = make<QWidget>(f.container, "prop", QRect(777, 33, 18, 18));
    f.prop->setAttribute(Qt::WA_StyledBackground);
    f.prop->setStyleSheet("#prop{\n\tbackground-image: url(:/newLauncher/userData/matchRecord/kill.png);\n}");
    f.labelProp = make<QLabel>(f.container, "labelProp", QRect(806, 37, 121, 10));
    f.labelProp->setText("155/155/155");
    f.labelGameType = make<QLabel>(f.container, "labelGameType", QRect(586, 32, 91, 21));
    f.labelDate = make<QLabel>(f.container, "labelDate", QRect(987, 37, 131, 10));
    f.labelHero = make<QClickableLabel>(f.container, "labelHero", kHeroRest);
    // Created after the texts and pictures, so it lies above them and takes the clicks in the band
    // from y 15 to 69, the hero picture's part of it included.
    f.labelDetail = make<QClickableLabel2>(f.container, "labelDetail", QRect(0, 15, 1141, 54));
    f.labelDownload = make<QClickableLabel2>(f.container, "labelDownload", QRect(1300, 40, 40, 21));
    f.labelDownload->setText(QString::fromUtf8("下载"));
    f.labelBar = make<QLabel>(f.container, "labelBar", QRect(1300, 40, 54, 21));
    f.labelBar->setText("|");
    f.btnDetail = make<QPushButton>(f.container, "btnDetail", QRect(5000, 10, 1131, 64));
    f.btnDetail->setFlat(true);
    f.btnDetail->setStyleSheet("background: transparent;");
}

void CWWidgetMatchRecordCard::setMatchData(boost::shared_ptr<void> record)
{
    matchData_ = record;
}

void CWWidgetMatchRecordCard::setData(const Data::MatchPlayerStat* entry)
{
    // A null entry leaves the card as it was, match id included.
    if (!entry)
        return;
    Form& f = *ui_;
    // When the lookup gives no product, or one that is not a hero, the cast is null: picture and
    // name keep their former content and the other fields are still filled.
    if (const HeroProduct* hero = dynamic_cast<const HeroProduct*>(
            StoreDataService::getInstance()->findProductByKind(entry->heroClientName, 1))) {
        const std::string icon = hero->getProficiencyIcon(asciiToInt(entry->proficiency.level), true);
        f.labelHero->setStyleSheet("border-image: " + gameDataPictureUrl(icon) + ";");
        f.heroName->setText(QString::fromWCharArray(hero->displayName()));
    }
    // arg() with three texts fills the markers in one pass, so a "%2" inside a text is not
    // expanded. Kills 7, deaths 2 and assists 11 give 7/2/11.
    f.labelProp->setText(QString("%1/%2/%3")
                             .arg(QString::fromStdString(entry->heroKills), QString::fromStdString(entry->deaths),
                                  QString::fromStdString(entry->heroAssists)));
    f.labelDate->setText(QString::fromStdString(entry->date));
    f.labelLevel->setText("LV " + QString::fromStdString(entry->level));
    matchId_ = entry->matchId;
    if (matchData_) {
        // The cast checks nothing at run time: setMatchData must have been given a
        // Data::MatchStatStructure. A map not named below leaves the label's text unchanged, as
        // does a card without a stored match.
        const std::string& map = boost::static_pointer_cast<Data::MatchStatStructure>(matchData_)->map;
        if (map == "duskhollow")
            f.labelGameType->setText(QString::fromWCharArray(L"Duskhollow"));
        else if (map == "brackmoor" || map == "ancients")
            f.labelGameType->setText(QString::fromUtf8("经典地图"));
    }
    f.winLose->setStyleSheet(entry->teamWon
                                 ? "border-image: url(:/newLauncher/userData/matchRecord/victory2.png);"
                                 : "border-image: url(:/newLauncher/userData/matchRecord/defeat2.png);");
}

void CWWidgetMatchRecordCard::setSelected(bool selected)
{
    selected_ = selected;
    Form& f = *ui_;
    // The text colours follow what lies behind them: near black over wgtBg when selected, light
    // brown over the dark veil otherwise.
    if (selected) {
        f.heroName->setStyleSheet("color: #1d0100; font: 16px \"Microsoft YaHei\";");
        f.labelLevel->setStyleSheet("color:#502c12; font: 14px \"Microsoft YaHei\";");
        f.labelGameType->setStyleSheet("color: #1d0100; font: 14px \"Microsoft YaHei\";");
        f.labelDate->setStyleSheet("color: #1d0100; font: bold 14px \"Arial\";");
        f.labelProp->setStyleSheet("color: #1d0100; font: bold 14px \"Arial\";");
        f.wgtBg->show();
        f.wgtBg->start();
        f.lblMask->hide();
        // Stopping alone would leave the hero and result pictures at whatever size the hover had
        // reached, and leaveEvent does not shrink a selected card, so both are put back to their
        // rest frames here.
        maskAnimation_->stop();
        pictureAnimation_->stop();
        resultAnimation_->stop();
        f.labelHero->setGeometry(kHeroRest);
        f.winLose->setGeometry(kResultRest);
    } else {
        f.heroName->setStyleSheet("color: #a88666; font: 16px \"Microsoft YaHei\";");
        f.labelLevel->setStyleSheet("color:#775a45; font: 14px \"Microsoft YaHei\";");
        f.labelGameType->setStyleSheet("color: #a88666; font: 14px \"Microsoft YaHei\";");
        f.labelDate->setStyleSheet("color: #a88666; font: bold 14px \"Arial\";");
        f.labelProp->setStyleSheet("color: #a88666; font: bold 14px \"Arial\";");
        f.wgtBg->hide();
        f.wgtBg->stop(false);
        f.lblMask->show();
    }
}

void CWWidgetMatchRecordCard::animateHover(bool enter)
{
    run(maskAnimation_, enter ? kMaskRest : kMaskHover, enter ? kMaskHover : kMaskRest);
    run(pictureAnimation_, enter ? kHeroRest : kHeroHover, enter ? kHeroHover : kHeroRest);
    run(resultAnimation_, enter ? kResultRest : kResultHover, enter ? kResultHover : kResultRest);
    // The veil's opacity changes at once, from 140 to 100 on enter and back on leave; only the
    // frames take the 100 ms.
    ui_->lblMask->setStyleSheet(enter ? "background-color: rgba(5, 0, 3, 100);" : "background-color: rgba(5, 0, 3, 140);");
}

void CWWidgetMatchRecordCard::enterEvent(QEvent* event)
{
    if (!selected_)
        animateHover(true);
    QWidget::enterEvent(event);
}

void CWWidgetMatchRecordCard::leaveEvent(QEvent* event)
{
    if (!selected_)
        animateHover(false);
    QWidget::leaveEvent(event);
}

void CWWidgetMatchRecordCard::onLabelDetailClick()
{
    // Hands over what setMatchData stored, an empty pointer if it was not called.
    UISignals::instance()->slShowMatchStatistics(matchData_);
}

// Places the tip in screen coordinates, level with the picture's top and 3 pixels past its right
// edge. With the picture at screen x 500 and at rest, that is 500 + 123 + 3 = 626; fully hovered
// it is 639, as the width is read at the time of the call.
void CWWidgetMatchRecordCard::createLargeAvatarTips()
{
    const QPoint at = ui_->labelHero->mapToGlobal(QPoint(0, 0));
    tip_->moveTip(at.x() + ui_->labelHero->width() + 3, at.y());
    tip_->show();
}

void CWWidgetMatchRecordCard::moveLargeAvatarTips()
{
    const QPoint at = QCursor::pos();
    tip_->moveTip(at.x(), at.y());
}

void CWWidgetMatchRecordCard::deleteLargeAvatarTips()
{
    // Hidden, not destroyed: the same tip is shown again next time and lives until the card's
    // destructor.
    tip_->hide();
}
