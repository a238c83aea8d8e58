/*
 * Checks the two ways UITranslation hands out texts: static lookups by code, translated at each
 * call, and members filled once when an instance is created. The lookup tests fix what codes
 * outside a table give, and a prefixing translator makes visible when a translation takes place.
 * The later tests load the built zh file and measure its texts against label widths. Because the
 * singleton keeps the texts of its creation, tests that depend on the installed translator destroy
 * it before use and again at the end.
 */
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/CWOnOffButton.h"
#include "UI/Toolkit/UICommonFun.h"

#include "ToolkitTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTranslator>

#include <gtest/gtest.h>

using toolkittest::PrefixTranslator;
using toolkittest::ScopedTranslator;

namespace {

const QString kPacketError = "Network packet receive error";

struct FatalCase
{
    unsigned int code;
    const char* text;
};

TEST(UITranslationLookup, FatalErrorRangeRule)
{
    // Codes without a text of their own, such as the gap at 15 and everything tried from 19 up,
    // give the same text as code 9. The code is unsigned, so -1 arrives as the largest value and
    // needs the upper bound check, not a sign check.
    const FatalCase cases[] = {
        {0, "Get Zu profile failed"},
        {9, "Network packet receive error"},
        {14, "HTTP request failed"},
        {15, "Network packet receive error"}, // no entry: never an empty or garbage text
        {16, "You have been banned to date %1"},
        {18, "Forbidden request"},
        {19, "Network packet receive error"},
        {static_cast<unsigned int>(-1), "Network packet receive error"},
        {1000, "Network packet receive error"},
    };
    for (const FatalCase& c : cases)
        EXPECT_EQ(errorDescription(c.code), QString(c.text)) << "code " << c.code;
}

TEST(UITranslationLookup, GroupErrorsOutsideTheTableGiveEntryZero)
{
    // Tries both sides of the table: 8 is still an entry below, while 9 already falls back to the
    // text of entry zero.
    for (int code : {-1, 9, 100, -100})
        EXPECT_EQ(UITranslation::groupErrorText(code), "unknow error") << code;
    EXPECT_TRUE(UITranslation::groupErrorText(4).contains("<b>%1s</b>"));
    EXPECT_TRUE(UITranslation::groupErrorText(8).contains("<b>%1s</b>"));
    // The marker stands directly before the unit, so filling %1s with 30 gives 30s; a count of one
    // shows it is filled in a single place.
    EXPECT_EQ(UITranslation::groupErrorText(8).arg(30).count("30s"), 1);
}

TEST(UITranslationLookup, ServerErrorsShareTextsAndStayInTheTable)
{
    EXPECT_EQ(UITranslation::serverErrorText(0), UITranslation::serverErrorText(5));
    EXPECT_EQ(UITranslation::serverErrorText(14), UITranslation::serverErrorText(15));
    EXPECT_EQ(UITranslation::serverErrorText(18), "Failed to refresh the account's info");
    // Unlike the tables of the next test, this one answers an unknown code with a generic text
    // instead of an empty one.
    EXPECT_EQ(UITranslation::serverErrorText(19), "generic server error");
    EXPECT_EQ(UITranslation::serverErrorText(-1), "generic server error");
}

TEST(UITranslationLookup, OtherTablesGiveEmptyTextOutsideTheirRange)
{
    EXPECT_EQ(UITranslation::roomMessageText(2).arg("Ann"), "Ann has joined the room");
    EXPECT_EQ(UITranslation::roomMessageText(4), "You have sent too fast.");
    EXPECT_EQ(UITranslation::nicknameErrorText(4), "curse word");
    EXPECT_EQ(UITranslation::invitationText(13), "failed to send message");
    // 4 still has a text in both tables, so 5 is the first code past the end; 1 << 30 stands for a
    // far too large index.
    for (int code : {-1, 5, 1 << 30}) {
        EXPECT_TRUE(UITranslation::roomMessageText(code).isEmpty()) << code;
        EXPECT_TRUE(UITranslation::nicknameErrorText(code).isEmpty()) << code;
    }
    for (int code : {-1, 14, 1 << 30})
        EXPECT_TRUE(UITranslation::invitationText(code).isEmpty()) << code;
}

TEST(UITranslationLookup, TablesAreTranslatedAtEveryCallInTheirContext)
{
    EXPECT_EQ(UITranslation::serverErrorText(2), "No cookie");
    {
        // Declared before the guard that installs it, so it is destroyed after the guard and is
        // never installed while dead.
        PrefixTranslator translator;
        ScopedTranslator installed(&translator);
        EXPECT_EQ(UITranslation::serverErrorText(2), "[zh]No cookie");
        EXPECT_EQ(UITranslation::groupErrorText(42), "[zh]unknow error");
        // Code 15 has no entry, so this shows that the fallback text goes through the translator
        // as well.
        EXPECT_EQ(errorDescription(15), "[zh]Network packet receive error");
        EXPECT_EQ(UITranslation::invitationText(3), "[zh]want to add you as buddy");
    }
    // The same call gives English again once the guard's scope has ended, so no translated text
    // was kept from the calls above.
    EXPECT_EQ(UITranslation::serverErrorText(2), "No cookie");
}

TEST(UITranslationMembers, FilledOnceWithTheTranslatorsOfTheirCreation)
{
    // Drops an instance left by earlier code, whose members could hold the texts of another
    // translator.
    SingletonT<UITranslation>::destroy();
    const UITranslation& english = *SingletonT<UITranslation>::getInstance();
    EXPECT_EQ(english.newbieIDescText, "EString_TCamp_NewbieI_Desc");
    EXPECT_EQ(english.blockConfirmText, "Are you sure to block %1 from sending any message or invitation to you?");
    EXPECT_EQ(english.invalidRoomNameText, "Invalid name for public room...");
    EXPECT_EQ(english.spectatorWaitText, "Both sides are choosing heroes, please wait for 90 seconds...");
    EXPECT_EQ(english.httpRequestErrorText, "Http request(%1) error(%2)");

    PrefixTranslator translator;
    ScopedTranslator installed(&translator);
    // The living instance keeps its texts; only a new one sees the new translator.
    EXPECT_EQ(SingletonT<UITranslation>::getInstance()->blockConfirmText, english.blockConfirmText);
    // Built directly, beside the singleton, so its members are filled while the prefixing
    // translator is installed.
    UITranslation fresh;
    EXPECT_EQ(fresh.quitConfirmText, "[zh]Are you sure to quit the application?");
    EXPECT_EQ(fresh.botWarShortText, "[zh]bot war short");
    // Comes last because english refers to the instance destroyed here.
    SingletonT<UITranslation>::destroy();
}

TEST(LobbyTranslationFile, WordsTheSevenKeysAndKeepsThePlaceholders)
{
    const QString file = toolkittest::builtTranslationFile("zh");
    // Checked apart from load(), so that a file that was not built is told from one that cannot be
    // read.
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QTranslator zh;
    ASSERT_TRUE(zh.load(file));
    ScopedTranslator installed(&zh);

    const char* keys[] = {"EString_TCamp_NewbieI_Desc", "EString_TCamp_NewbieII_Desc", "EString_TCamp_DummyAI_Desc",
        "EString_TCamp_FinalHit_Desc", "EString_TCamp_NewbieI_RewardDesc", "EString_TCamp_DummyAI_RewardDesc",
        "EString_Recharge_Notification"};
    for (const char* key : keys) {
        // translate() returns the key itself when no entry is found, so a text differing from the
        // key proves an entry, and the check for empty rules out a blank one.
        const QString text = QCoreApplication::translate("UITranslation", key);
        EXPECT_FALSE(text.isEmpty()) << key;
        EXPECT_NE(text, QString(key)) << key;
    }

    UITranslation texts;
    EXPECT_NE(texts.newbieIDescText, "EString_TCamp_NewbieI_Desc");
    // Each arg() fills the lowest numbered marker still left, so 300 goes to the first and 150 to
    // the second.
    const QString reward = texts.newbieIRewardDescText.arg("300").arg("150");
    EXPECT_TRUE(reward.contains("300")) << reward.toStdString();
    EXPECT_TRUE(reward.contains("150")) << reward.toStdString();
    // Guards the order of the two amounts: a translation that swapped the markers would still
    // contain both numbers.
    EXPECT_LT(reward.indexOf("300"), reward.indexOf("150")) << "coins come first";
    EXPECT_TRUE(texts.rechargeNotificationText.arg("100").contains("100"));
    // English texts are not worded by our file.
    EXPECT_EQ(texts.quitConfirmText, "Are you sure to quit the application?");
}

// The settings page's switches are captioned by words of the table: each is worded by our file and
// fits the switch's caption, where the English word ran past it ("RightClickI").
TEST(LobbyTranslationFile, WordsTheSettingsSwitchesToFitTheirCaptions)
{
    QTranslator zh;
    ASSERT_TRUE(zh.load(toolkittest::builtTranslationFile("zh")));
    ScopedTranslator installed(&zh);
    UITranslation texts;
    CWOnOffButton button;
    // Style sheet fonts are applied on polishing, which otherwise waits until the widget is shown;
    // the font measured below would not yet be the styled one.
    button.ensurePolished();
    QLabel* caption = button.label();
    caption->ensurePolished();
    const QFontMetrics metrics(caption->font());
    const struct
    {
        const char* source;
        // Refers to a member of texts, which therefore has to outlive the table.
        const QString& text;
    } captions[] = {{"SmartCast", texts.smartCastText},
                    {"RightClickDeny", texts.rightClickDenyText},
                    {"FullScreen", texts.fullScreenText},
                    {"LobbySound", texts.lobbySoundText}};
    for (const auto& c : captions) {
        EXPECT_NE(c.text.toStdString(), c.source);
        // contentsRect() leaves out the frame and margins, so the text is held to the width that
        // is really free for it.
        EXPECT_LE(metrics.horizontalAdvance(c.text), caption->contentsRect().width())
            << c.source << " runs past the caption's " << caption->contentsRect().width() << " px";
    }
}

// Whether a label of that style shows the whole text in that width.
bool fitsIn(const QString& text, const char* style, int width)
{
    // Never shown; it only serves to turn the style string into the font a real label would get.
    QLabel label;
    label.setStyleSheet(style);
    label.ensurePolished();
    return QFontMetrics(label.font()).horizontalAdvance(text) <= width;
}

// The count-down's mode text (its dialog's 191-pixel label, its strip's 157-pixel one) and the
// level-up present note (470 pixels) are worded by our file to fit, where the English ran past
// them ("team game  classic mod").
TEST(LobbyTranslationFile, WordsTheQueueAndPresentTextsToFitTheirLabels)
{
    QTranslator zh;
    ASSERT_TRUE(zh.load(toolkittest::builtTranslationFile("zh")));
    ScopedTranslator installed(&zh);
    // Members are filled at creation, so an older instance would still carry the texts from before
    // zh was installed.
    SingletonT<UITranslation>::destroy();
    const struct
    {
        uint32_t mode;
        int difficulty;
    } queues[] = {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {7, 0}};
    for (const auto& q : queues) {
        // Six queues, each solo and not, give 12 texts, and each has to fit both labels.
        for (bool solo : {true, false}) {
            const QString text = buildQueueStatusText(q.mode, solo, q.difficulty);
            EXPECT_TRUE(fitsIn(text, "font: 18px \"Microsoft YaHei\";", 191)) << text.toStdString();
            // The size is in points here, so its pixel width follows the screen's DPI: 11pt is
            // about 14.7 pixels at 96 DPI, while the 18px font above stays fixed.
            EXPECT_TRUE(fitsIn(text, "font: 11pt \"微软雅黑\";", 157)) << text.toStdString();
        }
    }
    // Held as a QString of its own, so it does not depend on the instance destroyed below.
    const QString note = SingletonT<UITranslation>::getInstance()->presentNoteText;
    EXPECT_TRUE(note.startsWith(QString::fromUtf8("温馨提示"))) << note.toStdString();
    EXPECT_TRUE(fitsIn(note, "font: 12px \"宋体\";", 470)) << note.toStdString();
    // Keeps the zh texts from staying in the singleton for tests that run later.
    SingletonT<UITranslation>::destroy();
}

} // namespace
