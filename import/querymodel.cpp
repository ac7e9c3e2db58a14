#include "import/querymodel.h"

#include "common/numberformat.h"
#include "db/query.h"

namespace corvanta {

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

}  // namespace

QueryModel::QueryModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void QueryModel::setQuery(const Query *query)
{
    beginResetModel();
    mQuery = query;
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !mQuery ? 0 : mQuery->rowCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !mQuery ? 0 : mQuery->fieldCount();
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!mQuery || !index.isValid())
        return {};
    const QVariant value = mQuery->value(index.row(), index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (value.isNull())
            return QString();
        return isNumber(value) ? FormatGeneral(value.toDouble()) : value.toString();
    }
    if (role == Qt::TextAlignmentRole)
        return int((isNumber(value) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return mQuery ? mQuery->fieldName(section) : QString();
}

}  // namespace corvanta
