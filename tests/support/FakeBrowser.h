/*
 * Points LOBBY_CONFIG_DIR at a temporary folder whose common.ini names a recording shell script as
 * the browser, then reloads the configuration singleton. A test triggers the opening and reads the
 * result through recordedArgs. TearDown unsets the variable before reloading, so later tests do
 * not keep the script's path.
 */
#pragma once
// A configuration folder whose browser is a script that records its arguments: what openUrl hands
// to the operator's browser, seen from outside the program.
#include "config/CommonConfig.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

class FakeBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        script_ = dir_.filePath("browser.sh");
        record_ = dir_.filePath("argv.txt");
        // Writes the argument count, then one argument per line. The rename at the end means a
        // reader sees either no argv.txt or a complete one.
        writeFile(script_,
            "#!/bin/sh\n"
            "out=\"$(dirname \"$0\")/argv.tmp\"\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out\"\n"
            "mv \"$out\" \"$(dirname \"$0\")/argv.txt\"\n");
        QFile::setPermissions(script_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(dir_.filePath("common.ini"), "[browser]\nzu_browser=" + script_.toUtf8() + "\n");
        setenv("LOBBY_CONFIG_DIR", dir_.path().toUtf8().constData(), 1);
        config::CommonConfig::getInstance().reload();
    }

    void TearDown() override
    {
        unsetenv("LOBBY_CONFIG_DIR");
        config::CommonConfig::getInstance().reload();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QStringList recordedArgs() const
    {
        QFile f(record_);
        // No record yet gives an empty list, so a test can poll until the script has run.
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        // The text ends in a newline, so "1\nurl\n" splits into "1", "url" and an empty piece,
        // which is removed. Element 0 is the count.
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        lines.removeLast();
        return lines;
    }

    QTemporaryDir dir_;
    QString script_;
    QString record_;
};
