#include "layoutfeatures.h"

#include "sfntfont.h"

#include <QtEndian>

#include <vector>

namespace cjkfont {

namespace {

constexpr quint16 kNoFeature = 0xFFFF;

class Editor {
public:
    Editor(QByteArray &table, const std::set<QByteArray> &tags) : mTable(table), mTags(tags) {}

    bool run(int *dropped, QString *error)
    {
        if (!fits(0, 10))
            return fail(error);
        const qsizetype scripts = U16(mTable, 4);
        const qsizetype features = U16(mTable, 6);
        if (!readFeatureTags(features) || !fits(scripts, 2))
            return fail(error);
        const int count = U16(mTable, scripts);
        for (int s = 0; s < count; ++s) {
            const qsizetype record = scripts + 2 + qsizetype(s) * 6;
            if (!fits(record, 6) || !editScript(scripts + U16(mTable, record + 4)))
                return fail(error);
        }
        *dropped = mDropped;
        return true;
    }

private:
    bool fits(qsizetype at, qsizetype length) const { return at >= 0 && at + length <= mTable.size(); }

    bool fail(QString *error) const
    {
        *error = QStringLiteral("damaged GSUB table");
        return false;
    }

    bool readFeatureTags(qsizetype features)
    {
        if (!fits(features, 2))
            return false;
        const int count = U16(mTable, features);
        for (int f = 0; f < count; ++f) {
            const qsizetype record = features + 2 + qsizetype(f) * 6;
            if (!fits(record, 6))
                return false;
            mDrop.push_back(mTags.count(mTable.mid(record, 4)) > 0);
        }
        return true;
    }

    bool editScript(qsizetype script)
    {
        if (!fits(script, 4))
            return false;
        if (const quint16 defaultLangSys = U16(mTable, script); defaultLangSys && !editLangSys(script + defaultLangSys))
            return false;
        const int count = U16(mTable, script + 2);
        for (int l = 0; l < count; ++l) {
            const qsizetype record = script + 4 + qsizetype(l) * 6;
            if (!fits(record, 6) || !editLangSys(script + U16(mTable, record + 4)))
                return false;
        }
        return true;
    }

    // LangSys: lookupOrder, requiredFeatureIndex, featureIndexCount, featureIndices[].
    bool editLangSys(qsizetype langSys)
    {
        if (!fits(langSys, 6))
            return false;
        const int count = U16(mTable, langSys + 4);
        if (!fits(langSys + 6, qsizetype(count) * 2))
            return false;
        if (dropped(U16(mTable, langSys + 2)))
            put(langSys + 2, kNoFeature);
        std::vector<quint16> kept;
        for (int i = 0; i < count; ++i) {
            const quint16 index = U16(mTable, langSys + 6 + qsizetype(i) * 2);
            if (dropped(index))
                ++mDropped;
            else
                kept.push_back(index);
        }
        put(langSys + 4, quint16(kept.size()));
        for (size_t i = 0; i < size_t(count); ++i)
            put(langSys + 6 + qsizetype(i) * 2, i < kept.size() ? kept[i] : 0);
        return true;
    }

    bool dropped(quint16 index) const { return index < mDrop.size() && mDrop[index]; }
    void put(qsizetype at, quint16 value) { qToBigEndian<quint16>(value, mTable.data() + at); }

    QByteArray &mTable;
    const std::set<QByteArray> &mTags;
    std::vector<bool> mDrop;  // by feature index
    int mDropped = 0;
};

}  // namespace

bool DropFeatures(QByteArray &gsub, const std::set<QByteArray> &tags, int *dropped, QString *error)
{
    return Editor(gsub, tags).run(dropped, error);
}

}  // namespace cjkfont
