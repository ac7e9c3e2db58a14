// Splitting module files into the working rule database and the working template.
#include "shell/modulefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QByteArray trailer(const QByteArray &text)
{
    return text + QByteArray(100 - text.size(), '\0');
}

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 97);
    return bytes;
}

class ModuleFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        formats = dir.filePath(QStringLiteral("Formats")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(formats));
    }

    QString writeModule(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void writeWorking(const char *name, const QByteArray &bytes)
    {
        QFile file(formats + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray working(const char *name) const
    {
        QFile file(formats + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString formats;
};

}  // namespace

TEST_F(ModuleFileTest, SplitsAtTheLengthInTheTrailer)
{
    const QByteArray database = pattern(12345, 'a');
    const QByteArray templ = pattern(777, 'A');
    const QString path = writeModule(QStringLiteral("资产.tqm"), database + templ + trailer("12345"));
    ModuleFile module;
    ASSERT_TRUE(module.extract(path, formats)) << module.errorString().toStdString();
    EXPECT_EQ(working("$system"), database);
    EXPECT_EQ(working("$TmpFile"), templ);
}

TEST_F(ModuleFileTest, TrailerWithoutZeroByteIsReadWhole)
{
    // 100 digits with leading zeros still name a small length.
    const QByteArray text = QByteArray(97, '0') + "003";
    ModuleFile module;
    ASSERT_TRUE(module.parse(QByteArray("DBxTEMPLATE") + text, QStringLiteral("m")))
        << module.errorString().toStdString();
    EXPECT_EQ(module.database(), QByteArray("DBx"));
    EXPECT_EQ(module.templateBytes(), QByteArray("TEMPLATE"));
}

TEST_F(ModuleFileTest, ComposeGivesTheLayoutTheReaderSplits)
{
    const QByteArray bytes = ModuleFile::compose("database", "template");
    EXPECT_EQ(bytes.size(), 8 + 8 + 100);
    EXPECT_EQ(bytes.right(100), trailer("8"));
    ModuleFile module;
    ASSERT_TRUE(module.parse(bytes, QStringLiteral("m")));
    EXPECT_EQ(module.database(), QByteArray("database"));
    EXPECT_EQ(module.templateBytes(), QByteArray("template"));
}

TEST_F(ModuleFileTest, BrokenFilesAreRefusedBeforeAnythingIsWritten)
{
    const QByteArray body = pattern(50, 'x');  // 50 bytes before the trailer
    const QByteArray hundredDigits(100, '7');
    struct Case {
        const char *what;
        QByteArray bytes;
        QString error;  // the exact text, or empty for "names the file"
    };
    const std::vector<Case> cases = {
        {"shorter than the trailer", QByteArray(99, '1'), QStringLiteral("Stream read error")},
        {"digits followed by a blank", body + trailer("12 "), QStringLiteral("'12 ' is not a valid integer value")},
        {"empty trailer text", body + trailer(""), QStringLiteral("'' is not a valid integer value")},
        {"100 digits overflow", body + hundredDigits,
         QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(hundredDigits))},
        {"length beyond the file", body + trailer("151"), QStringLiteral("Stream read error")},
        {"zero length", body + trailer("0"), QString()},
        {"negative length", body + trailer("-5"), QString()},
        {"empty template", body + trailer("50"), QString()},
        {"length inside the trailer", body + trailer("120"), QString()},
        {"length equal to the size", body + trailer("150"), QString()},
        {"trailer alone", trailer("1"), QString()},
    };
    const QByteArray oldSystem = "previous rule database";
    const QByteArray oldTemplate = "previous template";
    for (const Case &c : cases) {
        writeWorking("$system", oldSystem);
        writeWorking("$TmpFile", oldTemplate);
        const QString path = writeModule(QStringLiteral("broken.tqm"), c.bytes);
        ModuleFile module;
        EXPECT_FALSE(module.extract(path, formats)) << c.what;
        if (c.error.isEmpty())
            EXPECT_TRUE(module.errorString().contains(path)) << c.what << ": " << module.errorString().toStdString();
        else
            EXPECT_EQ(module.errorString(), c.error) << c.what;
        EXPECT_EQ(working("$system"), oldSystem) << c.what;
        EXPECT_EQ(working("$TmpFile"), oldTemplate) << c.what;
    }
}

TEST_F(ModuleFileTest, MissingFileAndUnwritableWorkingFolder)
{
    ModuleFile module;
    const QString missing = dir.filePath(QStringLiteral("nothing.tqm"));
    EXPECT_FALSE(module.extract(missing, formats));
    EXPECT_EQ(module.errorString(),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));

    EXPECT_FALSE(module.extract(QString(), formats));  // no node with the key: empty path
    EXPECT_TRUE(module.errorString().startsWith(QStringLiteral("Cannot open file \"\".")));

    // A huge (sparse) file is refused without being read.
    const QString huge = writeModule(QStringLiteral("huge.tqm"), QByteArray());
    ASSERT_TRUE(QFile::resize(huge, ModuleFile::kMaxSize + 1));
    EXPECT_FALSE(module.extract(huge, formats));
    EXPECT_TRUE(module.errorString().contains(huge)) << module.errorString().toStdString();

    const QString path = writeModule(QStringLiteral("good.tqm"), ModuleFile::compose("db", "tpl"));
    const QString noFolder = dir.filePath(QStringLiteral("NoFormats")) + QLatin1Char('/');
    EXPECT_FALSE(module.extract(path, noFolder));
    EXPECT_TRUE(module.errorString().startsWith(
        QStringLiteral("Cannot create file \"%1$system\".").arg(noFolder)))
        << module.errorString().toStdString();
}
