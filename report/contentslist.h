#pragma once
// The contents of the full report: one entry per heading of the report body (chapter, section
// and subsection text styles) with its page number, and the printed contents lines, filled up
// to 73 GBK bytes with an underscore leader.

#include <QString>
#include <QStringList>

#include <functional>

namespace corvanta {

class Document;

class ContentsList
{
public:
    static constexpr int LineBytes = 73;

    // A face whose Latin letters take half the width of its Chinese ones, as in 宋体, so that
    // lines of 73 bytes are equally wide and fit the page; empty when none is installed.
    static QString LineFont();
    // The indent in front of a heading of that text style; a null text for any other style.
    static QString Indent(int textStyle);
    // Entries "indent + heading text=page" for the top-level text items of the heading styles
    // that are not blank, in document order; page = pageOfItem(item) - pageOffset + 1.
    static QStringList Collect(const Document &report, const std::function<int(int item)> &pageOfItem,
                               int pageOffset);
    // name + as many underscores as bring the line to 73 GBK bytes + page; no leader when name
    // and page take 73 bytes or more.
    static QString Line(const QString &name, const QString &page);
    // The printed line of an entry. The page follows the last "=", so a heading holding "="
    // keeps its text.
    static QString Line(const QString &entry);
};

}  // namespace corvanta
