#include "Shell/LobbyFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <log4cxx/logger.h>

namespace LobbyFonts {

const char* const CjkFace = "WenQuanYi Micro Hei";
const char* const LatinFace = "DejaVu Sans";

const std::vector<std::pair<QString, QString>>& substitutions()
{
    // Qt matches families without regard to case, so "Microsoft Yahei" and "arial" are covered.
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("Microsoft YaHei"), QString::fromLatin1(CjkFace)},
        {QStringLiteral("微软雅黑"), QString::fromLatin1(CjkFace)},
        {QStringLiteral("宋体"), QString::fromLatin1(CjkFace)},
        {QStringLiteral("Arial"), QString::fromLatin1(LatinFace)},
        {QStringLiteral("MS Shell Dlg 2"), QString::fromLatin1(LatinFace)},
    };
    return table;
}

void install()
{
    // QFontDatabase needs a running GUI application object, hence the call order install depends
    // on.
    const QStringList installed = QFontDatabase().families();
    for (const char* face : {CjkFace, LatinFace})
        if (!installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive))
            LOG4CXX_WARN(log4cxx::Logger::getLogger("LobbyUI"),
                         "Font \"" << face << "\" is not installed; texts fall back to another face");
    // Registered even for a face just reported missing: Qt then finds no such substitute and goes
    // on to its own fallback.
    for (const auto& s : substitutions())
        QFont::insertSubstitutions(s.first, {s.second});
}

} // namespace LobbyFonts
