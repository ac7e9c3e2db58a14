#pragma once
// How a template fill reports its progress to the window that shows it: the panel PnlProg
// with its progress bar, and the caption label LabCaption on the period panel.

#include <QString>

namespace corvanta {

class FillProgress
{
public:
    virtual ~FillProgress() = default;

    // LabCaption shows caption (and keeps it after the fill); the bar gets maximum and
    // position 0; PnlProg is shown.
    virtual void begin(const QString &caption, int maximum) = 0;
    // The bar's position after a visited item. Called before pending events are processed.
    virtual void advance(int position) = 0;
    // PnlProg is hidden.
    virtual void end() = 0;
};

}  // namespace corvanta
