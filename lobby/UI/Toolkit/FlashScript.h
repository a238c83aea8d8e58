#pragma once
// The script that hands a text to the Flash movie: the text goes in as a JSON string literal, so
// whatever it holds reaches the movie as the same text and never as script.
#include <QString>

QString flashScriptFor(const QString& text);
