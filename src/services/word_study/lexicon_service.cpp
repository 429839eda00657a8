#include "services/word_study/lexicon_service.h"

const QList<LexiconSourceConfig> &LexiconService::availableSources()
{
    static const QList<LexiconSourceConfig> sources = {
        {QStringLiteral("greek-primary"), QStringLiteral("Abbott-Smith (Brief)"), QStringLiteral("lexicon_greek_primary"), 2,
            QStringLiteral("G")},
        {QStringLiteral("greek-thayer"), QStringLiteral("Thayer's Greek"), QStringLiteral("lexicon_greek_thayer"), 1, QStringLiteral("G")},
        {QStringLiteral("greek-backup"), QStringLiteral("Strong's Greek"), QStringLiteral("lexicon_greek_backup"), 0, QStringLiteral("G")},
        {QStringLiteral("greek-lsj"), QStringLiteral("LSJ (Liddell-Scott-Jones)"), QStringLiteral("lexicon_greek_lsj"), 3,
            QStringLiteral("G")},
        {QStringLiteral("hebrew-primary"), QStringLiteral("Tyndale Brief Hebrew"), QStringLiteral("lexicon_hebrew_primary"), 2,
            QStringLiteral("H")},
        {QStringLiteral("hebrew-bdb"), QStringLiteral("BDB (Brown-Driver-Briggs)"), QStringLiteral("lexicon_hebrew_bdb"), 1,
            QStringLiteral("H")},
        {QStringLiteral("hebrew-backup"), QStringLiteral("Strong's Hebrew"), QStringLiteral("lexicon_hebrew_backup"), 0,
            QStringLiteral("H")},
    };
    return sources;
}
