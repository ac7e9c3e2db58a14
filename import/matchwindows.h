#pragma once
// Creation of the match-status window FrmPP and the picker frmsdpp at program start, each
// connected to the data-setup window FrmZl when that exists already: its match table, its
// "查看匹配情况" and "自动匹配此列" commands, and the picker's copy of the source workbook.

#include <functional>

class QObject;

namespace corvanta {

class MatchColumnCommand;
class TFrmPP;
class TFrmZl;

QObject *CreateMatchStatusWindow();
QObject *CreateMatchPicker();

// Gives the data-setup window the match table of pp and its "自动匹配此列" command (a child of
// window); showStatus shows the match status after a run and for "查看匹配情况".
MatchColumnCommand *ConnectMatchStatusWindow(TFrmZl &window, TFrmPP &pp, std::function<void()> showStatus);

}  // namespace corvanta
