#pragma once
// Page size and margins of a document, in millimetres.

namespace corvanta {

struct PageSetup {
    double widthMM = 210;
    double heightMM = 297;
    double leftMM = 25;
    double rightMM = 25;
    double topMM = 25;
    double bottomMM = 25;

    void setMargins(double mm) { leftMM = rightMM = topMM = bottomMM = mm; }
    double bodyWidthMM() const { return widthMM - leftMM - rightMM; }
    double bodyHeightMM() const { return heightMM - topMM - bottomMM; }
    bool operator==(const PageSetup &other) const = default;
};

}  // namespace corvanta
