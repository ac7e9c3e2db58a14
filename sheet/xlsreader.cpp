/*
 * Loads an .xls file into a Workbook. read() checks the path and file size and takes the workbook
 * stream from the OLE2 container. readStream() then reads the globals, creates the sheets by name
 * and reads each sheet from its BOUNDSHEET offset. After that it settles the stored formula
 * results and adds the defined names. Any failure inside readStream leaves the book cleared, with
 * m_error holding the message for the user and m_detail the technical reason. Success clears both.
 * Progress is reported from 0 to 80 by stream position.
 */
#include "sheet/xlsreader.h"

#include "sheet/formulainterner.h"
#include "sheet/formulatokens.h"
#include "sheet/ole2storage.h"
#include "sheet/xlsglobals.h"
#include "sheet/xlssheetreader.h"

#include <QFileInfo>
#include <map>

namespace corvanta {

QString WorkbookLimitMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("工作簿“%1”无法打开：%2").arg(path, reason);
}

bool XlsReader::read(const QString &path, Workbook &book, const LoadProgress &progress)
{
    m_path = path;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        m_error = InvalidFileNameMessage(path);
        m_detail = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    if (!info.isReadable()) {
        m_error = InvalidFileNameMessage(path);
        m_detail = QStringLiteral("%1: not readable").arg(path);
        return false;
    }
    // The size is checked before the stream is read into memory; the limit is shown in MB.
    if (info.size() > kMaxWorkbookFileSize) {
        m_error = WorkbookLimitMessage(path, QStringLiteral("文件大于 %1 MB").arg(kMaxWorkbookFileSize >> 20));
        m_detail = QStringLiteral("%1: file too large").arg(path);
        return false;
    }
    QByteArray stream;
    if (ReadWorkbookStreamFromFile(path, &stream, &m_detail) != Ole2Status::Ok) {
        m_error = InvalidStreamMessage();
        m_detail = path + QStringLiteral(": ") + m_detail;
        return false;
    }
    return readStream(stream, book, progress);
}

bool XlsReader::refuse(Workbook &book, const QString &reason)
{
    book.clear();
    // Without a path (a stream read directly), the generic invalid-stream message is used.
    m_error = m_path.isEmpty() ? InvalidStreamMessage() : WorkbookLimitMessage(m_path, reason);
    m_detail = reason;
    return false;
}

bool XlsReader::readStream(const QByteArray &stream, Workbook &book, const LoadProgress &progress)
{
    book.clear();
    XlsGlobals globals;
    if (!ReadXlsGlobals(stream, &globals, &m_detail)) {
        m_error = InvalidStreamMessage();
        return false;
    }
    book.palette() = globals.palette;
    book.setDateMode1904(globals.date1904);
    for (const XlsSheetEntry &entry : globals.sheets)
        book.addSheet(entry.name);

    // Maps a stream offset to 0 to 80. The max with 1 avoids a division by zero for an empty
    // stream.
    auto position = [&](qsizetype at) {
        if (progress)
            progress(int(80 * at / std::max<qsizetype>(1, stream.size())));
    };
    FormulaInterner interner;
    std::map<qsizetype, qsizetype> taken;  // the parts of the stream read so far: start -> end
    // The globals occupy the stream from 0 up to their EOF.
    taken[0] = globals.end;
    qint64 storedResults = 0;
    std::vector<std::pair<int, std::vector<quint32>>> blankResults;
    for (int i = 0; i < int(globals.sheets.size()); ++i) {
        // Each sheet's records are its own: a BOUNDSHEET pointing into a part already read
        // (another sheet's, or the globals) would read the same cells again.
        const qsizetype start = globals.sheets[size_t(i)].offset;
        // The part just before upper_bound is the only one that could contain start. For example,
        // with {0→500} taken, a sheet at 400 is refused.
        auto after = taken.upper_bound(start);
        if (after != taken.begin() && std::prev(after)->second > start)
            return refuse(book, QStringLiteral("第 %1 个工作表与其他部分共用同一段数据").arg(i + 1));
        XlsSheetRead read;
        if (!ReadXlsSheet(stream, globals, i, *book.sheet(i), interner, &read, &m_detail, position)) {
            book.clear();
            m_error = InvalidStreamMessage();
            return false;
        }
        // Sheets may sit in any order, so a sheet's end must also stay before the next part
        // already taken.
        if (after != taken.end() && after->first < read.end)
            return refuse(book, QStringLiteral("第 %1 个工作表与其他部分共用同一段数据").arg(i + 1));
        taken[start] = read.end;
        storedResults += read.storedResults;
        if (!read.blankResults.empty())
            blankResults.emplace_back(i, std::move(read.blankResults));
        position(read.end);
    }
    // Result type 3 is the empty text; but where no formula of the file has any other result,
    // the file stores no results at all (python3-xlwt), and they are computed on loading.
    m_withoutResult = 0;
    // With no results stored anywhere, the blank results are only counted. Otherwise each one
    // becomes empty text, at the column and row decoded from its key.
    if (storedResults == 0) {
        for (const auto &[sheet, keys] : blankResults)
            m_withoutResult += qint64(keys.size());
    } else {
        for (const auto &[sheet, keys] : blankResults) {
            for (quint32 key : keys)
                book.sheet(sheet)->rawSetResult(Sheet::keyColumn(key), Sheet::keyRow(key), CellValue::text(QString()));
        }
    }
    readNames(globals, book);
    // The index was already brought within the sheet list when the globals were read.
    book.setActiveSheet(globals.activeSheet);
    m_error.clear();
    m_detail.clear();
    return true;
}

// The workbook's defined names; the names through which functions are called are not names
// of the workbook and are made again when it is written.
void XlsReader::readNames(const XlsGlobals &globals, Workbook &book)
{
    TokenDecodeContext context;
    context.externSheet = [&](int ixti) { return globals.externTarget(ixti); };
    context.nameOf = [&](int index) { return globals.nameText(index); };
    context.externNameOf = [&](int ixti, int index) { return globals.externName(ixti, index); };
    context.offsets = true;
    for (const XlsName &n : globals.names) {
        // Function-calling names and names without text are skipped.
        if (n.isFunction() || n.text.isEmpty())
            continue;
        DefinedName name;
        name.name = n.text;
        // A scope outside the sheet list becomes workbook scope.
        name.scope = n.scope >= 0 && n.scope < book.sheetCount() ? n.scope : -1;
        name.options = n.options;
        name.builtin = n.builtin;
        name.formula = DecodeFormulaTokens(n.tokens, n.extra, context, nullptr);
        if (!name.formula)
            name.formula = FormulaNode::makeError(CellError::Ref);
        book.addName(name);
    }
}

}  // namespace corvanta
