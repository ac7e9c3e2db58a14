#pragma once
// Page numbers of the printed report: the contents pages (and the pages before PageOffset)
// carry none; body pages are counted from 1 over the body's pages.

#include <QString>

namespace corvanta {

class PageNumbering
{
public:
    PageNumbering(int pageOffset, int contentsPages, int pageCount)
        : mPageOffset(pageOffset), mContentsPages(contentsPages), mPageCount(pageCount) {}

    bool isNumbered(int pageNo) const { return pageNo > mPageOffset + mContentsPages - 1; }
    // " 第 n页   共m页" for a numbered page; empty for the others.
    QString text(int pageNo) const;
    // " 第 " + n + "页   共" + m + "页"
    static QString Text(int n, int m);

private:
    int mPageOffset;
    int mContentsPages;
    int mPageCount;
};

}  // namespace corvanta
