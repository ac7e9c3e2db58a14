#include "report/fulldiagnosisheadings.h"

#include "doc/standardstyles.h"

namespace corvanta {

namespace {

const QChar kDigitWords[] = {u'零', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'};
// The unit after the digit at each position, counted from the last digit; a 32-bit number has
// at most ten digits.
const char16_t *const kUnitWords[] = {u"", u"十", u"百", u"千", u"万", u"十", u"百", u"千", u"亿", u"十"};

const QString kComma = QStringLiteral("、");
const QString kSubsectionMark = QStringLiteral("）、");

}  // namespace

QString ChineseNumeral(qint32 n)
{
    if (n == 10)
        return QStringLiteral("十");
    // The magnitude of the lowest 32-bit value does not fit in 32 bits.
    const qint64 m = n < 0 ? -qint64(n) : qint64(n);
    const QString digits = QString::number(m);
    QString result;
    for (int k = 0; k < digits.size(); ++k) {
        const int digit = digits.at(digits.size() - 1 - k).digitValue();
        result.prepend(kDigitWords[digit] + QString::fromUtf16(kUnitWords[k]));
    }
    // 十一 to 十九, not 一十一 to 一十九.
    if (m > 10 && m < 20)
        result.remove(0, 1);
    if (n < 0)
        result.prepend(u'负');
    return result;
}

std::optional<FullDiagnosisHeadings::Heading> FullDiagnosisHeadings::next(const QString &kindCode,
                                                                           const QString &caption)
{
    if (kindCode == QLatin1String("1")) {
        const Heading h{ChineseNumeral(mChapter) + kComma + caption, StandardStyles::Heading};
        ++mChapter;
        mSection = 1;  // a chapter leaves the subsection count running
        return h;
    }
    if (kindCode == QLatin1String("2")) {
        const Heading h{QStringLiteral("  ") + QString::number(mSection) + kComma + caption,
                        StandardStyles::Subheading};
        ++mSection;
        mSubsection = 1;
        return h;
    }
    if (kindCode == QLatin1String("3")) {
        const Heading h{QStringLiteral("    ") + QString::number(mSubsection) + kSubsectionMark + caption,
                        StandardStyles::Subheading1};
        ++mSubsection;
        return h;
    }
    return std::nullopt;
}

}  // namespace corvanta
