#pragma once
// The pictures on the header editor's tool buttons, drawn here so that the form looks the same
// whatever icon theme the desktop has.

#include <QIcon>
#include <QString>

namespace corvanta {

class EditorIcons {
public:
    // The icon for an action's object name ("rvActionFontBold1", …, "ToolButton2"); a null
    // icon for a name without a picture.
    static QIcon icon(const QString &name);
};

}  // namespace corvanta
