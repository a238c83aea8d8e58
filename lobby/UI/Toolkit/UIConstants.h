#pragma once
// Texts and item-code patterns shared by screens of several areas. Built before main
// and never changed; read on the GUI thread.

#include <QRegExp>
#include <QString>

// Reasons offered by the player report dialog, the prompt first.
inline const QString ReportReasonTexts[7] = {
    QString::fromWCharArray(L"请选择举报原因"),
    QString::fromWCharArray(L"语言攻击"),
    QString::fromWCharArray(L"送人头"),
    QString::fromWCharArray(L"假冒官方"),
    QString::fromWCharArray(L"水平过低"),
    QString::fromWCharArray(L"消极比赛"),
    QString::fromWCharArray(L"挂机"),
};

inline const QString ReportContentPrompt = QString::fromWCharArray(L"请输入举报内容");

// Labels of a match record's match-type code 0 to 10.
inline const QString MatchTypeLabels[11] = {
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"匹配模式"),
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"匹配模式"),
    QString::fromWCharArray(L"人机模式"),
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"未定义"),
    QString::fromWCharArray(L"公共房间"),
    QString::fromWCharArray(L"未定义"),
};

// Store item codes, tried in this order; the captured groups are the code's parts.
inline const QRegExp HeroItemPattern(QStringLiteral("^(Hero_\\w+)\\.Hero$"));
inline const QRegExp SkinItemPattern(QStringLiteral("^aa\\.(Hero_\\w+)\\.(\\w+)$"));
inline const QRegExp IconItemPattern(QStringLiteral("^ai\\.(.*)$"));
inline const QRegExp ExpDaysCardPattern(QStringLiteral("^ext\\.Exp_(\\w+)_Multi_(\\w+)_Days$"));
inline const QRegExp ExpWinsCardPattern(QStringLiteral("^ext\\.Exp_(\\w+)_Multi_(\\w+)_Wins$"));
inline const QRegExp MatchPointDaysCardPattern(QStringLiteral("^ext\\.MMPoint_(\\w+)_Multi_(\\w+)_Days$"));
inline const QRegExp MatchPointWinsCardPattern(QStringLiteral("^ext\\.MMPoint_(\\w+)_Multi_(\\w+)_Wins$"));

// %1 is the number of artifacts that can still be given today.
inline const QString ArtifactGiftLimitText = QString::fromWCharArray(L"今天还可赠送神器%1个, 每次只能赠送1个神器");
