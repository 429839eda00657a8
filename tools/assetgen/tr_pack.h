#pragma once

#include "asset_writer.h"
#include "generated_bible.h"

#include "utils/json.h"

#include <QByteArray>
#include <QString>

// The Textus Receptus as the reading pack "tr": the Greek words (lemma.TR, unaccented and
// lower-case, as the markup gives them) that the KJV2006 OSIS markup of Debian
// bibledit-data ("sources/kjv.xml") attaches to the King James Version's New Testament, put
// back in their own order and in the verse they belong to.
namespace TrPack {

inline constexpr const char kPackFolder[] = "packs/bibles/translations/tr";

struct Output
{
    GeneratedTranslation reading;
    // The manifest section: counts, the verses with gaps, what was skipped.
    Json report = Json::object();
};

// Each New Testament verse is its words in source order, joined by single spaces. A word the
// KJV renders in the verse before ("29p") or after ("13n") is put back where it belongs;
// a verse whose positions still have gaps keeps the words it has and is listed, and so is
// one whose word count disagrees with its positions; a <w> without positions or Greek is
// skipped and counted. Throws std::runtime_error for XML it cannot read.
Output convert(const QByteArray &kjvOsis, const QString &source);

// Stages the pack and moves it into place, the books first and "index.json" last, and
// lists it in the manifest (section "textusReceptus"). Answers the bytes written.
qint64 write(AssetWriter &writer, const QString &root, const Output &pack);

} // namespace TrPack
