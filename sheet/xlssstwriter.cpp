#include "sheet/xlssstwriter.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"
#include "sheet/xlsrecordwriter.h"

namespace corvanta {

namespace {

struct BucketMark
{
    size_t record;      // which of SST/CONTINUE records
    qsizetype offset;   // offset of the string in that record's data
};

// Fills SST and CONTINUE data; a string's characters may continue in the next record, which
// then begins with the option byte.
class SstLayout
{
public:
    std::vector<QByteArray> parts{QByteArray()};
    std::vector<BucketMark> marks;

    void header(quint32 total, quint32 unique)
    {
        ByteWriter w;
        w.u32(total);
        w.u32(unique);
        parts.back().append(w.bytes());
    }

    void add(const QString &text, bool marked)
    {
        const bool compressed = XlsRecordWriter::fitsCompressed(text);
        const int charSize = compressed ? 1 : 2;
        if (space() < 3 + charSize)
            parts.emplace_back();
        if (marked)
            marks.push_back(BucketMark{parts.size() - 1, parts.back().size()});
        ByteWriter h;
        h.u16(quint16(text.size()));
        h.u8(compressed ? 0 : 1);
        parts.back().append(h.bytes());
        qsizetype next = 0;
        while (next < text.size()) {
            if (space() < charSize) {
                parts.emplace_back();
                parts.back().append(char(compressed ? 0 : 1));
            }
            const qsizetype n = std::min<qsizetype>(text.size() - next, space() / charSize);
            ByteWriter w;
            for (qsizetype i = next; i < next + n; ++i) {
                if (compressed)
                    w.u8(quint8(text[i].unicode()));
                else
                    w.u16(text[i].unicode());
            }
            parts.back().append(w.bytes());
            next += n;
        }
    }

private:
    qsizetype space() const { return biff::kMaxRecordData - parts.back().size(); }
};

}  // namespace

int XlsSstWriter::add(const QString &text)
{
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return *it;
    m_strings.push_back(text);
    m_index.insert(text, int(m_strings.size()) - 1);
    return int(m_strings.size()) - 1;
}

QByteArray XlsSstWriter::records(qsizetype offset, int totalReferences) const
{
    // Up to 1027 buckets fit in one EXTSST record.
    const int perBucket = std::max(8, (count() + 1026) / 1027);
    SstLayout layout;
    layout.header(quint32(totalReferences), quint32(count()));
    for (int i = 0; i < count(); ++i)
        layout.add(m_strings[size_t(i)], i % perBucket == 0);

    XlsRecordWriter out;
    std::vector<qsizetype> recordStart;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        recordStart.push_back(offset + out.size());
        out.record(i == 0 ? biff::kSst : biff::kContinue, layout.parts[i]);
    }
    ByteWriter ext;
    ext.u16(quint16(perBucket));
    for (const BucketMark &m : layout.marks) {
        ext.u32(quint32(recordStart[m.record] + 4 + m.offset));
        ext.u16(quint16(4 + m.offset));
        ext.u16(0);
    }
    out.record(biff::kExtSst, ext.bytes());
    return out.bytes();
}

}  // namespace corvanta
