// The nickname validator: the cut to eight characters and the accepted character set.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "UI/Tut/UserNameValidator.h"

namespace {

// The cut comes before the character check, so only the kept text is judged: "abcdefgh_" loses its
// ninth character, the underscore, and is acceptable. A valid text of two characters is
// Intermediate, which lets the player go on typing.
TEST(UserNameValidator, CutsToEightThenChecksTheCharacters)
{
    const struct
    {
        const char* name;
        QString input;
        QValidator::State state;
        QString kept;
    } cases[] = {
        {"two letters", "ab", QValidator::Intermediate, "ab"},
        {"three letters", "abc", QValidator::Acceptable, "abc"},
        {"letters and digits", "Ab9Z0", QValidator::Acceptable, "Ab9Z0"},
        {"three ideographs", QString::fromUtf8("玩家名"), QValidator::Acceptable, QString::fromUtf8("玩家名")},
        {"first and last of the block", QString(QChar(0x4e00)) + QChar(0x9fa5) + "x", QValidator::Acceptable,
         QString(QChar(0x4e00)) + QChar(0x9fa5) + "x"},
        {"space", "ab c", QValidator::Invalid, "ab c"},
        {"underscore", "ab_c", QValidator::Invalid, "ab_c"},
        {"full-width digit", QString("ab") + QChar(0xff11), QValidator::Invalid, QString("ab") + QChar(0xff11)},
        {"ideograph past the block", QString("ab") + QChar(0x9fa6), QValidator::Invalid,
         QString("ab") + QChar(0x9fa6)},
        {"ideograph before the block", QString("ab") + QChar(0x3400), QValidator::Invalid,
         QString("ab") + QChar(0x3400)},
        {"nine characters", "abcdefghi", QValidator::Acceptable, "abcdefgh"},
        {"20-character paste", "abcdefghij0123456789", QValidator::Acceptable, "abcdefgh"},
        {"invalid character past the cut", "abcdefgh_", QValidator::Acceptable, "abcdefgh"},
    };
    UserNameValidator validator(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.input;
        // The cursor starts at the end, for example at 20 for the long paste. After the cut to
        // eight it must not point past the new end.
        int pos = text.size();
        EXPECT_EQ(validator.validate(text, pos), c.state);
        EXPECT_EQ(text, c.kept);
        EXPECT_LE(pos, text.size());
    }
}

TEST(UserNameValidator, ALineEditKeepsTheFirstEightAndRefusesOtherCharacters)
{
    QLineEdit edit;
    // A line edit does not take ownership of its validator, so the edit is passed as the parent
    // that deletes it.
    edit.setValidator(new UserNameValidator(8, &edit));
    QTest::keyClicks(&edit, "abcdefgh");
    QTest::keyClicks(&edit, "i");
    EXPECT_EQ(edit.text(), "abcdefgh");

    edit.clear();
    // The keys arrive one at a time: the underscore and the blank are each refused, while the
    // letters around them still go in.
    QTest::keyClicks(&edit, "ab_c d");
    EXPECT_EQ(edit.text(), "abcd");

    edit.clear();
    // The whole string arrives as one change and is shortened, not refused.
    edit.insert("abcdefghij0123456789");
    EXPECT_EQ(edit.text(), "abcdefgh");
    EXPECT_TRUE(edit.hasAcceptableInput());
}

} // namespace
