#include "import/cashflowcommand.h"

#include "import/tfrmbt.h"
#include "import/tfrmzl.h"

namespace corvanta {

void WireCashFlowCommand(TFrmZl &zl, TFrmBt &bt)
{
    bt.setOrganised(zl.GridTmp, [&zl] { return zl.TargetColumn(); });
    zl.hooks.N3Click = [&bt] { bt.exec(); };
}

}  // namespace corvanta
