/*
 * Writes documents as XML in the native format and loads them back through DocFormatReader. Writer
 * walks a document in one pass: the root element with its version, the page setup, the style
 * sheet, then the items, recursing into table cells. The version is 2 only when some cell's sides
 * differ from its table's border; other documents are written as version 1. save and saveFile
 * produce and store the bytes. load and loadFile read into a scratch Document and move it into the
 * target only on success.
 */
#include "doc/docformat.h"
#include "common/savefile.h"

#include "doc/docformatreader.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamWriter>

namespace corvanta {

namespace {

// XML 1.0 cannot hold control characters other than tab, CR and LF; they are dropped.
QString xmlSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar ch : text)
        if (ch.unicode() >= 0x20 || ch == u'\t' || ch == u'\r' || ch == u'\n')
            safe.append(ch);
    return safe;
}

// HexRgb writes #rrggbb, so alpha is not written.
QString colorText(const QColor &color) { return color.name(QColor::HexRgb); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Uses ten significant digits; for example, 0.75 gives "0.75" and 210 gives "210".
QString number(double value) { return QString::number(value, 'g', 10); }

// These names are the ones the reader maps back; any other script value is written as normal.
const char *scriptName(TextStyle::Script script)
{
    switch (script) {
    case TextStyle::Script::Subscript: return "sub";
    case TextStyle::Script::Superscript: return "super";
    default: return "normal";
    }
}

// Any alignment other than center, right or justify is written as left, which is also what the
// reader falls back to.
const char *alignName(ParaStyle::Align align)
{
    switch (align) {
    case ParaStyle::Align::Center: return "center";
    case ParaStyle::Align::Right: return "right";
    case ParaStyle::Align::Justify: return "justify";
    default: return "left";
    }
}

// "left top right bottom" in points.
QString bordersText(const CellBorders &b)
{
    // For example, sides 1, 0, 1 and 0.5 give "1 0 1 0.5".
    return QStringList{number(b.left), number(b.top), number(b.right), number(b.bottom)}.join(QLatin1Char(' '));
}

// Whether a cell's sides differ from its table's border, which only version 2 can hold.
bool hasCellBorders(const ItemList &items)
{
    // Recurses into every cell's items, so a differing cell inside a nested table also calls for
    // version 2; the first difference found ends the search.
    for (const auto &item : items) {
        const TableItem *table = item->asTable();
        for (int r = 0; table && r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const TableCell *cell = table->cell(r, c);
                    cell && (cell->borders() != CellBorders::all(table->borderWidthPt()) || hasCellBorders(cell->items())))
                    return true;
    }
    return false;
}

class Writer {
public:
    explicit Writer(QByteArray *out) : mXml(out) { mXml.setAutoFormatting(true); }

    void write(const Document &doc)
    {
        mXml.writeStartDocument();
        mXml.writeStartElement(QStringLiteral("corvanta-document"));
        // The version is chosen before anything is written, which takes a full pass over the items
        // before the writing pass.
        mXml.writeAttribute(QStringLiteral("version"), QString::number(hasCellBorders(doc.items()) ? 2 : 1));
        // Writes the page, then the styles, then the items. The reader accepts these children in
        // any order and skips elements it does not know.
        writePage(doc);
        writeStyles(doc.styles());
        mXml.writeStartElement(QStringLiteral("items"));
        writeItems(doc.items());
        mXml.writeEndElement();
        mXml.writeEndElement();
        mXml.writeEndDocument();
    }

private:
    void attr(const char *name, const QString &value) { mXml.writeAttribute(QLatin1String(name), value); }

    void writePage(const Document &doc)
    {
        const PageSetup &page = doc.pageSetup();
        mXml.writeEmptyElement(QStringLiteral("page"));
        attr("width", number(page.widthMM));
        attr("height", number(page.heightMM));
        attr("left", number(page.leftMM));
        attr("right", number(page.rightMM));
        attr("top", number(page.topMM));
        attr("bottom", number(page.bottomMM));
        // An invalid background colour means none: the attribute is left out and reads back as an
        // invalid colour.
        if (doc.background().isValid())
            attr("background", colorText(doc.background()));
    }

    void writeStyles(const StyleSheet &sheet)
    {
        mXml.writeStartElement(QStringLiteral("styles"));
        // Styles are written in index order, text styles first, then paragraph styles.
        for (int i = 0; i < sheet.textStyleCount(); ++i)
            writeTextStyle(sheet.textStyle(i));
        for (int i = 0; i < sheet.paraStyleCount(); ++i)
            writeParaStyle(sheet.paraStyle(i));
        mXml.writeEndElement();
    }

    void writeTextStyle(const TextStyle &s)
    {
        mXml.writeEmptyElement(QStringLiteral("textstyle"));
        attr("name", xmlSafe(s.name));
        attr("font", xmlSafe(s.fontFamily));
        attr("size", number(s.sizePt));
        attr("bold", flag(s.bold));
        attr("italic", flag(s.italic));
        attr("underline", flag(s.underline));
        attr("strikeout", flag(s.strikeOut));
        attr("overline", flag(s.overline));
        attr("script", QLatin1String(scriptName(s.script)));
        attr("color", colorText(s.color));
        // back is written only when valid; when it is absent the reader leaves backColor as it is.
        if (s.backColor.isValid())
            attr("back", colorText(s.backColor));
        attr("hypertext", flag(s.hypertext));
        attr("unicode", flag(s.unicode));
        attr("charset", QString::number(s.charset));
    }

    void writeParaStyle(const ParaStyle &s)
    {
        mXml.writeEmptyElement(QStringLiteral("parastyle"));
        attr("name", xmlSafe(s.name));
        attr("align", QLatin1String(alignName(s.alignment)));
        attr("spacing", QString::number(s.lineSpacingPercent));
        attr("left", number(s.leftIndentPt));
        attr("right", number(s.rightIndentPt));
        attr("first", number(s.firstIndentPt));
        attr("before", number(s.spaceBeforePt));
        attr("after", number(s.spaceAfterPt));
        if (s.background.isValid())
            attr("background", colorText(s.background));
    }

    void writeCommon(const DocItem &item)
    {
        // An empty tag is not written, and an absent tag reads back as an empty string.
        if (!item.tag().isEmpty())
            attr("tag", xmlSafe(item.tag()));
        attr("para", QString::number(item.paraStyleNo()));
        attr("start", flag(item.startsParagraph()));
    }

    void writeItems(const ItemList &items)
    {
        for (const auto &item : items) {
            // Anything that is not text, a picture or a table is written as a page break.
            if (const TextItem *text = item->asText())
                writeText(*text);
            else if (const PictureItem *picture = item->asPicture())
                writePicture(*picture);
            else if (const TableItem *table = item->asTable())
                writeTable(*table);
            else
                writeBreak(*item);
        }
    }

    void writeText(const TextItem &item)
    {
        mXml.writeEmptyElement(QStringLiteral("text"));
        attr("style", QString::number(item.textStyleNo()));
        writeCommon(item);
        attr("text", xmlSafe(item.text()));
    }

    void writePicture(const PictureItem &item)
    {
        mXml.writeStartElement(QStringLiteral("picture"));
        writeCommon(item);
        // The display size is written only when it is not empty; the reader sets a display size
        // only when both values are above 0.
        if (!item.displaySize().isEmpty()) {
            attr("width", QString::number(item.displaySize().width()));
            attr("height", QString::number(item.displaySize().height()));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A null image writes an empty element body, and the reader then leaves the picture
        // without an image.
        if (!item.image().isNull())
            item.image().save(&buffer, "PNG");
        // The PNG bytes go in as base64 text, which needs no escaping in XML.
        mXml.writeCharacters(QString::fromLatin1(png.toBase64()));
        mXml.writeEndElement();
    }

    void writeTable(const TableItem &table)
    {
        mXml.writeStartElement(QStringLiteral("table"));
        writeCommon(table);
        attr("rows", QString::number(table.rowCount()));
        attr("cols", QString::number(table.columnCount()));
        attr("border", number(table.borderWidthPt()));
        attr("padding", number(table.cellPaddingPt()));
        attr("width", QString::number(table.widthPercent()));
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c)
                if (const TableCell *cell = table.cell(r, c))
                    writeCell(*cell, r, c, table.borderWidthPt());
        mXml.writeEndElement();
    }

    void writeCell(const TableCell &cell, int row, int col, double tableBorder)
    {
        mXml.writeStartElement(QStringLiteral("cell"));
        attr("row", QString::number(row));
        attr("col", QString::number(col));
        attr("rowspan", QString::number(cell.rowSpan()));
        attr("colspan", QString::number(cell.colSpan()));
        if (cell.backColor().isValid())
            attr("back", colorText(cell.backColor()));
        // The attribute is left out when all four sides equal the table's border, so such cells
        // need nothing beyond version 1.
        if (cell.borders() != CellBorders::all(tableBorder))
            attr("borders", bordersText(cell.borders()));
        writeItems(cell.items());
        mXml.writeEndElement();
    }

    void writeBreak(const DocItem &item)
    {
        mXml.writeEmptyElement(QStringLiteral("pagebreak"));
        writeCommon(item);
    }

    QXmlStreamWriter mXml;
};

QString fileError(const QString &path, const QString &reason)
{
    // The message names the file and the reason.
    return QCoreApplication::translate("DocFormat", "文件“%1”：%2").arg(path, reason);
}

}  // namespace

QByteArray DocFormat::save(const Document &doc)
{
    QByteArray out;
    Writer(&out).write(doc);
    return out;
}

bool DocFormat::saveFile(const QString &path, const Document &doc, QString *error)
{
    QString reason;
    // SaveFileWhole reports only the reason, and the path is added here.
    if (!SaveFileWhole(path, save(doc), &reason)) {
        if (error)
            *error = fileError(path, reason);
        return false;
    }
    return true;
}

bool DocFormat::load(const QByteArray &bytes, Document &target, QString *error)
{
    // Reading into a separate Document leaves target unchanged when the bytes fail to load.
    Document loaded;
    QString reason;
    if (!DocFormatReader(bytes).read(loaded, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    target = std::move(loaded);
    return true;
}

bool DocFormat::loadFile(const QString &path, Document &target, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = fileError(path, file.errorString());
        return false;
    }
    QString reason;
    // The reason from load is wrapped with the path here, unlike a direct call to load on bytes.
    if (!load(file.readAll(), target, &reason)) {
        if (error)
            *error = fileError(path, reason);
        return false;
    }
    return true;
}

bool DocFormat::looksLikeDocument(const QByteArray &bytes)
{
    // The root tag must begin within the first 512 bytes; nothing else is checked.
    return bytes.left(512).contains("<corvanta-document");
}

}  // namespace corvanta
