#pragma once
// The game settings dialog of the main window: the game client's start-up settings (casting,
// right-click denial, full screen, minimap side, volumes, mutes, graphic quality) and the lobby's
// own sound switch. It shows the stored values each time it opens and writes and saves them only
// when the player applies.
#include <QWidget>

#include <cstdint>

class CWGeneralButton;
class CWOnOffButton;
class CWSimpleButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

// GUI thread.
class WidgetGameSettings : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* backgroundfade;
        QWidget* bg;
        CWOnOffButton* smartcast;
        CWOnOffButton* rightclickdeny;
        CWOnOffButton* fullscreen;
        QRadioButton* minimapLeft;
        QRadioButton* minimapRight;
        QLabel* labelMinimapLeft;
        QLabel* labelMinimapRight;
        CWOnOffButton* lobbySound;
        QSlider* masterVolume;
        QSlider* sfxVolume;
        QSlider* musicVolume;
        QLabel* masterVolValue;
        QLabel* sfxVolValue;
        QLabel* musicVolValue;
        QCheckBox* muteAll;
        QCheckBox* muteAnno;
        QWidget* muteAllIcon;
        QWidget* muteAnnoIcon;
        // graphicLv1 to graphicLv4
        QRadioButton* graphicLv[4];
        CWGeneralButton* okBtn;
        CWGeneralButton* closeBtn;
        CWSimpleButton* closeBtn2;
    };

    explicit WidgetGameSettings(QWidget* parent = nullptr);
    ~WidgetGameSettings() override;

    // Re-reads the settings file first when marked, then shows the stored values and raises.
    void showSettings();
    // The settings may have changed behind the dialog (a game ran): re-read before the next show.
    void setReloadNeeded();
    bool reloadNeeded() const { return reloadNeeded_; }
    bool changed() const { return changed_; }
    const Form& form() const { return *ui_; }

    // Graphic quality as stored: 1 to 4 for graphicLv1 to graphicLv4.
    static int graphicButtonOf(int32_t stored);

public slots:
    void onBtnClose();
    void onBtnOk();
    void onMasterVolumeChanged(int vol_);
    void onSfxVolumeChanged(int vol_);
    void onMusicVolumeChanged(int vol_);
    void onMuteAllchanged(int state);
    void onMuteAnnoChanged(int state);
    void onMinimapLeftToggled(bool checked);
    void onMinimapRightToggled(bool checked);
    void onOtherOptionsToggled();

private:
    void setupForm();
    void loadSettings();
    void showSettingValues();
    void applySettings();
    void markChanged();

    Form* ui_ = nullptr;
    bool reloadNeeded_ = false;
    bool changed_ = false;
    bool smartCast_ = false;
    bool rightClickDeny_ = false;
    bool fullScreen_ = false;
    bool minimapRight_ = false;
    bool lobbySound_ = true;
    bool muteAll_ = false;
    bool muteAnnouncer_ = false;
    int32_t masterVolume_ = 50;
    int32_t sfxVolume_ = 50;
    int32_t musicVolume_ = 50;
    int32_t graphicQuality_ = 3;
};
