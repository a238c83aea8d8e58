#pragma once
// The team page of the team finder: team chat, the panel of member rows, the game-mode selector,
// a title bar with a close button, start and invite. It keeps no team data: every group refresh
// reads the team-finder state again. Its buttons go to the match window's slot adapter.
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <string>

class QLabel;
class QTimer;
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetExtension;
class CWWidgetTeamChat;
class CWWidgetTeamPannel;
class CWidgetGameModeSelector;

// GUI thread.
class CWWidgetGroupMatch : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetGroupMatch(QWidget* parent = nullptr);
    ~CWWidgetGroupMatch() override;

    // The waiting overlay while a request of the group is under way; the page ignores input. A wait
    // no answer ends within the busy timeout ends there: the player is told and taken to the hall.
    void setBusy(bool busy);
    static const int kBusyTimeoutMs = 30000;
    void setBusyTimeout(int ms);
    void appendChatMessage(const std::string& prefix, const std::string& extra, const std::string& text);
    void reset();
    void refresh();
    void confirmKick(const std::string& nickname);
    QLabel* busyLabel() const { return busyLabel_; }

    struct Form
    {
        QWidget* widget = nullptr;
        CWWidgetTeamChat* chat = nullptr;
        CWWidgetTeamPannel* team = nullptr;
        CWidgetGameModeSelector* mode = nullptr;
        CWWidgetExtension* title = nullptr;
        CWSimpleButton* close = nullptr;
        QWidget* timg = nullptr;
        CWGeneralButton* start = nullptr;
        CWGeneralButton* invite = nullptr;
    };
    const Form& form() const { return ui_; }

private slots:
    void onKick(int index);
    void onExit();
    void onInvite();
    void onStart();
    void onTeamHintClosed(int srcStatus);
    void onBusyTimeout();

private:
    QLabel* busyLabel_ = nullptr;
    QTimer* busyTimer_ = nullptr;
    Form ui_;
    boost::signals2::scoped_connection refreshConnection_;
};
