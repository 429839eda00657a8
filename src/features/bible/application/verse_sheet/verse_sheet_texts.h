#pragma once

#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "models/screen_chat_context.h"
#include "utils/task.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The colour of a topic made by name in a verse's sheets: one of eight, picked by a hash
// of the name's UTF-16 code units ("#E74C3C" for the empty name).
QString topicColorFor(const QString &name);

// What the verse sheet's ask button sends the study assistant.
struct VerseExegesisRequest
{
    ScreenChatContext context;
    QString prompt;
};

// `verseText` is the verse in the translation the assistant may receive, when its
// chapter is already loaded; `label` names that translation and `note` (empty when the
// reader's own may be sent) says which one stands in.
VerseExegesisRequest verseExegesisRequest(
    const QString &reference, const std::optional<QString> &verseText, const QString &label, const QString &note);

// The footer text of the commentator pager while the online commentators still load
// ("2 / 4 · loading more"); none otherwise, when the footer shows its own position.
std::optional<QString> voicePagerLoadingLabel(int page, int voiceCount, bool loading);

// The verse's page on the translation-notes site: "https://<host>/bible/John+3:16". The
// book's words are percent-encoded each and joined by "+".
QUrl netBibleNotesUri(const QString &host, const QString &bookName, int chapter, int verse);

// What a tap on the verse sheet's listen button needs of the reader and the player.
struct VerseListenDeps
{
    // Plays the verse's clip: false when the verse has no timed clip.
    std::function<Task<bool>(QString bookId, int chapter, bool otherChapter, QString translationId, int verse)> play;
    std::function<void()> stop;
    std::function<bool()> isOnline;
    // The live reader's loaded chapter; none without a reader or before it knows one.
    std::function<std::optional<int>()> readerChapter;
    std::function<void()> dropPendingSeek;
    std::function<void(const QString &name)> countAction;
};

// The message shown when the verse could not play on its own.
struct VerseListenNotice
{
    QString text;
    // "Play chapter" online; empty offline.
    QString actionLabel;
    // The chapter "Play chapter" listens to: the sheet's when the reader shows another,
    // none for the reader's own.
    std::optional<int> listenChapter;
    // Online the message waits to be dismissed or used; offline it goes by itself.
    bool persistent = false;

    bool operator==(const VerseListenNotice &) const = default;
};

// A tap while the clip loads or plays stops it; otherwise plays the verse and answers the
// message to show when it has no timed clip.
Task<std::optional<VerseListenNotice>> runVerseListen(
    VerseListenDeps deps, VerseClipState state, QString bookName, QString bookId, int chapter, QString translationId, int verse);
