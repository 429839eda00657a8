#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Runs the command-line programs the generator converts with (abcm2ps, abc2midi,
// fluidsynth, lame): each in a fresh folder of its own, given an argument list (no shell)
// and a time limit. What a run made is kept in a cache folder under a key of the program,
// its version, the arguments and the input files, so that a later build repeats only the
// runs whose inputs changed. Safe to call from several threads at once.
class ToolRunner
{
public:
    explicit ToolRunner(QString cacheFolder); // empty: nothing is cached

    using File = std::pair<QString, QByteArray>; // name in the run's folder, bytes

    struct Run
    {
        QString program;
        QString version; // part of the cache key
        QStringList arguments; // file names are relative to the run's folder
        QList<File> inputs; // written into the run's folder first
        int timeoutMs = 30000;
        QByteArray extraKey; // anything else the outputs depend on (a sound font's identity)
    };

    struct Result
    {
        bool finished = false; // started and ended in time; the exit code is the program's own
        int exitCode = -1;
        QString error; // why it did not finish
        QByteArray log; // what it printed
        QList<File> outputs; // the files it made, sorted by name
        bool cached = false;
    };

    Result run(const Run &run) const;

private:
    QString m_cache;
};
