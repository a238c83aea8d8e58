#pragma once
// One member row of the group page's team panel: portrait, identity badge row, host crown, kick
// and add-friend buttons, and a flickering highlight on the player's own row. The row keeps only
// its slot index and layout; every fill reads the team-finder state again.
#include <QWidget>

class QLabel;
class CWFlickeringBackground;
class CWSimpleButton;
class CWWidgetUserIdentifier;
class QClickableLabel2;

// GUI thread.
class CWWidgetPlayerProfile : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetPlayerProfile(QWidget* parent = nullptr);

    void clear();
    // Layout 0 (the group page) or 1; any other layout leaves the row empty.
    void setMember(unsigned char index, int layout);
    int index() const { return index_; }
    int layout() const { return layout_; }

    struct Form
    {
        QWidget* container = nullptr;
        QClickableLabel2* portrait = nullptr;
        CWWidgetUserIdentifier* identifier = nullptr;
        QLabel* level = nullptr;
        QLabel* host = nullptr;
        CWSimpleButton* kick = nullptr;
        CWSimpleButton* add = nullptr;
        CWFlickeringBackground* background = nullptr;
    };
    const Form& form() const { return ui_; }
    // The look of the nickname in the badge row: the player's own or another member's.
    const QString& nicknameStyle() const { return nicknameStyle_; }

signals:
    void kicked(int index);

private slots:
    void onKick();
    void onAdd();
    void onUserData();

private:
    int index_ = -1;
    int layout_ = 0;
    QString nicknameStyle_;
    Form ui_;
};
