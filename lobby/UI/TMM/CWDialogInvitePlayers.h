#pragma once
// The invite-players dialog that the match window adapter fills and shows. Its list joins with
// the custom games' own work.
#include <QDialog>

// GUI thread.
class CWDialogInvitePlayers : public QDialog
{
    Q_OBJECT
public:
    explicit CWDialogInvitePlayers(QWidget* parent = nullptr);
};
