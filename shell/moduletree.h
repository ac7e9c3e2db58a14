#pragma once
// The module tree: chapters, sections, subsections and modules in stored depth-first order.
// Filled once at start-up from Tree/AllTree.Tv and read by the menus, module opening and the
// full diagnosis.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace corvanta {

// One node as the tree file stores it. Only caption, kindCode, nodeId and imageIndex are used.
struct ModuleTreeNode {
    QString caption;       // for a module node: its file name below "Modules/"
    QString kindCode;      // "1" chapter, "2" section, "3" subsection, "4" module
    QString nodeId;        // decimal integer as text
    qint32 imageIndex = 0;
    qint32 selectedIndex = 0;
    qint32 stateIndex = -1;  // -1: none
    qint32 overlayIndex = 0;
    qint32 dataValue = 0;
    quint8 checkKind = 0;
    bool checked = false;
    bool greyed = false;
    int parent = -1;  // index of the parent node, -1 for a top-level node
};

class ModuleTree
{
public:
    static constexpr const char *kModuleKind = "4";
    static constexpr const char *kChapterKind = "1";

    int count() const { return int(mNodes.size()); }
    const ModuleTreeNode &node(int index) const { return mNodes.at(size_t(index)); }
    // The parent's index, or -1 for a top-level node.
    int parentOf(int index) const { return node(index).parent; }
    bool isModule(int index) const;

    void clear() { mNodes.clear(); }
    // Appends a node (children must follow their parent, so the order stays depth-first).
    int append(ModuleTreeNode node);

private:
    std::vector<ModuleTreeNode> mNodes;
};

}  // namespace corvanta
