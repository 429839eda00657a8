#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One heading of a legal document and what it holds, in the order it is shown: its
// paragraphs, then its bullet points, then its closing paragraphs.
struct LegalSection
{
    QString title;
    QStringList paragraphs;
    QStringList bullets = {};
    QStringList closingParagraphs = {};
};

// A built-in legal document. Its texts are plain text, never markup.
struct LegalDocument
{
    QString title;
    QString lastUpdated;
    QString intro;
    QList<LegalSection> sections;
};

// The operator's two documents; the Terms repeat the notices and limits of the licensed
// translations from the translation table.
const LegalDocument &termsOfService();
const LegalDocument &privacyPolicy();

// The document a route names by its title ("Terms of Service", "Privacy Policy"); the
// Terms for anything else.
const LegalDocument &legalDocumentNamed(const QString &title);

// The ESV's own limit on copying out of this app.
QString esvCopyLimitSentence();
