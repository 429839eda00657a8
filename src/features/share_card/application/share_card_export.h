#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A card written out for sharing.
struct ShareCardFile
{
    QString path;
    QString mimeType;
    // slug + ".png", the name the receiver sees.
    QString name;
};

// The reference as a file-name part: lower case, every run of other characters than
// a–z and 0–9 one "-", no hyphen at either end; "verse" when nothing is left.
QString shareCardSlug(const QString &reference);

// The folder the share files go to: private to the user (0700) below the app's cache.
// Empty when it cannot be made private.
QString shareCardShareDirectory();

// Writes the PNG as "vellumar-<slug>.png" into the private share folder, replacing a
// file of the same reference atomically; none on any failure.
std::optional<ShareCardFile> shareCardTempFile(const QByteArray &bytes, const QString &reference);

// The desktop has no photo library: always the sentence to show.
std::optional<QString> saveCardToGallery(const QByteArray &bytes, const QString &reference);
