// The tutorial pages offscreen: nickname check, self-assessment, the tutorial games, the end and
// resuming, with the real UI services, a fake main window and the progress file in a temp folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QResource>
#include <QStackedWidget>
#include <QTest>
#include <boost/archive/basic_archive.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcTCampProgress.h"
#include "SingletonT.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UI/Toolkit/UITranslation.h"
#include "UILogic.h"
#include "config/TextFilter.h"
#include "logic/UserStatsData.h"
#include "support/FakeWindows.h"
#include "lobby/View/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing::_;

// Gives each test new pages on top of the real services, for account "100" and with an empty
// progress folder of its own. Signals sent by the pages are written down as text in the vectors
// below, and `events` mixes several kinds so that their order can be checked. Much of the state is
// global to the process (the session records, the UILogic singleton, the filter words, the
// progress map), so SetUp and TearDown must reset it or one test would affect the next.
class TutPagesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The pages' pictures, as the program has them: a sprite whose sheet does not decode
        // hides itself at its first paint, which real input lets happen.
        const QString bin = QString::fromLocal8Bit(std::getenv("LOBBY_TEST_BIN_DIR"));
        // Registering happens once per suite, and the second pack is not tried when the first
        // fails. The result is only stored here; SetUp asserts it, so each test then fails with a
        // clear message.
        packsRegistered = QResource::registerResource(bin + "/resources/newLauncher.rcc") &&
                          QResource::registerResource(bin + "/resources/newRes.rcc");
    }
    static bool packsRegistered;
    void SetUp() override
    {
        ASSERT_TRUE(packsRegistered) << "no resource packs in LOBBY_TEST_BIN_DIR";
        // The records must exist before the account name is written into chatState_ on the next
        // line, and all services must be ready before the pages are built further down.
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = "100";
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(w.chat, w.main, w.match, w.pick);
        SingletonT<config::TextFilter>::getInstance()->setWords({L"bad"});
        // Takes the place of a real game start: the map name is recorded and nothing runs. The
        // lambda holds this fixture's address, which is why TearDown puts an empty starter back.
        getUISvcTCampProgress()->setGameStarter([this](const std::wstring& map) { games.push_back(map); });

        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tutpages-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The map outlives the fixture, so records left by an earlier test would otherwise look
        // like saved progress.
        tutorialProgressMap().clear();

        // The spies are connected before the pages exist, so anything sent while they are built is
        // recorded too.
        spies.emplace_back(Msg::Auth::RegisterNickname_Ready_Notify.connect(
            [this](const std::string& name, const std::string& file, int line, const std::string& function) {
                nicknames.push_back(name);
                events.push_back("nickname");
                EXPECT_EQ(file, "UI\\Tut\\CWWidgetTutPages");
                // The call site travels in the signal as fixed values. They are part of what
                // receivers see, so this number stays the same when lines move in the sending
                // code.
                EXPECT_EQ(line, 595);
                EXPECT_EQ(function, "CWWidgetTutPages::onRegisterUserName");
            }));
        spies.emplace_back(Msg::Auth::InitializeMMR.connect([this](const char* rating, int choice) {
            ratings.push_back(std::string(rating) + "/" + std::to_string(choice));
        }));
        spies.emplace_back(Msg::Lobby::UserStatsFirstLoginDataReady.connect([this](boost::shared_ptr<void> p) {
            // The signal carries an untyped pointer, and this cast does not check the type, so it
            // must name the type that was sent. The reference stays valid because p still owns the
            // object after the temporary pointer is gone.
            const auto& r = *boost::static_pointer_cast<UserStatsData::UserStatsFirstLogin>(p);
            // The text reads page, choice, finished: "6,0,1" is page 6 with no choice made and the
            // tutorial finished.
            stats.push_back(std::to_string(r.currPage_) + "," + std::to_string(r.selfAssesment_) + "," +
                            std::to_string(r.isFinished_));
            events.push_back("stats");
        }));

        pages.reset(new CWWidgetTutPages(nullptr, (dir / "tutprogress.cfg").wstring()));
        // No receiver object is given, so the connection lasts as long as the pages, which
        // TearDown deletes while this fixture is still alive.
        QObject::connect(pages.get(), &CWWidgetTutPages::finish, [this] { events.push_back("finish"); });
        QObject::connect(pages.get(), &CWWidgetTutPages::showLobbyForTutorial,
                         [this] { events.push_back("lobby"); });
        pages->show();
        // The click helper aims at places in the window, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.get()));
    }
    void TearDown() override
    {
        // The pages go first because they use the services and signals taken down below. The
        // folder goes last, when nothing is left that could write into it.
        pages.reset();
        spies.clear();
        getUISvcTCampProgress()->setGameStarter(UISvcTCampProgress::GameStarter());
        SingletonT<config::TextFilter>::getInstance()->setWords({});
        SingletonT<UILogic>::destroy();
        DataPool::LogicState::releaseSessionRecords();
        fs::remove_all(dir);
    }

    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    // Looks a widget up by name. Names such as "btn" occur on several pages and findChild returns
    // just one match, so callers pass the page for those; -1 searches all the pages.
    template <class T>
    T* child(const char* name, int page = -1) const
    {
        QWidget* root = page < 0 ? static_cast<QWidget*>(pages.get())
                                 : pages->findChild<QStackedWidget*>("stackedWidget")->widget(page);
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A real press at the button's place in the pages' window, so Qt picks the receiver.
    void click(QWidget* w)
    {
        window_test::settle();
        window_test::clickAt(w->window(), window_test::inWindow(w, w->rect().center()));
    }
    CWButtonExtension* choice(int n) const
    {
        return child<CWButtonExtension>(("btn" + std::to_string(n)).c_str(), CWWidgetTutPages::PageSelfAssessment);
    }
    // Returns the file byte for byte. A file that is missing gives an empty string, because
    // reading from a stream that failed to open ends at once.
    std::string fileText() const
    {
        std::ifstream in(dir / "tutprogress.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Builds the text Boost writes in front of the data: the length of the signature (22
    // characters), the signature and the library's archive version. The version is asked from the
    // linked Boost, so the expected text follows it.
    static std::string archive(const std::string& rest)
    {
        return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) + " " + rest +
               "\n";
    }

    fakes::FakeWindows w;
    fs::path dir;
    std::unique_ptr<CWWidgetTutPages> pages;
    std::vector<boost::signals2::scoped_connection> spies;
    std::vector<std::string> nicknames, ratings, stats, events;
    std::vector<std::wstring> games;
};

bool TutPagesTest::packsRegistered = false;

TEST_F(TutPagesTest, ANewLayerShowsTheEmptyNicknamePageAndWritesNothing)
{
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageNickname);
    EXPECT_TRUE(child<QLineEdit>("usernameEdit")->text().isEmpty());
    EXPECT_FALSE(child<CWGeneralButton>("confirmBtn")->isEnabled());
    EXPECT_TRUE(tutorialProgressMap().empty());
    // Building and showing the pages does not count as entering one. The file first appears with a
    // call to showPage, as the later tests show.
    EXPECT_FALSE(fs::exists(dir / "tutprogress.cfg"));
    EXPECT_TRUE(stats.empty());
}

TEST_F(TutPagesTest, AThreeCharacterNameIsSentPercentEncodedAndTheButtonStaysDisabled)
{
    QLineEdit* edit = child<QLineEdit>("usernameEdit");
    CWGeneralButton* confirm = child<CWGeneralButton>("confirmBtn");
    QTest::keyClicks(edit, "ab");
    EXPECT_FALSE(confirm->isEnabled());
    edit->clear();
    // The name is inserted as text because keyClicks is meant for plain ASCII keys. Each of the
    // three characters is three bytes in UTF-8 and so becomes three percent groups: 玩 turns into
    // %E7%8E%A9, and the whole name into nine groups.
    edit->insert(QString::fromUtf8("玩家名"));
    ASSERT_TRUE(confirm->isEnabled());
    click(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    click(confirm); // a second press does nothing until the main window enables it again
    // One entry after two presses shows that the second press sent nothing.
    EXPECT_EQ(nicknames, std::vector<std::string>{"%E7%8E%A9%E5%AE%B6%E5%90%8D"});
}

TEST_F(TutPagesTest, AFilteredWordSendsNothingAndTheErrorLeadsBackToPageZero)
{
    // The main window shows error 4; its confirm enables the button and shows page 0 again.
    EXPECT_CALL(*w.main, onNicknameResult(4, "bad")).WillOnce([this](int, const std::string&) {
        pages->setConfirmEnabled(true);
        pages->showPage(0);
    });
    pages->showPage(CWWidgetTutPages::PageSelfAssessment);
    pages->showPage(CWWidgetTutPages::PageNickname);
    // The forbidden word is found inside a longer name, and the main window is told the word
    // "bad", not the name that was typed.
    child<QLineEdit>("usernameEdit")->insert("xbadx");
    click(child<CWGeneralButton>("confirmBtn"));
    EXPECT_TRUE(nicknames.empty());
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageNickname);
    EXPECT_TRUE(child<CWGeneralButton>("confirmBtn")->isEnabled());
}

TEST_F(TutPagesTest, TheChosenSelfAssessmentSendsItsRating)
{
    // Each row lists the presses made after choice 1 and the text expected from them. The last
    // press wins, so {4, 2} sends choice 2. The ratings do not rise in button order: choice 3
    // stands for 1480 and choice 2 for 1520.
    const struct
    {
        std::vector<int> clicks;
        std::string sent;
    } cases[] = {
        {{}, "1450/1"}, // the first choice is preselected
        {{4, 2}, "1520/2"},
        {{3}, "1480/3"},
        {{1, 4}, "1550/4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ratings.clear();
        pages->showPage(CWWidgetTutPages::PageSelfAssessment);
        // The same pages serve all the rows, so pressing choice 1 first clears what the row before
        // had picked.
        click(choice(1));
        for (int n : c.clicks)
            click(choice(n));
        const int chosen = c.clicks.empty() ? 1 : c.clicks.back();
        // Exactly one choice may be selected, so the other three are checked as well.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(choice(n)->isSelected(), n == chosen) << n;
        EXPECT_TRUE(choice(chosen)->isSpriteShown());
        click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageSelfAssessment));
        EXPECT_EQ(ratings, std::vector<std::string>{c.sent});
        EXPECT_EQ(pages->page(), CWWidgetTutPages::PageTransition);
        // Confirming stores the choice in two places, in the progress record under the account's
        // name and in the personal info service, and both must agree with what was sent.
        EXPECT_EQ(tutorialProgressMap()["100"].assessment, chosen);
        EXPECT_EQ(findUISvc<UISvcPersonalInfo>(SvcPersonalInfo)->getSelfCounter(), chosen);
    }
}

// The share of the pixels of a part of an area of the pages that show the picture as the packs
// hold it (scaled to the area's full size).
double shareOfPicture(QWidget* pages, QWidget* area, const char* picture, const QRect& part)
{
    // The picture is grabbed from the pages and not from the area itself, so whatever lies over
    // the area counts against the result.
    const QRect place(area->mapTo(pages, QPoint()), area->size());
    const QImage drawn = pages->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage wanted = QImage(picture).scaled(area->size()).convertToFormat(QImage::Format_RGB32);
    // A picture that cannot be loaded or a size that differs gives 0, which fails the callers'
    // check for more than 0.9. It also keeps the loops below from reading outside either image.
    if (wanted.isNull() || drawn.size() != wanted.size() || part.isEmpty())
        return 0.0;
    int alike = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = wanted.pixel(x, y);
            // The comparison is done last and adds 1 or 0. A pixel is alike when its three channel
            // differences sum to less than 24: 7 in each makes 21 and passes, 8 in each makes 24
            // and does not.
            alike += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 24;
        }
    }
    // QRect's bottom() and right() are the last row and column inside it, so the loops visit
    // exactly width times height pixels.
    return double(alike) / (part.width() * part.height());
}

// At rest (no pointer over them) every self-assessment choice shows its picture, the chosen one
// its selected picture; the nickname box shows its picture around the field.
TEST_F(TutPagesTest, TheChoicesAndTheNameBoxAreDrawnAtRest)
{
    window_test::settle();
    QWidget* box = child<QWidget>("inputWidget", CWWidgetTutPages::PageNickname);
    // The box's own picture shows above the field.
    EXPECT_GT(shareOfPicture(pages.get(), box, ":/newLauncher/tutorial/name_bg.png", QRect(0, 0, box->width(), 87)), 0.9);

    pages->showPage(CWWidgetTutPages::PageSelfAssessment);
    window_test::settle();
    for (int n = 1; n <= 4; ++n) {
        // No choice has been pressed in this test, so the first is the selected one and shows
        // 001_o.png, while the others show 002.png to 004.png.
        const std::string picture = ":/newLauncher/tutorial/00" + std::to_string(n) + (n == 1 ? "_o.png" : ".png");
        // The left part: the witch covers the right end of the choices.
        EXPECT_GT(shareOfPicture(pages.get(), choice(n), picture.c_str(), QRect(0, 0, 500, 72)), 0.9) << picture;
    }
}

TEST_F(TutPagesTest, EveryPageEnteredIsWrittenAndReported)
{
    pages->showPage(CWWidgetTutPages::PageSelfAssessment);
    // The record ends with the account's name after its length, then the page and the choice: "3
    // 100" and "1 0" here, on page 1 with nothing confirmed. Two buttons later the last pair is "3
    // 1", page 3 with choice 1.
    EXPECT_EQ(fileText(), archive("0 0 1 0 0 0 3 100 0 0 1 0"));
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageSelfAssessment));
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageTransition));
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageFirstGame);
    EXPECT_EQ(fileText(), archive("0 0 1 0 0 0 3 100 0 0 3 1"));
    // Page 1, the choice's own record, then pages 2 and 3.
    EXPECT_EQ(stats, (std::vector<std::string>{"1,0,0", "1,1,0", "2,1,0", "3,1,0"}));
}

TEST_F(TutPagesTest, AGameQuitShowsTheFinishPageOfTheGameThatRan)
{
    // Both games end on this one page, which is filled in again each time, so the two pointers are
    // fetched once and read after each game.
    QLabel* text = child<QLabel>("label", CWWidgetTutPages::PageGameFinished);
    QWidget* bg = child<QWidget>("bg", CWWidgetTutPages::PageGameFinished);
    // Without a running game the call must change nothing: the page stays and no record is sent.
    pages->onTutorialGameQuit(); // no game ran
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageNickname);
    EXPECT_TRUE(stats.empty());

    pages->showPage(CWWidgetTutPages::PageFirstGame);
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageFirstGame));
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageInGame);
    EXPECT_EQ(games, std::vector<std::wstring>{L"tutorial_stage1_new"});
    // The quit notice is handled once per started game. It moves from the in-game page to the
    // finish page, and the repeated call below finds nothing left to handle.
    pages->onTutorialGameQuit();
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageGameFinished);
    EXPECT_EQ(text->text(), UITranslation::getInstance()->firstBattleFinishedText);
    EXPECT_TRUE(bg->styleSheet().contains("intro2.png"));
    pages->onTutorialGameQuit(); // once only
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageGameFinished);

    pages->showPage(CWWidgetTutPages::PageSecondGame);
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageSecondGame));
    EXPECT_EQ(games.back(), L"tutorial");
    pages->onTutorialGameQuit();
    EXPECT_EQ(text->text(), UITranslation::getInstance()->secondBattleFinishedText);
    EXPECT_TRUE(bg->styleSheet().contains("intro3.png"));

    events.clear();
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageGameFinished));
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageEnd);
    // front() on an empty vector is undefined, so the test stops here when nothing was recorded.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "lobby"); // before page 6 is entered
}

TEST_F(TutPagesTest, HideSelfRemovesOnlyTheCurrentAccountAndFinishesLast)
{
    // Another account's record, then this account's tutorial up to its end.
    DataPool::LogicState::chatState_->accountId = "200";
    pages->showPage(CWWidgetTutPages::PageTransition);
    DataPool::LogicState::chatState_->accountId = "100";
    pages->showPage(CWWidgetTutPages::PageFirstGame);
    events.clear();
    click(child<CWGeneralButton>("btnSkip", CWWidgetTutPages::PageFirstGame));
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageEnd);
    // Skipping asks for the lobby first and then enters the end page, which reports itself.
    EXPECT_EQ(events, (std::vector<std::string>{"lobby", "stats"}));

    events.clear();
    stats.clear();
    click(child<CWGeneralButton>("btn", CWWidgetTutPages::PageEnd));
    EXPECT_FALSE(pages->isVisible());
    // The finished record has to go out before finish, which is the last thing the pages send.
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "finish"}));
    EXPECT_EQ(stats, std::vector<std::string>{"6,0,1"});
    // Account 100 is gone from the file, while account 200 keeps its page 2.
    EXPECT_EQ(fileText(), archive("0 0 1 0 0 0 3 200 0 0 2 0"));
}

TEST_F(TutPagesTest, ResumingContinuesAfterTheNicknameOrEndsWithoutARecord)
{
    // The stream is a temporary, so the file is closed and complete before showPage reads it. It
    // holds two records: account 100 on page 0 with choice 3, and account 99 on page 6 with choice
    // 1.
    std::ofstream(dir / "tutprogress.cfg") << "22 serialization::archive 10 0 0 2 0 0 0 3 100 0 0 0 3 2 99 6 1\n";
    pages->showPage(-1);
    // Page 0 was the last one saved, so resuming goes on to the page after it and marks the saved
    // choice 3.
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageSelfAssessment);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(choice(n)->isSelected(), n == 3) << n;
    EXPECT_EQ(tutorialProgressMap().size(), 2u);

    // The file has no record for this account, so there is nothing to resume: the pages report
    // finish and hide.
    DataPool::LogicState::chatState_->accountId = "300";
    events.clear();
    pages->showPage(-1);
    EXPECT_EQ(events.back(), "finish");
    EXPECT_FALSE(pages->isVisible());
}

TEST_F(TutPagesTest, ResumingFromABrokenFileOrAStrangePageDoesNotLoop)
{
    // The saved page is -1, the same number that asks showPage to resume. Passed on unchanged it
    // would start resuming again, so the pages go to the self-assessment instead.
    std::ofstream(dir / "tutprogress.cfg") << "22 serialization::archive 10 0 0 1 0 0 0 3 100 0 0 -1 0\n";
    pages->showPage(-1);
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageSelfAssessment);

    // Opening the stream empties the file first. The record for account 100 was read just before,
    // and it must not stand in for a file that can no longer be read.
    std::ofstream(dir / "tutprogress.cfg") << "garbage";
    events.clear();
    pages->showPage(-1); // unreadable: as if there were no file, so no record
    EXPECT_EQ(events.back(), "finish");
}

} // namespace
