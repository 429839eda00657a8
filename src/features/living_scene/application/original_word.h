#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// An original-language word as a living scene or a trivia question shows it: the Hebrew
// (pointed) or Greek form with its transliteration and meaning.
struct OriginalWord
{
    QString lemma;
    QString transliteration;
    QString gloss;
    // "H" or "G" and four digits ("H0108"), as the keyword tables write them.
    QStringList strongs;
    // Chooses the font and the writing direction wherever the word is shown.
    bool isHebrew = true;
    // A cross-reference shown as an echo line ("Genesis 2:9").
    std::optional<QString> echo = {};

    // What a screen reader says for the word: "Hebrew: gan, garden.".
    QString semanticsLabel() const;
};
