#pragma once
// Reads the module tree file Tree/AllTree.Tv: the tree control's node stream, little-endian,
// a count of top-level nodes and then one size-prefixed record per node, depth first.

#include "shell/moduletree.h"

#include <QString>

class QIODevice;

namespace corvanta {

class ModuleTreeReader
{
public:
    // Most nodes a tree may have: every module gets a button with its picture, which costs the
    // start-up about a third of a millisecond and 40 KB; no module tree comes near this.
    static constexpr int kMaxNodes = 5000;

    // Reads the whole tree from path into *tree (replaced only on success). On failure
    // errorString() holds the file-open error, "Stream read error", an invalid record or that the
    // tree has more than kMaxNodes nodes.
    bool readFile(const QString &path, ModuleTree *tree);
    // The same from an open device; fileName only names it in messages.
    bool read(QIODevice *device, const QString &fileName, ModuleTree *tree);

    QString errorString() const { return mError; }

private:
    bool readNode(int parent, ModuleTreeNode *node, qint32 *childCount);
    bool readBytes(qint64 count, QByteArray *bytes);
    bool readInt32(qint32 *value);
    bool readDataString(qint32 length, QString *value);
    bool fail(const QString &message);

    QIODevice *mDevice = nullptr;
    QString mFileName;
    QString mError;
};

}  // namespace corvanta
