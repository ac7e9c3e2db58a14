#include "engine/evaluationguard.h"

#include <QSet>

namespace corvanta {

namespace {

// Everything runs on the user-interface thread; the set holds only evaluations under way.
QSet<QString> &inProgress()
{
    static QSet<QString> keys;
    return keys;
}

}  // namespace

EvaluationGuard::EvaluationGuard(const EngineContext &ctx, QChar kind, const QString &id)
    : mKey(QString::number(quintptr(&ctx), 16) + kind + id.toLower())
{
    QSet<QString> &keys = inProgress();
    if (keys.size() >= kMaxDepth || keys.contains(mKey))
        return;
    keys.insert(mKey);
    mEntered = true;
}

EvaluationGuard::~EvaluationGuard()
{
    if (mEntered)
        inProgress().remove(mKey);
}

}  // namespace corvanta
