#pragma once
// GBK (code page 936) text: the byte form in which the system measures, cuts, compares and
// searches text. Text is held as QString everywhere and converted here where bytes count.
//
// Characters GBK cannot represent (and lone surrogates) become one "?" byte each, as the
// Windows code-page conversion writes them; so gbkLength counts such a character as 1 byte and
// toGbk never yields a partial double-byte character. Code 0x80 is the euro sign, as in CP936.
// Bytes that do not decode (a lead byte without a valid trail byte, 0xFF) become U+FFFD one
// byte at a time, so a following ASCII byte is still read as itself.

#include <QByteArray>
#include <QString>

namespace corvanta {

QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);

// Length of the text in GBK bytes.
int gbkLength(const QString &text);

// The longest prefix of text whose GBK form has at most maxBytes bytes, never splitting a character.
QString gbkLeft(const QString &text, int maxBytes);

// Compares the GBK bytes as unsigned values; a proper prefix is smaller. <0, 0, >0.
int gbkCompare(const QString &a, const QString &b);

// Byte offset of the first occurrence of needle's GBK bytes in haystack's GBK bytes at or after
// fromByte, or -1. A plain byte search: a match may start at the trail byte of a double-byte
// character (for example "\\" matches the trail byte 0x5C of such a character).
// An empty needle matches at fromByte when fromByte lies within the text.
int gbkIndexOf(const QString &haystack, const QString &needle, int fromByte = 0);

// Whether text's GBK bytes start with prefix's GBK bytes. Case-insensitive compares the
// case-folded texts, so letters of every script that GBK holds match regardless of case.
bool gbkStartsWith(const QString &text, const QString &prefix,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive);

}  // namespace corvanta
