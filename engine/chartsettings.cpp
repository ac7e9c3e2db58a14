#include "engine/chartsettings.h"

#include "common/numbertext.h"
#include "engine/charterror.h"
#include "engine/tablesettings.h"

namespace corvanta {

namespace {

int integerSetting(const TableSettings &props, const QString &name)
{
    int value = 0;
    if (!IsIntegerText(props.value(name), &value))
        throw ChartError(QStringLiteral("图表设置“%1”不是整数：“%2”").arg(name, props.value(name)));
    return value;
}

}  // namespace

ChartSettings ReadChartSettings(const TableSettings &props)
{
    ChartSettings s;
    s.a3d = integerSetting(props, QStringLiteral("A3D"));
    s.greenBegin = integerSetting(props, QStringLiteral("GB"));
    s.greenEnd = integerSetting(props, QStringLiteral("GE"));
    s.redBegin = integerSetting(props, QStringLiteral("RB"));
    s.redEnd = integerSetting(props, QStringLiteral("RE"));
    s.orientation = integerSetting(props, QStringLiteral("X"));
    s.kind = integerSetting(props, QStringLiteral("AType"));
    s.title = props.value(QStringLiteral("Title"));
    s.imagTag = props.value(QStringLiteral("ImagTag"));
    return s;
}

}  // namespace corvanta
