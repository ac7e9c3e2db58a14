// Module tree file (Tree/AllTree.Tv): the reader, then the menus and buttons built from the tree.
// Properties: a tree that loads has children after their parents and no more nodes than its
// bytes can hold; building the menus from it never fails but by a reported error.
#include "fuzzsupport.h"

#include "shell/buttonbar.h"
#include "shell/modulemenubuilder.h"
#include "shell/moduletreereader.h"

#include <QBuffer>
#include <QMenuBar>

using namespace corvanta;

namespace {

constexpr int kSmallestNode = 4 + 39;  // size field and a record without caption

void checkTree(const ModuleTree &tree, qsizetype bytes)
{
    if (qsizetype(tree.count()) * kSmallestNode > bytes)
        fuzz::Violated("every node takes at least 43 bytes of the file");
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.parentOf(i) >= i || tree.parentOf(i) < -1)
            fuzz::Violated("a parent comes before its children", QString::number(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    QByteArray bytes = fuzz::Bytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    ModuleTree tree;
    ModuleTreeReader reader;
    if (!reader.read(&device, QStringLiteral("AllTree.Tv"), &tree)) {
        if (reader.errorString().isEmpty())
            fuzz::Violated("a refused tree says why");
        return 0;
    }
    checkTree(tree, bytes.size());
    QMenuBar menu;
    ButtonBar bar;
    MenuItemSlots items{};
    ModuleMenuBuilder builder(tree, &menu, &bar, items, {});
    QString error;
    if (!builder.build(&error) && error.isEmpty())
        fuzz::Violated("a menu build that stops says why");
    return 0;
}
