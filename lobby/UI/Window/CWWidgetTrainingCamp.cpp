/*
 * Builds the training camp page in code and lets the player pick a level, see its reward and start
 * it. The choice ends up in mSelectedLevel, an index into the service's level list, which the
 * reward part reads and the start button passes on. Level buttons go through selectLevel, which
 * also sets the base that the difficulty toggles add to. The level buttons stay disabled until
 * refreshLevels finds a list of at least six entries, and a finished training runs that refresh
 * again. Starting a level or leaving the page closes the team hint first.
 */
#include "UI/Window/CWWidgetTrainingCamp.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Controllers/UISignals.h"
#include "Data/LevelStatusStructures.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"
#include "UI/Toolkit/QEnhancedRadioButton.h"
#include "UiMsg.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Handed to setMaskImage of all five level buttons, so a change here reaches each of them.
const char* const kTrainingCampTitleStyle = "border-image: url(:/newLauncher/trainingCamp/tcamp_btn_title_bg.png);\n"
                                "background-color: rgba(255,255,255,0);\ncolor: #acb0bd;\n"
                                "font: 14px \"Microsoft YaHei\";";

// Gives the free helpers below the same translation context as the class. The context has to match
// the class name, or their texts and those the constructor translates would be looked up in
// different places. Inside member functions the class's own tr hides this one.
QString tr(const char* text)
{
    return QCoreApplication::translate("CWWidgetTrainingCamp", text);
}

// A text of the lobby's translation table.
QString lobbyText(const char* key)
{
    // translate gives back the key itself when the table has no entry, so a missing text shows up
    // as its key.
    return QCoreApplication::translate("UITranslation", key);
}

// The parent owns the label. buildTextPanel passes an empty name because the final one is set
// afterwards.
QLabel* label(QWidget* parent, const char* name, QRect geometry, const QString& style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    return l;
}

QString headingStyle(int px)
{
    return QString("color: #a6aab7;\nfont: %1px \"Microsoft YaHei\";").arg(px);
}

// The seven indicator rules of a level button.
QString levelButtonStyle(const QString& name, const QString& key)
{
    // Key "1" with suffix "hover" leads to :/newLauncher/trainingCamp/tcamp_btn_1_hover.png.
    // disabledImages spells out the path of the disabled image again, and the swap under the
    // pointer is a plain text replace, so the two spellings must stay equal.
    const QString base = ":/newLauncher/trainingCamp/tcamp_btn_" + key + "_";
    struct Rule
    {
        const char* state;
        const char* suffix;
        const char* colour;
        const char* property;
    };
    // The checked states use the hover image, so a chosen button keeps its highlighted look
    // without the pointer. Disabled has a single rule and no hover variant, which is why
    // onBtnEnter and onBtnLeave swap that image by hand.
    static const Rule rules[] = {
        {":indicator:unchecked", "normal", "rgb(169, 168, 166)", "image"},
        {":indicator:unchecked:hover", "hover", "white", "image"},
        {":indicator:unchecked:pressed", "pressed", "white", "image"},
        {":indicator:checked", "hover", "white", "image"},
        {":indicator:checked:hover", "hover", "white", "image"},
        {":indicator:checked:pressed", "hover", "rgb(169, 168, 166)", "border-image"},
        {":indicator:disabled", "disabled", "white", "image"},
    };
    QString sheet;
    // The rules select by #name, so they take hold only if the button's object name equals the
    // name passed in; for btnTut1 the first selector is #btnTut1:indicator:unchecked.
    for (const Rule& r : rules)
        sheet += QString("#%1%2 {\n\tbackground: transparent;\n\t%3: url(%4%5.png);\n\tcolor: %6;\n"
                         "\tfont: 75 12pt \"微软雅黑\";\n}\n")
                     .arg(name, r.state, r.property, base, r.suffix, r.colour);
    return sheet;
}

QEnhancedRadioButton* levelButton(QWidget* parent, const char* name, QRect geometry, const char* text,
                                  const QString& key)
{
    QEnhancedRadioButton* b = new QEnhancedRadioButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setText(tr(text));
    b->setStyleSheet(levelButtonStyle(name, key));
    return b;
}

// The three buttons share one parent, which makes them exclusive by Qt's default. They start
// disabled and showDifficultyOptions unlocks them.
QRadioButton* difficultyButton(QWidget* parent, const char* name, int x, const char* text)
{
    QRadioButton* b = new QRadioButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 50, 61, 21);
    b->setCursor(Qt::PointingHandCursor);
    b->setText(tr(text));
    b->setEnabled(false);
    return b;
}

// Null when there is no service; callers test for that themselves or through entryAt.
boost::shared_ptr<Data::LevelStatusStructures> levelList()
{
    boost::shared_ptr<UISvcTCampProgress> service = getUISvcTCampProgress(9);
    return service ? service->levels() : boost::shared_ptr<Data::LevelStatusStructures>();
}

// The entry at index, or null when the list is missing or shorter.
const Data::LevelStatus* entryAt(const boost::shared_ptr<Data::LevelStatusStructures>& list, int index)
{
    // An index past the end is an expected case: refreshLevels accepts a list of six, while the
    // dummy level has index 7.
    if (!list || index < 0 || size_t(index) >= list->levels.size())
        return nullptr;
    // The pointer reaches into the list's own vector, so it is good only while that list lives and
    // keeps its size.
    return &list->levels[size_t(index)];
}

// The text panel shared by the level panel and the tips panel.
void buildTextPanel(QWidget* panel, QLabel*& title, QLabel*& content, QLabel*& rewardDesc, QLabel*& rewardTitle,
                    QLabel*& line1, QLabel*& tutTitle, QLabel*& line2, const QString& suffix)
{
    // The suffix keeps the object names of the two panels apart: lblTitle in one becomes
    // lblTitleTips in the other. The two dividing lines are named by the constructor.
    auto name = [&suffix](const char* base) { return QString(base) + suffix; };
    title = label(panel, "", QRect(0, 0, 209, 36),
                  "background-color: rgba(0, 0, 0, 64);\ncolor: #a6aab7;\nfont: 16px \"Microsoft YaHei\";");
    title->setObjectName(name("lblTitle"));
    title->setIndent(19);
    content = label(panel, "", QRect(18, 82, 171, 121),
                    "color: #a6aab7;\nfont: 12px \"Microsoft YaHei\";\nline-height: 20px;");
    content->setObjectName(name("lblContent"));
    content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content->setWordWrap(true);
    rewardDesc = label(panel, "", QRect(20, 239, 171, 60), "color: #adb0bd;\nfont: 12px \"Microsoft YaHei\";");
    rewardDesc->setObjectName(name("lblRewardDesc"));
    rewardDesc->setWordWrap(true);
    rewardTitle = label(panel, "", QRect(0, 214, 209, 36), headingStyle(14));
    rewardTitle->setObjectName(name("lblRewardTitle"));
    rewardTitle->setIndent(19);
    line1 = label(panel, "", QRect(18, 211, 170, 1), "background-color: #393d46;");
    tutTitle = label(panel, "", QRect(0, 42, 209, 36), headingStyle(14));
    tutTitle->setObjectName(name("lblTutTitle"));
    tutTitle->setIndent(19);
    line2 = label(panel, "", QRect(20, 306, 170, 1), "background-color: #393d46;");
    // Starting texts only. The constructor replaces both section headings with the lobby table's
    // wording, and selectLevel replaces the level panel's title on each choice.
    title->setText(tr("教程内容:"));
    tutTitle->setText(tr("教程内容:"));
    rewardTitle->setText(tr("奖励:"));
}

} // namespace

// Widgets are made first, then come texts, button lists and connections. btnSimple is checked
// before its toggle slot is connected, so building the page runs no selection code and
// mSelectedLevel keeps its 0 until a level is picked.
CWWidgetTrainingCamp::CWWidgetTrainingCamp(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    Form& f = *ui_;
    if (objectName().isEmpty())
        setObjectName("CWWidgetTrainingCamp");
    resize(1625, 730);
    f.backgroundLabel = label(this, "backgroundLabel", QRect(75, 153, 964, 513),
                              "background-image: url(:/newLauncher/trainingCamp/bg.jpg);");
    f.backgroundLabel->setContextMenuPolicy(Qt::NoContextMenu);
    f.popWidget = new QWidget(this);
    f.popWidget->setObjectName("popWidget");
    f.popWidget->setGeometry(1047, 153, 208, 513);
    f.popWidget->setStyleSheet("#popWidget{background-color: rgba(5, 0, 3, 140);}");
    buildTextPanel(f.popWidget, f.lblTitle, f.lblContent, f.lblRewardDesc, f.lblRewardTitle, f.divideLine,
                   f.lblTutTitle, f.divideLine_2, "");
    f.divideLine->setObjectName("divideLine");
    f.divideLine_2->setObjectName("divideLine_2");
    f.btnStart = new CWGeneralButton(f.popWidget);
    f.btnStart->setObjectName("btnStart");
    f.btnStart->setGeometry(55, 460, 102, 35);
    f.optionWgt = new QWidget(f.popWidget);
    f.optionWgt->setObjectName("optionWgt");
    f.optionWgt->setGeometry(0, 302, 209, 141);
    f.optionWgt->setStyleSheet("QRadioButton{color: #7e828e;}\nQRadioButton:checked{color: #a6aab7;}\n"
                               "QRadioButton::indicator:unchecked{image: url(:/newLauncher/buttons/s1.jpg);}\n"
                               "QRadioButton::indicator:checked{image: url(:/newLauncher/buttons/s2.jpg);}");
    f.btnSimple = difficultyButton(f.optionWgt, "btnSimple", 20, "简单");
    f.btnSimple->setChecked(true);
    f.btnMedium = difficultyButton(f.optionWgt, "btnMedium", 76, "中等");
    f.btnCrazy = difficultyButton(f.optionWgt, "btnCrazy", 133, "疯狂");
    f.lblOptionTitle = label(f.optionWgt, "lblOptionTitle", QRect(0, 10, 209, 36), headingStyle(14));
    f.lblOptionTitle->setIndent(19);
    f.lblOptionTitle->setText(tr("难度选择:"));
    f.lblRewardStatus = label(f.popWidget, "lblRewardStatus", QRect(40, 256, 120, 31),
                              "border-image: url(:/newLauncher/buttons/ylq.jpg);");
    f.title = new CWWidgetExtension(this);
    f.title->setObjectName("title");
    f.title->setGeometry(75, 100, 1180, 45);
    f.title->setStyleSheet("#title{background-color: rgba(5, 0, 3, 178);}");
    f.title_background = label(f.title, "title_background", QRect(0, 0, 190, 45), "");
    f.title_background->setPixmap(QPixmap(":/newLauncher/trainingCamp/title.png"));
    f.title_background->setScaledContents(true);
    f.btnClose = new CWSimpleButton(f.title);
    f.btnClose->setObjectName("btnClose");
    f.btnClose->setGeometry(1140, 12, 24, 24);
    f.btnClose->setCursor(Qt::PointingHandCursor);
    f.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    // Covers the same rectangle as the background picture. The level buttons' coordinates count
    // from its corner, so btnTut1 at (0, 71) sits at (75, 224) on the page.
    f.groupBox = new QGroupBox(this);
    f.groupBox->setObjectName("groupBox");
    f.groupBox->setGeometry(75, 153, 964, 513);
    f.groupBox->setStyleSheet("QGroupBox{border: none;}");
    f.groupBox->setTitle(QString());
    // The rectangles overlap: btnTut1 reaches to x 289 while btnTutDummyAI starts at x 215.
    // Stacking order therefore matters, and onBtnEnter and onBtnLeave change it.
    f.btnTut1 = levelButton(f.groupBox, "btnTut1", QRect(0, 71, 289, 203), "新手训练 I", "1");
    f.btnTutDummyAI = levelButton(f.groupBox, "btnTutDummyAI", QRect(215, 40, 301, 211), "木桩地图", "dummy_ai");
    f.btnTut2 = levelButton(f.groupBox, "btnTut2", QRect(88, 153, 360, 185), "新手训练 II", "2");
    f.btnTut3 = levelButton(f.groupBox, "btnTut3", QRect(411, 168, 314, 277), "补兵练习", "3");
    f.btnTutGameRoom = levelButton(f.groupBox, "btnTutGameRoom", QRect(259, 306, 179, 198), "", "game_room");
    f.btnTutGameRoom->setText(QString());
    f.btnTutGameRoom->setEnabled(false);
    f.popWidgetTips = new QWidget(this);
    f.popWidgetTips->setObjectName("popWidgetTips");
    // Lies exactly over popWidget and, being made later, on top of it. selectLevel and onBtnLeave
    // hide it to bring the level panel into view.
    f.popWidgetTips->setGeometry(1047, 153, 208, 513);
    f.popWidgetTips->setStyleSheet("#popWidgetTips{background-color: rgba(5, 0, 3, 140);}");
    buildTextPanel(f.popWidgetTips, f.lblTitleTips, f.lblContentTips, f.lblRewardDescTips, f.lblRewardTitleTips,
                   f.divideLine_3, f.lblTutTitleTips, f.divideLine_4, "Tips");
    f.divideLine_3->setObjectName("divideLine_3");
    f.divideLine_4->setObjectName("divideLine_4");
    QMetaObject::connectSlotsByName(this);

    // 1-2: texts of the lobby's table.
    f.btnTutGameRoom->hide();
    f.lblTutTitle->setText(lobbyText("Tutorial Contents:"));
    f.lblRewardTitle->setText(lobbyText("Rewards:"));
    f.lblTutTitleTips->setText(lobbyText("Tutorial Contents:"));
    f.lblRewardTitleTips->setText(lobbyText("Rewards:"));
    f.lblOptionTitle->setText(lobbyText("Difficulties:"));
    // 3.
    f.btnClose->applyPreset(0, 1);
    f.btnStart->setupButton(":/newLauncher/trainingCamp/start.png", QString(), false);
    // 4.
    mTutButtons << f.btnTut1 << f.btnTut2 << f.btnTut3;
    // Hidden, yet kept in mTutButtons: position plus one is the image number, so dropping this
    // entry would give btnTut3 the images of number 2.
    f.btnTut2->hide();
    mDifficultyButtons << f.btnSimple << f.btnMedium << f.btnCrazy;
    // 5.
    connect(f.btnTut1, SIGNAL(clicked()), this, SLOT(onBtnTut1click()));
    connect(f.btnTut2, SIGNAL(clicked()), this, SLOT(onBtnTut2click()));
    connect(f.btnTut3, SIGNAL(clicked()), this, SLOT(onBtnTut3click()));
    connect(f.btnTutDummyAI, SIGNAL(clicked()), this, SLOT(onBtnTutDummyAIclick()));
    connect(f.btnSimple, SIGNAL(toggled(bool)), this, SLOT(onBtnSimpleToggled(bool)));
    connect(f.btnMedium, SIGNAL(toggled(bool)), this, SLOT(onBtnMedToggled(bool)));
    connect(f.btnCrazy, SIGNAL(toggled(bool)), this, SLOT(onBtnCrazyToggled(bool)));
    connect(f.btnStart, SIGNAL(clicked()), this, SLOT(onBtnStart()));
    connect(f.btnClose, SIGNAL(clicked()), this, SLOT(onClosed()));
    connect(UISignals::instance(), SIGNAL(quitTeamMakeSig(int)), this, SLOT(onTeamHintClosed(int)));
    // 6.
    for (int i = 0; i < mTutButtons.size(); ++i) {
        QEnhancedRadioButton* b = mTutButtons[i];
        connect(b, SIGNAL(enter()), this, SLOT(onBtnEnter()));
        connect(b, SIGNAL(leave()), this, SLOT(onBtnLeave()));
        b->setEnabled(false);
        b->setMaskImage(QString(":/newLauncher/trainingCamp/tcamp_btn_%1_hover.png").arg(i + 1),
                        kTrainingCampTitleStyle, QSize(158, 76));
    }
    // These two have words instead of numbers in their image names, so they stay out of
    // mTutButtons and get the same wiring here. Of the pair, refreshLevels later enables only the
    // dummy button.
    for (QEnhancedRadioButton* b : {f.btnTutDummyAI, f.btnTutGameRoom}) {
        connect(b, SIGNAL(enter()), this, SLOT(onBtnEnter()));
        connect(b, SIGNAL(leave()), this, SLOT(onBtnLeave()));
        b->setEnabled(false);
    }
    f.btnTutDummyAI->setMaskImage(":/newLauncher/trainingCamp/tcamp_btn_dummy_ai_hover.png", kTrainingCampTitleStyle,
                                  QSize(158, 76));
    f.btnTutGameRoom->setMaskImage(":/newLauncher/trainingCamp/tcamp_btn_game_room_hover.png", kTrainingCampTitleStyle,
                                   QSize(158, 76));
    // 7.
    rewardConnection_ = UiMsg::FinishTraining_Return_Notify.connect(
        [this](boost::shared_ptr<void> reward) { onFinishCampLevelReturn(reward); });
}

// Members go in reverse order of declaration, so the scoped connection is cut before ui_ is freed
// and the training notification can no longer call into the page. ui_ frees just the struct of
// pointers; the widgets belong to their Qt parents.
CWWidgetTrainingCamp::~CWWidgetTrainingCamp() = default;

// The refresh comes first so that the page appears with a level already chosen. With no usable
// list it is shown all the same, in the state it had.
void CWWidgetTrainingCamp::refreshAndShow()
{
    refreshLevels();
    show();
}

void CWWidgetTrainingCamp::refreshLevels()
{
    const boost::shared_ptr<Data::LevelStatusStructures> list = levelList();
    // Too short a list leaves buttons and selection as they were; buttons enabled by an earlier
    // refresh are not locked again.
    if (!list || list->levels.size() < 6)
        return;
    ui_->btnTutDummyAI->setEnabled(true);
    for (QEnhancedRadioButton* b : mTutButtons)
        b->setEnabled(true);
    // setChecked does not emit clicked, so the click slot is called directly to fill the panel and
    // set the level.
    mTutButtons.last()->setChecked(true);
    onBtnTut3click();
}

// base is the entry to which the difficulty toggles add 0, 1 or 2; level is the entry to start.
// The reward labels are not touched here, so each caller must update or hide them.
void CWWidgetTrainingCamp::selectLevel(int base, int level, const char* title, const char* description)
{
    ui_->popWidget->show();
    ui_->popWidgetTips->hide();
    mDifficultyBase = base;
    mSelectedLevel = level;
    ui_->lblTitle->setText(lobbyText(title));
    ui_->lblContent->setText(lobbyText(description));
}

void CWWidgetTrainingCamp::onBtnTut1click()
{
    selectLevel(0, 0, "Tutorial: Newbie Training I", "EString_TCamp_NewbieI_Desc");
    ui_->optionWgt->hide();
    updateRewardInfo();
    ui_->btnStart->show();
}

void CWWidgetTrainingCamp::onBtnTut2click()
{
    selectLevel(1, 1, "Tutorial: Newbie Training II", "EString_TCamp_NewbieII_Desc");
    ui_->optionWgt->hide();
    updateRewardInfo();
    ui_->btnStart->show();
}

void CWWidgetTrainingCamp::onBtnTut3click()
{
    // The difficulties are entries 2, 3 and 4. This call must come first because
    // showDifficultyOptions counts from mDifficultyBase; it then replaces the level 2 given here
    // with the highest unlocked one.
    selectLevel(2, 2, "Tutorial: Final Hit Exercise", "EString_TCamp_FinalHit_Desc");
    showDifficultyOptions();
    updateRewardInfo();
    ui_->btnStart->show();
}

void CWWidgetTrainingCamp::onBtnTutDummyAIclick()
{
    selectLevel(4, 7, "Tutorial: All Dummies", "EString_TCamp_DummyAI_Desc");
    // An earlier choice may have left these labels visible. updateRewardInfo is not used for this
    // level, as it would show the reward title again.
    ui_->lblRewardTitle->hide();
    ui_->lblRewardDesc->hide();
    ui_->lblRewardStatus->hide();
    ui_->optionWgt->hide();
    ui_->btnStart->show();
}

void CWWidgetTrainingCamp::showDifficultyOptions()
{
    const boost::shared_ptr<Data::LevelStatusStructures> list = levelList();
    // What counts is how many of the three entries were played, not which. A missing entry adds
    // nothing.
    int played = 0;
    for (int i = 0; i < 3; ++i) {
        const Data::LevelStatus* entry = entryAt(list, mDifficultyBase + i);
        played += entry && entry->played;
    }
    ui_->optionWgt->show();
    // None played leaves only simple, one adds medium, two or three open all. The cap keeps the
    // index within the three buttons.
    const int unlocked = played >= 2 ? 2 : played;
    for (int i = 0; i < 3; ++i)
        mDifficultyButtons[i]->setEnabled(i <= unlocked);
    // Checking a button runs its toggle slot, which sets the level; set it here too for a button
    // that was already checked.
    mDifficultyButtons[unlocked]->setChecked(true);
    // With base 2 and one entry played this gives 3, the medium level.
    mSelectedLevel = mDifficultyBase + unlocked;
    updateRewardInfo();
}

// Exclusive radio buttons also emit toggled for the one being switched off. The three toggle slots
// ignore that call, so only the newly checked button sets the level.
void CWWidgetTrainingCamp::onBtnSimpleToggled(bool checked)
{
    if (!checked)
        return;
    mSelectedLevel = mDifficultyBase;
    updateRewardInfo();
}

void CWWidgetTrainingCamp::onBtnMedToggled(bool checked)
{
    if (!checked)
        return;
    mSelectedLevel = mDifficultyBase + 1;
    updateRewardInfo();
}

void CWWidgetTrainingCamp::onBtnCrazyToggled(bool checked)
{
    if (!checked)
        return;
    mSelectedLevel = mDifficultyBase + 2;
    updateRewardInfo();
}

// The reward text and the status picture occupy overlapping areas of the panel, so every branch
// sets the visibility of both.
void CWWidgetTrainingCamp::updateRewardInfo()
{
    const Data::LevelStatus* entry = entryAt(levelList(), mSelectedLevel);
    // Needed on each call because the dummy level hides the title.
    ui_->lblRewardTitle->show();
    if (!entry) {
        // A list shorter than this level: no reward to tell of.
        ui_->lblRewardDesc->hide();
        ui_->lblRewardStatus->hide();
        return;
    }
    if (entry->played) {
        ui_->lblRewardStatus->show();
        ui_->lblRewardDesc->hide();
        return;
    }
    // An untranslated key contains no %1, and the amounts would be lost; the built-in sentence
    // then takes its place.
    QString text = lobbyText("EString_TCamp_NewbieI_RewardDesc");
    if (!text.contains("%1"))
        text = QString::fromUtf8("首次完成可获得%1金币和%2经验。");
    // arg fills the lowest numbered marker first, so coins must come before experience.
    ui_->lblRewardDesc->setText(
        text.arg(QString::fromStdString(entry->coinBonus)).arg(QString::fromStdString(entry->expBonus)));
    ui_->lblRewardDesc->show();
    ui_->lblRewardStatus->hide();
}

// Turns the sender into its image key: btnTut3 at position 2 gives "3". A null or foreign object
// is not found in the list, matches neither other button, and leaves both outputs untouched.
bool CWWidgetTrainingCamp::disabledImages(QObject* sender, QString& disabled, QString& disabledHover) const
{
    QString key;
    const int index = mTutButtons.indexOf(qobject_cast<QEnhancedRadioButton*>(sender));
    if (index >= 0)
        key = QString::number(index + 1);
    else if (sender == ui_->btnTutDummyAI)
        key = "dummy_ai";
    else if (sender == ui_->btnTutGameRoom)
        key = "game_room";
    else
        return false;
    disabled = ":/newLauncher/trainingCamp/tcamp_btn_" + key + "_disabled.png";
    disabledHover = ":/newLauncher/trainingCamp/tcamp_btn_" + key + "_disabled_hover.png";
    return true;
}

void CWWidgetTrainingCamp::onBtnEnter()
{
    QString disabled, hover;
    if (!disabledImages(sender(), disabled, hover))
        return;
    // The cast relies on disabledImages having accepted the sender as a level button.
    QWidget* button = static_cast<QWidget*>(sender());
    if (!button->isEnabled())
        button->setStyleSheet(button->styleSheet().replace(disabled, hover, Qt::CaseSensitive));
    // Brings the button above its overlapping neighbours while the pointer is on it.
    button->raise();
}

void CWWidgetTrainingCamp::onBtnLeave()
{
    // Done before the sender is checked, so the level panel comes back whoever sent the signal.
    ui_->popWidget->show();
    ui_->popWidgetTips->hide();
    QString disabled, hover;
    if (!disabledImages(sender(), disabled, hover))
        return;
    QRadioButton* button = static_cast<QRadioButton*>(sender());
    if (!button->isEnabled())
        button->setStyleSheet(button->styleSheet().replace(hover, disabled, Qt::CaseSensitive));
    // The checked button stays on top; any other goes to the bottom, undoing the raise from
    // onBtnEnter.
    if (button->isChecked())
        button->raise();
    else
        button->lower();
}

void CWWidgetTrainingCamp::onBtnStart()
{
    // The hint is closed even when there is no service to start the level.
    UISignals::instance()->closeTeamHint();
    if (boost::shared_ptr<UISvcTCampProgress> service = getUISvcTCampProgress(9))
        service->startTutGame(mSelectedLevel);
}

void CWWidgetTrainingCamp::onClosed()
{
    UISignals::instance()->closeTeamHint();
    // Without a FrameHost installed only the hint is closed and the page stays.
    if (FrameParts* ui = FrameHost::installedParts())
        ui->slotsMainWindow_.on_GamePageBackToHall_click();
}

void CWWidgetTrainingCamp::onTeamHintClosed(int srcStatus)
{
    // The signal carries the source being quit; values other than the training camp's 2 belong to
    // other pages.
    if (srcStatus == 2)
        onClosed();
}

// The payload is ignored and the service's list is read again. With a usable list this also moves
// the selection back to the final hit level, whatever the player had picked.
void CWWidgetTrainingCamp::onFinishCampLevelReturn(boost::shared_ptr<void>)
{
    refreshLevels();
}
