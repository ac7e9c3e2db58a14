#pragma once
// The chart step of the template fill: draws the table in CurItem as the chart its settings
// in ItemProps describe and puts the picture into the template workspace, into the picture
// tagged with the "ImagTag" setting or, when there is none, into a new picture at the caret.

namespace corvanta {

class EngineContext;
class PictureItem;

// A chart that cannot be made (a setting that is no Integer, a missing cell, a value that is
// no number) shows the stock picture; nothing is reported. A picture that cannot be placed
// (no workspace, a read-only one) throws, which ends the fill's attempt.
void ChartFromTable(EngineContext &ctx);

// The first top-level picture of the workspace whose tag equals the "ImagTag" setting exactly
// (an empty setting finds the first picture without a tag); nullptr when there is none.
PictureItem *FindTaggedPicture(EngineContext &ctx);

}  // namespace corvanta
