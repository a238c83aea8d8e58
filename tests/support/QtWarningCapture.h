#pragma once
// Collects what Qt prints for its life: warnings (style-sheet parse errors, misuse of its classes)
// and its other lines (an unknown style-sheet property is a debug line), which otherwise reach
// only the standard error, where no test would see them.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QtWarningCapture
{
public:
    QtWarningCapture() : previous_(qInstallMessageHandler(&QtWarningCapture::handle)) { active() = this; }
    ~QtWarningCapture()
    {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    QtWarningCapture(const QtWarningCapture&) = delete;
    QtWarningCapture& operator=(const QtWarningCapture&) = delete;

    const QStringList& warnings() const { return warnings_; }
    // Every line, of any kind.
    const QStringList& messages() const { return messages_; }
    // The lines of any kind that hold the text.
    QStringList containing(const QString& text) const { return messages_.filter(text); }

private:
    static QtWarningCapture*& active()
    {
        static QtWarningCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (!active())
            return;
        active()->messages_ << text;
        if (type == QtWarningMsg)
            active()->warnings_ << text;
    }
    QtMessageHandler previous_;
    QStringList warnings_;
    QStringList messages_;
};
