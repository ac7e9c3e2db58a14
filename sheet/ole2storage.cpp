/*
 * Reads the "Workbook" stream out of an OLE2 compound file and builds a new compound file around
 * such a stream, through libgsf. Both readers first check the 8-byte signature themselves, then
 * hand a libgsf input (from memory or from disk) to readFrom, which opens the container, finds the
 * stream by case-insensitive name and copies it out. Every entry point calls initGsf first so
 * libgsf is set up exactly once. GRef owns each GObject reference, so every early return drops
 * what was opened.
 */
#include "sheet/ole2storage.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <QFile>
#include <mutex>

namespace corvanta {

namespace {

// Sets up libgsf once per process, however many threads call in; every public function here calls
// it before touching libgsf.
void initGsf()
{
    static std::once_flag once;
    // The log handler is installed inside the same once-only block, so it is registered a single
    // time and stays for the life of the process.
    std::call_once(once, [] {
        gsf_init();
        // libgsf reports damaged containers as critical warnings; our callers get the failure.
        g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                          [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
    });
}

// Takes ownership of a GError: copies its message and frees it. Null gives an empty string, so
// callers may append it even when libgsf set no error.
QString takeError(GError *error)
{
    if (!error)
        return QString();
    const QString text = QString::fromUtf8(error->message);
    g_error_free(error);
    return text;
}

// Unrefs a GObject when it goes out of scope.
template <typename T>
struct GRef
{
    T *p = nullptr;
    explicit GRef(T *ptr) : p(ptr) {}
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    // Not copyable, so each held reference is dropped exactly once.
    GRef(const GRef &) = delete;
    GRef &operator=(const GRef &) = delete;
};

// The child stream named name, letter case ignored.
GsfInput *childIgnoringCase(GsfInfile *ole, const char *name)
{
    const int count = gsf_infile_num_children(ole);
    for (int i = 0; i < count; ++i) {
        const char *child = gsf_infile_name_by_index(ole, i);
        // gsf_infile_child_by_index returns a new reference, which the caller must release;
        // readFrom holds it in a GRef.
        if (child && g_ascii_strcasecmp(child, name) == 0)
            return gsf_infile_child_by_index(ole, i);
    }
    return nullptr;
}

// Opens the container over input, finds the "Workbook" child and reads all of it into stream.
// fileSize bounds the stream's declared size, so a damaged directory cannot make the resize below
// ask for more memory than the file holds. On any failure detail is set and stream is left empty
// or untouched.
Ole2Status readFrom(GsfInput *input, gsf_off_t fileSize, QByteArray *stream, QString *detail)
{
    GError *error = nullptr;
    GRef<GsfInfile> ole(gsf_infile_msole_new(input, &error));
    if (!ole.p) {
        *detail = QStringLiteral("damaged OLE2 container: ") + takeError(error);
        return Ole2Status::Unreadable;
    }
    GRef<GsfInput> child(childIgnoringCase(ole.p, "Workbook"));
    if (!child.p) {
        *detail = QStringLiteral("no Workbook stream");
        return Ole2Status::NoWorkbook;
    }
    const gsf_off_t size = gsf_input_size(child.p);
    // A stream cannot be longer than the file that holds it.
    if (size < 0 || size > fileSize) {
        *detail = QStringLiteral("Workbook stream larger than its file");
        return Ole2Status::Unreadable;
    }
    // A zero-length stream skips the read and returns Ok with an empty array. On a failed read the
    // buffer is cleared, so callers never see half-filled bytes.
    stream->resize(qsizetype(size));
    if (size > 0 && !gsf_input_read(child.p, size_t(size), reinterpret_cast<guint8 *>(stream->data()))) {
        stream->clear();
        *detail = QStringLiteral("Workbook stream cannot be read");
        return Ole2Status::Unreadable;
    }
    return Ole2Status::Ok;
}

// The fixed 8-byte compound-file signature, built once and shared by both readers.
const QByteArray &signature()
{
    static const QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return bytes;
}

}  // namespace

// Reads from bytes already in memory. Files without the signature are refused before libgsf sees
// them, which gives NotOle2 rather than Unreadable.
Ole2Status ReadWorkbookStream(const QByteArray &file, QByteArray *stream, QString *detail)
{
    initGsf();
    if (!file.startsWith(signature())) {
        *detail = QStringLiteral("no OLE2 signature");
        return Ole2Status::NotOle2;
    }
    // FALSE means libgsf does not free the bytes. file outlives input, because input is released
    // when this function returns.
    GRef<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(file.constData()),
                                              file.size(), FALSE));
    return readFrom(input.p, file.size(), stream, detail);
}

// Checks the signature from the first 8 bytes only, then closes the file and lets libgsf open the
// path itself. The size taken here is the bound passed to readFrom.
Ole2Status ReadWorkbookStreamFromFile(const QString &path, QByteArray *stream, QString *detail)
{
    initGsf();
    QFile file(path);
    // A file that cannot be opened is also reported as NotOle2, with the same detail text.
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != signature()) {
        *detail = QStringLiteral("no OLE2 signature");
        return Ole2Status::NotOle2;
    }
    const qint64 size = file.size();
    file.close();
    GError *error = nullptr;
    GRef<GsfInput> input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    if (!input.p) {
        *detail = QStringLiteral("cannot open: ") + takeError(error);
        return Ole2Status::Unreadable;
    }
    return readFrom(input.p, size, stream, detail);
}

// Builds a compound file in memory holding stream as its "Workbook" child. It returns the
// container's bytes, or an empty array with detail set.
QByteArray MakeWorkbookFile(const QByteArray &stream, QString *detail)
{
    initGsf();
    GRef<GsfOutput> memory(gsf_output_memory_new());
    QByteArray bytes;
    {
        // Scoped so the outfile and child references are released before the bytes are read.
        // memory stays alive in the outer scope, so its buffer is still valid when copied below.
        GRef<GsfOutfile> ole(gsf_outfile_msole_new(memory.p));
        GRef<GsfOutput> child(gsf_outfile_new_child(ole.p, "Workbook", FALSE));
        const bool written = child.p
            && gsf_output_write(child.p, size_t(stream.size()), reinterpret_cast<const guint8 *>(stream.constData()))
            && gsf_output_close(child.p);
        // The child must be closed before the container. Closing the container is what writes the
        // finished compound file into memory.
        if (!written || !gsf_output_close(GSF_OUTPUT(ole.p))) {
            *detail = QStringLiteral("the OLE2 container cannot be written");
            return QByteArray();
        }
    }
    const gsf_off_t size = gsf_output_size(memory.p);
    const guint8 *data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.p));
    // The bytes are copied into a QByteArray before memory's GRef releases the libgsf buffer at
    // return.
    if (data && size > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.isEmpty())
        *detail = QStringLiteral("the OLE2 container is empty");
    return bytes;
}

}  // namespace corvanta
