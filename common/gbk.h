#pragma once
// GBK (code page 936) text: the byte form in which the system measures, cuts, compares and
// searches text. Text is held as QString everywhere and converted here where bytes count.
//
// Characters GBK cannot represent: (contract, to be documented by the implementation)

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

}  // namespace corvanta
