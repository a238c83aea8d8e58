#pragma once
// The private-chat pop-up: one conversation tab per buddy on the left, the current buddy's
// messages, the input line, send and close on the right. It keeps no messages: the chat window
// adapter fills the view from the chat state.
#include "UI/Toolkit/ChatViewLines.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextEdit;
class QPushButtonWithSound;
class CWSimpleButton;
class CWWidgetChatPopupHeader;

// GUI thread.
class CWWidgetChatPopup : public QWidget
{
    Q_OBJECT
public:
    // Any player can open a tab by whispering: beyond this many the least recently used one
    // (never the current) makes room.
    static constexpr int kMaxTabs = 20;
    // Lines of the partner the view keeps, and as many of the player's own (the history store
    // keeps fewer per partner; the rest are appended): a flood never pushes out his own lines.
    static constexpr int kMaxViewBlocks = 200;
    // The receive sound plays at most once per tab in this time.
    static constexpr int kSoundGapMs = 1000;

    explicit CWWidgetChatPopup(QWidget* parent = nullptr);

    // One rich-text chat line: a header in the sender's colour, then the text. Name, time and
    // text are all escaped: they come from other players.
    static QString formatChatMessage(const QString& name, const QString& time, const QString& text);
    // #b9916b the player's own name, #1e9ba9 the system sender, #7d7e89 anyone else.
    static QString nameColour(const QString& name);

    // Selects the buddy's tab, creating it when missing.
    void openBuddyTab(const QString& nickname);
    // A buddy's line. Hidden: the buddy's tab is selected and marked and the receive sound plays.
    // Shown: appended when that buddy's tab (or none) is current, else that tab is marked.
    void receiveMessage(const QString& nickname, const QString& line);
    // A line of the conversation shown, made by formatChatMessage: the player's own or not.
    void appendLine(const QString& line, bool own);
    // The conversation shown anew: its lines in one piece of rich text, `own[i]` for the i-th.
    void showLines(const QString& html, const std::vector<bool>& own);
    // Whether the name is the player's own.
    static bool isOwnName(const QString& name);
    void scrollToBottom();
    // With tabs: no empty hint and the current tab read; without: no title and the hint.
    void updateEmptyState();
    CWWidgetChatPopupHeader* getOrCreateBuddyTab(const QString& nickname);
    // Takes the tab out of the list and deletes it; the row it held, or -1.
    int removeBuddyTab(CWWidgetChatPopupHeader* tab);
    void onBuddyStatusChanged(const std::string& accountId);
    static bool isBuddyInGame(const std::string& nickname);

    QTextEdit* textEdit() const { return textEdit_; }
    QLineEdit* lineEdit() const { return lineEdit_; }
    QListWidget* tabList() const { return listWidget_; }
    QLabel* title() const { return currFriend_; }
    QLabel* emptyHint() const { return noChatMsgHint_; }
    QPushButtonWithSound* sendButton() const { return sendButton_; }
    CWSimpleButton* closeButton() const { return closeButton_; }
    CWWidgetChatPopupHeader* currentTab() const { return current_; }
    CWWidgetChatPopupHeader* findTab(const QString& nickname) const;
    bool isUnread(const QString& nickname) const;

signals:
    void chatPopupMsgSend(QString buddyName, QString sendMsg);
    void currentChatBuddyChanged(QString buddyName);

public slots:
    void switchBuddyChatTab(CWWidgetChatPopupHeader* tab);
    void closeBuddyChatTab(CWWidgetChatPopupHeader* tab);
    void signalMsgSend();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    // Marks the tab as just used (for the choice of which tab makes room).
    void touch(const QString& nickname);
    void makeRoomForTab();
    void playReceiveSound(const QString& nickname);

    struct TabEntry
    {
        CWWidgetChatPopupHeader* tab = nullptr;
        std::uint64_t used = 0;
        std::int64_t lastSoundMs = -1;
    };
    QHash<QString, TabEntry> tabs_;
    std::uint64_t useCounter_ = 0;

    QWidget* container_;
    QStackedWidget* stack_;
    QTextEdit* textEdit_;
    ChatViewLines lines_{kMaxViewBlocks};
    QListWidget* multiUserList_;
    QTextEdit* textEdit2_;
    QLabel* noChatMsgHint_;
    QLabel* currFriend_;
    QPushButtonWithSound* sendButton_;
    QLineEdit* lineEdit_;
    CWSimpleButton* closeButton_;
    QListWidget* listWidget_;
    CWWidgetChatPopupHeader* current_ = nullptr;
    bool dragging_ = false;
    QPoint dragOffset_;
    boost::signals2::scoped_connection statusChanged_;
};
