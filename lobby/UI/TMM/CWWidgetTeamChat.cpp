#include "UI/TMM/CWWidgetTeamChat.h"

#include "Msg/Channel.h"
#include "SingletonT.h"
#include "UI/TMM/TeamFinderSnapshot.h"
#include "UI/Toolkit/CPushButton.h"
#include "Utils/ClockText.h"
#include "config/TextFilter.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const char* const kScrollBarSheet =
    "QScrollBar:vertical { width: 7px; background: #24242f; border: none; }"
    "QScrollBar::handle:vertical { background: #4d4958; min-height: 20px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }";

// The last lines keep their shaped glyphs: following the chat repaints them after every append.
// More than the box shows at once, and few enough that a long history costs no memory for it.
const int kShapedLines = 32;

QString teamChatUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

CWWidgetTeamChat::CWWidgetTeamChat(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetTeamChat");
    resize(492, 145);
    setContextMenuPolicy(Qt::NoContextMenu);
    ui_.container = new QWidget(this);
    ui_.container->setObjectName("container");
    ui_.container->setGeometry(0, 0, 492, 145);
    ui_.container->setStyleSheet("#container {\n\tbackground-color: rgba(5, 0, 3, 140);\n}");
    ui_.area = new QPlainTextEdit(ui_.container);
    ui_.area->setObjectName("area");
    ui_.area->setGeometry(12, 10, 468, 90);
    ui_.area->setFrameShape(QFrame::NoFrame);
    ui_.area->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.area->setAcceptDrops(false);
    ui_.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_.area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui_.area->document()->setDefaultFont(QFont("Microsoft YaHei"));
    ui_.area->setStyleSheet(
        "#area {\n\tcolor: #b0b6c4;\n\tborder:none;\n\tbackground:transparent;\n\tfont: 12px \"Microsoft YaHei\";\n}"
        + QString(kScrollBarSheet));
    // Qt re-polishes only the area's direct children when its sheet changes under an ancestor's
    // sheet: the scroll bar, one level further down, would keep the plain style with arrows.
    ui_.area->verticalScrollBar()->setStyleSheet(kScrollBarSheet);
    // Nothing undoes a read-only box: the undo stack would only grow with every line.
    ui_.area->document()->setUndoRedoEnabled(false);
    ui_.widget = new QWidget(ui_.container);
    ui_.widget->setObjectName("widget");
    ui_.widget->setGeometry(18, 108, 468, 26);
    ui_.widget->setStyleSheet("background-color: rgba(171,174,185, 23);");
    ui_.edit = new QLineEdit(ui_.widget);
    ui_.edit->setObjectName("edit");
    ui_.edit->setGeometry(0, 0, 398, 26);
    ui_.edit->setFrame(false);
    ui_.edit->setStyleSheet("color: #b0b6c4;\nfont:14px \"Microsoft YaHei\";\nbackground-color: rgba(171,174,185, 0);");
    ui_.send = new CPushButton(ui_.widget);
    ui_.send->setObjectName("send");
    ui_.send->setGeometry(398, 0, 63, 26);
    ui_.send->setCursor(Qt::PointingHandCursor);
    ui_.send->setFocusPolicy(Qt::NoFocus);
    ui_.send->setStyleSheet("#send {\n\tbackground-repeat: no-repeat;\n\tbackground-color: transparent;\n\tborder-image: "
                            "url(:/newLauncher/buttons/send_over.png);\n}");
    ui_.area->setReadOnly(true);
    ui_.send->setOpacities(0.8, 1.0, 0.2);
    connect(ui_.send, SIGNAL(clicked()), this, SLOT(signalSendMsg()));
    connect(ui_.edit, SIGNAL(returnPressed()), this, SLOT(signalSendMsg()));
    connect(ui_.edit, SIGNAL(textChanged(const QString&)), this, SLOT(activeSendButton(const QString&)));
}

void CWWidgetTeamChat::activeSendButton(const QString& text)
{
    ui_.send->setEnabled(!text.isEmpty());
}

void CWWidgetTeamChat::signalSendMsg()
{
    const QString text = ui_.edit->text();
    if (text.isEmpty())
        return;
    Msg::Channel::CoreTmmCurrentChannel_SendMsg_Invoke(text.toStdString(), "UI\\TMM\\CWWidgetTeamChat", __LINE__,
                                                       "CWWidgetTeamChat::signalSendMsg");
    ui_.edit->clear();
    ui_.edit->setFocus(Qt::OtherFocusReason);
}

void CWWidgetTeamChat::appendMessage(const std::string& prefix, const std::string& extra, const std::string& text,
                                     bool own)
{
    QString shown = teamChatUtf8(text);
    if (!shown.isEmpty() && SingletonT<config::TextFilter>::isCreated()) {
        std::wstring wide = shown.toStdWString();
        SingletonT<config::TextFilter>::getInstance()->filterText(wide);
        shown = QString::fromStdWString(wide);
    }
    const QString tail = (" (" + teamChatUtf8(extra) + ") : " + shown).toHtmlEscaped();
    // The span makes every line rich text, even one whose prefix is empty.
    ui_.area->appendHtml("<span>" + teamChatUtf8(prefix) + tail + "</span>");
    lines_.added(*ui_.area->document(), own);
    keepShaped();
    QScrollBar* bar = ui_.area->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CWWidgetTeamChat::keepShaped()
{
    const QTextDocument* document = ui_.area->document();
    document->lastBlock().layout()->setCacheEnabled(true);
    const QTextBlock old = document->findBlockByNumber(document->blockCount() - 1 - kShapedLines);
    if (old.isValid() && old.layout()->cacheEnabled()) {
        // A block's layout takes its text from the block: setting the text only drops the glyphs
        // and lines, and the view lays the line out again if it is ever shown.
        QTextLayout* layout = old.layout();
        layout->setCacheEnabled(false);
        layout->setText(QString());
    }
}

void CWWidgetTeamChat::appendChatLine(const std::string& sender, const std::string& text)
{
    const bool own = !sender.empty() && sender == tmm::selfNickname();
    appendMessage(senderField(sender, own).toStdString(), getCurrentTimeText(), text, own);
}

QString CWWidgetTeamChat::senderField(const std::string& sender, bool own)
{
    // The sender comes from another player: only the font tags are markup.
    return QString(own ? "<font color=\"#b9916b\">" : "<font color=\"#7d7e89\">") +
           teamChatUtf8(sender).toHtmlEscaped() + "</font>";
}

void CWWidgetTeamChat::clear()
{
    ui_.edit->clear();
    ui_.area->clear();
    lines_.reset(*ui_.area->document());
    ui_.send->setEnabled(false);
}
