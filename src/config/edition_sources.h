#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where each printed Greek and Hebrew edition the app carries was taken from, with the
// attribution its licence asks for. The About page lists the rows in order; the edition
// pages find a row by edition key.
struct EditionSource
{
    QString title;
    QString provider;
    QString licence;
    QString link;
    QString use;
    // The edition ids (as in the translation table) the row covers.
    QStringList editionKeys;
};

const QList<EditionSource> &editionSources();
// The row covering the edition, or null.
const EditionSource *editionSourceFor(const QString &editionKey);
