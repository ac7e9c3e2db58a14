#pragma once
// Reads the native XML format (doc/FORMAT.md) into a document. Used by DocFormat; validates
// as it goes (sizes, spans, nesting) so that a damaged file is refused, not trusted. A picture
// that does not decode is skipped (its item stays, without image); a text or paragraph style
// number outside the sheet becomes 0.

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
};

}  // namespace corvanta
