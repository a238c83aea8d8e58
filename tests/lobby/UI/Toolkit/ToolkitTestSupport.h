#pragma once
// Helpers of the toolkit tests: translators, temporary folders and waiting with a deadline.
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

#include <chrono>
#include <functional>
#include <string>

namespace toolkittest {

// Translates every text of one context into "[zh]" + source; other contexts stay untranslated.
class PrefixTranslator : public QTranslator
{
public:
    explicit PrefixTranslator(const char* context = "UITranslation") : context_(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QString::fromLatin1(context) != context_)
            return QString();
        return "[zh]" + QString::fromUtf8(source);
    }

private:
    QString context_;
};

// Installs a translator for one test's scope.
class ScopedTranslator
{
public:
    explicit ScopedTranslator(QTranslator* translator);
    ~ScopedTranslator();

private:
    QTranslator* translator_;
};

// The built translation file beside the test programs.
QString builtTranslationFile(const std::string& lang);

// Polls cond until it holds or the deadline passes (processing Qt events meanwhile).
bool waitFor(const std::function<bool()>& cond, std::chrono::milliseconds deadline = std::chrono::seconds(10));

} // namespace toolkittest
