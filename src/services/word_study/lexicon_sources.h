#pragma once

#include "services/word_study/lexicon_service.h"

#include <QList>
#include <QString>

#include <optional>

// One entry of one lexicon source.
struct LexiconEntryRecord
{
    QString sourceId;
    QString sourceLabel;
    QString strongNumber;
    std::optional<QString> lemma;
    std::optional<QString> gloss;
    std::optional<QString> definition;
    std::optional<QString> morphology;
    std::optional<QString> transliteration;
    std::optional<QString> pronunciation;
    std::optional<QString> usage;
    std::optional<QString> etymology;

    bool operator==(const LexiconEntryRecord &) const = default;
};

// How the online part of a staged lexicon lookup went.
enum class OnlineLexiconState {
    none,
    pending,
    answered,
    skippedOffline,
    failed,
};

// One value of a staged lexicon lookup: the entries found, one per source in candidate
// order, the online state and the online sources that could not be asked or did not
// answer.
struct LexiconSources
{
    QList<LexiconEntryRecord> entries;
    OnlineLexiconState onlineState = OnlineLexiconState::none;
    QList<LexiconSourceConfig> unavailableSources;
};
