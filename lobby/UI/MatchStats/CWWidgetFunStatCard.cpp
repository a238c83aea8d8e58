/*
 * Builds two widgets that know nothing of each other: an icon that turns mouse events into a
 * signal, and a dark tip with a heading above a wrapped text. The icon's inner label receives the
 * events, and an event filter in the outer widget sends them on with the widget itself as the
 * signal's second value. Whoever receives the signal can tell icons apart by that pointer, and
 * fills, moves or hides the tip.
 */
#include "UI/MatchStats/CWWidgetFunStatCard.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UICommonFun.h"

CWWidgetFunStatCard::CWWidgetFunStatCard(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetFunStatCard");
    resize(94, 40);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("background: transparent; background-repeat: no-repeat;");
    icon_ = new QClickableLabel(this);
    icon_->setObjectName("icon");
    icon_->setGeometry(0, 0, 40, 40);
    icon_->setScaledContents(true);
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setIndent(0);
    icon_->setTextInteractionFlags(Qt::NoTextInteraction);
    icon_->setContextMenuPolicy(Qt::NoContextMenu);
    // The label, not this widget, gets the mouse events over the picture, so without the filter no
    // message would be sent.
    icon_->installEventFilter(this);
}

CWWidgetFunStatCard::~CWWidgetFunStatCard() = default;

void CWWidgetFunStatCard::setIcon(const char* path)
{
    if (!path || !*path) {
        icon_->setPixmap(QPixmap());
        return;
    }
    // The format comes from the file's bytes, not its name.
    const QImage image(QString::fromUtf8(path));
    icon_->setPixmap(QPixmap::fromImage(image));
}

// Watches without consuming: the base class returns false, so the label still handles the event
// itself.
bool CWWidgetFunStatCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == icon_) {
        switch (event->type()) {
        case QEvent::Enter:
            emit message(1, this);
            break;
        case QEvent::MouseMove:
            emit message(2, this);
            break;
        case QEvent::Leave:
            emit message(3, this);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CWWidgetFunStatTips::CWWidgetFunStatTips()
{
    setObjectName("WidgetFunStatTips");
    resize(222, 140);
    setStyleSheet(QString());
    background_ = new QWidget(this);
    background_->setObjectName("background");
    background_->setGeometry(0, 0, 222, 140);
    // The #background selector limits the fill to this widget; a bare declaration would apply to
    // its child labels as well.
    background_->setStyleSheet("#background { background-color: rgba(0, 0, 0, 200); background-repeat: no-repeat; }");
    // %1 takes the pixel size, so arg(16) ends the title's rule with "font-size: 16px;".
    const QString labelStyle = "color: #98b4c6; background: transparent; font-family: \"Microsoft YaHei\"; font-size: %1px;";
    title_ = labelFormat(new QLabel(background_));
    title_->setObjectName("title");
    title_->setGeometry(10, 10, 200, 25);
    title_->setStyleSheet(labelStyle.arg(16));
    content_ = labelFormat(new QLabel(background_));
    content_->setObjectName("content");
    content_->setGeometry(10, 50, 200, 81);
    content_->setStyleSheet(labelStyle.arg(14));
    for (QLabel* label : {title_, content_}) {
        label->setWordWrap(true);
        label->setIndent(0);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

CWWidgetFunStatTips::~CWWidgetFunStatTips() = default;

void CWWidgetFunStatTips::setContent(const std::string& title, const std::string& content)
{
    title_->setText(QString::fromUtf8(title.c_str()));
    content_->setText(QString::fromUtf8(content.c_str()));
}
