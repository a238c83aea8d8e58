// The generator as the build runs it, on a copy of the fixture checkout: pictures and lists
// appear, nothing is rewritten when nothing changed (so rcc does not run), a new path in a
// source shows up at the next run, and a broken composed list fails the build with its line.
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture is read from the source tree; the tests change only their own copies of it.
QString fixtureRoot()
{
    return QString::fromLocal8Bit(std::getenv("LOBBY_TEST_SOURCE_DIR")) + QStringLiteral("/tests/resources/fixture");
}

// Recreates each file under the new root at the same relative path. Empty folders and hidden files
// are not carried over.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The remainder keeps its leading slash, so with from "/src/fixture" the file
        // "/src/fixture/lobby/a.cpp" lands at to + "/lobby/a.cpp".
        const QString target = to + file.mid(from.size());
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

struct GeneratorResult
{
    // Stays -1 when the generator did not start, crashed or ran longer than 60 seconds, which
    // keeps those apart from an exit code it chose itself.
    int code = -1;
    QString errors;
};

GeneratorResult generate(const QString& root, const QString& out)
{
    QProcess p;
    p.start(QString::fromLocal8Bit(std::getenv("LOBBY_TEST_BIN_DIR")) + QStringLiteral("/lobby_pack_generator"),
            {root, out});
    GeneratorResult r;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// A file that cannot be opened reads as empty, so a check for expected content fails instead of
// stopping the test program.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for append creates a missing file but not its folder, which must already exist. The file
// is closed on return, so a generator run started afterwards sees the line.
void appendLine(const QString& path, const QByteArray& line)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(line);
}

// Every test starts from its own copy of the fixture with one successful run behind it. The
// temporary folder takes the copy and the packs with it when the test ends.
class GeneratorRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("checkout"));
        out = dir.filePath(QStringLiteral("packs"));
        copyTree(fixtureRoot(), root);
        const GeneratorResult first = generate(root, out);
        ASSERT_EQ(first.code, 0) << first.errors.toStdString();
    }
    QTemporaryDir dir;
    QString root;
    QString out;
};

} // namespace

TEST_F(GeneratorRun, PaintsOnePngPerListedPathAndListsThemForRcc)
{
    // Each line is a resource path and a size, such as ":/newLauncher/new/widget.png 64x64". The
    // two lists are joined as they are, so the first must end with a line break.
    const QList<QByteArray> lines =
        (readAll(out + QStringLiteral("/newLauncher.paths")) + readAll(out + QStringLiteral("/newRes.paths"))).split('\n');
    int pictures = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> words = line.split(' ');
        // Dropping the leading ":/" turns the resource path into the file's place below the output
        // folder.
        const QString file = out + QLatin1Char('/') + QString::fromUtf8(words[0].mid(2));
        const QByteArray bytes = readAll(file);
        // PNG bytes whatever the extension (.gif and .tga names included).
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << file.toStdString();
        const QImage image = QImage::fromData(bytes);
        EXPECT_EQ(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()), words[1])
            << file.toStdString();
        // The pack is the first folder of the path: in ":/newLauncher/buttons/blue.png" the next
        // slash is at 13, and 13 - 2 = 11 characters from position 2 give "newLauncher".
        const QString pack = QString::fromUtf8(words[0].mid(2, words[0].indexOf('/', 2) - 2));
        EXPECT_TRUE(readAll(out + QLatin1Char('/') + pack + QStringLiteral(".qrc"))
                        .contains("<file>" + words[0].mid(2) + "</file>"))
            << words[0].toStdString();
        ++pictures;
    }
    // Keeps the loop from passing on empty lists. The number follows the fixture, so adding or
    // removing a path there changes it.
    EXPECT_EQ(pictures, 37);
}

TEST_F(GeneratorRun, AnUnchangedCheckoutRewritesNothingAndPicturesAreStable)
{
    const QString list = out + QStringLiteral("/newLauncher.paths");
    const QString picture = out + QStringLiteral("/newLauncher/buttons/blue.png");
    // Both times are taken before the second run; a file written again, even with the same bytes,
    // would show a newer one.
    const QDateTime listTime = QFileInfo(list).lastModified();
    const QDateTime pictureTime = QFileInfo(picture).lastModified();
    ASSERT_EQ(generate(root, out).code, 0);
    EXPECT_EQ(QFileInfo(list).lastModified(), listTime);
    EXPECT_EQ(QFileInfo(picture).lastModified(), pictureTime);

    // Another build tree paints the same bytes: colours hash from the path alone.
    const QString other = dir.filePath(QStringLiteral("other"));
    ASSERT_EQ(generate(root, other).code, 0);
    EXPECT_EQ(readAll(other + QStringLiteral("/newLauncher/buttons/blue.png")), readAll(picture));
    EXPECT_EQ(readAll(other + QStringLiteral("/newLauncher.paths")), readAll(list));
}

TEST_F(GeneratorRun, APathAddedToASourceAppearsAtTheNextRunAndARemovedOneGoes)
{
    const QString source = root + QStringLiteral("/lobby/UI/NewWidget.cpp");
    const QString otherList = out + QStringLiteral("/newRes.paths");
    const QDateTime otherTime = QFileInfo(otherList).lastModified();
    // The path is found as a string literal in a source file that did not exist at the first run.
    // It belongs to newLauncher, so the newRes list must keep its old time.
    appendLine(source, "const char* p = \":/newLauncher/new/widget.png\";\n");
    ASSERT_EQ(generate(root, out).code, 0);
    EXPECT_TRUE(readAll(out + QStringLiteral("/newLauncher.paths")).contains(":/newLauncher/new/widget.png 64x64"));
    EXPECT_EQ(QFileInfo(otherList).lastModified(), otherTime) << "the other pack is not packed again";
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/newLauncher/new/widget.png")));
    EXPECT_TRUE(readAll(out + QStringLiteral("/newLauncher.qrc")).contains("newLauncher/new/widget.png"));

    // Once no source names the path, the next run must drop it from the list and also delete the
    // picture painted earlier.
    ASSERT_TRUE(QFile::remove(source));
    ASSERT_EQ(generate(root, out).code, 0);
    EXPECT_FALSE(readAll(out + QStringLiteral("/newLauncher.paths")).contains("new/widget.png"));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/newLauncher/new/widget.png")));
}

TEST_F(GeneratorRun, ABrokenComposedListFailsWithItsLine)
{
    appendLine(root + QStringLiteral("/data/resources/composed.txt"), ":/newLauncher/a{0..2.png\n");
    const GeneratorResult r = generate(root, out);
    // Exactly 1, a failure the generator reports itself; a crash would show as -1.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("composed.txt:5:"))) << r.errors.toStdString();
}
