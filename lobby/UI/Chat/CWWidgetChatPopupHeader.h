#pragma once
// One conversation tab of the chat pop-up: the buddy's name with a status icon, a close button
// shown while the mouse is over it, and an unread mark (the highlightBtn property).
#include <QWidget>

class QRadioButton;
class QPushButtonWithSound;

// GUI thread.
class CWWidgetChatPopupHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatPopupHeader(QWidget* parent = nullptr);

    void setHighlight(bool on);
    bool highlighted() const;
    void setStatusIcon(bool online, bool inGame);
    // 0 online, 1 in a game, 2 offline: the icon last set.
    int statusIcon() const { return statusIcon_; }

    QRadioButton* nameButton() const { return nameBtn_; }
    QPushButtonWithSound* closeButton() const { return closeBtn_; }

signals:
    void BuddyChatTabSelect(CWWidgetChatPopupHeader* tab);
    void BuddyChatTabClose(CWWidgetChatPopupHeader* tab);

public slots:
    void selectOneBuddyTab();
    void closeOnBuddyTab();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButtonWithSound* closeBtn_;
    QRadioButton* nameBtn_;
    int statusIcon_ = 2;
};
