/*
 * Shows a chat line in a small animated bubble and turns the bracketed hero names in it into
 * something to click. setMsg finds the names through heroTokens and picks one of three layouts:
 * plain text, text beside one hero's picture, or rich text with links. A click on the picture or
 * on a link ends in UISignals::slSelectRecommandHero with the hero's key. showBubble and
 * hideBubble share one animation, and hiding_ tells its finished slot whether the bubble should
 * disappear.
 */
#include "UI/HeroPick/CWWidgetBubbleMsg.h"

#include "Controllers/UISignals.h"
#include "DataResLoader/GameDataConfig.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>

namespace {

const char* const kLinkStyle = "text-decoration:none; font-weight:bold; color:#eecc8c;";

// The bracketed tokens of a text as (start, length), in order: each runs from a '[' to the first
// ']' after it, so "[[a]" is one token. One pass: a line of brackets without an end costs no more
// than its length.
std::vector<std::pair<int, int>> tokenSpans(const QString& text)
{
    std::vector<std::pair<int, int>> spans;
    int at = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('['), at);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        // The length includes both brackets. In "a [b] c" the brackets are at 2 and 4, so the span
        // is (2, 3) and the search goes on from 5.
        spans.emplace_back(open, close - open + 1);
        at = close + 1;
    }
    return spans;
}

} // namespace

CWWidgetBubbleMsg::CWWidgetBubbleMsg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetBubbleMsg");
    resize(400, 300);
    setWindowTitle("Form");
    ui_.widget = new QWidget(this);
    ui_.widget->setObjectName("widget");
    ui_.widget->setGeometry(0, 0, 214, 66);
    ui_.widget->setStyleSheet("#widget{border-image:url(:/newLauncher/heroPicking/chat_box.png);}");
    ui_.avatarLabel = new QLabel(ui_.widget);
    ui_.avatarLabel->setObjectName("avatarLabel");
    ui_.avatarLabel->setGeometry(20, 8, 50, 50);
    ui_.avatarLabel->setCursor(Qt::PointingHandCursor);
    ui_.avatarLabel->setStyleSheet(
        "#avatarLabel{border-image:url(:/newRes/game_data/hero_related/hero_elise/hero_avatar.png);}");
    ui_.msgLabel = new QLabel(ui_.widget);
    ui_.msgLabel->setObjectName("msgLabel");
    ui_.msgLabel->setGeometry(20, 8, 185, 51);
    ui_.msgLabel->setStyleSheet(QString::fromUtf8("font: 12px \"微软雅黑\";\ncolor: #eecc8c;"));
    ui_.msgLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.msgLabel->setWordWrap(true);
    // Chat text starts out as plain text, so markup typed by a player is displayed and not
    // interpreted. setMsg switches to rich text only for a string it has escaped itself.
    ui_.msgLabel->setTextFormat(Qt::PlainText);

    ui_.avatarLabel->installEventFilter(this);
    // Animates the inner widget and not the bubble, so the bubble keeps its own position and size
    // while its content grows or shrinks.
    frame_ = new QPropertyAnimation(ui_.widget, "geometry", this);
    connect(frame_, SIGNAL(finished()), this, SLOT(onMsgAnimationFinished()));
    connect(ui_.msgLabel, SIGNAL(linkActivated(QString)), UISignals::instance(), SLOT(slSelectRecommandHero(QString)));
}

CWWidgetBubbleMsg::~CWWidgetBubbleMsg() = default;

// Returns what the label holds, which can differ from what setMsg was given: a single hero name
// has lost its brackets, and several names come back as HTML.
QString CWWidgetBubbleMsg::msg() const
{
    return ui_.msgLabel->text();
}

std::vector<std::pair<QString, std::string>> CWWidgetBubbleMsg::heroTokens(const QString& text)
{
    std::vector<std::pair<QString, std::string>> pairs;
    for (const std::pair<int, int>& span : tokenSpans(text)) {
        // Skips the opening bracket and drops both from the length: span (2, 3) looks up the one
        // character at 3. Names without a hero key are left out, while a name that occurs twice is
        // kept twice.
        const std::string key = g_gameDataConfig.getHeroIdByName(text.mid(span.first + 1, span.second - 2).toStdString());
        if (!key.empty())
            pairs.emplace_back(text.mid(span.first, span.second), key);
    }
    return pairs;
}

void CWWidgetBubbleMsg::setMsg(QString text)
{
    const std::vector<std::pair<QString, std::string>> pairs = heroTokens(text);
    QLabel* label = ui_.msgLabel;
    // Back to the full-width layout first, because an earlier message with one hero may have left
    // the label narrow and shifted.
    label->setFixedWidth(185);
    label->move(20, 8);
    if (pairs.empty()) {
        ui_.avatarLabel->hide();
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return;
    }
    if (pairs.size() == 1) {
        const QString& token = pairs[0].first;
        // The picture stands for the link here, so the name loses its brackets: "go [X]" becomes
        // "go X".
        text.replace(token, token.mid(1, token.size() - 2));
        // Makes room for the 50 pixel picture at x 20. The right edge stays the same: 20 + 185 and
        // 75 + 130 are both 205.
        label->setFixedWidth(130);
        label->move(75, 8);
        IProduct* hero = StoreDataService::getInstance()->findProductByKind(pairs[0].second, 1);
        const QString path = hero ? QString::fromStdString(GameDataResourcePrefix + static_cast<HeroProduct*>(hero)->getSymbol())
                                  : QString();
        ui_.avatarLabel->setPixmap(QPixmap::fromImage(loadImageFile(path, false, 50)));
        // The object name carries the hero key; eventFilter reads it back when the picture is
        // pressed. Renaming this label elsewhere would break the click.
        ui_.avatarLabel->setObjectName(QString::fromStdString(pairs[0].second));
        ui_.avatarLabel->show();
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return;
    }
    // The team mate's text is escaped first; only the anchors made here are markup. Each found
    // token becomes one link, so a hero named twice gives two links, never nested ones.
    ui_.avatarLabel->hide();
    QString html;
    int from = 0;
    // `from` marks the end of the text already copied. Each round adds the escaped text before the
    // token and then the token, so "[A] or [B]" gives a link, " or " and a link.
    for (const std::pair<int, int>& span : tokenSpans(text)) {
        const QString token = text.mid(span.first, span.second);
        html += text.mid(from, span.first - from).toHtmlEscaped();
        const std::string key = g_gameDataConfig.getHeroIdByName(token.mid(1, token.size() - 2).toStdString());
        // A bracketed word that names no hero stays in the message as ordinary text, brackets
        // included.
        if (key.empty()) {
            html += token.toHtmlEscaped();
        } else {
            // All three values go into one arg call, so a "%2" inside a player's text is not taken
            // for a place marker.
            html += QString("<a href=\"%1\" style=\"%2\">%3</a>")
                        .arg(QString::fromStdString(key).toHtmlEscaped(), kLinkStyle, token.toHtmlEscaped());
        }
        from = span.first + span.second;
    }
    html += text.mid(from).toHtmlEscaped();
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}

void CWWidgetBubbleMsg::showBubble()
{
    hiding_ = false;
    show();
    frame_->setDuration(150);
    // Grows from a point at the left edge, halfway down: 33 is half of the final height of 66.
    frame_->setStartValue(QRect(0, 33, 0, 0));
    frame_->setEndValue(QRect(0, 0, 214, 66));
    frame_->start();
}

void CWWidgetBubbleMsg::hideBubble()
{
    hiding_ = true;
    frame_->setDuration(150);
    // Starts from the present geometry, so a bubble that is not fully open shrinks from where it
    // is without a jump. The widget itself is hidden later, in onMsgAnimationFinished.
    frame_->setStartValue(ui_.widget->geometry());
    frame_->setEndValue(QRect(0, 33, 0, 0));
    frame_->start();
}

void CWWidgetBubbleMsg::collapse()
{
    ui_.widget->setGeometry(QRect(0, 0, 0, 0));
}

void CWWidgetBubbleMsg::onMsgAnimationFinished()
{
    // The slot runs after both animations; without the flag a bubble that has just opened would
    // vanish.
    if (hiding_)
        hide();
}

bool CWWidgetBubbleMsg::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only observed: the event still goes on to the base class and the label.
    if (watched == ui_.avatarLabel && event->type() == QEvent::MouseButtonPress)
        UISignals::instance()->slSelectRecommandHero(ui_.avatarLabel->objectName());
    return QWidget::eventFilter(watched, event);
}
