#pragma once

#include "word_study_source.h"

#include <QList>
#include <QString>

// The words of one SWORD verse entry (OSIS) with their Strong's numbers and the
// translators' supplied words: "<w lemma="strong:G0025">loved</w>" tags "loved",
// "<transChange type="added">" marks what the printed text sets in italics. Notes and
// titles are not verse words.
QList<TaggedWord> osisTaggedWords(const QString &osis);
