#pragma once

#include "models/screen_chat_context.h"

#include <QString>

#include <optional>

// The texts of the word actions: the copy confirmation and what the study assistant is
// told about a word or phrase the lexicon has no entry for.

// "Copied " and the word between straight double quotes.
QString copiedWordMessage(const QString &word);

// The first message to the assistant: the text between curly quotes with its reference,
// or the reference alone when the text is empty.
QString wordActionsPrompt(const QString &reference, const QString &selectedText);

struct WordActionsChatInputs
{
    // Trimmed; may be empty.
    QString selectedText;
    QString reference;
    // The name of the translation the assistant reads ("KJV").
    QString assistantLabel;
    // The verse in that translation when its chapter is already loaded.
    std::optional<QString> verseText;
    // Where that text comes from; may be empty.
    QString provenanceNote;
};

// Label, description, summary and input hint of the word-actions page.
ScreenChatContext wordActionsChatContext(const WordActionsChatInputs &inputs);
