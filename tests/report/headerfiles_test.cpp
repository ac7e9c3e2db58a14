// The header, footer and cover files: round trips, missing and damaged files, failed saves, and
// the shipped documents.
#include "doc/docformat.h"
#include "doc/docprint.h"
#include "doc/pagebreakitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/headerfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Returns the temporary folder with a trailing slash, the form HeaderFiles::path expects for a
// program folder: "/p/" gives "/p/Files/R1", as the first test shows.
QString appPathOf(const QTemporaryDir &dir) { return dir.path() + QLatin1Char('/'); }

// Creates the parent folders first, so a file below a Files/ folder that does not exist yet can
// still be written. A failed ASSERT here returns only from this helper, so the calling test keeps
// running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds a cover whose page setup and background differ from the empty cover's. A round trip that
// drops either one then shows up. The merged table cell, the text in a cell, the page break and
// the text after it put structure as well as plain text through the file format.
Document sampleCover()
{
    Document doc = HeaderFiles::emptyDocument(HeaderFiles::Cover);
    doc.pageSetup() = PageSetup{200, 280, 30, 20, 15, 18};
    doc.setBackground(QColor(250, 245, 230));
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("企业财务诊断报告"), StandardStyles::Heading,
                                              StandardStyles::Centered));
    auto table = std::make_unique<TableItem>(2, 2);
    // The merged cell and the text in the cell below it make the table's layout part of what the
    // later serialised comparison checks.
    table->mergeCells(0, 0, 1, 2);
    table->cell(1, 0)->items().front()->asText()->setText(QStringLiteral("编制日期："));
    doc.appendItem(std::move(table));
    doc.appendItem(std::make_unique<PageBreakItem>());
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("封底"), 0, StandardStyles::Centered));
    return doc;
}

// Path of the given kind inside the real program folder, so the tests read the documents that ship
// with the program rather than ones written here.
QString shipped(HeaderFiles::Kind kind)
{
    return HeaderFiles::path(QStringLiteral(CORVANTA_PROGRAM_DIR "/"), kind);
}

}  // namespace

TEST(HeaderFiles, PathsAreR1R2R3BelowFiles)
{
    EXPECT_EQ(HeaderFiles::path(QStringLiteral("/p/"), HeaderFiles::Header), QStringLiteral("/p/Files/R1"));
    EXPECT_EQ(HeaderFiles::path(QStringLiteral("/p/"), HeaderFiles::Footer), QStringLiteral("/p/Files/R2"));
    EXPECT_EQ(HeaderFiles::path(QStringLiteral("/p/"), HeaderFiles::Cover), QStringLiteral("/p/Files/R3"));
    // Empty documents are not blank defaults: the cover starts from the standard cover page and
    // the header from the standard style sheet.
    EXPECT_EQ(HeaderFiles::emptyDocument(HeaderFiles::Cover).pageSetup(), StandardStyles::CoverPage());
    EXPECT_EQ(HeaderFiles::emptyDocument(HeaderFiles::Header).styles(), StandardStyles::RVStyle1());
}

TEST(HeaderFiles, SavedCoverLoadsBackWithItsPageSizeMarginsAndBackground)
{
    QTemporaryDir dir;
    const QString path = HeaderFiles::path(appPathOf(dir), HeaderFiles::Cover);
    const Document cover = sampleCover();
    QString error;
    ASSERT_TRUE(HeaderFiles::save(path, cover, &error)) << error.toStdString();  // creates Files/

    // Loads into a fresh empty cover, so the page setup and background checked next can only have
    // come from the file.
    Document loaded = HeaderFiles::emptyDocument(HeaderFiles::Cover);
    ASSERT_TRUE(HeaderFiles::load(path, loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded.pageSetup(), (PageSetup{200, 280, 30, 20, 15, 18}));
    EXPECT_EQ(loaded.background(), QColor(250, 245, 230));
    // Comparing the two serialised forms checks that every item, style and setting survives the
    // round trip. Converting to std::string makes a mismatch print as readable text.
    EXPECT_EQ(DocFormat::save(loaded).toStdString(), DocFormat::save(cover).toStdString());
}

TEST(HeaderFiles, MissingOrDamagedFileIsNamedAndLeavesTheDocumentAlone)
{
    // Each case names itself for the failure message, gives the bytes to write, and says whether
    // the file exists at all. "missing" writes nothing, while "empty" writes a zero-length file.
    const struct {
        const char *what;
        QByteArray bytes;
        bool exists;
    } cases[] = {
        {"missing", {}, false},
        {"empty", QByteArray(), true},
        {"truncated", DocFormat::save(sampleCover()).left(300), true},
        {"binary", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00", 10), true},
        {"other xml", QByteArray("<?xml version=\"1.0\"?><html><body/></html>"), true},
        {"newer version", QByteArray("<?xml version=\"1.0\"?><corvanta-document version=\"99\"/>"), true},
    };
    // Each case gets a fresh folder, so no case can read a file left by the one before.
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = HeaderFiles::path(appPathOf(dir), HeaderFiles::Footer);
        if (c.exists)
            writeFile(path, c.bytes);
        // The target starts as the non-empty sample, so a load that clears or half-fills it
        // changes the bytes compared below.
        Document doc = sampleCover();
        const QByteArray before = DocFormat::save(doc);
        QString error;
        EXPECT_FALSE(HeaderFiles::load(path, doc, &error)) << c.what;
        // The message must name the file; R2 is the footer's file name, per the path test.
        EXPECT_TRUE(error.contains(QStringLiteral("R2"))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(DocFormat::save(doc), before) << c.what;
    }
}

TEST(HeaderFiles, AnOversizedFileIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = HeaderFiles::path(appPathOf(dir), HeaderFiles::Cover);
    writeFile(path, DocFormat::save(sampleCover()));
    QFile file(path);
    // One byte over the limit is enough. Load must refuse on size alone, before parsing, so the
    // target document stays empty.
    ASSERT_TRUE(file.resize(HeaderFiles::MaxFileSize + 1));  // sparse: nothing is written
    Document doc;
    QString error;
    EXPECT_FALSE(HeaderFiles::load(path, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("R3")) && error.contains(QStringLiteral("过大"))) << error.toStdString();
    EXPECT_TRUE(doc.isEmpty());
}

TEST(HeaderFiles, SaveThatCannotWriteSaysWhereAndWhy)
{
    QTemporaryDir dir;
    // A plain file called Files blocks the folder from being created, so the save fails and its
    // message must name Files.
    writeFile(dir.path() + QStringLiteral("/Files"), "not a folder");  // the folder's name is taken
    QString error;
    EXPECT_FALSE(HeaderFiles::save(HeaderFiles::path(appPathOf(dir), HeaderFiles::Header), sampleCover(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Files"))) << error.toStdString();

    QTemporaryDir other;
    QDir().mkpath(other.path() + QStringLiteral("/Files/R1"));  // a folder where the file goes
    // Cleared so that the second check cannot pass on the first save's message.
    error.clear();
    EXPECT_FALSE(HeaderFiles::save(HeaderFiles::path(appPathOf(other), HeaderFiles::Header), sampleCover(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("R1"))) << error.toStdString();
}

TEST(HeaderFiles, ShippedDocumentsLoadAndTheCoverHasTwoPages)
{
    // Every kind of shipped document must load, hold content and keep "Normal text" as its first
    // text style.
    for (int i = 0; i < HeaderFiles::KindCount; ++i) {
        Document doc;
        QString error;
        ASSERT_TRUE(HeaderFiles::load(shipped(HeaderFiles::Kind(i)), doc, &error)) << error.toStdString();
        EXPECT_FALSE(doc.isEmpty());
        EXPECT_EQ(doc.styles().textStyle(0).name, QStringLiteral("Normal text"));
    }
    Document cover;
    ASSERT_TRUE(HeaderFiles::load(shipped(HeaderFiles::Cover), cover));
    EXPECT_EQ(cover.pageSetup(), StandardStyles::CoverPage());
    // Paginating the shipped cover must give exactly two pages, which the print preview shows as
    // its first and second cover pages.
    DocPrint print;
    print.setSource(&cover);
    print.paginate();
    EXPECT_EQ(print.pageCount(), 2);
}
