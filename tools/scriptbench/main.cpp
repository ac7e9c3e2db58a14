// Times RunScript on rule programs shaped like the rule builder's: a tree of 20 nodes with
// numeric conditions and Chinese outputs, laid out with single CR line breaks.
//
// usage: scriptbench [count [rounds]]   (default 10000 programs, 3 rounds; the fastest round counts,
// since other work on the machine can only slow a round down). Both the wall-clock time and the
// thread's processor time are given; the latter is what the host itself costs on a busy machine.

#include "engine/scripthost.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

using namespace corvanta;

namespace {

constexpr int kNodes = 20;

QString number(std::mt19937 &random, int decimals)
{
    std::uniform_real_distribution<double> value(-50.0, 5000.0);
    return QString::number(value(random), 'f', decimals);
}

QString condition(std::mt19937 &random)
{
    static const char *const comparisons[] = {">", "<", ">=", "<=", "=", "<>"};
    auto compare = [&] {
        return QStringLiteral("(%1)%2%3").arg(number(random, 2), QLatin1String(comparisons[random() % 6]), number(random, 2));
    };
    switch (random() % 3) {
    case 0: return compare();
    case 1: return QStringLiteral("(%1) and (%2)").arg(compare(), compare());
    default: return QStringLiteral("(%1) or (%2)").arg(compare(), compare());
    }
}

QString output(std::mt19937 &random)
{
    return QStringLiteral("本期流动比率为%1，较上期%2，短期偿债能力%3。")
        .arg(number(random, 2), random() % 2 ? QStringLiteral("上升") : QStringLiteral("下降"),
             random() % 2 ? QStringLiteral("较强") : QStringLiteral("偏弱"));
}

// One node's block with its children's blocks inside, as the rule builder writes it.
void appendBlock(QString &script, int node, const std::vector<std::vector<int>> &children, std::mt19937 &random)
{
    script += QStringLiteral("if ") + condition(random) + QStringLiteral(" then \r begin \r");
    script += QStringLiteral("MM.lines.text:=MM.lines.text+'") + output(random) + QStringLiteral("';\r\r");
    for (const int child : children[node])
        appendBlock(script, child, children, random);
    script += QStringLiteral("end;\r");
}

QString ruleProgram(std::mt19937 &random)
{
    std::vector<std::vector<int>> children(kNodes + 1);  // node 0 stands for the roots' parent
    for (int node = 1; node <= kNodes; ++node)
        children[random() % node].push_back(node);
    QString script;
    for (const int root : children[0])
        appendBlock(script, root, children, random);
    return script;
}

double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

}  // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [count [rounds]]\n", argv[0]);
        return 2;
    }
    std::mt19937 random(20240601);
    QStringList programs;
    qsizetype characters = 0;
    for (int i = 0; i < count; ++i) {
        programs << ruleProgram(random);
        characters += programs.back().size();
    }

    ScriptHost host;
    qsizetype written = 0;
    int failed = 0;
    double bestWall = 0;
    double bestProcessor = 0;
    for (int round = 0; round < rounds; ++round) {
        written = 0;
        failed = 0;
        const double processorStart = threadMicroseconds();
        const auto start = std::chrono::steady_clock::now();
        for (const QString &program : programs) {
            const QString result = host.RunScript(program);
            written += result.size();
            failed += result == QStringLiteral("N/A");
        }
        const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - start;
        const double processor = threadMicroseconds() - processorStart;
        bestWall = round == 0 ? wall.count() : std::min(bestWall, wall.count());
        bestProcessor = round == 0 ? processor : std::min(bestProcessor, processor);
    }

    std::printf("%d programs of %d nodes, %lld characters each on average\n", count, kNodes,
                (long long)(characters / count));
    std::printf("fastest of %d rounds: %.2f us per program (wall clock), %.2f us (processor time)\n", rounds,
                bestWall / count, bestProcessor / count);
    std::printf("%lld characters written per round, %d programs failed\n", (long long)written, failed);
    return failed == 0 ? 0 : 1;
}
