#pragma once
// The custom-game room page (page 1 of the game room pages). The room itself belongs to the rooms
// screens; the main pages hand it the role and the room record, and its close leaves the room.
#include <QWidget>
#include <boost/shared_ptr.hpp>

// GUI thread.
class CWWidgetCustomGame : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCustomGame(QWidget* parent = nullptr);

    void applyRole(bool asInvitee);
    void initRoom(boost::shared_ptr<void> room);
    bool isInvitee() const { return asInvitee_; }
    const boost::shared_ptr<void>& room() const { return room_; }

public slots:
    // Closes the hint panel and leaves the room.
    void onClosed();

private:
    bool asInvitee_ = false;
    boost::shared_ptr<void> room_;
};
