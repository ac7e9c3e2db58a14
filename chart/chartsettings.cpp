#include "chart/chartsettings.h"

#include "chart/charterror.h"
#include "common/namevalue.h"
#include "common/numbertext.h"

namespace corvanta {

namespace {

int integerSetting(const QStringList &props, const QString &name)
{
    const QString text = NameValue(props, name);
    int value = 0;
    if (!IsIntegerText(text, &value))
        throw ChartError(QStringLiteral("图表设置“%1”不是整数：“%2”").arg(name, text));
    return value;
}

}  // namespace

ChartSettings ReadChartSettings(const QStringList &props)
{
    ChartSettings s;
    s.a3d = integerSetting(props, QStringLiteral("A3D"));
    s.greenBegin = integerSetting(props, QStringLiteral("GB"));
    s.greenEnd = integerSetting(props, QStringLiteral("GE"));
    s.redBegin = integerSetting(props, QStringLiteral("RB"));
    s.redEnd = integerSetting(props, QStringLiteral("RE"));
    s.orientation = integerSetting(props, QStringLiteral("X"));
    s.kind = integerSetting(props, QStringLiteral("AType"));
    s.title = NameValue(props, QStringLiteral("Title"));
    s.imagTag = NameValue(props, QStringLiteral("ImagTag"));
    return s;
}

}  // namespace corvanta
