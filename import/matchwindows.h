#pragma once
// Creation of the match-status window FrmPP and the picker frmsdpp at program start, each
// connected to the data-setup window FrmZl when that exists already: its match table, its
// "查看匹配情况" and "自动匹配此列" commands, and the picker's copy of the source workbook.

class QObject;

namespace corvanta {

QObject *CreateMatchStatusWindow();
QObject *CreateMatchPicker();

}  // namespace corvanta
