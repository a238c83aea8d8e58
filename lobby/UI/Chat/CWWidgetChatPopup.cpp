#include "UI/Chat/CWWidgetChatPopup.h"

#include "DataPool/LogicState.h"
#include "Sound/SoundManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char* const kUnread = "unread";

} // namespace

CWWidgetChatPopup::CWWidgetChatPopup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwChatPopup");
    setGeometry(337, 330, 621, 381);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("chatTabs");
    title_ = new QLabel(this);
    title_->setObjectName("titleLabel");
    emptyHint_ = new QLabel(tr("No conversation"), this);
    emptyHint_->setObjectName("emptyHint");
    textEdit_ = new QTextEdit(this);
    textEdit_->setObjectName("textEdit");
    textEdit_->setReadOnly(true);
    lineEdit_ = new QLineEdit(this);
    lineEdit_->setObjectName("lineEdit");
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(tabs_);
    layout->addWidget(emptyHint_);
    layout->addWidget(textEdit_, 1);
    layout->addWidget(lineEdit_);
}

QString CWWidgetChatPopup::nameColour(const QString& name)
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chat && !name.isEmpty() && name == QString::fromStdString(chat->getSelfName()))
        return "#b9916b";
    if (name == QString::fromUtf8("系统消息"))
        return "#1e9ba9";
    return "#7d7e89";
}

QString CWWidgetChatPopup::formatChatMessage(const QString& name, const QString& time, const QString& text)
{
    return QString("<span style=\" font-size:12px; color:%1;\">%2(%3) :</span><br>"
                   "<span style=\" font-size:14px; color:#b0b6c4;\">%4</span>")
        .arg(nameColour(name), name.toHtmlEscaped(), time.toHtmlEscaped(), text.toHtmlEscaped());
}

int CWWidgetChatPopup::tabOf(const QString& nickname) const
{
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabData(i).toString() == nickname)
            return i;
    return -1;
}

void CWWidgetChatPopup::setUnread(int tab, bool unread)
{
    if (tab < 0)
        return;
    const QString name = tabs_->tabData(tab).toString();
    tabs_->setTabText(tab, unread ? name + " *" : name);
    tabs_->setTabToolTip(tab, unread ? kUnread : QString());
}

bool CWWidgetChatPopup::isUnread(const QString& nickname) const
{
    const int tab = tabOf(nickname);
    return tab >= 0 && tabs_->tabToolTip(tab) == kUnread;
}

void CWWidgetChatPopup::openBuddyTab(const QString& nickname)
{
    int tab = tabOf(nickname);
    if (tab < 0) {
        tab = tabs_->addTab(nickname);
        tabs_->setTabData(tab, nickname);
    }
    tabs_->setCurrentIndex(tab);
    title_->setText(nickname);
}

void CWWidgetChatPopup::receiveMessage(const QString& name, const QString& line)
{
    SoundManager::instance()->playSoundByKey("chatmsg_recv");
    const int current = tabs_->currentIndex();
    if (current >= 0 && tabs_->tabData(current).toString() != name) {
        int tab = tabOf(name);
        if (tab < 0) {
            tab = tabs_->addTab(name);
            tabs_->setTabData(tab, name);
        }
        setUnread(tab, true);
        return;
    }
    textEdit_->append(line);
}

void CWWidgetChatPopup::scrollToBottom()
{
    QScrollBar* bar = textEdit_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CWWidgetChatPopup::updateEmptyState()
{
    if (tabs_->count() > 0) {
        emptyHint_->hide();
        setUnread(tabs_->currentIndex(), false);
    } else {
        title_->clear();
        emptyHint_->show();
    }
}
