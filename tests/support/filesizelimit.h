#pragma once
// Writing under a file-size limit, as "ulimit -f" sets one: a write past it raises SIGXFSZ,
// which ends a process that does not ignore it. Both helpers put SIGXFSZ back to its default
// first, so a program that forgot to ignore it dies and the test sees that.

#include <QByteArray>
#include <QString>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvanta::testsupport {

// How a child process ended and what it reported.
struct ChildOutcome {
    bool exitedNormally = false;  // false: a signal ended it
    int signal = 0;
    QString report;
};

// Runs work in a child process limited to files of limitBytes and gives the text work returned.
inline ChildOutcome RunUnderFileSizeLimit(qint64 limitBytes, const std::function<QString()> &work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray report = work().toUtf8();
        ssize_t written = ::write(pipeFds[1], report.constData(), size_t(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status), WIFSIGNALED(status) ? WTERMSIG(status) : 0, QString::fromUtf8(report)};
}

// The same limit on this process while the object lives (for commands that need the windows of
// this process); the previous limit and SIGXFSZ's previous handling come back afterwards.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 limitBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &mSaved);
        mHandler = std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit = mSaved;
        limit.rlim_cur = rlim_t(limitBytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit mSaved{};
    void (*mHandler)(int) = SIG_DFL;
};

}  // namespace corvanta::testsupport
