// Header, footer and cover files (Files/R1 to R3): loaded as the header editor loads them,
// shown in its editor, read back from the editor and saved as its Save does. Properties: what
// the editor saves loads again, and a second round through the editor saves the same bytes
// (no drift of line spacing or anything else).
#include "fuzzsupport.h"

#include "doc/docformat.h"
#include "doc/docrenderer.h"
#include "doc/textdocumentreader.h"
#include "report/headerfiles.h"

#include <QTextDocument>

using namespace corvanta;

namespace {

constexpr double kHeaderWidthPx = 784;

// The document as the editor gives it back after showing it.
Document throughEditor(const Document &doc)
{
    const std::unique_ptr<QTextDocument> text = DocRenderer::render(doc, kHeaderWidthPx);
    return TextDocumentReader::read(*text, doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    const QString path = fuzz::InputFile(fuzz::Bytes(data, size), QStringLiteral("Files/R1"));
    Document doc = HeaderFiles::emptyDocument(HeaderFiles::Header);
    QString error;
    if (!HeaderFiles::load(path, doc, &error)) {
        if (error.isEmpty())
            fuzz::Violated("a refused header file says why");
        return 0;
    }
    const Document edited = throughEditor(doc);
    if (!HeaderFiles::save(path, edited, &error))
        fuzz::Violated("the editor's document saves", error);
    Document reloaded = HeaderFiles::emptyDocument(HeaderFiles::Header);
    if (!HeaderFiles::load(path, reloaded, &error))
        fuzz::Violated("what the editor saves loads again", error);
    const QByteArray first = DocFormat::save(reloaded);
    const QByteArray second = DocFormat::save(throughEditor(reloaded));
    if (second != first) {
        fuzz::InputFile(first, QStringLiteral("first.xml"));
        fuzz::InputFile(second, QStringLiteral("second.xml"));
        fuzz::Violated("a second round through the editor changes nothing", fuzz::WorkFolder());
    }
    return 0;
}
