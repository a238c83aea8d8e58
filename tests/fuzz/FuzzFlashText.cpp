// Fuzz target: a text on its way through the Flash bridge. The program hands it to the movie as
// a script; read back as the script engine reads a JSON literal, it must be the same text, and
// the script must hold nothing but that one call.
//   The input is the text in UTF-8, as the movie's strings come back through the bridge.
#include <cstddef>
#include <cstdint>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "UI/Toolkit/FlashScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString script = flashScriptFor(text);
    const QString head = QStringLiteral("sendToActionScript(");
    if (!script.startsWith(head) || !script.endsWith(QLatin1Char(')')))
        __builtin_trap();
    const QString literal = script.mid(head.size(), script.size() - head.size() - 1);
    // A raw line end would end the statement in the page's script.
    for (const QChar c : literal)
        if (c == QChar(0x2028) || c == QChar(0x2029) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            __builtin_trap();
    QJsonParseError error;
    const QJsonDocument back = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(literal).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !back.isArray() || back.array().size() != 1 ||
        back.array().at(0).toString() != text)
        __builtin_trap();
    return 0;
}
