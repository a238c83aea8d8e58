#pragma once
// The group page's game-mode selector: matching or bot mode with its difficulty, over the map
// selector. It asks the team match service for a change and stays disabled until its owner
// synchronises it again from the group state the server answered with.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <cstddef>

class QRadioButton;
class CWidgetMapSelector;
class UISvcTeamMatch;

// GUI thread.
class CWidgetGameModeSelector : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetGameModeSelector(QWidget* parent = nullptr);

    void resetSelection();
    // editable: the player leads the group.
    void syncFromGroup(bool editable);
    void syncDifficulty();

    struct Form
    {
        QWidget* background = nullptr;
        QWidget* extra = nullptr;
        QWidget* mode = nullptr;
        QRadioButton* make = nullptr;
        QRadioButton* bot = nullptr;
        QWidget* difficulty = nullptr;
        QRadioButton* easy = nullptr;
        QRadioButton* normal = nullptr;
        QRadioButton* hard = nullptr;
        CWidgetMapSelector* maps = nullptr;
    };
    const Form& form() const { return ui_; }

private slots:
    void onTeamMode();
    void onBotMode();
    void onEasyMode();
    void onNormalMode();
    void onHardMode();
    void onMapChanged(size_t map);

private:
    void showModesForMap(size_t map);
    void requestDifficulty(int level);
    static boost::shared_ptr<UISvcTeamMatch> teamMatchService();

    Form ui_;
};
