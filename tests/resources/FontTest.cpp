// The families the style sheets and forms name resolve to the installed faces, and the fixed
// Chinese texts of the toolkit forms are drawn from the CJK face itself, not a fallback.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <gtest/gtest.h>

#include "Shell/LobbyFonts.h"
#include "UI/Toolkit/CWHeroProficiencyTips.h"

namespace {

class Fonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool installed = (LobbyFonts::install(), true);
        (void)installed;
        const QStringList families = QFontDatabase().families();
        for (const char* face : {LobbyFonts::CjkFace, LobbyFonts::LatinFace})
            ASSERT_TRUE(families.contains(QString::fromLatin1(face)))
                << face << " is not installed: scripts/install-deps installs it";
    }
};

// The faces every character of the text comes from, when drawn in this font.
bool drawnFromFace(const QFont& font, const QString& text, const QString& face)
{
    const QRawFont raw = QRawFont::fromFont(font);
    // The raw font carries the family as it was matched, in lower case.
    if (raw.familyName().compare(face, Qt::CaseInsensitive) != 0)
        return false;
    for (const QChar c : text)
        if (!raw.supportsCharacter(c))
            return false;
    return true;
}

} // namespace

TEST_F(Fonts, EverySheetFamilyResolvesToItsFace)
{
    const struct
    {
        const char* family;
        const char* face;
    } cases[] = {
        {"Microsoft YaHei", LobbyFonts::CjkFace}, {"Microsoft Yahei", LobbyFonts::CjkFace},
        {"microsoft yahei", LobbyFonts::CjkFace}, {"微软雅黑", LobbyFonts::CjkFace},
        {"宋体", LobbyFonts::CjkFace},             {"Arial", LobbyFonts::LatinFace},
        {"arial", LobbyFonts::LatinFace},          {"MS Shell Dlg 2", LobbyFonts::LatinFace},
    };
    for (const auto& c : cases) {
        QFont font(QString::fromUtf8(c.family));
        font.setPixelSize(14);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.face) << c.family;
    }
    // Through a style sheet, as the forms set them.
    QLabel label(QStringLiteral("10"));
    label.setStyleSheet(QStringLiteral("font: bold 14px \"arial\"; color: #00d0ff;"));
    label.ensurePolished();
    EXPECT_EQ(label.fontInfo().family().toStdString(), LobbyFonts::LatinFace);
}

TEST_F(Fonts, TheFormsChineseTextsAreAllInTheCjkFace)
{
    const QString cjk = QString::fromLatin1(LobbyFonts::CjkFace);
    for (const char* family : {"Microsoft YaHei", "微软雅黑", "宋体"}) {
        QFont font(QString::fromUtf8(family));
        font.setPixelSize(14);
        for (const char* text : {"熟练度", "已拥有", "未凑齐"})
            EXPECT_TRUE(drawnFromFace(font, QString::fromUtf8(text), cjk)) << family << " " << text;
    }
    // The proficiency tip's title label, styled 75 16px "微软雅黑" by its form.
    CWHeroProficiencyTips tips;
    QLabel* title = nullptr;
    for (QLabel* l : tips.findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8("熟练度"))
            title = l;
    ASSERT_NE(title, nullptr);
    title->ensurePolished();
    EXPECT_EQ(title->fontInfo().family().toStdString(), LobbyFonts::CjkFace);
    EXPECT_TRUE(drawnFromFace(title->font(), title->text(), cjk));
}
