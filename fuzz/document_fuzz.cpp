// Native document format (templates, Formats/$TmpFile): load, lay out as the template
// workspace does, write as Word (RTF). Properties: what loads saves, and what it saves loads
// again to the same bytes.
#include "fuzzsupport.h"

#include "doc/docformat.h"
#include "doc/docrenderer.h"
#include "doc/rtfwriter.h"

#include <QTextDocument>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    Document doc;
    QString error;
    if (!DocFormat::load(fuzz::Bytes(data, size), doc, &error)) {
        if (error.isEmpty())
            fuzz::Violated("a refused document says why");
        return 0;
    }
    DocRenderer::render(doc);
    RtfWriter::write(doc);
    const QByteArray saved = DocFormat::save(doc);
    Document again;
    if (!DocFormat::load(saved, again, &error))
        fuzz::Violated("a saved document loads", error);
    if (DocFormat::save(again) != saved)
        fuzz::Violated("a saved document saves again unchanged");
    return 0;
}
