#pragma once

#include "generated_bible.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>

// Writes converted translations below <root>/assets/bible in the layout the text
// service reads, and keeps the list of written files for the manifest. Files are
// compact JSON with keys in a fixed order, so that the same input gives the same bytes.
class AssetWriter
{
public:
    explicit AssetWriter(QString root);

    const QString &root() const { return m_root; }

    struct Written
    {
        QString path; // "assets/bible/..."
        qint64 bytes = 0;
        QString sha256;
    };

    // index.json, books/<id>.json and, when the source has layout marks, paragraphs.json.
    // A folder left by an earlier run is replaced.
    qint64 writeTranslation(const GeneratedTranslation &translation);
    // Removes a translation folder of an earlier run (its source is absent now).
    void removeTranslation(const QString &id);
    // The canon file: the 66 books with name and chapter count.
    void writeCanon(const GeneratedTranslation &reference);
    void writeManifest(const QList<GeneratedTranslation> &translations, const QStringList &skipped);
    // Lists a file written by other means (a staged output) in the manifest.
    void record(const QString &relativePath, const QByteArray &bytes);
    // A section of the manifest of its own, after "skipped", for outputs that are not
    // translations (counts, decisions, what was left out).
    void addManifestSection(const std::string &key, Json value);

    // Any other generated file, by its asset path ("assets/lexicons/greek-backup.json").
    qint64 writeFile(const QString &relativePath, const QByteArray &bytes) { return write(relativePath, bytes); }
    // Removes a file or folder an earlier run left below the root.
    void removePath(const QString &relativePath);

    QList<Written> written() const { return m_written; }

    static QByteArray indexJson(const GeneratedTranslation &translation);
    static QByteArray bookJson(const GeneratedTranslation &translation, const GeneratedBook &book);
    static QByteArray paragraphsJson(const GeneratedTranslation &translation);

private:
    qint64 write(const QString &relativePath, const QByteArray &bytes);

    QString m_root;
    QList<Written> m_written;
    Json m_sections = Json::object();
};
