#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include <functional>

// Lexicon definitions are written in a small markup the views render and nothing else:
// <b>, <i>, <br/> and the five named entities. Every other element of a TEI or OSIS input
// becomes its text (or, where a rule says so, nothing).
namespace LexiconMarkup {

// Text with &, < and > as named entities (quotes stay as they are).
QString escape(const QString &text);

struct Rules
{
    QHash<QString, QString> wrap; // element name -> "b" or "i"
    QSet<QString> drop; // elements left out with their content
    QSet<QString> lineBefore; // elements that start on a new line (<br/>)
    // Text to put before an element's content (a sense number), already escaped.
    std::function<QString(const QXmlStreamReader &)> prefix;
};

// Reads from just after the current start element to its end element and returns the
// content as markup of the subset, white space collapsed and trimmed.
QString read(QXmlStreamReader &xml, const Rules &rules);

// The plain text of the rest of the current element.
QString readText(QXmlStreamReader &xml);

// The first bold run that is not a sense number ("1", "(a)"): the first gloss.
QString firstBold(const QString &markup);

// Whether a text holds only the subset: no other tag, no other entity.
bool isInSubset(const QString &markup);

} // namespace LexiconMarkup
