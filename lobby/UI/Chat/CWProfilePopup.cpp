/*
 * Builds two fixed-size player cards from shared helpers for boxes, text lines, the level label
 * and the avatar frame. The larger card keeps pointers to its text labels and exposes them as
 * string properties, so whoever holds it fills it in through setters. The smaller one keeps no
 * pointers and has no setters. Qt's parent links own the child widgets in both.
 */
#include "UI/Chat/CWProfilePopup.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace {

const char* const kCardStyle =
    "border-radius: 10px;\nborder: 1px solid black;\nborder-top-color: rgb(176, 176, 176);\n"
    "background: qlineargradient(x1:0, y1:1, x2:0, y2:0.142, stop:0 rgba(34, 34, 34, 255), "
    "stop:1 rgba(58, 58, 58, 255));";
const char* const kLevelBoxStyle =
    "background: rgb(13, 14, 16);\nborder: 1px solid rgb(0,0,0);\nborder-bottom-color: rgb(82, 82, 82);\n"
    "border-right-color: rgb(82, 82, 82);\nborder-radius: 2px;";
const char* const kAvatarStyle = "background-image: url(:/newRes/lobby_ui/border_image/avatar_border_big.png);";

// The colour is any style sheet colour expression, put in place of %1. The geometry is fixed, so a
// long text does not widen the line.
QLabel* line(QWidget* parent, const char* name, QRect at, const char* colour)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(at);
    l->setStyleSheet(QString::fromUtf8("font: 12pt \"微软雅黑\";\ncolor: %1;").arg(colour));
    return l;
}

// The style is wrapped in a selector on the object name, giving for example "#container {...}".
// Without it the border and background would also apply to the labels inside the box. For the same
// reason no descendant should share the box's name.
QWidget* box(QWidget* parent, const char* name, QRect at, const char* style)
{
    QWidget* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(at);
    w->setStyleSheet(QString("#%1 {%2}").arg(name, style));
    return w;
}

// Placed at 0,0 with the size of the 28 by 27 level box, so centring the text in the label centres
// it in the box.
QLabel* levelLabel(QWidget* levelBox, const char* name)
{
    // The level arrives as the server's text.
    QLabel* l = labelFormat(new QLabel(levelBox));
    l->setObjectName(name);
    l->setGeometry(0, 0, 28, 27);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet("color: rgb(171,171,171);\nfont: 12pt \"MS Shell Dlg 2\";");
    return l;
}

// Only the frame image is set here. Scaled contents means that a pixmap given later is stretched
// to 81 by 81, whatever its own size.
QLabel* avatar(QWidget* parent, const char* name)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(16, 10, 81, 81);
    l->setStyleSheet(kAvatarStyle);
    l->setScaledContents(true);
    return l;
}

} // namespace

CWProfilePopup::CWProfilePopup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetProfilePopup");
    resize(274, 165);
    // The card is smaller than the 274 by 165 popup, leaving 29 pixels at the right and 15 below.
    // The shadow needs that room: offset 4 plus blur radius 9 reaches about 13 pixels past the
    // card.
    QWidget* container = box(this, "container", QRect(0, 0, 245, 150), kCardStyle);
    lblLevel_ = levelLabel(box(container, "widget_2", QRect(98, 15, 28, 27), kLevelBoxStyle), "lblLevel");
    lblNickname_ = line(container, "lblNickname", QRect(130, 14, 101, 16), "rgb(201, 201, 201)");
    lblSignature_ = line(container, "lblSignature", QRect(130, 37, 101, 21), "rgb(63, 140, 27)");
    box(container, "widget_3", QRect(100, 60, 141, 1), "border: 1px solid rgb(33,33,33);");
    lblWinStat_ = line(container, "lblWinStat", QRect(130, 70, 101, 16), "rgb(201, 201, 201)");
    lblGameStatus_ = line(container, "lblGameStatus", QRect(130, 86, 101, 21), "rgb(199, 183, 12)");
    lblHero_ = line(container, "lblHero", QRect(130, 106, 101, 21), "rgb(199, 183, 12)");
    lblTime_ = line(container, "lblTime", QRect(130, 124, 101, 21), "rgb(199, 183, 12)");
    avatar(container, "lblAvatar");
    // Set on the container, not on the popup, so the shadow is drawn inside the popup's own area
    // instead of being cut off at its edge. The container's children are rendered through the same
    // effect.
    QGraphicsDropShadowEffect* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(9);
    shadow->setColor(QColor(0, 0, 0, 160));
    shadow->setOffset(4, 4);
    container->setGraphicsEffect(shadow);
}

// These accessors have no storage besides the labels: a getter returns what was last written, or
// an empty string before the first write. Setters only change the text and emit no signal.
QString CWProfilePopup::nickname() const { return lblNickname_->text(); }
void CWProfilePopup::setNickname(const QString& text) { lblNickname_->setText(text); }
QString CWProfilePopup::signature() const { return lblSignature_->text(); }
void CWProfilePopup::setSignature(const QString& text) { lblSignature_->setText(text); }
QString CWProfilePopup::winStatus() const { return lblWinStat_->text(); }
void CWProfilePopup::setWinStatus(const QString& text) { lblWinStat_->setText(text); }
QString CWProfilePopup::gameStatus() const { return lblGameStatus_->text(); }
void CWProfilePopup::setGameStatus(const QString& text) { lblGameStatus_->setText(text); }
QString CWProfilePopup::currentHero() const { return lblHero_->text(); }
void CWProfilePopup::setCurrentHero(const QString& text) { lblHero_->setText(text); }
QString CWProfilePopup::playingTime() const { return lblTime_->text(); }
void CWProfilePopup::setPlayingTime(const QString& text) { lblTime_->setText(text); }
QString CWProfilePopup::level() const { return lblLevel_->text(); }
void CWProfilePopup::setLevel(const QString& text) { lblLevel_->setText(text); }

// A static layout: the level reads "23" and the two text lines stay empty, as nothing here fills
// them. The avatar frame ends at 10 + 81 = 91, inside the card's height of 95.
CWProfilePopup2::CWProfilePopup2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetProfilePopup2");
    resize(424, 166);
    QWidget* card = box(this, "widget", QRect(20, 10, 240, 95), kCardStyle);
    levelLabel(box(card, "widget_2", QRect(98, 15, 28, 27), kLevelBoxStyle), "label")->setText("23");
    line(card, "label_2", QRect(130, 14, 101, 16), "rgb(201, 201, 201)");
    line(card, "label_3", QRect(130, 29, 101, 21), "rgb(63, 140, 27)");
    avatar(card, "label_8");
}
