#include "UI/Chat/CWWidgetChatPopup.h"

#include "Controllers/SlotsChatWindow.h"
#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Sound/SoundManager.h"
#include "UI/Chat/ChatLinks.h"
#include "UI/Chat/CWWidgetChatPopupHeader.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UiMsg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <chrono>

namespace {

std::int64_t chatPopupNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

boost::shared_ptr<Data::ChatStructure> chatPopupChatState()
{
    return boost::atomic_load(&DataPool::LogicState::chatState_);
}

const char* const kScrollBar =
    "QScrollBar:vertical {width: 8px; background: transparent; margin: 0px;}\n"
    "QScrollBar::handle:vertical {background: rgba(113,101,108,92); border-width: 10px 0px 10px 0px;}\n"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px; background: transparent;}\n"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}\n";

QString tabStyle(const char* colour)
{
    return QString("QRadioButton::indicator {border: none; image: none; width: 0px; height: 0px;}\n"
                   "QRadioButton {background: rgba(0,0,0,0); border: none; color: %1; font: 14px;}\n"
                   "QRadioButton:hover {background: rgba(113,101,108,56); border: none;}\n"
                   "QRadioButton::checked {background: rgba(215,192,223,59); border: none;}\n"
                   "QRadioButton[highlightBtn=\"true\"] {background: #255E00; border-color: #68B546;}")
        .arg(colour);
}

} // namespace

CWWidgetChatPopup::CWWidgetChatPopup(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    closeButton_->applyPreset(0, 1);
    closeButton_->setScales(0.8, 1.0, 0.95, 0.8);
    closeButton_->setAlphas(0.9, 1.0, 1.0, 0.3);
    textEdit_->setReadOnly(true);
    // Whatever a partner sends, the view keeps the newest lines only.
    textEdit2_->document()->setMaximumBlockCount(kMaxViewBlocks);
    textEdit_->document()->setUndoRedoEnabled(false);
    textEdit2_->document()->setUndoRedoEnabled(false);
    connect(sendButton_, SIGNAL(clicked()), this, SLOT(signalMsgSend()));
    connect(lineEdit_, SIGNAL(returnPressed()), this, SLOT(signalMsgSend()));
    if (SlotsChatWindow* adapter = chatlinks::chatSlots()) {
        connect(closeButton_, SIGNAL(clicked()), adapter, SLOT(popupCloseBtnClicked()));
        connect(this, SIGNAL(chatPopupMsgSend(QString, QString)), adapter,
                SLOT(popupMessageSendClicked(QString, QString)));
        connect(this, SIGNAL(currentChatBuddyChanged(QString)), adapter, SLOT(popupChatTabChanged(QString)));
    }
    statusChanged_ = UiMsg::Buddy_StatusChanged_Notify.connect(
        [this](const std::string& id) { onBuddyStatusChanged(id); });
}

void CWWidgetChatPopup::buildForm()
{
    setObjectName("cwChatPopup");
    resize(706, 349);
    setStyleSheet("#cwChatPopup {background-color: rgb(33, 33, 33);}");
    container_ = new QWidget(this);
    container_->setObjectName("container");
    container_->setGeometry(0, 0, 628, 343);
    container_->setStyleSheet("#container {border-image: url(:/newLauncher/chat/chat_bg.png);}");
    stack_ = new QStackedWidget(container_);
    stack_->setObjectName("stackedWidget");
    stack_->setGeometry(150, 36, 478, 311);
    stack_->setStyleSheet("#stackedWidget {border: none; background: transparent;}");
    // The pages go into the stack before their content is made (a filled page moved in would be
    // polished again).
    QWidget* page = new QWidget();
    page->setObjectName("page");
    stack_->addWidget(page);
    textEdit_ = new QTextEdit(page);
    textEdit_->setObjectName("textEdit");
    textEdit_->setGeometry(10, 10, 451, 241);
    const QString viewStyle = QString("QTextEdit {background: transparent; border: none; color: #646771; "
                                      "font: 14px \"Microsoft YaHei\";}\n") + kScrollBar;
    textEdit_->setStyleSheet(viewStyle);
    QWidget* page2 = new QWidget();
    page2->setObjectName("page_2");
    stack_->addWidget(page2);
    multiUserList_ = new QListWidget(page2);
    multiUserList_->setObjectName("multiUserList");
    multiUserList_->setGeometry(330, 0, 141, 251);
    multiUserList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit2_ = new QTextEdit(page2);
    textEdit2_->setObjectName("textEdit_2");
    textEdit2_->setGeometry(10, 10, 311, 241);
    textEdit2_->setReadOnly(true);
    textEdit2_->setStyleSheet(viewStyle);
    stack_->setCurrentIndex(0);

    noChatMsgHint_ = new QLabel(container_);
    noChatMsgHint_->setObjectName("noChatMsgHint");
    noChatMsgHint_->setGeometry(180, 130, 261, 51);
    noChatMsgHint_->setAlignment(Qt::AlignCenter);
    noChatMsgHint_->setStyleSheet("color: #b9916b; font: bold 16px \"Microsoft YaHei\";");
    noChatMsgHint_->setText(tr("Choose Chat Buddy to Chat"));
    currFriend_ = labelFormat(new QLabel(container_));
    currFriend_->setObjectName("currFriend");
    currFriend_->setGeometry(170, 6, 371, 23);
    currFriend_->setStyleSheet("color: #a2a5b1; font: 16px \"Microsoft YaHei\";");
    sendButton_ = new QPushButtonWithSound(container_);
    sendButton_->setObjectName("sendButton");
    sendButton_->setGeometry(554, 308, 63, 26);
    sendButton_->setCursor(Qt::PointingHandCursor);
    sendButton_->setStyleSheet(
        "QPushButton {background-repeat: no-repeat; background: transparent; "
        "border-image: url(:/newLauncher/buttons/send_over.png);}\n"
        "QPushButton:hover {border-image: url(:/newLauncher/buttons/send_up.png);}");
    lineEdit_ = new QLineEdit(container_);
    lineEdit_->setObjectName("lineEdit");
    lineEdit_->setGeometry(170, 308, 386, 26);
    lineEdit_->setFrame(false);
    lineEdit_->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_->setStyleSheet("color: #b7b1b3; font: 12px \"Microsoft YaHei\"; background: transparent;");
    closeButton_ = new CWSimpleButton(container_);
    closeButton_->setObjectName("closeButton");
    closeButton_->setGeometry(594, 10, 24, 24);
    closeButton_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_mini.png);");
    listWidget_ = new QListWidget(container_);
    listWidget_->setObjectName("listWidget");
    listWidget_->setGeometry(0, 0, 146, 341);
    listWidget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listWidget_->setSelectionMode(QAbstractItemView::SingleSelection);
    listWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listWidget_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listWidget_->setStyleSheet(
        QString("QListWidget {background: transparent; border: none; outline: none;}\n"
                "QListWidget::indicator {border: none;}\n"
                "QListWidget::item, QListWidget::item:selected, QListWidget::item:hover, QListWidget::item:focus "
                "{border: none; outline: none;}\n"
                "QListWidget::item:selected, QListWidget::item:hover, QListWidget::item:focus "
                "{background: transparent;}\n") +
        kScrollBar);
}

bool CWWidgetChatPopup::isOwnName(const QString& name)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatPopupChatState();
    return chat && !name.isEmpty() && name == QString::fromUtf8(chat->getSelfName().c_str());
}

QString CWWidgetChatPopup::nameColour(const QString& name)
{
    if (isOwnName(name))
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

bool CWWidgetChatPopup::isBuddyInGame(const std::string& nickname)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatPopupChatState();
    std::string id;
    if (!chat || !chat->findIdByName(nickname, id))
        return false;
    Data::UserBasicInfo user;
    return chat->copyUser(id, user) && (user.status == 4 || user.status == 5);
}

CWWidgetChatPopupHeader* CWWidgetChatPopup::findTab(const QString& nickname) const
{
    const auto found = tabs_.constFind(nickname);
    return found == tabs_.constEnd() ? nullptr : found->tab;
}

void CWWidgetChatPopup::touch(const QString& nickname)
{
    const auto found = tabs_.find(nickname);
    if (found != tabs_.end())
        found->used = ++useCounter_;
}

void CWWidgetChatPopup::makeRoomForTab()
{
    while (tabs_.size() >= kMaxTabs) {
        CWWidgetChatPopupHeader* oldest = nullptr;
        std::uint64_t oldestUse = 0;
        for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it) {
            if (it->tab == current_)
                continue;
            if (!oldest || it->used < oldestUse) {
                oldest = it->tab;
                oldestUse = it->used;
            }
        }
        if (!oldest || removeBuddyTab(oldest) < 0)
            return;
    }
}

void CWWidgetChatPopup::playReceiveSound(const QString& nickname)
{
    const auto found = tabs_.find(nickname);
    const std::int64_t now = chatPopupNowMs();
    if (found != tabs_.end()) {
        if (found->lastSoundMs >= 0 && now - found->lastSoundMs < kSoundGapMs)
            return;
        found->lastSoundMs = now;
    }
    if (SoundManager* sound = SoundManager::instance())
        sound->playSoundByKey("chatmsg_recv", false);
}

bool CWWidgetChatPopup::isUnread(const QString& nickname) const
{
    const CWWidgetChatPopupHeader* tab = findTab(nickname);
    return tab && tab->highlighted();
}

CWWidgetChatPopupHeader* CWWidgetChatPopup::getOrCreateBuddyTab(const QString& nickname)
{
    if (CWWidgetChatPopupHeader* tab = findTab(nickname)) {
        touch(nickname);
        return tab;
    }
    makeRoomForTab();
    CWWidgetChatPopupHeader* tab = new CWWidgetChatPopupHeader(listWidget_);
    const std::string name = nickname.toUtf8().toStdString();
    const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat);
    const bool online = chat && chat->isChatPartnerOnline(name);
    tab->setStatusIcon(online, isBuddyInGame(name));
    tab->nameButton()->setStyleSheet(tabStyle(online ? "#b9916b" : "#818693"));
    tab->nameButton()->setText(nickname);
    tab->setObjectName(nickname);
    TabEntry& entry = tabs_[nickname];
    entry.tab = tab;
    entry.used = ++useCounter_;
    QListWidgetItem* item = new QListWidgetItem();
    item->setSizeHint(QSize(140, 36));
    tab->setFixedSize(140, 36);
    listWidget_->addItem(item);
    listWidget_->setItemWidget(item, tab);
    connect(tab, SIGNAL(BuddyChatTabSelect(CWWidgetChatPopupHeader*)), this,
            SLOT(switchBuddyChatTab(CWWidgetChatPopupHeader*)));
    connect(tab, SIGNAL(BuddyChatTabClose(CWWidgetChatPopupHeader*)), this,
            SLOT(closeBuddyChatTab(CWWidgetChatPopupHeader*)));
    noChatMsgHint_->hide();
    return tab;
}

void CWWidgetChatPopup::openBuddyTab(const QString& nickname)
{
    switchBuddyChatTab(getOrCreateBuddyTab(nickname));
}

void CWWidgetChatPopup::switchBuddyChatTab(CWWidgetChatPopupHeader* tab)
{
    if (!tab)
        return;
    touch(tab->nameButton()->text());
    tab->setHighlight(false);
    if (current_)
        current_->nameButton()->setChecked(false);
    current_ = tab;
    tab->nameButton()->setChecked(true);
    currFriend_->setText(tab->nameButton()->text());
    scrollToBottom();
    emit currentChatBuddyChanged(tab->nameButton()->text());
}

int CWWidgetChatPopup::removeBuddyTab(CWWidgetChatPopupHeader* tab)
{
    if (tab == current_)
        current_ = nullptr;
    for (auto it = tabs_.begin(); it != tabs_.end(); ++it) {
        if (it->tab == tab) {
            tabs_.erase(it);
            break;
        }
    }
    for (int row = 0; row < listWidget_->count(); ++row) {
        QListWidgetItem* item = listWidget_->item(row);
        if (listWidget_->itemWidget(item) != tab)
            continue;
        listWidget_->removeItemWidget(item);
        delete listWidget_->takeItem(row);
        // Deleted later: the close click that got us here is still running inside the tab.
        tab->hide();
        tab->setObjectName(QString());
        tab->deleteLater();
        return row;
    }
    return -1;
}

void CWWidgetChatPopup::closeBuddyChatTab(CWWidgetChatPopupHeader* tab)
{
    int row = removeBuddyTab(tab);
    const int count = listWidget_->count();
    if (current_)
        return;
    if (row >= count)
        row = count - 1;
    if (row >= 0) {
        switchBuddyChatTab(qobject_cast<CWWidgetChatPopupHeader*>(listWidget_->itemWidget(listWidget_->item(row))));
        return;
    }
    textEdit_->clear();
    lines_.reset(*textEdit_->document());
    if (SlotsChatWindow* adapter = chatlinks::chatSlots())
        adapter->popupCloseBtnClicked();
}

void CWWidgetChatPopup::receiveMessage(const QString& nickname, const QString& line)
{
    if (isHidden()) {
        openBuddyTab(nickname);
        if (current_)
            current_->setHighlight(true);
        playReceiveSound(nickname);
        return;
    }
    if (!current_) {
        current_ = getOrCreateBuddyTab(nickname);
        appendLine(line, false);
    } else if (current_->nameButton()->text() == nickname) {
        appendLine(line, false);
    } else {
        getOrCreateBuddyTab(nickname)->setHighlight(true);
    }
    current_->setStatusIcon(true, isBuddyInGame(nickname.toUtf8().toStdString()));
    scrollToBottom();
}

void CWWidgetChatPopup::appendLine(const QString& line, bool own)
{
    textEdit_->append(line);
    lines_.added(*textEdit_->document(), own);
}

void CWWidgetChatPopup::showLines(const QString& html, const std::vector<bool>& own)
{
    textEdit_->setHtml(html);
    lines_.reset(*textEdit_->document(), own);
}

void CWWidgetChatPopup::signalMsgSend()
{
    const QString text = lineEdit_->text();
    if (!current_ || text.isEmpty())
        return;
    const QString buddy = current_->nameButton()->text();
    lineEdit_->clear();
    lineEdit_->setFocus(Qt::OtherFocusReason);
    emit chatPopupMsgSend(buddy, text);
}

void CWWidgetChatPopup::scrollToBottom()
{
    QScrollBar* bar = textEdit_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CWWidgetChatPopup::updateEmptyState()
{
    if (listWidget_->count() > 0) {
        noChatMsgHint_->hide();
        if (current_)
            current_->setHighlight(false);
    } else {
        currFriend_->clear();
        noChatMsgHint_->show();
    }
}

void CWWidgetChatPopup::onBuddyStatusChanged(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatPopupChatState();
    if (!chat)
        return;
    Data::UserBasicInfo user;
    if (!chat->copyUser(accountId, user))
        return;
    if (CWWidgetChatPopupHeader* tab = findTab(QString::fromUtf8(user.name.c_str())))
        tab->setStatusIcon(user.status != 0, user.status == 4 || user.status == 5);
}

void CWWidgetChatPopup::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    dragOffset_ = event->globalPos() - pos();
}

void CWWidgetChatPopup::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void CWWidgetChatPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    int x = event->globalPos().x() - dragOffset_.x();
    int y = event->globalPos().y() - dragOffset_.y();
    QWidget* form = chatlinks::mainForm();
    const int W = form ? form->width() : (parentWidget() ? parentWidget()->width() : width());
    const int H = form ? form->height() : (parentWidget() ? parentWidget()->height() : height());
    if (x + width() > W)
        x = W - width() - 10;
    if (x < 0)
        x = 10;
    if (y + height() > H)
        y = H - height() - 10;
    else if (y < 0)
        y = 10;
    move(x, y);
}

void CWWidgetChatPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    lineEdit_->setFocus(Qt::OtherFocusReason);
}
