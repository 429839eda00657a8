#pragma once

#include "services/word_study/lexicon_sources.h"

#include <QString>
#include <QStringList>

// The texts of the lexicon views: whether the online notice shows and what it says, and
// the labels of the source pills.
namespace LexiconNoticeText {

// True when online sources are still unavailable because the device was offline or they
// did not answer.
bool isNeeded(const LexiconSources &sources);
// "A needs a connection.", "A and B need a connection.", "A, B and C did not answer.".
QString message(const LexiconSources &sources);
// The display name up to " (" when that comes after the first character: "X (1890)" is "X".
QString shortLabel(const LexiconSourceConfig &source);
// The entries' source names in order, then the extra labels.
QStringList pillLabels(const QList<LexiconEntryRecord> &entries, const QStringList &extraLabels);

} // namespace LexiconNoticeText
