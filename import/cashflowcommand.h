#pragma once
// The data-setup window's "自动生成现金流量表": its command opens the required-items dialog
// modally, and the dialog derives into the window's organised grid and import target.

namespace corvanta {

class TFrmBt;
class TFrmZl;

// Both windows live to the end of the run; neither is owned.
void WireCashFlowCommand(TFrmZl &zl, TFrmBt &bt);

}  // namespace corvanta
