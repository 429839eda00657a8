#pragma once

#include "features/lexicon/domain/lexicon_text_cleanup.h"

// The styled runs lexicon markup is shown as: the text normalised and its line indents
// dropped, <b>/<strong> and <i>/<em> switching bold (weight 700) and italic on and off
// (switches, not counters), every other tag dropped, character references decoded in the
// text between tags (so an escaped tag is visible text). With `muteCitations` the pieces
// go through lexiconCitationSpans with the run's style recoloured AppColors::textMuted and
// one pixel smaller, one aside depth shared across the whole text. Line breaks stay as
// "\n" in the runs' text.
QList<LexiconStyledRun> lexiconRichTextRuns(const QString &text, const LexiconTextStyle &base, bool muteCitations);
