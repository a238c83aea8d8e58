#pragma once
// The local side's chat during a team hero pick: a one-line input with send and arrow buttons,
// above which the history of the side's lines slides open; the chat grows upwards, its bottom
// edge fixed. Lines go out through StrategyChatSend and come back, the own ones too, through
// appendMessage.
#include "UI/Toolkit/ChatViewLines.h"

#include <QPoint>
#include <QWidget>

#include <string>

class CWButtonExtension;
class QLineEdit;
class QPropertyAnimation;
class QPushButtonWithSound;
class QTextEdit;

// GUI thread.
class CWWidgetStrategyChat : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int mFrameHeight READ frameHeight WRITE setFrameHeight)

public:
    struct Form
    {
        QTextEdit* msgArea = nullptr;
        QWidget* widget = nullptr;
        QPushButtonWithSound* sendButton = nullptr;
        QLineEdit* msgEdit = nullptr;
        CWButtonExtension* newBtn = nullptr;
    };

    explicit CWWidgetStrategyChat(QWidget* parent = nullptr);
    ~CWWidgetStrategyChat() override;

    // Lines of others the history keeps, and as many of the player's own: a flood from the side
    // never pushes out his own lines.
    static constexpr int kMaxLines = 200;

    // A player's line: name and text are players' texts and are shown as text.
    void appendMessage(std::string name, std::string text);
    // A line of the lobby's own with a sender field in markup it built itself (system lines).
    void appendSystemMessage(const QString& senderMarkup, std::string text);
    void clear();

    int frameHeight() const { return frameHeight_; }
    void setFrameHeight(int h);
    bool historyOpen() const { return historyOpen_; }
    bool autoOpen() const { return autoOpen_; }
    QPropertyAnimation* heightAnimation() const { return heightAnimation_; }
    const Form& form() const { return ui_; }

signals:
    void StrategyChatSend(std::string text);

public slots:
    void showRecommandHeroOnTalk(std::string heroKey);

private slots:
    void signalChatMsgSend();
    void changeButtonStatus();
    void showHistory(bool on);

private:
    void buildForm();
    void appendLine(const QString& sender, std::string text, bool own);

    Form ui_;
    ChatViewLines lines_{kMaxLines};
    bool historyOpen_ = false;
    int frameHeight_ = 0;
    bool positionCaptured_ = false;
    bool autoOpen_ = false;
    QPoint basePosition_;
    QPropertyAnimation* heightAnimation_ = nullptr;
};
