#pragma once
// The local player's status row: a label per active bonus card, wrapped to the row's width, and a
// privilege button that no screen shows today.
#include <QWidget>

#include <boost/signals2/connection.hpp>
#include <vector>

class QPushButtonWithSound;
class CWWidgetMultipleLabel;

// GUI thread.
class CWWidgetCurrentStatus : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCurrentStatus(QWidget* parent = nullptr);
    ~CWWidgetCurrentStatus() override;

    // Rebuilds the row from the personal-info service's card list.
    void refreshIcons();
    // Deletes the card labels; the privilege button stays.
    void clearIcons();

    const std::vector<CWWidgetMultipleLabel*>& icons() const { return icons_; }
    QPushButtonWithSound* privilegeButton() const { return privilegeButton_; }

    bool showPrivilegeButton = false;

private slots:
    void onClickPrivilegeButton();

private:
    QPushButtonWithSound* privilegeButton_;
    std::vector<CWWidgetMultipleLabel*> icons_;
    boost::signals2::scoped_connection personalInfo_;
};
