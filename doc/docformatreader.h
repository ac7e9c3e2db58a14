#pragma once
// Reads the native XML format (doc/FORMAT.md) into a document. Used by DocFormat; validates
// as it goes (sizes, spans, nesting) so that a damaged file is refused, not trusted. A picture
// that does not decode is skipped (its item stays, without image); a text or paragraph style
// number outside the sheet becomes 0.
//
// What a document costs to hold and lay out grows at most linearly with its size: the table
// slots of all its tables (empty slots take no bytes in the file but a cell each in memory and
// on screen) and the pixels of all its pictures (a PNG of one colour is tiny) are bounded by a
// base allowance plus a share per byte of the file; a document beyond them is refused.

#include "doc/document.h"

#include <QXmlStreamReader>

#include <vector>

namespace corvanta {

class TableCell;

class DocFormatReader {
public:
    static constexpr int MaxTableDepth = 8;
    static constexpr int MaxTableRows = 10000;
    static constexpr int MaxTableCols = 256;
    // Table slots and picture pixels a document of a given size may hold in all.
    // (A slot costs about as much to lay out as a cell written in the file, which takes 20 bytes
    // and more.)
    static constexpr qint64 BaseTableSlots = 2000;
    static constexpr qint64 BytesPerTableSlot = 16;
    static constexpr qint64 BasePicturePixels = 16 * 1024 * 1024;
    static constexpr qint64 PicturePixelsPerByte = 16;
    // Longest text without a place to break a line: Qt lays such a run out in time growing with
    // the square of its length (Chinese text and words between blanks break anywhere needed).
    static constexpr qsizetype MaxUnbreakableRun = 4096;

    explicit DocFormatReader(const QByteArray &bytes);

    // Fills doc (expected empty); false with a reason when the bytes are no valid document.
    bool read(Document &doc, QString *error);

private:
    bool fail(const QString &reason);
    bool readDocument(Document &doc);
    bool readPage(Document &doc);
    bool readStyles(StyleSheet &sheet);
    bool readTextStyle(TextStyle &style);
    bool readParaStyle(ParaStyle &style);
    bool readItems(ItemList &items, int depth);
    bool readCommon(DocItem &item);
    std::unique_ptr<DocItem> readText();
    std::unique_ptr<DocItem> readPicture();
    std::unique_ptr<DocItem> readTable(int depth);
    std::unique_ptr<DocItem> readBreak();
    bool decodePicture(const QByteArray &png, class QImage *image);
    static qsizetype longestUnbreakableRun(const QString &text);
    bool readCell(class TableItem &table, std::vector<bool> &taken, int depth);
    bool skipToEnd();
    static void settleStyleNumbers(ItemList &items, const StyleSheet &sheet);

    bool intAttr(const char *name, int fallback, int min, int max, int *out);
    bool realAttr(const char *name, double fallback, double min, double max, double *out);
    bool flagAttr(const char *name, bool fallback, bool *out);
    bool colorAttr(const char *name, QColor *out);
    bool bordersAttr(double tableBorder, TableCell *cell);
    QString textAttr(const char *name) const;

    QXmlStreamReader mXml;
    QString mError;
    qint64 mSize = 0;
    qint64 mSlotsLeft = 0;
    qint64 mPixelsLeft = 0;
};

}  // namespace corvanta
