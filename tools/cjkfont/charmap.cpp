/*
 * Reads a font's cmap table into a CharMap of code point to glyph, and writes a new cmap built
 * from such a map. ReadCharMap takes the first Unicode encoding record whose subtable is format
 * 12, or else format 4, and decodes only that subtable. WriteCharMap keeps every record that
 * records() accepts, in order: Unicode format 4 subtables get one rebuilt from the basic plane,
 * Unicode format 12 subtables get one rebuilt from the whole map, and the rest are copied byte for
 * byte. The writer's run-finding needs the map to be walked in rising code-point order, and glyph
 * 0 is never stored as a mapping.
 */
#include "charmap.h"

#include "sfntfont.h"

#include <vector>

namespace cjkfont {

namespace {

// One encoding record; offset counts from the start of the cmap table.
struct Record {
    quint16 platform;
    quint16 encoding;
    quint32 offset;
};

// Reads the count at byte 2 and 8-byte records from byte 4. Stops at a truncated record list and
// drops records whose offset leaves under 2 bytes, so later reads of a subtable's format word stay
// inside the table.
std::vector<Record> records(const QByteArray &cmap)
{
    std::vector<Record> result;
    if (cmap.size() < 4)
        return result;
    const int count = U16(cmap, 2);
    for (int i = 0; i < count && 4 + (i + 1) * 8 <= cmap.size(); ++i) {
        const qsizetype at = 4 + qsizetype(i) * 8;
        const quint32 offset = U32(cmap, at + 4);
        if (qsizetype(offset) + 2 <= cmap.size())
            result.push_back({U16(cmap, at), U16(cmap, at + 2), offset});
    }
    return result;
}

// Platform 0 with any encoding, or platform 3 with encoding 1 or 10.
bool isUnicode(const Record &r)
{
    return r.platform == 0 || (r.platform == 3 && (r.encoding == 1 || r.encoding == 10));
}

// Header is 16 bytes with the group count at 12; each group is first code, last code and first
// glyph, 12 bytes. Example: group 0x4E00..0x4E02 with glyph 10 maps them to 10, 11 and 12.
bool readFormat12(const QByteArray &cmap, qsizetype at, CharMap *map)
{
    if (at + 16 > cmap.size())
        return false;
    const quint32 groups = U32(cmap, at + 12);
    if (at + 16 + qsizetype(groups) * 12 > cmap.size())
        return false;
    for (quint32 g = 0; g < groups; ++g) {
        const qsizetype group = at + 16 + qsizetype(g) * 12;
        const quint32 first = U32(cmap, group);
        const quint32 last = U32(cmap, group + 4);
        const quint32 glyph = U32(cmap, group + 8);
        // A reversed group or one past 0x10FFFF fails the whole subtable.
        if (last < first || last > 0x10FFFF)
            return false;
        for (quint32 c = first; c <= last; ++c)
            if (glyph + (c - first) != 0)
                (*map)[c] = quint16(glyph + (c - first));
    }
    return true;
}

// Header is 14 bytes with twice the segment count at byte 6; then come the end codes, a 2-byte
// pad, start codes, deltas and range offsets, each array segments × 2 bytes.
bool readFormat4(const QByteArray &cmap, qsizetype at, CharMap *map)
{
    if (at + 14 > cmap.size())
        return false;
    const int segments = U16(cmap, at + 6) / 2;
    const qsizetype ends = at + 14;
    const qsizetype starts = ends + segments * 2 + 2;
    const qsizetype deltas = starts + segments * 2;
    const qsizetype ranges = deltas + segments * 2;
    if (ranges + segments * 2 > cmap.size())
        return false;
    for (int s = 0; s < segments; ++s) {
        const quint16 first = U16(cmap, starts + s * 2);
        const quint16 last = U16(cmap, ends + s * 2);
        const quint16 delta = U16(cmap, deltas + s * 2);
        const quint16 range = U16(cmap, ranges + s * 2);
        // Stopping below 0xFFFF skips the closing segment.
        for (quint32 c = first; c <= last && c < 0xFFFF; ++c) {
            quint16 glyph = 0;
            if (range == 0) {
                // quint16 wraps the sum: code 0x41 with delta 0xFFE3 gives glyph 0x24.
                glyph = quint16(c + delta);
            } else {
                // The range offset counts bytes from this segment's own range word to its glyph
                // entry.
                const qsizetype slot = ranges + s * 2 + range + (c - first) * 2;
                if (slot + 2 > cmap.size())
                    return false;
                glyph = U16(cmap, slot);
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            if (glyph != 0)
                (*map)[c] = glyph;
        }
    }
    return true;
}

// Joins code points whose glyphs rise with them into groups: 0x41→3, 0x42→4, 0x44→5 give groups
// (0x41–0x42, 3) and (0x44, 5).
QByteArray format12(const CharMap &map)
{
    QByteArray groups;
    quint32 count = 0;
    for (auto it = map.begin(); it != map.end();) {
        const quint32 first = it->first;
        const quint16 glyph = it->second;
        quint32 last = first;
        for (++it; it != map.end() && it->first == last + 1 && it->second == glyph + (it->first - first); ++it)
            last = it->first;
        PutU32(groups, first);
        PutU32(groups, last);
        PutU32(groups, glyph);
        ++count;
    }
    QByteArray out;
    // Format 12, reserved, length of the 16-byte header plus groups, language 0, then the group
    // count.
    PutU16(out, 12);
    PutU16(out, 0);
    PutU32(out, quint32(16 + groups.size()));
    PutU32(out, 0);
    PutU32(out, count);
    return out + groups;
}

struct Segment {
    quint16 first;
    quint16 last;
    bool sequential;  // glyphs follow the code points: written as a delta
};

// Runs of consecutive code points, cut where the glyphs stop following them; short sequential
// pieces join their neighbours in the glyph array, where they cost less than a segment.
std::vector<Segment> segments(const CharMap &map)
{
    std::vector<Segment> result;
    // Only code points below 0xFFFF; the closing segment is added after the loop.
    for (auto it = map.begin(); it != map.end() && it->first < 0xFFFF;) {
        const quint16 first = quint16(it->first);
        const int delta = int(it->second) - int(first);
        quint16 last = first;
        for (++it; it != map.end() && it->first == quint32(last) + 1 && it->first < 0xFFFF
                   && int(it->second) - int(it->first) == delta;
             ++it)
            last = quint16(it->first);
        // Runs of four or more code points become delta segments. Shorter runs join a directly
        // preceding array segment: 0x41→3, 0x42→4 then 0x43→9 become one array segment 0x41–0x43.
        const bool sequential = last - first >= 3;
        if (!sequential && !result.empty() && !result.back().sequential && result.back().last + 1 == first)
            result.back().last = last;
        else
            result.push_back({first, last, sequential});
    }
    // The closing 0xFFFF segment is always last.
    result.push_back({0xFFFF, 0xFFFF, true});
    return result;
}

// Fills *out only on success; on failure it leaves *out alone and sets *error.
bool format4(const CharMap &map, QByteArray *out, QString *error)
{
    const std::vector<Segment> segs = segments(map);
    const quint16 count = quint16(segs.size());
    QByteArray ends, starts, deltas, ranges, glyphs;
    for (size_t s = 0; s < segs.size(); ++s) {
        const Segment &seg = segs[s];
        PutU16(ends, seg.last);
        PutU16(starts, seg.first);
        if (seg.sequential) {
            // The closing segment maps 0xFFFF to glyph 0.
            PutU16(deltas, seg.first == 0xFFFF ? 1 : quint16(map.at(seg.first) - seg.first));
            PutU16(ranges, 0);
            continue;
        }
        PutU16(deltas, 0);
        // From this segment's idRangeOffset word to its first glyph in the array.
        PutU16(ranges, quint16((count - s) * 2 + glyphs.size()));
        for (quint32 c = seg.first; c <= seg.last; ++c) {
            const auto found = map.find(c);
            PutU16(glyphs, found == map.end() ? 0 : found->second);
        }
    }
    // 14 header bytes, the 2-byte pad and four arrays of count × 2 bytes; the length field is
    // 16-bit.
    const qsizetype length = 16 + qsizetype(count) * 8 + glyphs.size();
    if (length > 0xFFFF) {
        *error = QStringLiteral("the basic plane does not fit a format 4 subtable");
        return false;
    }
    // power ends as the largest power of two not above count: count 5 gives power 4, log2 2,
    // search range 8 and range shift 2.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    out->clear();
    PutU16(*out, 4);
    PutU16(*out, quint16(length));
    PutU16(*out, 0);
    PutU16(*out, quint16(count * 2));
    PutU16(*out, quint16(power * 2));
    PutU16(*out, log2);
    PutU16(*out, quint16(count * 2 - power * 2));
    out->append(ends);
    PutU16(*out, 0);
    out->append(starts).append(deltas).append(ranges).append(glyphs);
    return true;
}

// Formats 0, 2, 4 and 6 keep a 16-bit length at byte 2, format 14 a 32-bit one at byte 2, and the
// rest a 32-bit one at byte 4.
qsizetype subtableLength(const QByteArray &cmap, qsizetype at)
{
    const quint16 format = U16(cmap, at);
    if (format == 0 || format == 2 || format == 4 || format == 6)
        return U16(cmap, at + 2);
    return format == 14 ? qsizetype(U32(cmap, at + 2)) : qsizetype(U32(cmap, at + 4));
}

}  // namespace

// map is cleared first; a damaged subtable may leave it partly filled.
bool ReadCharMap(const QByteArray &cmap, CharMap *map, QString *error)
{
    map->clear();
    const std::vector<Record> all = records(cmap);
    // Format 12 is looked for across all records before format 4 is tried.
    for (int wanted : {12, 4}) {
        for (const Record &r : all) {
            if (!isUnicode(r) || U16(cmap, r.offset) != wanted)
                continue;
            const bool ok = wanted == 12 ? readFormat12(cmap, r.offset, map) : readFormat4(cmap, r.offset, map);
            if (!ok) {
                *error = QStringLiteral("damaged cmap subtable of format %1").arg(wanted);
                return false;
            }
            return true;
        }
    }
    *error = QStringLiteral("no Unicode cmap subtable of format 4 or 12");
    return false;
}

// Failure of the basic-plane subtable returns before *cmap is touched.
bool WriteCharMap(const QByteArray &original, const CharMap &map, QByteArray *cmap, QString *error)
{
    QByteArray basic;
    if (!format4(map, &basic, error))
        return false;
    const QByteArray full = format12(map);
    const std::vector<Record> all = records(original);
    std::vector<QByteArray> bodies;
    QByteArray directory;
    PutU16(directory, 0);
    PutU16(directory, quint16(all.size()));
    // Subtable data starts after the 4-byte header and 8 bytes per record.
    qsizetype offset = 4 + qsizetype(all.size()) * 8;
    std::vector<qsizetype> offsets;
    QByteArray data;
    std::map<QByteArray, qsizetype> placed;  // equal subtables are written once
    for (const Record &r : all) {
        const quint16 format = U16(original, r.offset);
        QByteArray body = isUnicode(r) && format == 4    ? basic
                          : isUnicode(r) && format == 12 ? full
                                                         : original.mid(r.offset, subtableLength(original, r.offset));
        // Records with the same body share one offset, e.g. a platform 0 and a platform 3 record
        // that both held format 4.
        auto found = placed.find(body);
        if (found == placed.end()) {
            found = placed.emplace(body, offset + data.size()).first;
            data.append(body);
        }
        PutU16(directory, r.platform);
        PutU16(directory, r.encoding);
        PutU32(directory, quint32(found->second));
    }
    *cmap = directory + data;
    return true;
}

}  // namespace cjkfont
