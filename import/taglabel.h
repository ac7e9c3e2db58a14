#pragma once
// A label with an integer Tag beside its caption, as the data-setup window keeps the chosen
// name and data columns in its hidden labels.

#include <QLabel>

namespace corvanta {

class TagLabel : public QLabel
{
public:
    using QLabel::QLabel;
    int Tag = 0;
};

}  // namespace corvanta
