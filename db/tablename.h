#pragma once
// A table name as a statement writes it: in brackets ([资产负债表$]) as the system's own
// statements do, or, for a name holding "]" (which brackets cannot hold), in back quotes with
// each back quote doubled.

#include <QString>

namespace corvanta {

QString QuotedTableName(const QString &table);

}  // namespace corvanta
