/*
 * Tests the report dialog and the profile bar through their child widgets. The dialog's fixture
 * writes the outgoing name signal and the outgoing report into one vector, so a test can compare
 * their order as well as their content. The usual path is open(), a click on a reason button, then
 * a click on submit. The profile bar tests cover the number parsing of the experience text and the
 * grey avatar, for which a small resource pack is built and registered at run time.
 */
#include "UI/MatchStats/CWDialogReport.h"
#include "UI/MatchStats/CWWidgetProfileBar2.h"

#include "MatchStatsTestSupport.h"
#include "Msg/Chat.h"

#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QResource>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

using matchstatstest::MatchStatsFixture;

class ReportDialog : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        // Keeps match, sender, receiver, reason and text of the report, in that order; the three
        // unnamed arguments are ignored. The scoped connection ends with the fixture, which
        // matters because the slot captures this.
        reports_ = Msg::Chat::ChatReport_Invoke.connect([this](uint32_t match, uint32_t from, uint32_t to,
                                                            uint32_t reason, const std::string& text,
                                                            const std::string&, int, const std::string&) {
            seen.push_back("report(" + std::to_string(match) + "," + std::to_string(from) + "," + std::to_string(to) + ","
                + std::to_string(reason) + "," + text + ")");
        });
        QWidget* page = new QWidget();
        page->resize(1280, 800);
        dialog = new CWDialogReport(page);
        QObject::connect(dialog, static_cast<void (CWDialogReport::*)(QString)>(&CWDialogReport::sendReportSig),
            [this](QString name) { seen.push_back("name(" + name.toStdString() + ")"); });
        host(page);
    }
    // The reportee is passed as text, because the tests also need values that are no valid account
    // number. The nickname, hero and match id 555 are fixed and turn up again in the expected
    // strings.
    void open(const std::string& reportee)
    {
        dialog->setReportInfo(ReportTargetInfo{"Rook", "Hero_Foo", reportee, "555"});
        dialog->show();
        dialog->raise();
    }
    QWidget* part(const char* name) { return dialog->child(name); }
    QTextEdit* box(const char* name) { return static_cast<QTextEdit*>(part(name)); }

    CWDialogReport* dialog = nullptr;
    std::vector<std::string> seen;

private:
    boost::signals2::scoped_connection reports_;
};

TEST_F(ReportDialog, SubmitWaitsForAReasonEachTime)
{
    // The second pass reopens the dialog with reason 4 still chosen from the first, so it fails if
    // a new showing keeps the old reason, hint or enabled button.
    for (int showing = 0; showing < 2; ++showing) {
        open("2004");
        EXPECT_FALSE(part("btnSubmit")->isEnabled()) << showing;
        EXPECT_EQ(static_cast<QLabel*>(part("lblHint"))->text(), QString::fromUtf8("请选择举报原因"));
        click(part("btnSubmit"));
        EXPECT_TRUE(seen.empty());
        click(part("btnKeng"));
        EXPECT_EQ(dialog->reason(), 4);
        EXPECT_TRUE(part("btnSubmit")->isEnabled());
        EXPECT_TRUE(part("selectedBorder")->isVisible());
        EXPECT_EQ(part("selectedBorder")->geometry(), part("btnKeng")->geometry());
        EXPECT_EQ(static_cast<QLabel*>(part("lblHint"))->text(), QString::fromUtf8("水平过低"));
    }
    EXPECT_EQ(static_cast<QLabel*>(part("lblMatchID"))->text(), "555");
    EXPECT_EQ(part("lblAvatar")->styleSheet(), "border-image:url(\":/newRes/game_data/sym/foo.png\");");
}

TEST_F(ReportDialog, TheNameGoesBeforeTheReportAndTheDialogCloses)
{
    open("2004");
    click(part("btnAFK"));
    click(part("btnSubmit"));
    // 1001 is the own account, 2004 the reportee and 6 the reason behind btnAFK. The text after
    // the last comma is empty because nothing was typed; the placeholder's words must not be sent
    // as the reason.
    EXPECT_EQ(seen, (std::vector<std::string>{"name(Rook)", "report(555,1001,2004,6,)"}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ReportDialog, NoReportNamesAnAccountThatIsNotAPositiveNumber)
{
    // Besides empty, zero and negative text, "12abc" must not pass as 12, and 99999999999 does not
    // fit the 32-bit account argument, whose largest value is 4294967295. The dialog closes in
    // each case, but neither the name nor the report goes out.
    for (const char* reportee : {"", "0", "12abc", "-5", "99999999999"}) {
        open(reportee);
        click(part("btnFake"));
        click(part("btnSubmit"));
        EXPECT_TRUE(seen.empty()) << reportee;
        EXPECT_FALSE(dialog->isVisible()) << reportee;
    }
}

TEST_F(ReportDialog, PlaceholderSwapsWithTheInputBox)
{
    open("2004");
    EXPECT_TRUE(box("reasonDefault")->isVisible());
    EXPECT_EQ(box("reasonDefault")->toPlainText(), QString::fromUtf8("请输入举报内容"));
    // The placeholder is a text box of its own, not a property of the input. Clicking it must hide
    // it and hand the focus to the real input, or the player would have to click twice before
    // typing.
    click(box("reasonDefault"));
    EXPECT_FALSE(box("reasonDefault")->isVisible());
    ASSERT_TRUE(box("reportReason")->isVisible());
    EXPECT_TRUE(box("reportReason")->hasFocus());
    EXPECT_TRUE(box("reportReason")->toPlainText().isEmpty());
    // Left empty: the placeholder comes back.
    click(part("btnFuck"));
    // Clicking a reason button takes the player out of the input, and that is the moment when its
    // content decides which of the two boxes stays visible.
    EXPECT_TRUE(box("reasonDefault")->isVisible());
    EXPECT_FALSE(box("reportReason")->isVisible());
    // Left with text: the text stays.
    click(box("reasonDefault"));
    QTest::keyClicks(box("reportReason"), "spam");
    click(part("btnFeeding"));
    EXPECT_TRUE(box("reportReason")->isVisible());
    click(part("btnSubmit"));
    EXPECT_EQ(seen.back(), "report(555,1001,2004,2,spam)");
}

TEST_F(ReportDialog, APasteOverTheLimitLosesTheRunBeforeTheCursor)
{
    open("2004");
    click(box("reasonDefault"));
    QTextEdit* input = box("reportReason");
    QTest::keyClicks(input, "0123456789");
    QTextCursor at = input->textCursor();
    at.setPosition(5);
    input->setTextCursor(at);
    QApplication::clipboard()->setText(QString(120, 'x'));
    QTest::keySequence(input, QKeySequence::Paste);
    // The paste gives 10 + 120 = 130 characters with the cursor at 5 + 120 = 125. The 30 over the
    // limit of 100 are taken from just before the cursor, positions 95 to 124, so 90 of the pasted
    // characters remain, the typed tail "56789" survives and the cursor ends at 95.
    EXPECT_EQ(input->toPlainText(), "01234" + QString(90, 'x') + "56789");
    EXPECT_EQ(input->textCursor().position(), 95);
    // Exactly the limit stays.
    input->clear();
    QTest::keyClicks(input, QString(100, 'y'));
    EXPECT_EQ(input->toPlainText().size(), 100);
}

class ProfileBar2 : public MatchStatsFixture
{
};

TEST_F(ProfileBar2, ExperienceThatIsNotANumberShowsZero)
{
    CWWidgetProfileBar2 bar;
    struct Case
    {
        const char* text;
        int value;
    };
    // The whole text has to be a number: "12abc" gives 0 and not 12. Starting with 57 also shows
    // that a bad text resets the bar instead of leaving the previous value.
    for (const Case& c : {Case{"57", 57}, Case{"abc", 0}, Case{"12abc", 0}, Case{"", 0}}) {
        bar.setProfile("12", "Rook", c.text);
        EXPECT_EQ(bar.expProgressBar()->value(), c.value) << c.text;
    }
    EXPECT_EQ(bar.levelLabel()->text(), "12");
    EXPECT_EQ(bar.nicknameLabel()->text(), "Rook");
    EXPECT_EQ(bar.size(), QSize(428, 94));
}

// The account icon "ic_a" of the test store, a red square, in a resource pack of its own.
class ProfileBar2Icon : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QImage red(64, 64, QImage::Format_ARGB32);
        red.fill(QColor(220, 30, 30));
        ASSERT_TRUE(red.save(dir_.filePath("a.png"), "PNG"));
        QFile qrc(dir_.filePath("icon.qrc"));
        ASSERT_TRUE(qrc.open(QIODevice::WriteOnly));
        // The file name is relative to the qrc, so a.png must lie in the same folder. Prefix and
        // name together give the path :/newRes/game_data/icons/a.png.
        qrc.write("<RCC><qresource prefix=\"/newRes/game_data/icons\"><file>a.png</file></qresource></RCC>");
        qrc.close();
        rcc_ = dir_.filePath("icon.rcc");
        const int rc = QProcess::execute(QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/rcc",
                                         {"-binary", qrc.fileName(), "-o", rcc_});
        ASSERT_EQ(rc, 0) << "rcc could not pack the icon";
        ASSERT_TRUE(QResource::registerResource(rcc_));
    }
    void TearDown() override
    {
        // Must name the same file as the registration, and runs while dir_ still exists, since the
        // folder is removed only when the fixture is destroyed.
        QResource::unregisterResource(rcc_);
        MatchStatsFixture::TearDown();
    }

    QTemporaryDir dir_;
    QString rcc_;
};

TEST_F(ProfileBar2Icon, ColourOffShowsTheIconInGrey)
{
    CWWidgetProfileBar2 bar;
    // The third pass returns to colour, so a grey picture that stuck to the label or to a stored
    // copy would be noticed.
    for (const bool colour : {true, false, true}) {
        bar.setAvatar(colour, "ic_a");
        const QPixmap* shown = bar.avatarLabel()->pixmap();
        ASSERT_TRUE(shown && !shown->isNull()) << colour;
        const QImage image = shown->toImage();
        EXPECT_EQ(image.size(), QSize(45, 45));
        const QColor pixel = image.pixelColor(22, 22);
        if (colour) {
            EXPECT_EQ(pixel, QColor(220, 30, 30));
        } else {
            EXPECT_EQ(pixel.red(), pixel.green());
            EXPECT_EQ(pixel.green(), pixel.blue());
            // Equal channels alone would also fit a black picture. A grey mixed from 220, 30 and
            // 30 with some weight on the red lies above 30.
            EXPECT_GT(pixel.red(), 30) << "grey, not black";
        }
    }
}

} // namespace
