/*
 * Turns a text into one JavaScript call, leaving the quoting and escaping to Qt's JSON writer.
 */
#include "UI/Toolkit/FlashScript.h"

#include <QJsonArray>
#include <QJsonDocument>

QString flashScriptFor(const QString& text)
{
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact); // ["..."]
    // Dropping the first and last byte removes the array's brackets and keeps the string's quotes.
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    // Valid in JSON, but line ends in older JavaScript.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return QStringLiteral("sendToActionScript(") + literal + QLatin1Char(')');
}
