#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The keys a printed word may be listed under in a dictionary: the word itself, then the
// forms its inflections are stripped to (loveth → lov, love; mercies → mercy; levántate →
// levanta), in the order they are tried. Pure functions; every list holds each key once and
// no key shorter than two characters.
class DictionaryKeys
{
public:
    // Trimmed and lower-cased, curly quotes and the backtick made apostrophes, and every
    // leading and trailing run of characters that are neither letters, digits nor "_"
    // removed ("“Faith,”" → "faith", "rock-" → "rock"). Inner apostrophes and hyphens stay.
    static QString normalize(QStringView text);
    // The candidate keys of a word: the Spanish rules for "es", the English ones for any
    // other language. Empty for an empty word or one holding a blank (a phrase).
    static QStringList candidates(const QString &language, QStringView word);
    // The word's singular and plural forms (church → church, churchs, churches; flies →
    // flies, fly, fli, flie). Empty for an empty word or a phrase.
    static QStringList nounForms(QStringView word);
};
