#pragma once
// A read-only table model over the rows of an open Query (the sheet viewer's DsData): one
// column per field, captioned with the field's name; numbers shown in the general number
// format, texts as stored, nulls empty.

#include <QAbstractTableModel>

namespace corvanta {

class Query;

class QueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryModel(QObject *parent = nullptr);

    // Shows query (not owned; null shows nothing). Call again after the query was reopened.
    void setQuery(const Query *query);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Query *mQuery = nullptr;
};

}  // namespace corvanta
