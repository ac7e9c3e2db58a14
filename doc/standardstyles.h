#pragma once
// The program's style sheets and page settings: Rvsv (the report views RVView and RvOutView),
// Rvsa (the template workspace RvAnlalyse) and RVStyle1 (the header, footer and cover editors).

#include "doc/document.h"
#include "doc/pagesetup.h"
#include "doc/stylesheet.h"

namespace corvanta {

class StandardStyles {
public:
    // Text style numbers shared by Rvsv, Rvsa and RVStyle1.
    enum TextStyleNo { NormalText = 0, Heading = 1, Subheading = 2, Subheading1 = 3, Keywords = 4,
                       Jump1 = 5, Jump2 = 6, Field = 7, Mulu = 8 };
    enum ParaStyleNo { ParagraphStyle = 0, Centered = 1 };

    static StyleSheet Rvsv();
    static StyleSheet Rvsa();
    static StyleSheet RVStyle1();

    // A4, margins 25 mm.
    static PageSetup RVViewPage();
    static PageSetup RvOutViewPage();
    // A4, left/right 25 mm, top/bottom 10 mm (a template load sets 20 mm all round).
    static PageSetup RvAnlalysePage();
    // The cover editor: A4, left 35, right 15, top 25, bottom 25 mm.
    static PageSetup CoverPage();

    // Empty documents with those sheets and pages.
    static Document RVViewDocument();
    static Document RvOutViewDocument();
    static Document RvAnlalyseDocument();
    static Document HeaderFooterDocument();
    static Document CoverDocument();
};

}  // namespace corvanta
