/*
 * Runs the chat's input line and its sliding history. Sending only emits StrategyChatSend and
 * empties the input; lines enter the history through appendMessage() or appendSystemMessage(),
 * which meet in appendLine() for filtering, the time stamp and scrolling. Opening and closing is
 * one toggle, changeButtonStatus(), which animates the mFrameHeight property, and setFrameHeight()
 * lays out the widget for each step. The toggle works from historyOpen_, so code that wants a
 * given state has to test that flag first.
 */
#include "UI/HeroPick/CWWidgetStrategyChat.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Products/StoreDataService.h"
#include "Products/IProduct.h"
#include "UI/Toolkit/ButtonExtensionStyle.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "Utils/TextConv.h"
#include "config/TextFilter.h"
#include "Utils/ClockText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// Heights of the whole widget: closed is the 26 high input row alone, and open leaves 164 - 26 =
// 138 for the history.
const int kClosed = 26;
const int kOpen = 164;
const int kWidth = 366;

const char* const kAreaStyle =
    "QTextEdit{background-color: rgba(0, 0, 0, 200); border: none; font: 12px \"Microsoft YaHei\"; color: white;"
    " padding-top: -6px;}\n"
    "QScrollBar:vertical{border: none; padding-top: 6px; background-repeat: repeat-y; background-origin: content;"
    " background-position: top center; width: 10px; background-color: rgba(0, 0, 0, 200); margin: 0px;}\n"
    "QScrollBar::handle:vertical{border-width: 6px 0px 6px 0px; width: 15px; background-color: rgba(53,53,53,255);}\n"
    "QScrollBar::add-line:vertical{background: transparent; height: 0px; subcontrol-position: bottom;"
    " subcontrol-origin: margin;}\n"
    "QScrollBar::sub-line:vertical{background: transparent; height: 0px; subcontrol-position: top;"
    " subcontrol-origin: margin;}\n"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background: none; height: 0px;}";

const char* const kSendStyle =
    "#sendButton{background-color: rgb(53,53,53); border-image: url(:/newLauncher/buttons/send_over.png);}\n"
    "#sendButton:hover{background-color: rgb(53,53,53); border-image: url(:/newLauncher/buttons/send_up.png);}\n"
    "#sendButton:pressed{background-color: rgb(53,53,53); border-image: url(:/newLauncher/buttons/send_over.png);}\n"
    "#sendButton:disabled{background-color: rgb(53,53,53); border-image: url(:/newLauncher/buttons/send_over.png);}";

// The word filter over a UTF-8 text; an empty text stays as it is.
std::string filtered(const std::string& text)
{
    if (text.empty())
        return text;
    std::wstring wide = utf8ToWide(text);
    // Changes the wide string in place, which is why the text is converted before and after.
    SingletonT<config::TextFilter>::getInstance()->filterText(wide);
    return wideToUtf8(wide);
}

} // namespace

CWWidgetStrategyChat::CWWidgetStrategyChat(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    ButtonExtensionStyle style;
    style.sprite = new ButtonSpriteStyle;
    style.sprite->sheetPath = ":/newLauncher/animations/up.png";
    style.sprite->hoverBehaviour = 2;
    style.sprite->frameWidth = 28;
    style.sprite->frameHeight = 26;
    style.sprite->frameCount = 19;
    style.sprite->frameInterval = 33;
    ui_.newBtn->setup(style);
    ui_.newBtn->show();
    ui_.msgArea->show();
    ui_.newBtn->setCursor(Qt::PointingHandCursor);
    connect(ui_.sendButton, SIGNAL(clicked()), this, SLOT(signalChatMsgSend()));
    connect(ui_.msgEdit, SIGNAL(returnPressed()), this, SLOT(signalChatMsgSend()));
    connect(ui_.newBtn, SIGNAL(clicked()), this, SLOT(changeButtonStatus()));
    connect(UISignals::instance(), SIGNAL(showStategyChatHistorySig(bool)), this, SLOT(showHistory(bool)));
    ui_.msgEdit->setMaxLength(45);
}

CWWidgetStrategyChat::~CWWidgetStrategyChat() = default;

void CWWidgetStrategyChat::buildForm()
{
    Form& f = ui_;
    setObjectName("WidgetStrategyChat");
    resize(385, 29);
    setWindowTitle("Form");
    f.msgArea = new QTextEdit(this);
    f.msgArea->setObjectName("msgArea");
    // Height 0 keeps the history out of sight until setFrameHeight() gives it room.
    f.msgArea->setGeometry(0, 2, kWidth, 0);
    f.msgArea->setReadOnly(true);
    // The other players of the pick can send without end: the newest lines are kept.
    f.msgArea->document()->setUndoRedoEnabled(false);
    // Mouse selection is the one interaction allowed, so links in a line cannot be activated.
    f.msgArea->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f.msgArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.msgArea->setStyleSheet(kAreaStyle);
    f.widget = new QWidget(this);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 0, kWidth, kClosed);
    f.sendButton = new QPushButtonWithSound(f.widget);
    f.sendButton->setObjectName("sendButton");
    f.sendButton->setGeometry(303, 0, 63, 26);
    QPalette palette = f.sendButton->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            palette.setBrush(group, role, QBrush(QColor(53, 53, 53)));
    f.sendButton->setPalette(palette);
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setPointSize(11);
    f.sendButton->setFont(font);
    f.sendButton->setCursor(Qt::PointingHandCursor);
    f.sendButton->setStyleSheet(kSendStyle);
    f.sendButton->setText("");
    f.msgEdit = new QLineEdit(f.widget);
    f.msgEdit->setObjectName("msgEdit");
    f.msgEdit->setGeometry(28, 0, 275, 26);
    f.msgEdit->setAcceptDrops(false);
    f.msgEdit->setFrame(false);
    f.msgEdit->setMaxLength(45);
    f.msgEdit->setStyleSheet(
        QString::fromUtf8("#msgEdit{color: rgb(200,200,200); font: 12pt \"微软雅黑\"; background-color: rgb(53, 53, 53);}"));
    f.msgEdit->setText("");
    f.msgEdit->setPlaceholderText(QCoreApplication::translate("WidgetStrategyChat", "recommend heroes"));
    f.newBtn = new CWButtonExtension(f.widget);
    f.newBtn->setObjectName("newBtn");
    f.newBtn->setGeometry(0, 0, 28, 26);
    f.newBtn->setCursor(Qt::PointingHandCursor);
}

// Reached from both the send button and the return key. An empty input is ignored, but one of
// spaces alone is sent. The focus goes back to the input so the player can type on after clicking
// the button.
void CWWidgetStrategyChat::signalChatMsgSend()
{
    const QString text = ui_.msgEdit->text();
    if (text.isEmpty())
        return;
    emit StrategyChatSend(text.toUtf8().toStdString());
    ui_.msgEdit->clear();
    ui_.msgEdit->setFocus(Qt::OtherFocusReason);
}

void CWWidgetStrategyChat::appendMessage(std::string name, std::string text)
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // Ownership is decided by name against the chat data, and an empty name is not taken as own.
    // The result matters to the line keeping, which counts the player's lines apart from the
    // others.
    const bool own = chat && !name.empty() && name == chat->getSelfName();
    // The name is escaped here because appendLine() takes its sender field as markup; unescaped, a
    // name with tags in it would change how the line looks.
    appendLine(QString::fromUtf8(name.c_str(), int(name.size())).toHtmlEscaped(), std::move(text), own);
}

void CWWidgetStrategyChat::appendSystemMessage(const QString& senderMarkup, std::string text)
{
    appendLine(senderMarkup, std::move(text), false);
}

void CWWidgetStrategyChat::appendLine(const QString& sender, std::string text, bool own)
{
    // Filtered before the escaping below, so the filter sees the words as written and not with
    // character entities in them.
    const std::string clean = filtered(text);
    const QString tail = QString::fromUtf8(" (") + QString::fromStdString(getCurrentTimeText()) + ") : " +
                         QString::fromUtf8(clean.c_str(), int(clean.size()));
    // The sender goes in as it comes, while the time and the text are escaped: append() may read a
    // line as rich text.
    ui_.msgArea->append(sender + tail.toHtmlEscaped());
    // Has to follow each append(), so that the kept line counts match the document.
    lines_.added(*ui_.msgArea->document(), own);
    QScrollBar* bar = ui_.msgArea->verticalScrollBar();
    // Goes to the newest line, even if the player had scrolled up to read older ones.
    bar->setValue(bar->maximum());
    // The test for a closed history is needed because changeButtonStatus() toggles: without it,
    // each second line would close the history again.
    if (autoOpen_ && !historyOpen_)
        changeButtonStatus();
}

// Flips between closed and open. The start and end heights are chosen from the old value of
// historyOpen_, so the flag must be flipped after them, while the arrow's rotation uses the new
// value. A click during a run stops it, and the next run starts from the full open or closed
// height, not from the height reached.
void CWWidgetStrategyChat::changeButtonStatus()
{
    if (!heightAnimation_)
        heightAnimation_ = new QPropertyAnimation(this, "mFrameHeight", this);
    else
        heightAnimation_->stop();
    heightAnimation_->setStartValue(historyOpen_ ? kOpen : kClosed);
    heightAnimation_->setEndValue(historyOpen_ ? kClosed : kOpen);
    // This curve overshoots its end value before settling, so setFrameHeight() also receives
    // heights above 164 and below 26.
    heightAnimation_->setEasingCurve(QEasingCurve::OutBack);
    heightAnimation_->setDuration(200);
    heightAnimation_->start();
    historyOpen_ = !historyOpen_;
    ui_.newBtn->setSpriteRotation(historyOpen_ ? 180 : 0);
}

void CWWidgetStrategyChat::setFrameHeight(int h)
{
    if (h == frameHeight_)
        return;
    // A closing run swings below the closed height; a step of 12, for example, is held at 26, so
    // the history height never goes negative.
    frameHeight_ = std::max(h, kClosed);
    // The first call takes the current position as the closed one. The host must have placed the
    // widget by then, since each later step moves it relative to this point.
    if (!positionCaptured_) {
        positionCaptured_ = true;
        basePosition_ = pos();
    }
    // At a height of 164 the history is 138: the input row moves down to y 138 and the widget
    // moves up by 138, so the input stays where it was on the page.
    const int history = frameHeight_ - kClosed;
    ui_.widget->move(0, std::max(history, 0));
    move(basePosition_.x(), basePosition_.y() - history);
    resize(kWidth, frameHeight_);
    ui_.msgArea->resize(kWidth, history);
    ui_.msgArea->move(0, 0);
}

// Only stores the setting: a closed history opens with the next line, and an open one is not
// closed by switching this off.
void CWWidgetStrategyChat::showHistory(bool on)
{
    autoOpen_ = on;
}

void CWWidgetStrategyChat::clear()
{
    ui_.msgEdit->clear();
    ui_.msgArea->clear();
    // Comes after the document is emptied, so the line keeping starts again from the same empty
    // state.
    lines_.reset(*ui_.msgArea->document());
    if (historyOpen_)
        changeButtonStatus();
}

// Adds the hero's name in brackets to what the player has typed and leaves the sending to him. An
// unknown key adds empty brackets, and the input's limit of 45 characters cuts off what does not
// fit.
void CWWidgetStrategyChat::showRecommandHeroOnTalk(std::string heroKey)
{
    IProduct* hero = StoreDataService::getInstance()->findProductByKind(heroKey, 1);
    const QString name = hero ? QString::fromWCharArray(hero->displayName()) : QString();
    ui_.msgEdit->setText(ui_.msgEdit->text() + " [" + name + "] ");
    ui_.msgEdit->setFocus(Qt::OtherFocusReason);
}
