#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Output files written first below a staging folder of the output root and moved into
// place only when every one of them is on disk, so that a run that stops half-way leaves
// the previous run's files as they were. The staging folder is removed either way.
class StagedOutput
{
public:
    StagedOutput(QString root, const QString &name);
    ~StagedOutput();
    StagedOutput(const StagedOutput &) = delete;
    StagedOutput &operator=(const StagedOutput &) = delete;

    // Throws std::runtime_error when the file cannot be written.
    void add(const QString &relativePath, const QByteArray &bytes);

    struct File
    {
        QString path;
        QByteArray bytes;
    };

    // Moves the files into place, the folders of `wholeFolders` as a whole (what an earlier
    // run left in them goes, and a folder nothing was added to is removed), every other
    // file on its own; answers the files in the order they were added. Throws
    // std::runtime_error when a move fails.
    QList<File> commit(const QStringList &wholeFolders = {});

private:
    QString m_root;
    QString m_staging;
    QList<File> m_files;
};
