#pragma once
// Collects Qt's warnings for its life (Qt prints style-sheet parse errors and misuse of its
// classes as warnings on the standard error, where no test would see them).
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
    // The warnings that hold the text.
    QStringList containing(const QString& text) const { return warnings_.filter(text); }

private:
    static QtWarningCapture*& active()
    {
        static QtWarningCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && active())
            active()->warnings_ << text;
    }
    QtMessageHandler previous_;
    QStringList warnings_;
};
