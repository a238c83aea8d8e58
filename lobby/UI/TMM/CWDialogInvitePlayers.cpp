#include "UI/TMM/CWDialogInvitePlayers.h"

CWDialogInvitePlayers::CWDialogInvitePlayers(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName("CWDialogInvitePlayers");
}
