#include "engine/systemdb.h"

#include "db/connectionstring.h"
#include "engine/enginecontext.h"

namespace corvanta {

bool ReconnectSystemDb(EngineContext &ctx, QString *error)
{
    if (ctx.fillRunning()) {
        // The running fill reads the rule database through AdoCon; it keeps it until it ends.
        if (error)
            *error = QStringLiteral("正在填充报告模板，无法重新连接规则数据库。");
        return false;
    }
    ctx.AdoCon.disconnect();
    if (ctx.AdoCon.connect(SystemDbConnStr(ctx.AppPath)))
        return true;
    if (error)
        *error = ctx.AdoCon.errorString();
    return false;
}

}  // namespace corvanta
