/*
 * The lobby's settings dialog, which moves values between the stored configuration and its
 * controls. loadSettings() copies the configuration into members and showSettingValues() puts
 * those on the controls; edits call markChanged(), which enables OK. OK runs applySettings(),
 * which reads the controls again, writes both configurations and saves them. Closing in any other
 * way writes nothing, and the next showSettings() loads everything afresh, so abandoned edits
 * disappear then. Slots also fire while the controls are being filled, so the order of filling,
 * connecting and clearing changed_ matters.
 */
#include "UI/Profile/WidgetGameSettings.h"

#include "Sound/SoundPlayer.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWOnOffButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UITranslation.h"
#include "config/OptionsConfig.h"
#include "config/StartupConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {

// Both serve as a label's whole style sheet and as the text swapInSheet() looks for, so a minimap
// label's sheet must contain one of them letter for letter.
const char* const kDim = "color:#9196a3";
const char* const kLit = "color:#b58f69";
const char* const kGroupStyle =
    "QGroupBox{border:none;color:#b58f69;font: bold 16px \"微软雅黑\";}"
    "QGroupBox::title{subcontrol-origin: margin; subcontrol-position: top left;}";
const char* const kGameSettingsCaptionStyle = "color:#9196a3;font: 14px \"微软雅黑\";";
const char* const kCheckIndicator =
    "QCheckBox::indicator:checked{image:url(:/newLauncher/buttons/shop/checked.jpg);}"
    "QCheckBox::indicator:unchecked{image:url(:/newLauncher/buttons/shop/uncheck.jpg);}";
const char* const kRadioIndicator =
    "QRadioButton::indicator:checked{image:url(:/newLauncher/buttons/shop/checked.jpg);}"
    "QRadioButton::indicator:unchecked{image:url(:/newLauncher/buttons/shop/uncheck.jpg);}";
const char* const kSliderStyle =
    "QSlider::groove:horizontal{background:#43353B;height:8px;}"
    "QSlider::handle:horizontal{width:5px;background:#FFBD6A;}"
    "QSlider::sub-page:horizontal{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #A85C16,stop:1 #FFBD6A);}";

// Holds all the settings here except the lobby sound, which is in options(); each of the two is
// saved on its own.
config::StartupConfig& startup()
{
    return *SingletonT<config::StartupConfig>::getInstance();
}

config::OptionsConfig& options()
{
    return *SingletonT<config::OptionsConfig>::getInstance();
}

QGroupBox* group(QWidget* parent, const char* name, QRect geometry, const char* title)
{
    QGroupBox* g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    g->setFlat(true);
    g->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    g->setStyleSheet(kGroupStyle);
    g->setTitle(QString::fromUtf8(title));
    return g;
}

QLabel* caption(QWidget* parent, const char* name, QRect geometry, const char* text)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setStyleSheet(kGameSettingsCaptionStyle);
    l->setText(QString::fromUtf8(text));
    return l;
}

CWOnOffButton* onOff(QWidget* parent, const char* name, QRect geometry)
{
    CWOnOffButton* b = new CWOnOffButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QSlider* slider(QWidget* parent, const char* name, QRect geometry)
{
    QSlider* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setGeometry(geometry);
    // With a range of 0 to 100 the slider's value is the percentage itself, and percent() needs no
    // scaling.
    s->setRange(0, 100);
    s->setPageStep(10);
    // Matches the "50%" that volumeValue() starts with; showSettingValues() replaces both.
    s->setValue(50);
    // valueChanged() fires during the drag, so the percentage beside the slider follows the
    // handle.
    s->setTracking(true);
    s->setStyleSheet(kSliderStyle);
    return s;
}

QLabel* volumeValue(QWidget* parent, const char* name, QRect geometry)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setStyleSheet("color: #83848e; font: 14px \"Arial\";");
    l->setText("50%");
    return l;
}

QString percent(int value)
{
    return QString::number(value) + "%";
}

// Replaces each occurrence and does nothing when there is none. Repeating a swap is therefore
// harmless: "muteall_selected.png" does not contain "muteall.png", so a second pass finds nothing
// to change.
void swapInSheet(QWidget* w, const QString& from, const QString& to)
{
    QString sheet = w->styleSheet();
    sheet.replace(from, to);
    w->setStyleSheet(sheet);
}

} // namespace

// Turns a stored quality of 1 to 4 into a button index of 0 to 3, so 3 gives 2. Anything else,
// such as 0 or 5, gives -1, which matches no button. applySettings() does the reverse with i + 1.
int WidgetGameSettings::graphicButtonOf(int32_t stored)
{
    return stored >= 1 && stored <= 4 ? stored - 1 : -1;
}

WidgetGameSettings::WidgetGameSettings(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    reloadNeeded_ = false;
    changed_ = false;
    // The controls get their first values before any signal is connected, so this filling does not
    // count as a change by the player.
    loadSettings();
    showSettingValues();

    Form& f = *ui_;
    connect(f.closeBtn, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.closeBtn2, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.okBtn, SIGNAL(clicked()), this, SLOT(onBtnOk()));
    connect(f.masterVolume, SIGNAL(valueChanged(int)), this, SLOT(onMasterVolumeChanged(int)));
    connect(f.sfxVolume, SIGNAL(valueChanged(int)), this, SLOT(onSfxVolumeChanged(int)));
    connect(f.musicVolume, SIGNAL(valueChanged(int)), this, SLOT(onMusicVolumeChanged(int)));
    // stateChanged() and toggled() also fire when code changes a control, which is why
    // showSettings() clears the change mark after filling them.
    connect(f.muteAll, SIGNAL(stateChanged(int)), this, SLOT(onMuteAllchanged(int)));
    connect(f.muteAnno, SIGNAL(stateChanged(int)), this, SLOT(onMuteAnnoChanged(int)));
    connect(f.minimapLeft, SIGNAL(toggled(bool)), this, SLOT(onMinimapLeftToggled(bool)));
    connect(f.minimapRight, SIGNAL(toggled(bool)), this, SLOT(onMinimapRightToggled(bool)));
    // SIGNAL() is looked up by name at run time, so controls of different classes can be connected
    // in one loop as plain QWidgets.
    for (QWidget* other : {static_cast<QWidget*>(f.smartcast), static_cast<QWidget*>(f.fullscreen),
                           static_cast<QWidget*>(f.rightclickdeny), static_cast<QWidget*>(f.lobbySound)})
        connect(other, SIGNAL(clicked()), this, SLOT(onOtherOptionsToggled()));
    // clicked() comes from the player and not from setChecked(), so showing the stored level marks
    // no change. A click on the level already chosen does enable OK.
    for (QRadioButton* level : f.graphicLv)
        connect(level, SIGNAL(clicked()), this, SLOT(onOtherOptionsToggled()));

    f.okBtn->setupButton(":/newLauncher/buttons/apply.png", ":/newLauncher/buttons/apply_disable.png", false);
    f.closeBtn->setupButton(":/newLauncher/report/cancel.png", QString(), true);
    f.closeBtn2->applyPreset(0, CWSimpleButton::Centre);
    // Nothing to save yet; markChanged() enables it at the first edit.
    f.okBtn->setEnabled(false);
    // Centres the dialog in its parent: in one of 1400 x 800 the 1280 x 730 form moves to (60,
    // 35). Without a parent it stays where it is.
    if (QWidget* host = parentWidget())
        move((host->width() - width()) / 2, (host->height() - height()) / 2);
    hide();
}

WidgetGameSettings::~WidgetGameSettings()
{
    // Frees the struct only; the controls are children of this widget and Qt deletes them.
    delete ui_;
}

void WidgetGameSettings::setupForm()
{
    setObjectName("WidgetGameSettings");
    resize(1280, 730);
    setStyleSheet("color: rgb(0, 0, 0);");
    ui_ = new Form();
    Form& f = *ui_;
    f.backgroundfade = new QWidget(this);
    f.backgroundfade->setObjectName("backgroundfade");
    f.backgroundfade->setGeometry(0, 0, 1280, 730);
    f.backgroundfade->setAttribute(Qt::WA_StyledBackground);
    f.backgroundfade->setStyleSheet("background-color: rgba(0, 0, 0, 180);");
    f.bg = new QWidget(this);
    f.bg->setObjectName("_bg");
    f.bg->setGeometry(291, 53, 697, 624);
    f.bg->setAttribute(Qt::WA_StyledBackground);
    // The #_bg selector keeps the background and picture on this one widget; a sheet without a
    // selector would pass them on to the groups and controls inside it.
    f.bg->setStyleSheet(
        "#_bg\n{\n\tbackground-color: rgba(0, 0, 0, 200);\n\timage:url(:/newLauncher/GameSetting/option_bg.png);\n}");
    f.bg->raise();

    QGroupBox* general = group(f.bg, "generalSet", QRect(63, 73, 791, 71), "通用设置");
    f.smartcast = onOff(general, "smartcast", QRect(0, 29, 134, 21));
    f.rightclickdeny = onOff(general, "rightclickdeny", QRect(211, 29, 134, 21));
    f.fullscreen = onOff(general, "fullscreen", QRect(401, 29, 134, 21));

    QGroupBox* minimap = group(f.bg, "minimapSet", QRect(63, 153, 300, 71), "地图设置");
    // The two minimap buttons share this parent and no other radio button has it, so Qt lets just
    // one of them be checked.
    QWidget* minimapBg = new QWidget(minimap);
    minimapBg->setObjectName("minimapBg");
    minimapBg->setGeometry(0, 28, 261, 41);
    caption(minimapBg, "label_2", QRect(0, 0, 51, 30), "小地图");
    f.minimapLeft = new QRadioButton(minimapBg);
    f.minimapLeft->setObjectName("minimapLeft");
    f.minimapLeft->setGeometry(63, 8, 14, 14);
    f.minimapRight = new QRadioButton(minimapBg);
    f.minimapRight->setObjectName("minimapRight");
    f.minimapRight->setGeometry(126, 8, 14, 14);
    for (QRadioButton* side : {f.minimapLeft, f.minimapRight}) {
        side->setCursor(Qt::PointingHandCursor);
        side->setStyleSheet(kRadioIndicator);
    }
    f.labelMinimapLeft = new QLabel(minimapBg);
    f.labelMinimapLeft->setObjectName("label_MinimapLeft");
    f.labelMinimapLeft->setGeometry(82, 0, 31, 30);
    f.labelMinimapLeft->setText(QString::fromUtf8("左边"));
    f.labelMinimapRight = new QLabel(minimapBg);
    f.labelMinimapRight->setObjectName("label_MinimapRight");
    f.labelMinimapRight->setGeometry(145, 0, 31, 30);
    f.labelMinimapRight->setText(QString::fromUtf8("右边"));
    // Both start dim, which gives the toggle slots a colour to find; showSettingValues() then
    // lights the stored side.
    for (QLabel* l : {f.labelMinimapLeft, f.labelMinimapRight})
        l->setStyleSheet(kDim);

    QGroupBox* lobbySound = group(f.bg, "soundSet_2", QRect(63, 232, 791, 71), "声音");
    f.lobbySound = onOff(lobbySound, "lobbySound", QRect(0, 29, 134, 21));

    QGroupBox* sound = group(f.bg, "soundSet", QRect(63, 311, 601, 111), "游戏声音");
    f.masterVolume = slider(sound, "masterVolume", QRect(63, 35, 146, 8));
    f.sfxVolume = slider(sound, "sfxVolume", QRect(63, 60, 146, 8));
    f.musicVolume = slider(sound, "musicVolume", QRect(380, 35, 146, 8));
    f.masterVolValue = volumeValue(sound, "masterVolValue", QRect(232, 31, 41, 16));
    f.sfxVolValue = volumeValue(sound, "sfxVolValue", QRect(232, 55, 41, 16));
    f.musicVolValue = volumeValue(sound, "musicVolValue", QRect(550, 31, 41, 16));
    caption(sound, "label_6", QRect(0, 28, 51, 21), "主音量");
    caption(sound, "label_7", QRect(0, 53, 41, 31), "音效");
    caption(sound, "label_8", QRect(310, 28, 71, 31), "音乐音量");
    f.muteAll = new QCheckBox(sound);
    f.muteAll->setObjectName("muteAll");
    f.muteAll->setGeometry(310, 55, 14, 14);
    f.muteAnno = new QCheckBox(sound);
    f.muteAnno->setObjectName("muteAnno");
    f.muteAnno->setGeometry(430, 55, 14, 14);
    for (QCheckBox* box : {f.muteAll, f.muteAnno})
        box->setStyleSheet(kCheckIndicator);
    caption(sound, "label_9", QRect(357, 50, 61, 21), "全部静音");
    caption(sound, "label_10", QRect(477, 50, 91, 21), "广播静音");
    f.muteAllIcon = new QWidget(sound);
    f.muteAllIcon->setObjectName("muteAllIcon");
    f.muteAllIcon->setGeometry(327, 53, 23, 20);
    f.muteAllIcon->setAttribute(Qt::WA_StyledBackground);
    f.muteAllIcon->setStyleSheet("image:url(:/newLauncher/GameSetting/muteall.png);");
    f.muteAnnoIcon = new QWidget(sound);
    f.muteAnnoIcon->setObjectName("muteAnnoIcon");
    f.muteAnnoIcon->setGeometry(447, 53, 23, 20);
    f.muteAnnoIcon->setAttribute(Qt::WA_StyledBackground);
    f.muteAnnoIcon->setStyleSheet("image:url(:/newLauncher/GameSetting/muteanno.png);");

    QGroupBox* graphic = group(f.bg, "graphicSet", QRect(63, 414, 801, 181), "显示");
    // The arrays below run in parallel: entry i describes button graphicLv(i + 1), which stands
    // for the stored quality i + 1.
    static const char* const kPictures[4] = {"img-low.png", "img-middle.png", "img-high.png", "img-best.png"};
    static const char* const kCaptions[4] = {"低", "中", "高", "极限"};
    static const char* const kCaptionNames[4] = {"label", "label_3", "label_4", "label_5"};
    static const int kX[4] = {3, 148, 292, 437};
    static const int kCaptionX[4] = {62, 207, 351, 490};
    static const int kCaptionWidth[4] = {21, 16, 21, 31};
    // An explicit group instead of Qt's automatic exclusion, because showSettingValues() has to
    // lift the exclusion for a moment. It is not kept in the form but found again through a
    // button's group().
    QButtonGroup* levels = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* level = new QRadioButton(graphic);
        level->setObjectName(QString("graphicLv%1").arg(i + 1));
        level->setGeometry(kX[i], 40, 138, 81);
        level->setCursor(Qt::PointingHandCursor);
        // The indicator is stretched over the whole 138 x 81 button, so its pictures lie on top of
        // the preview and a click anywhere on it counts. The hover rule comes after the checked
        // one and wins while the mouse is over the button.
        level->setStyleSheet(QString("QRadioButton{border-image:url(:/newLauncher/GameSetting/%1);}"
                                     "QRadioButton::indicator{width:138px;height:81px;image:none;}"
                                     "QRadioButton::indicator:checked{image:url(:/newLauncher/GameSetting/"
                                     "graphicsoption_selected.png);}"
                                     "QRadioButton::indicator:hover{image:url(:/newLauncher/GameSetting/"
                                     "graphicsoption_over.png);}")
                                 .arg(QLatin1String(kPictures[i])));
        levels->addButton(level);
        f.graphicLv[i] = level;
        caption(graphic, kCaptionNames[i], QRect(kCaptionX[i], 125, kCaptionWidth[i], 20), kCaptions[i]);
    }
    // Only a starting state: the constructor goes on to showSettingValues(), which checks the
    // stored level instead.
    f.graphicLv[2]->setChecked(true);

    // The graphics group reaches from y 414 to 595 and overlaps these buttons, which begin at 578.
    // They are made after it, so they lie above it and get the clicks.
    f.okBtn = new CWGeneralButton(f.bg);
    f.okBtn->setObjectName("okBtn");
    f.okBtn->setGeometry(453, 578, 102, 35);
    f.closeBtn = new CWGeneralButton(f.bg);
    f.closeBtn->setObjectName("closeBtn");
    f.closeBtn->setGeometry(567, 578, 102, 35);
    f.closeBtn2 = new CWSimpleButton(f.bg);
    f.closeBtn2->setObjectName("closeBtn2");
    f.closeBtn2->setGeometry(660, 10, 24, 24);
    f.closeBtn2->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
}

// Fills the members only; showSettingValues() must follow for the controls to agree.
// applySettings() later compares two of the switches with these copies.
void WidgetGameSettings::loadSettings()
{
    config::StartupConfig& s = startup();
    smartCast_ = s.getSmartCastingAbility();
    rightClickDeny_ = s.getRightClickDeny();
    fullScreen_ = s.getFullScreen();
    // True means the right side.
    minimapRight_ = s.getMapPosition();
    lobbySound_ = options().getLobbySoundEnable();
    masterVolume_ = s.getMasterVolume();
    sfxVolume_ = s.getSFXVolume();
    musicVolume_ = s.getMusicVolume();
    muteAll_ = s.getSoundMute();
    muteAnnouncer_ = s.getMuteAnnouncerVoice();
    graphicQuality_ = s.getGraphicQuality();
}

void WidgetGameSettings::showSettingValues()
{
    Form& f = *ui_;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    const struct
    {
        // The text is a reference to the translation's own string, not a copy; the table lives
        // only for this call.
        CWOnOffButton* button;
        const QString& text;
        bool on;
    } switches[4] = {{f.smartcast, t.smartCastText, smartCast_},
                     {f.rightclickdeny, t.rightClickDenyText, rightClickDeny_},
                     {f.fullscreen, t.fullScreenText, fullScreen_},
                     {f.lobbySound, t.lobbySoundText, lobbySound_}};
    // Labels are set at each showing along with the states, so a text changed since the last time
    // is picked up.
    for (const auto& s : switches) {
        s.button->setLabelText(s.text);
        s.button->setOn(s.on);
    }
    // Once the constructor has connected the signals, a value that differs from the slider's runs
    // its slot, which writes the same number back to the member and marks a change.
    f.masterVolume->setValue(masterVolume_);
    f.masterVolValue->setText(percent(masterVolume_));
    f.sfxVolume->setValue(sfxVolume_);
    f.sfxVolValue->setText(percent(sfxVolume_));
    f.musicVolume->setValue(musicVolume_);
    f.musicVolValue->setText(percent(musicVolume_));
    f.muteAll->setChecked(muteAll_);
    f.muteAnno->setChecked(muteAnnouncer_);
    // Qt ignores unchecking the checked button of an exclusive pair, but checking the other one
    // clears it, so the two calls together leave the stored side checked. The label colours are
    // set outright below, as the toggle slots are not yet connected when the constructor calls
    // this.
    f.minimapLeft->setChecked(!minimapRight_);
    f.minimapRight->setChecked(minimapRight_);
    (minimapRight_ ? f.labelMinimapRight : f.labelMinimapLeft)->setStyleSheet(kLit);
    (minimapRight_ ? f.labelMinimapLeft : f.labelMinimapRight)->setStyleSheet(kDim);
    // A stored value outside 1..4 checks no button (the group is exclusive, so lift that first).
    const int button = graphicButtonOf(graphicQuality_);
    QButtonGroup* levels = f.graphicLv[0]->group();
    levels->setExclusive(false);
    // A stored 3 gives button 2 and checks graphicLv[2]; a stored 7 gives -1, which no i equals,
    // so all four end up unchecked.
    for (int i = 0; i < 4; ++i)
        f.graphicLv[i]->setChecked(i == button);
    // Restored at once, so that the player's clicks again leave a single level checked.
    levels->setExclusive(true);
}

void WidgetGameSettings::showSettings()
{
    // The reload comes before loadSettings(), which would otherwise copy the old values. It covers
    // the startup configuration only, not options().
    if (reloadNeeded_) {
        reloadNeeded_ = false;
        startup().reloadConfig();
    }
    loadSettings();
    showSettingValues();
    // After showSettingValues(), not before: filling the controls can itself run markChanged() and
    // enable OK, and the dialog has to open with no change pending.
    if (changed_) {
        changed_ = false;
        ui_->okBtn->setEnabled(false);
    }
    show();
    raise();
}

void WidgetGameSettings::setReloadNeeded()
{
    // Only a note for the next showSettings(); a dialog that is open keeps the values it shows.
    reloadNeeded_ = true;
}

void WidgetGameSettings::markChanged()
{
    // The first edit does the work and later ones return here. Setting a control back to its old
    // value does not disable OK again.
    if (changed_)
        return;
    changed_ = true;
    ui_->okBtn->setEnabled(true);
}

void WidgetGameSettings::onMasterVolumeChanged(int vol_)
{
    // Changes the member and the text only. The configuration is not touched until
    // applySettings(), and after a cancel the next loadSettings() overwrites the member.
    masterVolume_ = vol_;
    ui_->masterVolValue->setText(percent(vol_));
    markChanged();
}

void WidgetGameSettings::onSfxVolumeChanged(int vol_)
{
    sfxVolume_ = vol_;
    ui_->sfxVolValue->setText(percent(vol_));
    markChanged();
}

void WidgetGameSettings::onMusicVolumeChanged(int vol_)
{
    musicVolume_ = vol_;
    ui_->musicVolValue->setText(percent(vol_));
    markChanged();
}

void WidgetGameSettings::onMuteAllchanged(int state)
{
    // Qt passes 0 for unchecked, so any other state counts as muted. Only the icon changes here;
    // applySettings() reads the box itself.
    if (state)
        swapInSheet(ui_->muteAllIcon, "muteall.png", "muteall_selected.png");
    else
        swapInSheet(ui_->muteAllIcon, "muteall_selected.png", "muteall.png");
    markChanged();
}

void WidgetGameSettings::onMuteAnnoChanged(int state)
{
    if (state)
        swapInSheet(ui_->muteAnnoIcon, "muteanno.png", "muteanno_selected.png");
    else
        swapInSheet(ui_->muteAnnoIcon, "muteanno_selected.png", "muteanno.png");
    markChanged();
}

void WidgetGameSettings::onMinimapLeftToggled(bool checked)
{
    // Checking swaps the dim colour for the lit one and unchecking does the opposite. Moving from
    // left to right fires both toggle slots, so each label looks after itself.
    swapInSheet(ui_->labelMinimapLeft, checked ? kDim : kLit, checked ? kLit : kDim);
    markChanged();
}

void WidgetGameSettings::onMinimapRightToggled(bool checked)
{
    swapInSheet(ui_->labelMinimapRight, checked ? kDim : kLit, checked ? kLit : kDim);
    markChanged();
}

void WidgetGameSettings::onOtherOptionsToggled()
{
    markChanged();
}

void WidgetGameSettings::applySettings()
{
    Form& f = *ui_;
    config::StartupConfig& s = startup();
    // Smart cast and full screen reach their setters only when the switch differs from the loaded
    // value; the settings further down are written each time.
    if (f.smartcast->isOn() != smartCast_) {
        smartCast_ = f.smartcast->isOn();
        s.setSmartCastingAbility(smartCast_);
    }
    if (f.fullscreen->isOn() != fullScreen_) {
        fullScreen_ = f.fullscreen->isOn();
        s.setFullScreen(fullScreen_);
    }
    rightClickDeny_ = f.rightclickdeny->isOn();
    // One button is enough to read, since the two exclude each other.
    minimapRight_ = f.minimapRight->isChecked();
    lobbySound_ = f.lobbySound->isOn();
    muteAll_ = f.muteAll->isChecked();
    muteAnnouncer_ = f.muteAnno->isChecked();
    masterVolume_ = f.masterVolume->value();
    sfxVolume_ = f.sfxVolume->value();
    musicVolume_ = f.musicVolume->value();
    // The same numbering both ways: graphicLv1..4 store 1..4; none checked stores the highest.
    graphicQuality_ = 4;
    // With graphicLv[1] checked this stores 2. If the stored value was out of range and no level
    // was picked, the loop finds nothing and the 4 set above replaces that value.
    for (int i = 0; i < 4; ++i)
        if (f.graphicLv[i]->isChecked())
            graphicQuality_ = i + 1;

    s.setRightClickDeny(rightClickDeny_);
    s.setMapPosition(minimapRight_);
    options().setLobbySoundEnable(lobbySound_);
    s.setMasterVolume(masterVolume_);
    s.setSFXVolume(sfxVolume_);
    s.setMusicVolume(musicVolume_);
    s.setSoundMute(muteAll_);
    s.setMuteAnnouncerVoice(muteAnnouncer_);
    s.setGraphicQuality(graphicQuality_);
    // Saved after all the setters have run, so both configurations are written out with the
    // complete new set.
    s.saveConfig();
    options().saveConfig();
    // The sound player is told directly, so the choice holds at once: lobby sound on gives
    // setMute(false).
    SingletonT<SoundPlayer>::getInstance()->setMute(!lobbySound_);
}

void WidgetGameSettings::onBtnOk()
{
    // OK can be clicked only after a change. changed_ stays set through the close, and the next
    // showSettings() clears it and disables the button.
    applySettings();
    close();
}

void WidgetGameSettings::onBtnClose()
{
    // Restores nothing: the controls keep the abandoned edits while hidden, until showSettings()
    // fills them from the configuration again.
    close();
}
