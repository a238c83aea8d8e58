#pragma once
// The small chat box of a team or room: a read-only message area above a one-line input with a
// send button. Sent lines go to the current chat channel over the bus; the owner appends the
// incoming ones.
#include "UI/Toolkit/ChatViewLines.h"

#include <QWidget>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class CPushButton;

// GUI thread.
class CWWidgetTeamChat : public QWidget
{
    Q_OBJECT
public:
    // Lines of others the box keeps, and as many of the player's own: a channel's members can
    // send without end, the player reads the last, and his own lines stay.
    static constexpr int kMaxLines = 200;

    explicit CWWidgetTeamChat(QWidget* parent = nullptr);

    // prefix is markup of ours (the coloured sender); extra and text come from others and are
    // shown as plain text, the text through the word filter. `own`: the player's own line.
    void appendMessage(const std::string& prefix, const std::string& extra, const std::string& text,
                       bool own = false);
    void appendChatLine(const std::string& sender, const std::string& text);
    // The coloured sender a line starts with: the player's own name apart; the name is escaped.
    static QString senderField(const std::string& sender, bool own);
    void clear();

    struct Form
    {
        QWidget* container = nullptr;
        QPlainTextEdit* area = nullptr;
        QWidget* widget = nullptr;
        QLineEdit* edit = nullptr;
        CPushButton* send = nullptr;
    };
    const Form& form() const { return ui_; }

public slots:
    void signalSendMsg();
    void activeSendButton(const QString& text);

private:
    void keepShaped();

    Form ui_;
    ChatViewLines lines_{kMaxLines};
};
