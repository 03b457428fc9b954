#pragma once

// Runs an outside reader (Python's own parsers, zbarimg) on what the program produced, so a test
// checks the output the way a mail client, browser or phone reads it, not with our own code.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace partscope::test {

struct ReaderResult
{
    bool ran = false; // the reader started and ended on its own
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ReaderResult runReader(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    ReaderResult r;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        return r;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.ran = process.exitStatus() == QProcess::NormalExit;
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// A script of tests/peers run by the Python the build found.
inline ReaderResult runPythonReader(const QString &script, const QStringList &arguments, const QByteArray &input)
{
    return runReader(QStringLiteral(PARTSCOPE_PYTHON),
                     QStringList{QStringLiteral(PARTSCOPE_PEERS_DIR "/") + script} + arguments, input);
}

} // namespace partscope::test
