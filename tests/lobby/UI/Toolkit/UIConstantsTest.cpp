/*
 * Checks the patterns, match type labels and texts of UIConstants, each test standing alone
 * without a fixture. Store item codes are run against every pattern in one list, so a case fails
 * both when the right pattern misses and when a second one matches too. Expected label texts are
 * spelled as UTF-8 byte escapes, which keeps them independent of the charset the source is read
 * in.
 */
#include "UI/Toolkit/UIConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct CodeCase
{
    const char* code;
    const QRegExp* pattern; // null: no pattern matches
    // Expected captures in order: groups[0] is compared with cap(1), since cap(0) is the whole
    // match.
    std::vector<const char*> groups;
};

TEST(UIConstantsTest, StoreItemCodesMatchTheirPatternOnly)
{
    const QRegExp* all[] = {&HeroItemPattern, &SkinItemPattern, &IconItemPattern, &ExpDaysCardPattern,
                            &ExpWinsCardPattern, &MatchPointDaysCardPattern, &MatchPointWinsCardPattern};
    const CodeCase cases[] = {
        {"Hero_Foo.Hero", &HeroItemPattern, {"Hero_Foo"}},
        {"aa.Hero_Foo.Winter", &SkinItemPattern, {"Hero_Foo", "Winter"}},
        {"ai.icon 7.png", &IconItemPattern, {"icon 7.png"}},
        {"ext.Exp_2_Multi_3_Days", &ExpDaysCardPattern, {"2", "3"}},
        {"ext.Exp_2_Multi_5_Wins", &ExpWinsCardPattern, {"2", "5"}},
        {"ext.MMPoint_15_Multi_7_Days", &MatchPointDaysCardPattern, {"15", "7"}},
        {"ext.MMPoint_15_Multi_7_Wins", &MatchPointWinsCardPattern, {"15", "7"}},
        {"Hero_Foo", nullptr, {}},
        {"Hero_FooXHero", nullptr, {}},
        {"xaa.Hero_Foo.Winter", nullptr, {}},
        {"ext.Exp_2_Multi_3_Months", nullptr, {}},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        for (const QRegExp* pattern : all) {
            // QRegExp stores the captures of its last match in the object, so matching on a copy
            // leaves the shared constant untouched.
            QRegExp rx(*pattern);
            const bool matched = rx.indexIn(code) != -1;
            // Compares addresses, so a row with nullptr expects no match from any of the seven
            // patterns.
            EXPECT_EQ(matched, pattern == c.pattern) << c.code << " vs " << pattern->pattern().toStdString();
            if (matched) {
                // Has to stop the test here: the loop below indexes groups by captureCount and
                // would read past the vector if the pattern captured more.
                ASSERT_EQ(rx.captureCount(), static_cast<int>(c.groups.size())) << c.code;
                for (int g = 0; g < rx.captureCount(); ++g)
                    EXPECT_EQ(rx.cap(g + 1).toStdString(), c.groups[g]) << c.code;
            }
        }
    }
}

TEST(UIConstantsTest, MatchTypeLabels)
{
    const QString undefined = QString::fromUtf8("\xE6\x9C\xAA\xE5\xAE\x9A\xE4\xB9\x89");
    EXPECT_EQ(MatchTypeLabels[6], QString::fromUtf8("\xE4\xBA\xBA\xE6\x9C\xBA\xE6\xA8\xA1\xE5\xBC\x8F"));
    EXPECT_EQ(MatchTypeLabels[2], MatchTypeLabels[5]);
    EXPECT_EQ(MatchTypeLabels[9], QString::fromUtf8("\xE5\x85\xAC\xE5\x85\xB1\xE6\x88\xBF\xE9\x97\xB4"));
    for (int code : {0, 1, 3, 4, 7, 8, 10})
        EXPECT_EQ(MatchTypeLabels[code], undefined) << code;
}

TEST(UIConstantsTest, TextsAreWholeAndGiftLimitTakesTheCount)
{
    // size() counts UTF-16 units, so multi-byte characters misread byte by byte would give a
    // longer text.
    EXPECT_EQ(ReportReasonTexts[0].size(), 7);
    EXPECT_EQ(ReportReasonTexts[6], QString::fromUtf8("\xE6\x8C\x82\xE6\x9C\xBA"));
    EXPECT_EQ(ReportContentPrompt.size(), 7);
    // The literals are split around the digits because a hex escape takes in every hex digit that
    // follows it.
    EXPECT_EQ(ArtifactGiftLimitText.arg(3),
              QString::fromUtf8("\xE4\xBB\x8A\xE5\xA4\xA9\xE8\xBF\x98\xE5\x8F\xAF\xE8\xB5\xA0\xE9\x80\x81"
                                "\xE7\xA5\x9E\xE5\x99\xA8" "3"
                                "\xE4\xB8\xAA, \xE6\xAF\x8F\xE6\xAC\xA1\xE5\x8F\xAA\xE8\x83\xBD\xE8\xB5\xA0"
                                "\xE9\x80\x81" "1" "\xE4\xB8\xAA\xE7\xA5\x9E\xE5\x99\xA8"));
}
} // namespace
