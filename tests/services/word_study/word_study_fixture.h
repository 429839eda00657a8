#pragma once

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include <QStringList>

// Word study over fixture assets: source files listed in a built-in manifest, translation
// indexes, lexicons and tagged text, all in memory, with services of its own.
class WordStudyWorld
{
public:
    struct Book
    {
        const char *id;
        const char *name;
        const char *testament;
        int order;
    };

    WordStudyWorld();

    // A file under its asset path, listed in the manifest.
    void addListedFile(const QString &path, const QString &text);
    // A file the assets hold without the manifest listing it.
    void addFile(const QString &path, const QByteArray &bytes) { assets.add(path, bytes); }
    // "assets/bible/translations/<id>/index.json" with these books.
    void addIndex(const QString &translationId, const QList<Book> &books);
    // "assets/tagged_text/<source>_<book>.json": chapter -> verse -> [form, strong] tokens.
    void addTaggedBook(const QString &source, const QString &bookId, const Json &chapters);

    FakeAssetSource assets;
    AssetPackChanges packChanges;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService service;

private:
    void writeManifest();
    QStringList m_listed;
};
