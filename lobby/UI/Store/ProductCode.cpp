// Product codes, the names the servers give products. The patterns are compiled once; a code is
// tried against them in table order and the first match decides.
#include "UI/Store/IProduct.h"

#include <QRegularExpression>
#include <QString>

namespace {

struct CodePattern
{
    int kind;
    std::string prefix; // the literal start every match has: a cheap test before the pattern
    QRegularExpression expression;
};

const std::vector<CodePattern>& codePatterns()
{
    static const std::vector<CodePattern> patterns = [] {
        struct Row
        {
            int kind;
            const char* prefix;
            const char* pattern;
        };
        const Row table[] = {
            {ProductCodeHero, "Hero_", R"(^(Hero_\w+)\.Hero$)"},
            {ProductCodeSkin, "aa.", R"(^aa\.(Hero_\w+)\.(\w+)$)"},
            {ProductCodeIcon, "ai.", R"(^ai\.(.*)$)"},
            {ProductCodeExpDays, "ext.Exp_", R"(^ext\.Exp_(\w+)_Multi_(\w+)_Days$)"},
            {ProductCodeExpWins, "ext.Exp_", R"(^ext\.Exp_(\w+)_Multi_(\w+)_Wins$)"},
            {ProductCodeMatchPointDays, "ext.MMPoint_", R"(^ext\.MMPoint_(\w+)_Multi_(\w+)_Days$)"},
            {ProductCodeMatchPointWins, "ext.MMPoint_", R"(^ext\.MMPoint_(\w+)_Multi_(\w+)_Wins$)"},
        };
        std::vector<CodePattern> compiled;
        for (const Row& row : table) {
            // "$" would also accept a final newline; a code ends where its text ends.
            QString text = QString::fromLatin1(row.pattern);
            text.replace(text.size() - 1, 1, QStringLiteral("\\z"));
            QRegularExpression expression(text);
            expression.optimize();
            compiled.push_back(CodePattern{row.kind, row.prefix, expression});
        }
        return compiled;
    }();
    return patterns;
}

} // namespace

int parseProductCode(const std::string& code, std::string& first, std::string& second)
{
    QString text;
    for (const CodePattern& pattern : codePatterns()) {
        if (code.compare(0, pattern.prefix.size(), pattern.prefix) != 0)
            continue;
        if (text.isNull())
            text = QString::fromStdString(code);
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch())
            continue;
        switch (pattern.kind) {
        case ProductCodeHero:
            first = match.captured(1).toStdString();
            second.clear();
            break;
        case ProductCodeSkin:
            first = match.captured(2).toStdString();
            second = match.captured(1).toStdString();
            break;
        case ProductCodeIcon:
            first = match.captured(1).toStdString();
            break;
        default:
            first = match.captured(1).toStdString();
            second = match.captured(2).toStdString();
            break;
        }
        return pattern.kind;
    }
    return ProductCodeNone;
}
