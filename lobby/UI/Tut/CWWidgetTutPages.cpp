/*
 * Steps a player through the tutorial in one stacked widget, from nickname and self-assessment to
 * the tutorial games and the end page. Page changes after construction go through enterPage, which
 * shows the page, records it under the account's key, saves the progress file and posts the stats,
 * so that the tutorial can resume there. startTutGame switches to the empty in-game page, and
 * onTutorialGameQuit follows it with the finish page. hideSelf closes the tutorial, deletes the
 * record and emits finish().
 */
#include "UI/Tut/CWWidgetTutPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QUrl>
#include <boost/shared_ptr.hpp>
#include <log4cxx/logger.h>

#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcTCampProgress.h"
#include "Services/UserStatsAccess.h"
#include "SingletonT.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Tut/UserNameValidator.h"
#include "UI/Toolkit/UITranslation.h"
#include "UILogic.h"
#include "Utils/AppPaths.h"
#include "Utils/TextConv.h"
#include "Controllers/IMainWindowAdapter.h"
#include "config/TextFilter.h"

namespace {

log4cxx::LoggerPtr tutPagesLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("CWWidgetTutPages");
    return l;
}

// The look of a self-assessment choice; only the images differ between the four. The picture
// does not fade: at rest the button's opacity is 0, which would leave the choice blank until
// hovered. Under the mouse the tint below flashes in.
ButtonExtensionStyle choiceStyle(int number)
{
    // Choice 1 uses 001.png at rest and 001_o.png when pressed. The two zeros are fixed, so this
    // naming suits one-digit numbers.
    const std::string base = ":/newLauncher/tutorial/00" + std::to_string(number);
    ButtonExtensionStyle style;
    ButtonLayerStyle* tint = new ButtonLayerStyle;
    tint->backgroundColor = QColor(167, 113, 55, 255);
    tint->scaled = false;
    tint->alphaFollows = true;
    style.firstLayer = tint;
    ButtonLayerStyle* picture = new ButtonLayerStyle;
    picture->normalImage = base + ".png";
    picture->pressedImage = base + "_o.png";
    picture->scaled = true;
    picture->alphaFollows = false;
    style.secondLayer = picture;
    ButtonSpriteStyle* sprite = new ButtonSpriteStyle;
    sprite->sheetPath = ":/newLauncher/heroPicking/me_back.png";
    sprite->hoverBehaviour = 0; // started and stopped with the selection only
    sprite->frameWidth = 380;
    sprite->frameHeight = 77;
    sprite->frameCount = 50;
    sprite->frameInterval = 33;
    sprite->pause = 0;
    sprite->fillsButton = false;
    sprite->alphaFollows = false;
    style.sprite = sprite;
    style.hoverScale = 1.05;
    // onSABtnClicked returns the buttons to the literal values 1.0 and 0.0, so a change of
    // normalScale or normalAlpha has to be made there too.
    style.normalScale = 1.0;
    style.hoverAlpha = 0.3;
    style.normalAlpha = 0.0;
    style.scaleDuration = 200;
    style.alphaDuration = 300;
    style.inertWhileSelected = true;
    style.flashOnFade = true;
    style.keepCentre = true;
    return style;
}

const char* const kNext = ":/newLauncher/tutorial/next.png";
const char* const kNextDisabled = ":/newLauncher/tutorial/next_disable.png";

} // namespace

// An empty progressFile selects the default file. The directory and the file name are joined
// without a separator, so AppDirectory() has to end with one.
CWWidgetTutPages::CWWidgetTutPages(QWidget* parent, const std::wstring& progressFile)
    : ViewLayer(parent),
      progressFile_(progressFile.empty() ? std::wstring(AppDirectory()) + L"tutprogress.cfg" : progressFile)
{
    setObjectName("CWWidgetTutPages");
    ui_.setupUi(this);
    initPages();
    tutorialGameRunning_ = false;
    // Set directly and not through enterPage, so that merely building the widget neither
    // overwrites stored progress nor posts stats.
    ui_.stackedWidget->setCurrentIndex(PageNickname);
}

CWWidgetTutPages::~CWWidgetTutPages() = default;

void CWWidgetTutPages::initPages()
{
    for (int index = PageNickname; index <= PageInGame; ++index) {
        QWidget* page = new QWidget(ui_.stackedWidget);
        // Serves just this round of the loop. The finish page is set up into finishUi_ instead,
        // because showFinishPage changes its picture and text later.
        TutForms::WidgetTutStory story;
        switch (index) {
        case PageNickname:
            registerUi_.setupUi(page);
            registerUi_.confirmBtn->setupButton(":/newLauncher/shop/ok.png", ":/newLauncher/shop/ok_disable.png", false);
            // The name field starts empty; onUsernameEditTextChanged enables the button from three
            // characters on.
            registerUi_.confirmBtn->setEnabled(false);
            connect(registerUi_.confirmBtn, SIGNAL(clicked()), this, SLOT(accept()));
            registerUi_.usernameEdit->setValidator(new UserNameValidator(8, this));
            connect(registerUi_.usernameEdit, SIGNAL(textChanged(const QString&)), this,
                    SLOT(onUsernameEditTextChanged(const QString&)));
            break;
        case PageSelfAssessment: {
            assessmentUi_.setupUi(page);
            assessmentUi_.btn->setupButton(kNext, kNextDisabled, false);
            CWButtonExtension* choices[] = {assessmentUi_.btn1, assessmentUi_.btn2, assessmentUi_.btn3,
                                            assessmentUi_.btn4};
            for (int i = 0; i < 4; ++i) {
                choices[i]->setup(choiceStyle(i + 1));
                choices[i]->setSelected(false);
                choices[i]->setSpriteRunning(false);
                connect(choices[i], SIGNAL(clickedSignalWithEmitter(CWButtonExtension*)), this,
                        SLOT(onSABtnClicked(CWButtonExtension*)));
            }
            // The first choice is preselected.
            assessmentUi_.btn1->setSelected(true);
            assessmentUi_.btn1->setSpriteRunning(true);
            connect(assessmentUi_.btn, SIGNAL(clicked()), this, SLOT(showNextPageFromSAPage()));
            break;
        }
        case PageTransition:
            TutForms::setupStory(TutForms::StoryForm::Transition, story, page);
            story.btn->setupButton(kNext, kNextDisabled, false);
            connect(story.btn, SIGNAL(clicked()), this, SLOT(showTransitionPage1()));
            break;
        case PageFirstGame:
        case PageSecondGame: {
            const bool second = index == PageSecondGame;
            TutForms::setupStory(second ? TutForms::StoryForm::SecondTraining : TutForms::StoryForm::FirstGame,
                                 story, page);
            story.btn->setupButton(kNext, kNextDisabled, false);
            story.btnSkip->setupButton(":/newLauncher/tutorial/skip.png", ":/newLauncher/tutorial/skip_disable.png",
                                       true);
            // These connections are matched by name at run time: after renaming a slot the code
            // still compiles, but the button does nothing and Qt only logs a warning.
            connect(story.btn, SIGNAL(clicked()), this, second ? SLOT(startSecondGame()) : SLOT(startGame()));
            connect(story.btnSkip, SIGNAL(clicked()), this, SLOT(showEndPage()));
            // Only the picture passes the mouse on: on the page itself Qt would hide start and
            // skip from the mouse too. The page's empty parts let clicks through by the layer's mask.
            story.witch->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        }
        case PageGameFinished:
            TutForms::setupStory(TutForms::StoryForm::Finish, finishUi_, page);
            finishUi_.btn->setupButton(kNext, kNextDisabled, false);
            connect(finishUi_.btn, SIGNAL(clicked()), this, SLOT(onBtnNextFromFinishPage()));
            break;
        case PageEnd:
            TutForms::setupStory(TutForms::StoryForm::End, story, page);
            story.btn->setupButton(":/newLauncher/tutorial/play.png", ":/newLauncher/tutorial/play_disable.png", false);
            connect(story.btn, SIGNAL(clicked()), this, SLOT(hideSelf()));
            break;
        default:
            break; // the empty page shown while a tutorial game runs
        }
        // The rising loop keeps a page's position in the stack equal to its enum value, which
        // setCurrentIndex and page() rely on. The in-game page is inserted too, although it is
        // empty.
        ui_.stackedWidget->insertWidget(index, page);
    }
}

int CWWidgetTutPages::page() const
{
    return ui_.stackedWidget->currentIndex();
}

std::string CWWidgetTutPages::currentKey()
{
    // The account's own id keys the progress map, so several accounts can share one progress file.
    // Without a chat state the key is empty.
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfId() : std::string();
}

// --- pages

void CWWidgetTutPages::enterPage(int index)
{
    ui_.stackedWidget->setCurrentIndex(index);
    // The player types his name at once: the field has the keyboard without a click first.
    if (index == PageNickname)
        registerUi_.usernameEdit->setFocus(Qt::OtherFocusReason);
    // The record is changed before it is saved and posted; otherwise both would carry the previous
    // page.
    getCurrentProgress().page = index;
    saveProgress();
    saveUserStats();
}

void CWWidgetTutPages::showPage(int index)
{
    // -1 means resume: the file is read and the stored record decides the page. Any other index is
    // entered directly, without reading the file.
    if (index != -1) {
        enterPage(index);
        return;
    }
    loadProgress();
    loadProgressToUI();
}

void CWWidgetTutPages::showRegisterPage()
{
    getCurrentProgress();
    // Saves and posts the record with the page it still holds; enterPage then sets the nickname
    // page and does both again.
    saveProgress();
    saveUserStats();
    enterPage(PageNickname);
}

void CWWidgetTutPages::showSAPage()
{
    enterPage(PageSelfAssessment);
}

void CWWidgetTutPages::showTransitionPage()
{
    enterPage(PageTransition);
}

void CWWidgetTutPages::showTransitionPage1()
{
    enterPage(PageFirstGame);
}

void CWWidgetTutPages::showSecondTrainingPage()
{
    enterPage(PageSecondGame);
}

void CWWidgetTutPages::showEndPage()
{
    // Emitted first, so that directly connected slots have run before the end page is shown and
    // recorded.
    emit showLobbyForTutorial();
    enterPage(PageEnd);
}

void CWWidgetTutPages::onBtnNextFromFinishPage()
{
    emit showLobbyForTutorial();
    enterPage(PageEnd);
}

void CWWidgetTutPages::showFinishPage()
{
    UITranslation& texts = *UITranslation::getInstance();
    // secondGame_ was set by startTutGame. The picture and text are changed before enterPage, so
    // the page appears already filled.
    if (secondGame_ != 0) {
        finishUi_.bg->setStyleSheet("border-image: url(:/newLauncher/tutorial/intro3.png);");
        finishUi_.label->setText(texts.secondBattleFinishedText);
    } else {
        finishUi_.bg->setStyleSheet("border-image: url(:/newLauncher/tutorial/intro2.png);");
        finishUi_.label->setText(texts.firstBattleFinishedText);
    }
    enterPage(PageGameFinished);
}

void CWWidgetTutPages::loadProgressToUI()
{
    // hideSelf deletes the record at the end, so an account without one counts as finished and the
    // layer closes at once.
    if (!hasProgress()) {
        hideSelf();
        return;
    }
    // A copy, because the enterPage calls below write a new page into the live record.
    const UserProgresses stored = getCurrentProgress();
    if (stored.page == PageNickname)
        enterPage(PageSelfAssessment); // the self-assessment follows the nickname
    else if (stored.page == PageInGame)
        showFinishPage();
    else if (stored.page > PageNickname && stored.page < PageInGame)
        showPage(stored.page);
    else
        enterPage(PageSelfAssessment); // a page no tutorial has: start after the nickname
    CWButtonExtension* choices[] = {assessmentUi_.btn1, assessmentUi_.btn2, assessmentUi_.btn3, assessmentUi_.btn4};
    // Button numbers start at 1: a stored 3 selects choices[2], which is btn3. A value outside 1
    // to 4 leaves the present selection alone.
    if (stored.assessment >= 1 && stored.assessment <= 4)
        selectChoice(choices[stored.assessment - 1]);
}

// --- self-assessment

void CWWidgetTutPages::selectChoice(CWButtonExtension* choice)
{
    choice->setSelected(true);
    choice->setSpriteRunning(true);
    for (CWButtonExtension* b : {assessmentUi_.btn1, assessmentUi_.btn2, assessmentUi_.btn3, assessmentUi_.btn4}) {
        // Clears the former choice so that one button stays selected. Clicking the selected button
        // again changes nothing, since it is excluded here.
        if (b != choice && b->isSelected()) {
            b->setSelected(false);
            b->setSpriteRunning(false);
        }
    }
}

void CWWidgetTutPages::onSABtnClicked(CWButtonExtension* b_)
{
    if (!b_)
        return;
    selectChoice(b_);
    // Brings all four back to their resting look, including the clicked one, which is still under
    // the mouse.
    for (CWButtonExtension* b : {assessmentUi_.btn1, assessmentUi_.btn2, assessmentUi_.btn3, assessmentUi_.btn4}) {
        b->animateScaleTo(1.0);
        b->animateAlphaTo(0.0);
    }
}

void CWWidgetTutPages::showNextPageFromSAPage()
{
    // Indexed by button number minus 1: with btn3 selected, choice is 3 and "1480" is sent. The
    // values do not rise from left to right, so the list must not be sorted.
    static const char* const ratings[] = {"1450", "1520", "1480", "1550"};
    CWButtonExtension* choices[] = {assessmentUi_.btn1, assessmentUi_.btn2, assessmentUi_.btn3, assessmentUi_.btn4};
    int choice = 1;
    for (int i = 0; i < 4; ++i) {
        if (choices[i]->isSelected()) {
            choice = i + 1;
            break;
        }
    }
    // Stored before enterPage, whose save writes it to the file. The stats go out twice: here with
    // the old page, then from enterPage with the transition page.
    getCurrentProgress().assessment = choice;
    Msg::Auth::InitializeMMR(ratings[choice - 1], choice);
    saveUserStats();
    enterPage(PageTransition);
}

// --- nickname

void CWWidgetTutPages::onUsernameEditTextChanged(const QString& text)
{
    registerUi_.confirmBtn->setEnabled(text.size() >= 3);
}

void CWWidgetTutPages::accept()
{
    // Prevents a second click from registering twice. Editing the name to three or more
    // characters, or setConfirmEnabled, releases the button again.
    registerUi_.confirmBtn->setEnabled(false);
    onRegisterUserName();
}

void CWWidgetTutPages::setConfirmEnabled(bool enabled)
{
    registerUi_.confirmBtn->setEnabled(enabled);
}

void CWWidgetTutPages::onRegisterUserName()
{
    const QString name = registerUi_.usernameEdit->text();
    // The filter reports start and count in wide characters, so the found word has to be cut from
    // this string and not from the UTF-8 form.
    const std::wstring wide = utf8ToWide(name.toUtf8().toStdString());
    int start = 0;
    int count = 0;
    if (SingletonT<config::TextFilter>::getInstance()->findNext(wide.c_str(), static_cast<int>(wide.size()), start,
                                                                 count)) {
        const std::string word = wideToUtf8(wide.substr(start, count));
        const boost::shared_ptr<IMainWindowAdapter> window =
            SingletonT<UILogic>::getInstance() ? SingletonT<UILogic>::getInstance()->mainWindow()
                                               : boost::shared_ptr<IMainWindowAdapter>();
        // Code 4 is "curse word" in the nickname error table. Confirm stays disabled on this path,
        // and the name is not sent.
        if (window) {
            window->onNicknameResult(4, word);
        } else {
            // Nobody can show the error, so the player must be able to try another name.
            LOG4CXX_WARN(tutPagesLogger(), "nickname refused by the word filter, no main window to say so");
            setConfirmEnabled(true);
        }
        return;
    }
    // Encodes the UTF-8 bytes, so the message carries plain ASCII: a space becomes %20.
    const std::string nickname = QUrl::toPercentEncoding(name).toStdString();
    Msg::Auth::RegisterNickname_Ready_Notify(nickname, std::string("UI\\Tut\\CWWidgetTutPages"), 595,
                                             std::string("CWWidgetTutPages::onRegisterUserName"));
}

// --- tutorial games

void CWWidgetTutPages::startTutGame(int game)
{
    // Records the in-game page before the game starts. If the lobby is closed meanwhile,
    // loadProgressToUI finds that page and goes on with the finish page.
    enterPage(PageInGame);
    // Set before the service is asked, or a quit reported at once would be ignored by
    // onTutorialGameQuit.
    tutorialGameRunning_ = true;
    secondGame_ = game;
    const boost::shared_ptr<UISvcTCampProgress> camp = getUISvcTCampProgress(SvcTCampProgress);
    if (camp)
        camp->startTutGame(game);
    else
        LOG4CXX_WARN(tutPagesLogger(), "no training-camp service: tutorial game " << game << " not started");
}

void CWWidgetTutPages::startGame()
{
    startTutGame(0);
}

void CWWidgetTutPages::startSecondGame()
{
    startTutGame(1);
}

void CWWidgetTutPages::onTutorialGameQuit()
{
    // Ignores a quit without a running tutorial game, including a repeated report, which would
    // otherwise pull the player back to the finish page.
    if (!tutorialGameRunning_)
        return;
    tutorialGameRunning_ = false;
    showFinishPage();
}

// --- end and progress

void CWWidgetTutPages::hideSelf()
{
    // The order matters: saveUserStats sends finished_ and reads the record, so the flag is set
    // before it and the record removed after it. The file is then saved without the record, and
    // finish() is emitted last, when the layer is hidden.
    finished_ = true;
    saveUserStats();
    setVisible(false);
    TutProgress::remove(tutorialProgressMap(), currentKey());
    saveProgress();
    emit finish();
}

void CWWidgetTutPages::loadProgress()
{
    TutProgress::load(progressFilePath(), tutorialProgressMap());
}

void CWWidgetTutPages::saveProgress()
{
    // A failure is logged by the store; the tutorial goes on from memory.
    TutProgress::save(progressFilePath(), tutorialProgressMap());
}

UserProgresses& CWWidgetTutPages::getCurrentProgress()
{
    // A reference into the shared map: enterPage and showNextPageFromSAPage write through it. It
    // must not be kept across hideSelf, which removes the entry.
    return TutProgress::get(tutorialProgressMap(), currentKey());
}

bool CWWidgetTutPages::hasProgress()
{
    return TutProgress::has(tutorialProgressMap(), currentKey());
}

void CWWidgetTutPages::saveUserStats()
{
    const UserProgresses& progress = getCurrentProgress();
    const boost::shared_ptr<UISvcPersonalInfo> personal = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (personal)
        personal->setSelfCounter(progress.assessment);
    // Posted even when the personal-info service is absent; just the local counter is skipped
    // then.
    postFirstLoginAnswers(static_cast<uint32_t>(progress.page), static_cast<uint32_t>(progress.assessment), finished_);
}
