#include "common/texttrim.h"

namespace corvanta {

namespace {

bool isLow(QChar c)
{
    return c.unicode() <= 32;
}

}  // namespace

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLow(text[begin]))
        ++begin;
    while (end > begin && isLow(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace corvanta
