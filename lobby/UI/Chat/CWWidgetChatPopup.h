#pragma once
// The private-chat pop-up: one conversation tab per partner over a shared message view and the
// input line. The chat window adapter fills it; the player types into it.
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTabBar;
class QTextEdit;

// GUI thread.
class CWWidgetChatPopup : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatPopup(QWidget* parent = nullptr);

    // One rich-text chat line: a header in the sender's colour, then the text. Name, time and
    // text are all escaped: they come from other players.
    static QString formatChatMessage(const QString& name, const QString& time, const QString& text);
    // #b9916b the player's own name, #1e9ba9 the system sender, #7d7e89 anyone else.
    static QString nameColour(const QString& name);

    // Selects the partner's tab, creating it when missing.
    void openBuddyTab(const QString& nickname);
    // A partner's line: appended when that partner's tab (or none) is current, else that tab is
    // marked unread.
    void receiveMessage(const QString& name, const QString& line);
    void scrollToBottom();
    // With tabs: no empty hint and the current tab read; without: no title and the hint.
    void updateEmptyState();

    QTextEdit* textEdit() const { return textEdit_; }
    QLineEdit* lineEdit() const { return lineEdit_; }
    QTabBar* tabs() const { return tabs_; }
    bool isUnread(const QString& nickname) const;

private:
    int tabOf(const QString& nickname) const;
    void setUnread(int tab, bool unread);

    QTabBar* tabs_;
    QLabel* title_;
    QLabel* emptyHint_;
    QTextEdit* textEdit_;
    QLineEdit* lineEdit_;
};
